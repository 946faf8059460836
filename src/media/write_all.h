#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace gfx {

// Writes all `size` bytes through `fd`, however many calls it takes: 0, or the errno of the
// failure (ENOSPC for a write that took nothing).
inline int write_all(int fd, const void* data, std::size_t size) {
    const char* next = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, next, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        next += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace gfx
