#pragma once

#include <optional>
#include <string>

#include "vector/picture.h"

namespace gfx {

// What a PDF says of itself besides its pages.
struct PdfInfo {
    // Who made it, as "Curvisca 1.1.0".
    std::string creator;
    // Its creation and modification date, ISO 8601 ("2026-12-25T10:00:00Z"), or none: then the
    // file names no date, so that the same document gives the same bytes at any time.
    std::optional<std::string> date;
};

// Writes the document as a PDF through the descriptor `fd`, which stays open, every byte handed
// to it before the call returns: one page each, in cairo (loaded on first use, as Debian's
// libcairo2), texts in kTextFamily embedded. On failure returns false and puts one line,
// "cannot write `name`: why", into `error`.
bool write_pdf(const vec::Document& document, const PdfInfo& info, int fd, const std::string& name, std::string& error);

// The ISO 8601 date of `seconds` after 1970 (as SOURCE_DATE_EPOCH gives it), in UTC.
std::string iso_date(long long seconds);

}  // namespace gfx
