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
    // Plays these frames after what is queued already, as the next of a sound that goes on (a
    // live sound); with `fade_in` its first 10 ms fade in.
    void stream(const std::int16_t* samples, std::size_t frames, bool fade_in);
    // How many of the frames given are still to be heard.
    std::size_t queued_frames() const;
    // What plays fades out at once.
    void fade_out();
    // Whether the device is open, and when what it plays will have been heard.
    bool open() const { return device_ != 0; }
    Clock::time_point heard_by() const { return heard_by_; }
    // Closes the device; what it still plays is cut.
    void close();

private:
    bool start_subsystem();
    // Opens the device when it is not: false, the sound off, when it cannot be.
    bool open_device();
    void warn();

    bool on_;
    bool subsystem_ = false;
    bool warned_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec obtained_{};
    // What was given to play, the last of it at least, for a fade out from where it is heard.
    std::vector<std::int16_t> playing_;
    Clock::time_point heard_by_{};
};

}  // namespace gfx
