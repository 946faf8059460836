#include "media/wav_writer.h"

#include <stdio.h>

#include <algorithm>
#include <vector>

#include "media/sndfile_library.h"
#include "sound/tone.h"

namespace gfx {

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

bool WavWriter::commit() {
    if (!finish()) return false;
    if (!file_.commit()) error_ = file_.error();
    return ok();
}

}  // namespace gfx
