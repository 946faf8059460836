/*
 * Mounts a tmpfs of a fixed size on a fresh temporary folder, so that a test can run out of disk
 * space without touching the real disk. The constructor does not throw when a step it checks
 * fails: it records a reason and leaves the disk unavailable, so a test asks available() before it
 * uses the folder.
 */
#include "support/small_disk.h"

#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace gfx {

SmallDisk::SmallDisk(int size_kb) {
    if (::geteuid() != 0) {
        skip_reason_ = "mounting a small tmpfs needs root";
        return;
    }
    std::string pattern = std::filesystem::temp_directory_path().string() + "/curvisca-disk-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        skip_reason_ = std::string("cannot make a folder: ") + std::strerror(errno);
        return;
    }
    // Stored before the mount is tried, so that the destructor removes the folder even if mounting
    // fails.
    dir_ = pattern;
    const std::string size = "size=" + std::to_string(size_kb) + "k";
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, size.c_str()) != 0) {
        skip_reason_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    // Unmounting comes before the removal, since a mount point cannot be deleted. MNT_DETACH lets
    // it succeed even while a file there is still open.
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    if (!dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
}

std::string SmallDisk::listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
    return out;
}

void SmallDisk::fill() const {
    std::ofstream out(dir_ + "/filler", std::ios::binary);
    const std::vector<char> block(4096, 'x');
    // Writes until the stream fails, which is how a full disk shows itself here.
    while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
}

}  // namespace gfx
