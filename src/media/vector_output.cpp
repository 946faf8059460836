/*
 * Writes a document as SVG or PDF to the descriptor its output file gives, and hands that file the
 * reason when writing fails.
 */
#include "media/vector_output.h"

#include <cstring>

#include "media/write_all.h"
#include "vector/svg.h"

namespace gfx {

bool VectorOutput::write(const vec::Document& document) {
    const int fd = out_.restart();
    if (fd < 0) return false;
    std::string error;
    bool written = true;
    if (format_ == VectorFormat::kPdf) {
        written = write_pdf(document, info_, fd, out_.name(), error);
    } else {
        const std::string svg = vec::svg_of(document);
        if (const int failure = write_all(fd, svg.data(), svg.size()); failure != 0) {
            written = false;
            error = "cannot write " + out_.name() + ": " + std::strerror(failure);
        }
    }
    // The || reaches fail() only when `written` is false, with the reason in `error`.
    return written || out_.fail(error);
}

}  // namespace gfx
