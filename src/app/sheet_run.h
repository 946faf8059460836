#pragma once

#include "app/options.h"

namespace gfx {

// Writes the table or the worksheet that the options ask for, and nothing else: the file is
// claimed before the sheet is laid out, and appears whole or not at all. 0, or 1 after one line
// on stderr naming the file.
int write_sheet(const Options& options);

}  // namespace gfx
