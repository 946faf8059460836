#pragma once

#include <memory>
#include <string>

#include "draw/framebuffer.h"
#include "media/commit_set.h"
#include "media/file_replacement.h"

namespace gfx {

// The PNG of a run's last screen: claimed when made, written when the screen is given, and
// named only at commit(), whole or not at all (see FileReplacement). "-" is standard output,
// which must be open for writing when claimed and gets the PNG at write().
class PngOutput {
public:
    explicit PngOutput(std::string path);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool to_standard_output() const { return path_ == "-"; }

    // Writes the screen: into the claimed file under its temporary name, in place of what an
    // earlier call wrote there, or to standard output. False after a failure, with error() set.
    bool write(const Framebuffer& fb);
    // Puts the file on the disk and gives it its name (see FileReplacement::commit).
    bool commit();
    // Hands the file to `set`, to be named there with the run's other outputs.
    void add_to(CommitSet& set);

private:
    bool fail(const std::string& error);

    std::string path_;
    std::unique_ptr<FileReplacement> file_;  // null for standard output
    std::string error_;
};

}  // namespace gfx
