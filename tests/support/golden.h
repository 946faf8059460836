#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draw/framebuffer.h"

// Compares the screen with the reference PNG tests/golden/<name>.png, pixel for pixel.
// On a mismatch it writes <name>-ACTUAL.png beside the reference and names the first differing
// pixel; a missing reference is written as a candidate and still fails until a person has
// looked at it and committed it. With CURVISCA_UPDATE_GOLDEN=1 in the environment every
// reference is rewritten from the screen (scripts/update-golden).
// Returns an empty string when the screen matches, else what is wrong.
std::string compare_with_golden(const gfx::Framebuffer& fb, const std::string& name);

// Reads a palette PNG of the screen's size into its colour indices, row by row; false if it is
// anything else.
bool read_indices(const std::string& path, std::vector<std::uint8_t>& out);
