#pragma once

#include <string>

#include "draw/font.h"
#include "draw/text.h"

namespace gfx {

// Reads and parses a font file; one that cannot be read gives FontError "PATH: cannot open font
// file: REASON" (with a hint where to get the fonts when it is missing), a path that is not a
// regular file "PATH: not a regular file", one of more than a mebibyte "PATH: font file too large".
HersheyFont load_hershey_font(const std::string& path);

// The faces of the surface loaded from one folder: rowmant.jhf, rowmans.jhf and gothiceng.jhf.
class FontSet {
public:
    // Sets each face's base_scale: 320 for Small, 1000 for Triplex and Gothic.
    // Throws FontError naming the first file that is missing or malformed, and then keeps the
    // faces it had.
    void load(const std::string& dir);
    bool loaded() const { return loaded_; }
    const HersheyFont& get(FontId id) const;

private:
    HersheyFont triplex_;
    HersheyFont small_;
    HersheyFont gothic_;
    bool loaded_ = false;
};

}  // namespace gfx
