#include "desktop/desktop_audio.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "desktop/quiet_stderr.h"
#include "platform/diagnostic.h"
#include "sound/sample_format.h"

namespace gfx {

namespace {

constexpr std::size_t kChannels = sound::kChannels;
constexpr std::size_t kFadeFrames = sound::kFadeFrames;
constexpr std::size_t kFrameBytes = sizeof(std::int16_t) * kChannels;
// A short buffer keeps the sound within a few milliseconds of the picture.
constexpr Uint16 kBufferFrames = 512;

DesktopAudio::Clock::duration frames_time(std::size_t frames) {
    return std::chrono::duration_cast<DesktopAudio::Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(frames) / sound::kSampleRate));
}

}  // namespace

DesktopAudio::DesktopAudio(bool on) : on_(on) {
    if (on_) start_subsystem();
}

DesktopAudio::~DesktopAudio() { close(); }

void DesktopAudio::warn() {
    if (!warned_) say(std::string("no sound (") + SDL_GetError() + "); going on without it");
    warned_ = true;
    // Tried again only when M asks for the sound again.
    on_ = false;
}

bool DesktopAudio::start_subsystem() {
    if (!subsystem_ && without_stderr([] { return SDL_InitSubSystem(SDL_INIT_AUDIO); }) != 0) {
        warn();
        return false;
    }
    subsystem_ = true;
    return true;
}

void DesktopAudio::toggle() {
    on_ = !on_;
    if (on_) {
        start_subsystem();
    } else {
        fade_out();
    }
}

bool DesktopAudio::open_device() {
    if (device_ != 0) return true;
    SDL_AudioSpec want{};
    want.freq = sound::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = sound::kChannels;
    want.samples = kBufferFrames;
    device_ = without_stderr([&] { return SDL_OpenAudioDevice(nullptr, 0, &want, &obtained_, 0); });
    if (device_ != 0) return true;
    warn();
    return false;
}

std::size_t DesktopAudio::queued_frames() const {
    return device_ == 0 ? 0 : SDL_GetQueuedAudioSize(device_) / kFrameBytes;
}

void DesktopAudio::stream(const std::int16_t* samples, std::size_t frames, bool fade_in) {
    if (!on_ || frames == 0 || !start_subsystem() || !open_device()) return;
    std::vector<std::int16_t> next(samples, samples + frames * kChannels);
    if (fade_in) {
        for (std::size_t i = 0; i < std::min(next.size(), kFadeFrames * kChannels); ++i) {
            next[i] = static_cast<std::int16_t>(next[i] * static_cast<double>(i / kChannels) / kFadeFrames);
        }
    }
    if (SDL_QueueAudio(device_, next.data(), static_cast<Uint32>(next.size() * sizeof(std::int16_t))) != 0) {
        warn();
        close();
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
    // Only the part still to be heard can be faded out; a few buffers of it are kept.
    playing_.insert(playing_.end(), next.begin(), next.end());
    const std::size_t kept = 8 * std::size_t{kBufferFrames} * kChannels;
    if (playing_.size() > kept) playing_.erase(playing_.begin(), playing_.end() - static_cast<std::ptrdiff_t>(kept));
    heard_by_ = Clock::now() + frames_time(queued_frames() + 2 * std::size_t{obtained_.samples});
}

void DesktopAudio::play(const std::int16_t* samples, std::size_t frames) {
    if (!on_ || frames == 0 || !start_subsystem() || !open_device()) return;
    playing_.assign(samples, samples + frames * kChannels);
    // The audio thread takes no buffer while one sound is put in the other's place.
    SDL_LockAudioDevice(device_);
    SDL_ClearQueuedAudio(device_);
    const int queued =
        SDL_QueueAudio(device_, playing_.data(), static_cast<Uint32>(playing_.size() * sizeof(std::int16_t)));
    SDL_UnlockAudioDevice(device_);
    if (queued != 0) {
        warn();
        close();
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
    // The last frames queued are heard once the device has played its own buffer too.
    heard_by_ = Clock::now() + frames_time(frames + 2 * std::size_t{obtained_.samples});
}

void DesktopAudio::fade_out() {
    if (device_ == 0) return;
    // Between measuring what is left and putting the fade in its place, the audio thread must
    // take no buffer: it would play that part twice, or silence, heard as a click.
    SDL_LockAudioDevice(device_);
    const std::size_t left = SDL_GetQueuedAudioSize(device_) / kFrameBytes;
    const std::size_t frames = playing_.size() / kChannels;
    const std::size_t from = frames - std::min(left, frames);
    const std::size_t n = std::min(kFadeFrames, frames - from);
    std::vector<std::int16_t> fade(playing_.begin() + static_cast<std::ptrdiff_t>(from * kChannels),
                                   playing_.begin() + static_cast<std::ptrdiff_t>((from + n) * kChannels));
    for (std::size_t i = 0; i < fade.size(); ++i) {
        const double gain = static_cast<double>(n - i / kChannels) / static_cast<double>(kFadeFrames);
        fade[i] = static_cast<std::int16_t>(fade[i] * gain);
    }
    SDL_ClearQueuedAudio(device_);
    if (!fade.empty()) SDL_QueueAudio(device_, fade.data(), static_cast<Uint32>(fade.size() * sizeof(std::int16_t)));
    SDL_UnlockAudioDevice(device_);
    playing_.clear();
    heard_by_ = Clock::now() + frames_time(n + 2 * std::size_t{obtained_.samples});
}

void DesktopAudio::close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    playing_.clear();
}

}  // namespace gfx
