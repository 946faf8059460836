#pragma once

#include <string>

namespace gfx {

// A file that appears whole or not at all, and survives a power cut once it has appeared, as a
// database commits one. Made, it claims the file: a temporary file in the same folder, held open.
// The writer writes through fd(), never by name; commit() then puts the data on the disk, closes
// the file, gives it its name at once in place of any earlier file, and puts the folder on the
// disk too. Until then an earlier file stays as it was; dropped without commit(), the temporary
// file goes and nothing has changed.
//
// The path is the one a shell's > would write: a symbolic link is followed to its target, which
// is made if missing; an earlier file keeps its mode. The temporary file is named
// .NAME.curvisca-XXXXXX, NAME cut to stay within a folder entry's 255 bytes, so that one left by
// a killed process says whose it is and stays out of listings and globs such as *.png.
class FileReplacement {
public:
    enum class FolderSync { kNow, kByCaller };

    explicit FileReplacement(std::string path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False when the file cannot be claimed (no temporary file can be made, or the path is there
    // and is not a regular file: a folder, a device, a FIFO), or a later step failed; error()
    // says why in one line naming the file as given, and the temporary file is gone.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }
    // The temporary file's descriptor, open for reading and writing, from the claim until
    // seal(); -1 after. It stays the FileReplacement's: a library that closes what it is given
    // gets a duplicate.
    int fd() const { return fd_; }

    // Puts what was written on the disk and closes the file: fsync, close. The writer's own
    // buffers must have been flushed into fd() first. Later calls change nothing.
    bool seal();
    // seal(), then gives the file its name, replacing an earlier regular file in one step (never
    // a folder, a device or a FIFO put there since the claim), then, with kNow, sync_folder().
    bool commit(FolderSync sync = FolderSync::kNow);
    // As commit(), but only where no file has the name yet: an existing file is never replaced.
    // False when that fails; taken() then tells whether the name was in use.
    bool commit_new(FolderSync sync = FolderSync::kNow);
    bool taken() const { return taken_; }
    // Puts the folder, and so the file's name in it, on the disk. False when that fails: the
    // file has its name then, but may not keep it through a power cut.
    bool sync_folder();

private:
    bool fail(const std::string& reason);

    std::string path_;
    // The file the path names, links followed, and its folder.
    std::string target_;
    std::string folder_;
    std::string temp_path_;
    std::string error_;
    int fd_ = -1;
    bool committed_ = false;
    bool taken_ = false;
};

// Puts `folder`, and so the names in it, on the disk: fsync of the folder. False, with `reason`
// set, when that fails; a folder that can be written but not read cannot be opened to be synced,
// nor can some file systems sync one at all, and neither counts as a failure.
bool sync_folder(const std::string& folder, std::string& reason);

}  // namespace gfx
