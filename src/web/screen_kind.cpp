#include "web/screen_kind.h"

#include "exploration/exploration.h"
#include "keys/input.h"
#include "quiz/quiz.h"

namespace gfx {

PageScreen screen_waiting(const std::bitset<256>& plain, const std::bitset<256>& extended) {
    if (plain == C1 && extended == kMenuScans) return kMenu;
    if (plain == kExplorationKeys && extended == kExplorationScans) return kExploration;
    if (plain == kQuizKeys && extended == kQuizScans) return kQuiz;
    // The program's other screens let the same set through for both.
    if (plain != extended) return kNoScreen;
    if (plain == kSpaceOnly) return kTitle;
    if (plain == C2) return kField;
    if (plain == kYesNo) return kConfirm;
    return kNoScreen;
}

}  // namespace gfx
