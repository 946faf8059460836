#pragma once

#include <string>

#include "media/output_file.h"
#include "media/pdf_writer.h"
#include "vector/picture.h"

namespace gfx {

enum class VectorFormat { kSvg, kPdf };

// A vector picture or sheet the run writes, as SVG (its first page) or PDF (every page):
// claimed when made, written when the document is given, and named only at commit(), whole or
// not at all (see OutputFile). "-" is standard output, which gets the document at write().
class VectorOutput {
public:
    VectorOutput(std::string path, VectorFormat format, PdfInfo info)
        : out_(std::move(path)), format_(format), info_(std::move(info)) {}

    bool ok() const { return out_.ok(); }
    const std::string& error() const { return out_.error(); }
    bool to_standard_output() const { return out_.to_standard_output(); }

    // Writes the document in place of what an earlier call wrote. False after a failure, with
    // error() set.
    bool write(const vec::Document& document);
    bool commit() { return out_.commit(); }
    // Hands the file to `set`, to be named there with the run's other outputs.
    void add_to(CommitSet& set) { out_.add_to(set); }

private:
    OutputFile out_;
    VectorFormat format_;
    PdfInfo info_;
};

}  // namespace gfx
