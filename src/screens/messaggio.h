#pragma once

#include <cstdint>

// The state of the loop that alternates between the menu and the drawing.
enum class MSG : std::uint8_t { LISSAJOUS = 0, MENU = 1, USCITA = 2 };
