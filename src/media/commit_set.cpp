#include "media/commit_set.h"

#include <algorithm>
#include <utility>

namespace gfx {

namespace {

// How often the names of one folder are planned again after a name was taken meanwhile.
constexpr int kMaxPlans = 1000;

// A folder as a line names it: without the slash that ends it as a prefix.
std::string shown_folder(std::string folder) {
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

CommitSet::~CommitSet() {
    for (auto file = placed_.rbegin(); file != placed_.rend(); ++file) (*file)->put_back();
}

void CommitSet::replace(FileReplacement& file) { replaced_.push_back(&file); }

void CommitSet::add_new(std::vector<FileReplacement*> files, NewNames& names) {
    new_files_.push_back(NewFiles{std::move(files), &names});
}

void CommitSet::sync_folder(const std::string& folder) { add_folder(folder, folder); }

void CommitSet::add_folder(const std::string& folder, const std::string& shown) {
    const auto same = [&folder](const auto& entry) { return entry.first == folder; };
    if (std::none_of(folders_.begin(), folders_.end(), same)) folders_.emplace_back(folder, shown);
}

bool CommitSet::fail(const std::string& error) {
    if (error_.empty()) error_ = error;
    for (auto file = placed_.rbegin(); file != placed_.rend(); ++file) (*file)->put_back();
    placed_.clear();
    return false;
}

bool CommitSet::place_new(const NewFiles& group) {
    std::string error;
    // The first file of those last planned.
    std::size_t first = 0;
    for (int plans = 0; first < group.files.size(); ++plans) {
        // Taken by another program each time: give up rather than race it for ever.
        if (plans > kMaxPlans) {
            return fail("cannot write " + shown_folder(group.files[first]->folder()) +
                        ": another program took every name planned");
        }
        if (!group.names->plan(group.files.size() - first, error)) return fail(error);
        std::size_t i = first;
        for (; i < group.files.size(); ++i) {
            FileReplacement& file = *group.files[i];
            const FileReplacement::Placed placed = file.place_new(group.names->name(i - first));
            if (placed == FileReplacement::Placed::kFailed) return fail(file.error());
            if (placed == FileReplacement::Placed::kTaken) break;
            placed_.push_back(&file);
        }
        // A name taken at this instant: the rest number on after whatever the folder holds now.
        first = i;
    }
    return true;
}

bool CommitSet::commit() {
    // Every file whole on the disk, and every name free to be given, before any name changes.
    for (FileReplacement* file : replaced_) {
        if (!file->seal() || !file->check()) return fail(file->error());
        add_folder(file->folder(), file->path());
    }
    for (const NewFiles& group : new_files_) {
        for (FileReplacement* file : group.files) {
            if (!file->seal()) return fail(file->error());
            add_folder(file->folder(), shown_folder(file->folder()));
        }
    }
    for (FileReplacement* file : replaced_) {
        if (!file->place()) return fail(file->error());
        placed_.push_back(file);
    }
    for (const NewFiles& group : new_files_) {
        if (!place_new(group)) return false;
    }
    for (const auto& [folder, shown] : folders_) {
        std::string reason;
        if (!gfx::sync_folder(folder, reason)) return fail("cannot write " + shown + ": " + reason);
    }
    for (FileReplacement* file : placed_) file->settle();
    placed_.clear();
    return true;
}

}  // namespace gfx
