#include "web/screen_kind.h"

#include "keys/input.h"

namespace gfx {

PageScreen screen_waiting(const std::bitset<256>& plain, const std::bitset<256>& extended) {
    // Every screen lets the same set through for both.
    if (plain != extended) return kNoScreen;
    if (plain == kSpaceOnly) return kTitle;
    if (plain == C1) return kMenu;
    if (plain == C2) return kField;
    if (plain == kYesNo) return kConfirm;
    return kNoScreen;
}

}  // namespace gfx
