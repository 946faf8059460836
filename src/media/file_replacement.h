#pragma once

#include <sys/types.h>

#include <string>

namespace gfx {

// A file that appears whole or not at all, and survives a power cut once it has appeared, as a
// database commits one. Made, it claims the file: a temporary file in the same folder, held open.
// The writer writes through fd(), never by name; commit() then puts the data on the disk, closes
// the file, gives it its name at once in place of any earlier file, and puts the folder on the
// disk too. Until then an earlier file stays as it was; dropped without commit(), the temporary
// file goes and nothing has changed. Several files are committed all or none by a CommitSet,
// through the steps of commit(): seal(), place() or place_new(), then settle() or put_back().
//
// The path is the one a shell's > would write: the kernel follows its links, with the checks it
// makes for a shell too (fs.protected_symlinks refuses a link in a sticky folder to whoever does
// not own it), and the temporary file is made beside the very file the kernel found, or where a
// link that names no file yet points. An earlier file keeps its permission bits, but never the
// set-user-ID, set-group-ID or sticky bit, and its owner and group where they can be given (root
// gives any). The temporary file is named .NAME.curvisca-XXXXXX, NAME cut to stay within a folder
// entry's 255 bytes, so that one left by a killed process says whose it is and stays out of
// listings and globs such as *.png.
class FileReplacement {
public:
    // kPath: the file `path` names, to replace. kNewInFolder: a file of the folder `path` is in,
    // whose name is only given by place_new(); the name in `path` names the temporary file.
    enum class Claim { kPath, kNewInFolder };
    enum class Placed { kDone, kTaken, kFailed };

    explicit FileReplacement(std::string path, Claim claim = Claim::kPath);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False when the file cannot be claimed (no temporary file can be made, the kernel refuses
    // the path, or the path is there and is not a regular file: a folder, a device, a FIFO), or a
    // later step failed; error() says why in one line naming the file as given, and the temporary
    // file is gone.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }
    // The folder the file is named in, as a path.
    const std::string& folder() const { return folder_; }
    // The temporary file's descriptor, open for reading and writing, from the claim until
    // seal(); -1 after. It stays the FileReplacement's: a library that closes what it is given
    // gets a duplicate.
    int fd() const { return fd_; }

    // Puts what was written on the disk and closes the file: fsync, close. The writer's own
    // buffers must have been flushed into fd() first. Later calls change nothing.
    bool seal();
    // seal(), place(), then puts the folder on the disk and settle(): the file has its name, and
    // the earlier file is gone. When the folder cannot be synced the earlier file is put back.
    bool commit();
    // As commit(), with place_new() of the file's own name: an existing file is never replaced.
    // False when that fails; taken() then tells whether the name was in use.
    bool commit_new();
    bool taken() const { return taken_; }

    // Whether the file's name can still be given: false, with error(), when a folder, a device or
    // a FIFO has been put there since the claim.
    bool check();
    // seal(), then gives the file its name in one step, in place of an earlier regular file
    // (never what check() refuses), which is kept aside under the temporary name until settle()
    // or put_back().
    bool place();
    // seal(), then gives the file the name `name` in its folder where no file has it yet: kTaken
    // when one has, which changes nothing and leaves the file to be placed under another name.
    Placed place_new(const std::string& name);
    // Undoes place() or place_new(): the earlier file, if any, has its name again.
    void put_back();
    // Ends a place() or place_new() for good: the earlier file kept aside goes.
    void settle();

private:
    enum class Aside { kNone, kExchanged, kLinked, kNew, kNewLinked };

    bool fail(const std::string& reason);

    std::string path_;
    // The file the path names, links followed, its folder as a prefix of paths ("" or "dir/") and
    // as a path ("." or "dir/").
    std::string target_;
    std::string prefix_;
    std::string folder_;
    std::string temp_path_;
    std::string error_;
    int fd_ = -1;
    // How the file was placed, and where: the name it took, the earlier file's second name.
    Aside aside_ = Aside::kNone;
    std::string placed_at_;
    std::string aside_path_;
    bool committed_ = false;
    bool taken_ = false;
};

// Puts `folder`, and so the names in it, on the disk: fsync of the folder. False, with `reason`
// set, when that fails; a folder that can be written but not read cannot be opened to be synced,
// nor can some file systems sync one at all, and neither counts as a failure.
bool sync_folder(const std::string& folder, std::string& reason);

}  // namespace gfx
