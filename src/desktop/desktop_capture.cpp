/*
 * Pulls sound from an SDL input whenever the caller asks for it. take() opens the device on its
 * first call, then empties SDL's queue and hands on two channels of it. Failures in open() and
 * take() go through fail(), which closes the device and keeps the state, so that later calls
 * return it without trying again until close() clears it.
 */
#include "desktop/desktop_capture.h"

#include <SDL.h>

#include <utility>

#include "desktop/quiet_stderr.h"
#include "platform/diagnostic.h"

namespace gfx {

namespace {

constexpr int kChannels = 2;
constexpr int kRateHz = 48000;
// SDL's buffer: about 10 ms, so that a sound reaches the screen in a frame or two.
constexpr Uint16 kBufferFrames = 512;

bool start_audio() {
    return without_stderr([] { return SDL_InitSubSystem(SDL_INIT_AUDIO); }) == 0;
}

// The input of `name`, as the lines name it.
std::string input_of(const std::string& name) { return name.empty() ? "the default input" : "input '" + name + "'"; }

}  // namespace

DesktopCapture::DesktopCapture(std::string name) : name_(std::move(name)) {}

DesktopCapture::~DesktopCapture() { close(); }

// The state is stored after close(), which resets it; the other way round, the failure would be
// forgotten and each look would open the device and print the line again.
int DesktopCapture::fail(int state, const std::string& line) {
    say(line);
    close();
    failed_ = state;
    return state;
}

int DesktopCapture::open() {
    if (!subsystem_) {
        if (!start_audio())
            return fail(CURVISCA_CAPTURE_FAILED, std::string("cannot capture sound (") + SDL_GetError() + ")");
        subsystem_ = true;
    }
    const int count = SDL_GetNumAudioDevices(1);
    // With no name, any count but 0 will do, -1 included. A named input has to turn up in the
    // list, so with a count of -1 it is refused.
    bool known = name_.empty() ? count != 0 : false;
    for (int i = 0; i < count && !known; ++i) known = name_ == SDL_GetAudioDeviceName(i, 1);
    // A count below zero is a driver that cannot list its devices: the default may open still.
    if (!known && (count >= 0 || !name_.empty())) {
        return fail(CURVISCA_CAPTURE_NO_DEVICE,
                    name_.empty() ? std::string("no sound card input found")
                                  : "no sound card input named '" + name_ + "' (--list-inputs lists them)");
    }
    SDL_AudioSpec want{};
    want.freq = kRateHz;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    // The rate and the channel count may come back different, and obtained_ holds what was given.
    // The sample format may not, which lets take() read the queue as floats.
    device_ = without_stderr([&] {
        return SDL_OpenAudioDevice(name_.empty() ? nullptr : name_.c_str(), 1, &want, &obtained_,
                                   SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    });
    if (device_ == 0) {
        return fail(CURVISCA_CAPTURE_FAILED, "cannot capture from " + input_of(name_) + " (" + SDL_GetError() + ")");
    }
    // take() reads a second sample from each frame, so one channel has to be refused here.
    if (obtained_.channels < kChannels) {
        return fail(CURVISCA_CAPTURE_MONO, "the sound card's " + input_of(name_) +
                                               " has one channel; a figure needs two (a stereo line input)");
    }
    // SDL opens a device paused: nothing is queued before this call.
    SDL_PauseAudioDevice(device_, 0);
    return CURVISCA_CAPTURE_ON;
}

int DesktopCapture::take(std::vector<float>& frames) {
    frames.clear();
    if (failed_ != CURVISCA_CAPTURE_ON) return failed_;
    if (device_ == 0) {
        if (const int state = open(); state != CURVISCA_CAPTURE_ON) return state;
    }
    if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
        return fail(CURVISCA_CAPTURE_FAILED, "the sound card's " + input_of(name_) + " stopped");
    }
    const std::size_t frame_floats = obtained_.channels;
    const std::size_t bytes = SDL_GetQueuedAudioSize(device_);
    // Rounded down to whole frames, so that left and right never swap between looks. With 4
    // channels, 100 queued bytes are 25 floats, of which 24 are taken as 6 frames; the odd one
    // stays queued for the next look.
    std::vector<float> queued(bytes / sizeof(float) / frame_floats * frame_floats);
    const Uint32 got = SDL_DequeueAudio(device_, queued.data(), static_cast<Uint32>(queued.size() * sizeof(float)));
    const std::size_t n = got / sizeof(float) / frame_floats;
    // Of more channels than two, the first two.
    frames.resize(n * kChannels);
    for (std::size_t i = 0; i < n; ++i) {
        frames[kChannels * i] = queued[frame_floats * i];
        frames[kChannels * i + 1] = queued[frame_floats * i + 1];
    }
    return CURVISCA_CAPTURE_ON;
}

// May be called repeatedly. SDL counts the starts of its audio, so the flag makes this undo just
// the object's own start and leaves sound being played elsewhere running.
void DesktopCapture::close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    failed_ = CURVISCA_CAPTURE_ON;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

// Starts and stops SDL's audio for itself, so no capture object is needed. Names are added after
// what `out` holds; a count of zero or below adds none and still gives true.
bool DesktopCapture::names(std::vector<std::string>& out) {
    if (!start_audio()) {
        say(std::string("cannot list the sound card's inputs (") + SDL_GetError() + ")");
        return false;
    }
    const int count = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < count; ++i) {
        if (const char* name = SDL_GetAudioDeviceName(i, 1); name != nullptr) out.emplace_back(name);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return true;
}

}  // namespace gfx
