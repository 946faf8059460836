#pragma once

#include "media/pdf_writer.h"

namespace gfx {

// What the run's PDFs say of themselves: made by this version of Curvisca, dated from
// SOURCE_DATE_EPOCH (seconds since 1970) when it is set, and otherwise undated, so that a file
// made again is the same bytes. A SOURCE_DATE_EPOCH that is not such a number is said in one line
// and leaves the files undated; it is then taken out of the environment, where fontconfig would
// complain of it again.
PdfInfo pdf_info();

}  // namespace gfx
