#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "media/file_replacement.h"

namespace gfx {

// Names for files that take new names in one folder, in order (the frames of a run).
class NewNames {
public:
    virtual ~NewNames() = default;
    // Plans names for the next `count` files, after whatever the folder holds now; false, with
    // `error` one line, when none can be had.
    virtual bool plan(std::size_t count, std::string& error) = 0;
    // The name, in the folder, of the i-th of the files last planned.
    virtual std::string name(std::size_t i) const = 0;
};

// The files of a run, committed all or none. First every file is put on the disk whole, before
// any name changes; then each takes its name, an earlier file kept aside under the temporary
// name meanwhile; then the folders are put on the disk, and the earlier files go. When any step
// fails, every file placed is put back, so that each name is as it was. Only a kill between two
// renames leaves some names new and some old, each earlier file then beside its new one under
// the temporary name. The files must outlive the set.
class CommitSet {
public:
    CommitSet() = default;
    // A commit cut short (by an exception) puts back what it had placed.
    ~CommitSet();
    CommitSet(const CommitSet&) = delete;
    CommitSet& operator=(const CommitSet&) = delete;

    // A file that takes its own name, in place of any earlier one.
    void replace(FileReplacement& file);
    // Files that take the names `names` plans, in order, never over a file: a name that another
    // program takes at that instant has the rest planned again, after it.
    void add_new(std::vector<FileReplacement*> files, NewNames& names);
    // A folder to put on the disk with the files' own: one that holds a folder made for them.
    void sync_folder(const std::string& folder);

    // False, with error() one line, when a step failed: then every name is as it was.
    bool commit();
    const std::string& error() const { return error_; }

private:
    struct NewFiles {
        std::vector<FileReplacement*> files;
        NewNames* names;
    };

    bool fail(const std::string& error);
    bool place_new(const NewFiles& group);
    void add_folder(const std::string& folder, const std::string& shown);

    std::vector<FileReplacement*> replaced_;
    std::vector<NewFiles> new_files_;
    // Each folder to sync, and the path its line names when that fails.
    std::vector<std::pair<std::string, std::string>> folders_;
    std::vector<FileReplacement*> placed_;
    std::string error_;
};

}  // namespace gfx
