#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

#include "media/write_all.h"

namespace gfx {

// Bytes on their way to a descriptor, in pieces of a few pages, for the writers whose C
// libraries hand their output to a callback (libpng, giflib): once made, it neither allocates
// nor throws, since nothing may be thrown through such a library, and it keeps the system's
// reason for the first write that failed, which the library's own message would not name.
class DescriptorSink {
public:
    explicit DescriptorSink(int fd) : fd_(fd), piece_(kPieceBytes) {}

    // False once a write has failed; error() then holds its errno.
    bool put(const void* data, std::size_t size) {
        if (error_ != 0) return false;
        if (used_ + size > piece_.size() && !flush()) return false;
        if (size > piece_.size()) return put_out(static_cast<const unsigned char*>(data), size);
        std::memcpy(piece_.data() + used_, data, size);
        used_ += size;
        return true;
    }
    // Writes what is held.
    bool flush() {
        const std::size_t held = used_;
        used_ = 0;
        return error_ == 0 && put_out(piece_.data(), held);
    }
    int error() const { return error_; }

private:
    static constexpr std::size_t kPieceBytes = 64 * 1024;

    bool put_out(const unsigned char* data, std::size_t size) {
        error_ = write_all(fd_, data, size);
        return error_ == 0;
    }

    int fd_;
    std::vector<unsigned char> piece_;
    std::size_t used_ = 0;
    int error_ = 0;
};

}  // namespace gfx
