#pragma once

#include <SDL_audio.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gfx {

// The sound card, through SDL's audio: plays the sound of a figure that the host computed, as
// 48 kHz 16-bit stereo frames. The audio device is open only while a sound is heard, so that a
// waiting program has no audio thread waking it; SDL's audio is started only when the sound is
// first switched on. When no device can be had, one line on stderr says so, once, and the
// program goes on silently, the sound switched off.
class DesktopAudio {
public:
    using Clock = std::chrono::steady_clock;

    explicit DesktopAudio(bool on);
    ~DesktopAudio();
    DesktopAudio(const DesktopAudio&) = delete;
    DesktopAudio& operator=(const DesktopAudio&) = delete;

    bool on() const { return on_; }
    // Switches the sound on or off; switched off, what is playing fades out at once.
    void toggle();
    // Plays these frames from now on, in place of anything still playing.
    void play(const std::int16_t* samples, std::size_t frames);
    // Whether the device is open, and when what it plays will have been heard.
    bool open() const { return device_ != 0; }
    Clock::time_point heard_by() const { return heard_by_; }
    // Closes the device; what it still plays is cut.
    void close();

private:
    bool start_subsystem();
    void warn();
    void fade_out();

    bool on_;
    bool subsystem_ = false;
    bool warned_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec obtained_{};
    std::vector<std::int16_t> playing_;
    Clock::time_point heard_by_{};
};

}  // namespace gfx
