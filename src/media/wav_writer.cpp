#include "media/wav_writer.h"

#include <dlfcn.h>
#include <sndfile.h>

#include <algorithm>
#include <vector>

#include "sound/tone.h"

namespace gfx {

namespace {

// libsndfile and the eight codec libraries it brings are loaded only when a WAV is written:
// linked into the program, they would cost every run a third of its start-up.
struct Sndfile {
    decltype(&::sf_open) open = nullptr;
    decltype(&::sf_writef_short) writef_short = nullptr;
    decltype(&::sf_close) close = nullptr;
    decltype(&::sf_strerror) strerror = nullptr;
    decltype(&::sf_error_number) error_number = nullptr;
    std::string failure;
};

template <typename Function>
bool find(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    return out != nullptr;
}

const Sndfile& sndfile() {
    static const Sndfile loaded = [] {
        Sndfile s;
        constexpr const char* kLibrary = "libsndfile.so.1";
        void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr || !find(library, "sf_open", s.open) ||
            !find(library, "sf_writef_short", s.writef_short) || !find(library, "sf_close", s.close) ||
            !find(library, "sf_strerror", s.strerror) || !find(library, "sf_error_number", s.error_number)) {
            s.failure = std::string("cannot load ") + kLibrary + " (" + dlerror() + ")";
            s.open = nullptr;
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
    if (sndfile().open == nullptr) {
        fail(sndfile().failure);
        return;
    }
    SF_INFO info{};
    info.samplerate = sound::kSampleRate;
    info.channels = sound::kChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    sf_ = sndfile().open(file_.temp_path().c_str(), SFM_WRITE, &info);
    if (sf_ == nullptr) fail(sndfile().strerror(nullptr));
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
        const long long n = std::min(kChunkFrames, frame - frames_);
        write(std::span(kSilence).first(static_cast<std::size_t>(n) * sound::kChannels));
    }
}

bool WavWriter::finish() {
    if (sf_ == nullptr) return false;
    const int closed = sndfile().close(sf_);
    sf_ = nullptr;
    if (closed != 0) {
        error_ = "cannot write " + path_ + ": " + sndfile().error_number(closed);
        return false;
    }
    if (!file_.commit()) {
        error_ = file_.error();
        return false;
    }
    return true;
}

}  // namespace gfx
