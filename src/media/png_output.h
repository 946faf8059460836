#pragma once

#include <string>

#include "draw/framebuffer.h"
#include "media/output_file.h"

namespace gfx {

// The PNG of a run's last screen: claimed when made, written when the screen is given, and
// named only at commit(), whole or not at all (see OutputFile). "-" is standard output, which
// gets the PNG at write().
class PngOutput {
public:
    explicit PngOutput(std::string path) : out_(std::move(path)) {}

    bool ok() const { return out_.ok(); }
    const std::string& error() const { return out_.error(); }
    bool to_standard_output() const { return out_.to_standard_output(); }

    // Writes the screen: into the claimed file under its temporary name, in place of what an
    // earlier call wrote there, or to standard output. False after a failure, with error() set.
    bool write(const Framebuffer& fb);
    bool commit() { return out_.commit(); }
    // Hands the file to `set`, to be named there with the run's other outputs.
    void add_to(CommitSet& set) { out_.add_to(set); }

private:
    OutputFile out_;
};

}  // namespace gfx
