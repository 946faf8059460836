#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exploration/exploration_state.h"
#include "platform/key_queue.h"
#include "web/page_abi.h"

namespace gfx {

// What the page's address asks for, after the '#': keys=KEYS types KEYS as soon as the
// program starts (the key script of --keys, percent-encoded as in any address) and speed=N
// sets the pace as --speed does; sound=1 switches the sound on (it plays from the first key
// typed in the page) and sound=0 off; scale=fill fills the page with the picture and
// scale=whole enlarges it by whole factors only; esplora opens the exploration after the title
// (as --esplora), esplora=STATE on the state of state_text.h; they are joined by '&'.
struct PageOptions {
    std::vector<ScriptStep> keys;
    bool explore = false;
    ExplorationState explore_state;
    double speed = 1.0;
    bool sound = false;
    PageScale scale = kScaleRemembered;
};

// The most keys a link may type: replayed at once, they take a few seconds at most; a link of
// more is refused, and Copia link makes none.
constexpr std::size_t kLinkKeysMax = 2000;

// Why a fragment cannot be read: the setting at fault (as the address names it, "keys" for a
// link of more than kLinkKeysMax keys, `too_many_keys` then), and one line naming the fault.
struct FragmentFault {
    std::string setting;
    bool too_many_keys = false;
    std::string line;
};

// The options of a fragment, with or without its '#'; an empty one gives the defaults. A
// fragment that cannot be read gives nothing, and `fault` says why.
std::optional<PageOptions> read_fragment(std::string_view fragment, FragmentFault& fault);

// The fragment, without its '#', that opens the page with the key script `keys` typed and the
// pace and sound given: keys= percent-encoded as read_fragment reads it, speed= and sound= only
// where they differ from the defaults, the speed as few digits as give it back exactly.
std::string fragment_of(std::string_view keys, double speed, bool sound);

// The same for the exploration open on `state`: esplora= in place of the keys.
std::string fragment_of(const ExplorationState& state, double speed, bool sound);

}  // namespace gfx
