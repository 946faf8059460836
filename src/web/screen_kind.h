#pragma once

#include <bitset>

#include "web/page_abi.h"

namespace gfx {

// The screen that waits, known by the keys it lets through (plain characters by code, extended
// keys by scan code); kNoScreen for a set no screen uses.
PageScreen screen_waiting(const std::bitset<256>& plain, const std::bitset<256>& extended);

}  // namespace gfx
