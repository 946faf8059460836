#include "media/wav_writer.h"

#include <sndfile.h>

#include <algorithm>
#include <vector>

#include "sound/tone.h"

namespace gfx {

WavWriter::WavWriter(std::string path) : path_(std::move(path)), file_(path_) {
    if (!file_.ok()) {
        error_ = file_.error();
        return;
    }
    SF_INFO info{};
    info.samplerate = sound::kSampleRate;
    info.channels = sound::kChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    sf_ = sf_open(file_.temp_path().c_str(), SFM_WRITE, &info);
    if (sf_ == nullptr) fail(sf_strerror(nullptr));
}

WavWriter::~WavWriter() {
    if (sf_ != nullptr) sf_close(sf_);
}

void WavWriter::fail(const std::string& reason) {
    if (error_.empty()) error_ = "cannot write " + path_ + ": " + reason;
    if (sf_ != nullptr) sf_close(sf_);
    sf_ = nullptr;
}

void WavWriter::write(std::span<const std::int16_t> samples) {
    if (sf_ == nullptr) return;
    const auto frames = static_cast<sf_count_t>(samples.size() / sound::kChannels);
    if (sf_writef_short(sf_, samples.data(), frames) != frames) {
        fail(sf_strerror(sf_));
        return;
    }
    frames_ += frames;
}

void WavWriter::silence_until(long long frame) {
    constexpr long long kChunkFrames = 4096;
    static const std::vector<std::int16_t> kSilence(kChunkFrames * sound::kChannels, 0);
    while (sf_ != nullptr && frames_ < frame) {
        const long long n = std::min(kChunkFrames, frame - frames_);
        write(std::span(kSilence).first(static_cast<std::size_t>(n) * sound::kChannels));
    }
}

bool WavWriter::finish() {
    if (sf_ == nullptr) return false;
    const int closed = sf_close(sf_);
    sf_ = nullptr;
    if (closed != 0) {
        error_ = "cannot write " + path_ + ": " + sf_error_number(closed);
        return false;
    }
    if (!file_.commit()) {
        error_ = file_.error();
        return false;
    }
    return true;
}

}  // namespace gfx
