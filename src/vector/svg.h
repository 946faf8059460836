#pragma once

#include <cstddef>
#include <string>

#include "vector/picture.h"

namespace vec {

// Page `page` of the document as a standalone SVG file: the same document gives the same bytes
// on every machine (coordinates with at most three decimals, no dates), so that the program's
// files and the browser page's are alike. Texts are real <text> elements in kTextFamily.
std::string svg_of(const Document& document, std::size_t page = 0);

}  // namespace vec
