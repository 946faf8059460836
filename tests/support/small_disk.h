#pragma once

#include <string>

namespace gfx {

// A file system of a few kilobytes of its own (a tmpfs), to see what the program does when a
// disk fills up. Mounting needs root: elsewhere available() is false and skip_reason() says why.
// Unmounted and removed, with everything in it, when dropped.
class SmallDisk {
public:
    explicit SmallDisk(int size_kb);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool available() const { return mounted_; }
    const std::string& skip_reason() const { return skip_reason_; }
    // The mounted folder.
    const std::string& dir() const { return dir_; }
    // The names in the folder, sorted.
    std::string listing() const;
    // Fills what room is left with a file of its own, so that the next write fails.
    void fill() const;

private:
    std::string dir_;
    std::string skip_reason_;
    bool mounted_ = false;
};

}  // namespace gfx
