#include "media/wav_writer.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "sound/sample_format.h"

namespace gfx {

namespace {

constexpr int kBitsPerSample = 16;
constexpr long long kBytesPerFrame = sound::kChannels * kBitsPerSample / 8;
// RIFF, WAVE, the chunk kept for ds64 (its 8 bytes and 28 of its own), fmt (8 and 16), data's 8.
constexpr std::size_t kDs64Bytes = 28;
constexpr std::size_t kHeaderBytes = 12 + 8 + kDs64Bytes + 8 + 16 + 8;
// What a RIFF header's 32 bits can count; past it the sizes stand in the ds64 chunk.
constexpr unsigned long long kRiffLimit = 0xffffffffULL;
constexpr std::size_t kPendingBytes = 64 * 1024;
// A silence longer than this many frames is skipped over, left a hole, rather than written.
constexpr long long kHoleFrames = 4096;

using Header = std::array<unsigned char, kHeaderBytes>;

class HeaderWriter {
public:
    explicit HeaderWriter(Header& header) : header_(header) {}
    HeaderWriter& text(std::string_view id) {
        std::memcpy(header_.data() + at_, id.data(), id.size());
        at_ += id.size();
        return *this;
    }
    HeaderWriter& number(unsigned long long value, std::size_t bytes) {
        for (std::size_t i = 0; i < bytes; ++i) header_[at_++] = static_cast<unsigned char>(value >> (8 * i));
        return *this;
    }

private:
    Header& header_;
    std::size_t at_ = 0;
};

// The header of a file of `frames` frames: RIFF with a JUNK chunk where it fits, else RF64.
Header header_for(long long frames) {
    const auto data_bytes = static_cast<unsigned long long>(frames * kBytesPerFrame);
    const unsigned long long riff_bytes = kHeaderBytes - 8 + data_bytes;
    const bool rf64 = riff_bytes > kRiffLimit;
    Header header{};
    HeaderWriter out(header);
    out.text(rf64 ? "RF64" : "RIFF").number(rf64 ? kRiffLimit : riff_bytes, 4).text("WAVE");
    out.text(rf64 ? "ds64" : "JUNK").number(kDs64Bytes, 4);
    if (rf64) {
        // The sizes, the frames, and a table of no other chunk sizes.
        out.number(riff_bytes, 8).number(data_bytes, 8).number(static_cast<unsigned long long>(frames), 8).number(0, 4);
    } else {
        out.number(0, 8).number(0, 8).number(0, 8).number(0, 4);
    }
    out.text("fmt ").number(16, 4).number(1, 2).number(sound::kChannels, 2).number(sound::kSampleRate, 4);
    out.number(static_cast<unsigned long long>(sound::kSampleRate * kBytesPerFrame), 4).number(kBytesPerFrame, 2);
    out.number(kBitsPerSample, 2);
    out.text("data").number(rf64 ? kRiffLimit : data_bytes, 4);
    return header;
}

bool write_at(int fd, const unsigned char* data, std::size_t size, off_t at) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

WavWriter::WavWriter(std::string path) : path_(std::move(path)), file_(path_) {
    if (!file_.ok()) {
        error_ = file_.error();
        return;
    }
    // The header is written last, when the sizes are known; the samples start after its place.
    pending_.reserve(kPendingBytes);
    written_bytes_ = static_cast<long long>(kHeaderBytes);
}

void WavWriter::fail(int error) {
    if (error_.empty()) error_ = "cannot write " + path_ + ": " + std::strerror(error);
    pending_.clear();
}

bool WavWriter::flush() {
    if (!ok()) return false;
    if (!write_at(file_.fd(), pending_.data(), pending_.size(), static_cast<off_t>(written_bytes_))) {
        fail(errno);
        return false;
    }
    written_bytes_ += static_cast<long long>(pending_.size());
    pending_.clear();
    return true;
}

void WavWriter::write(std::span<const std::int16_t> samples) {
    if (!ok() || finished_) return;
    for (std::size_t done = 0; done < samples.size();) {
        if (pending_.size() + 2 > kPendingBytes && !flush()) return;
        const std::size_t count = std::min((kPendingBytes - pending_.size()) / 2, samples.size() - done);
        const std::size_t at = pending_.size();
        pending_.resize(at + 2 * count);
        // Little-endian, whatever this machine's order.
        unsigned char* out = pending_.data() + at;
        for (std::size_t i = 0; i < count; ++i) {
            const auto bits = static_cast<std::uint16_t>(samples[done + i]);
            out[2 * i] = static_cast<unsigned char>(bits & 0xff);
            out[2 * i + 1] = static_cast<unsigned char>(bits >> 8);
        }
        done += count;
    }
    frames_ += static_cast<long long>(samples.size() / sound::kChannels);
}

void WavWriter::silence_until(long long frame) {
    if (!ok() || finished_ || frame <= frames_) return;
    if (frame - frames_ > kHoleFrames) {
        // Left a hole: what lies between reads as zeros, and finish() gives the file its length.
        if (!flush()) return;
        written_bytes_ += (frame - frames_) * kBytesPerFrame;
        frames_ = frame;
        return;
    }
    pending_.insert(pending_.end(), static_cast<std::size_t>((frame - frames_) * kBytesPerFrame), 0);
    frames_ = frame;
    if (pending_.size() >= kPendingBytes) flush();
}

bool WavWriter::finish() {
    if (finished_ || !ok()) return ok();
    if (!flush()) return false;
    const Header header = header_for(frames_);
    if (::ftruncate(file_.fd(), static_cast<off_t>(written_bytes_)) != 0 ||
        !write_at(file_.fd(), header.data(), header.size(), 0)) {
        fail(errno);
        return false;
    }
    if (!file_.seal()) {
        error_ = file_.error();
        return false;
    }
    finished_ = true;
    return true;
}

bool WavWriter::commit() {
    if (!finish()) return false;
    if (!file_.commit()) error_ = file_.error();
    return ok();
}

void WavWriter::add_to(CommitSet& set) {
    if (ok() && finished_) set.replace(file_);
}

}  // namespace gfx
