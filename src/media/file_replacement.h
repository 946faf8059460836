#pragma once

#include <string>

namespace gfx {

// A file that appears whole or not at all: it is written under a temporary name in the same
// folder, and only commit() gives it its own name, replacing any earlier file at once. Until
// then the earlier file stays as it was; dropped without commit(), the temporary file is
// removed. Writers open temp_path() with their own library and close it before commit().
class FileReplacement {
public:
    explicit FileReplacement(std::string path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False when no temporary file could be made, or the path is there and is not a regular file
    // (a folder, a device, a FIFO); error() says why, naming the file.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& temp_path() const { return temp_path_; }
    const std::string& path() const { return path_; }

    // Gives the written file its name. False, with error() set, when that fails; the temporary
    // file is then removed and the earlier file is untouched.
    bool commit();
    // As commit(), but only where no file has the name yet: an existing file is never replaced.
    // False when that fails; taken() then tells whether the name was in use.
    bool commit_new();
    bool taken() const { return taken_; }

private:
    std::string path_;
    std::string temp_path_;
    std::string error_;
    bool committed_ = false;
    bool taken_ = false;
};

}  // namespace gfx
