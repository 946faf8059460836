#include "media/wav_writer.h"

#include <sndfile.h>
#include <stdio.h>

#include <algorithm>
#include <vector>

#include "media/shared_library.h"
#include "sound/tone.h"

namespace gfx {

namespace {

// libsndfile and the eight codec libraries it brings are loaded only when a WAV is written:
// linked into the program, they would cost every run a third of its start-up.
struct Sndfile {
    decltype(&::sf_open_fd) open_fd = nullptr;
    decltype(&::sf_command) command = nullptr;
    decltype(&::sf_seek) seek = nullptr;
    decltype(&::sf_writef_short) writef_short = nullptr;
    decltype(&::sf_close) close = nullptr;
    decltype(&::sf_strerror) strerror = nullptr;
    decltype(&::sf_error_number) error_number = nullptr;
    std::string failure;
};

const Sndfile& sndfile() {
    static const Sndfile loaded = [] {
        Sndfile s;
        SharedLibrary library("libsndfile.so.1");
        if (!library.find("sf_open_fd", s.open_fd) || !library.find("sf_command", s.command) ||
            !library.find("sf_seek", s.seek) || !library.find("sf_writef_short", s.writef_short) ||
            !library.find("sf_close", s.close) || !library.find("sf_strerror", s.strerror) ||
            !library.find("sf_error_number", s.error_number)) {
            s.failure = library.failure();
            s.open_fd = nullptr;
        }
        return s;
    }();
    return loaded;
}

}  // namespace

WavWriter::WavWriter(std::string path) : path_(std::move(path)), file_(path_) {
    if (!file_.ok()) {
        error_ = file_.error();
        return;
    }
    if (sndfile().open_fd == nullptr) {
        fail(sndfile().failure);
        return;
    }
    SF_INFO info{};
    info.samplerate = sound::kSampleRate;
    info.channels = sound::kChannels;
    // RF64 counts in 64 bits; written as a plain RIFF WAV when it ends below 4 GiB.
    info.format = SF_FORMAT_RF64 | SF_FORMAT_PCM_16;
    sf_ = sndfile().open_fd(file_.fd(), SFM_WRITE, &info, SF_FALSE);
    if (sf_ == nullptr) {
        fail(sndfile().strerror(nullptr));
        return;
    }
    if (sndfile().command(sf_, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE) != SF_TRUE) {
        fail("libsndfile cannot downgrade RF64 to WAV");
    }
}

WavWriter::~WavWriter() {
    if (sf_ != nullptr) sndfile().close(sf_);
}

void WavWriter::fail(const std::string& reason) {
    if (error_.empty()) error_ = "cannot write " + path_ + ": " + reason;
    if (sf_ != nullptr) sndfile().close(sf_);
    sf_ = nullptr;
}

void WavWriter::write(std::span<const std::int16_t> samples) {
    if (sf_ == nullptr) return;
    const auto frames = static_cast<sf_count_t>(samples.size() / sound::kChannels);
    if (sndfile().writef_short(sf_, samples.data(), frames) != frames) {
        fail(sndfile().strerror(sf_));
        return;
    }
    frames_ += frames;
}

void WavWriter::silence_until(long long frame) {
    constexpr long long kChunkFrames = 4096;
    static const std::vector<std::int16_t> kSilence(kChunkFrames * sound::kChannels, 0);
    while (sf_ != nullptr && frames_ < frame) {
        // Once the first frame has given the file its header, a long silence is skipped to its
        // last frame: the file's length takes it in, and what lies between reads as zeros.
        if (frames_ > 0 && frame - frames_ > kChunkFrames) {
            if (sndfile().seek(sf_, frame - 1, SEEK_SET) != frame - 1) {
                fail(sndfile().strerror(sf_));
                return;
            }
            frames_ = frame - 1;
        }
        const long long n = std::min(kChunkFrames, frame - frames_);
        write(std::span(kSilence).first(static_cast<std::size_t>(n) * sound::kChannels));
    }
}

bool WavWriter::finish() {
    if (finished_ || sf_ == nullptr) return ok();
    const int closed = sndfile().close(sf_);
    sf_ = nullptr;
    if (closed != 0) {
        error_ = "cannot write " + path_ + ": " + sndfile().error_number(closed);
        return false;
    }
    if (!file_.seal()) {
        error_ = file_.error();
        return false;
    }
    finished_ = true;
    return true;
}

void WavWriter::add_to(CommitSet& set) {
    if (ok() && finished_) set.replace(file_);
}

bool WavWriter::commit() {
    if (!finish()) return false;
    if (!file_.commit()) error_ = file_.error();
    return ok();
}

}  // namespace gfx
