#pragma once

#include <memory>
#include <string>

#include "media/commit_set.h"
#include "media/file_replacement.h"

namespace gfx {

// One output of a run: claimed when made and named only at commit(), whole or not at all (see
// FileReplacement). "-" is standard output, which must be open for writing when claimed and
// takes what is written at once; the caller writes to it only once the run has ended well.
class OutputFile {
public:
    explicit OutputFile(std::string path);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool to_standard_output() const { return path_ == "-"; }
    // How messages name it: the path as given, or "to standard output".
    const std::string& name() const { return name_; }

    // The descriptor to write the whole output through from its start: the claimed file, emptied
    // of what an earlier call wrote, or standard output. -1 after a failure, with error() set.
    int restart();
    // Keeps the first failure, "cannot write NAME: why", and lets the file go; false.
    bool fail(const std::string& error);
    // Puts the file on the disk and gives it its name (see FileReplacement::commit).
    bool commit();
    // Hands the file to `set`, to be named there with the run's other outputs; standard output
    // has had what was written.
    void add_to(CommitSet& set);

private:
    std::string path_;
    std::string name_;
    std::unique_ptr<FileReplacement> file_;  // null for standard output
    std::string error_;
};

}  // namespace gfx
