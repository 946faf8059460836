#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "draw/framebuffer.h"
#include "sound/figure_case.h"
#include "sound/live_tone.h"

namespace gfx {

// What a device asks of the program around it. Recording the session, its sound, its screens
// and screenshots are the program's own, done once here for every device (src/session/session.h
// is the program's; a device calls what it can give: a window has no script to type before).
class Host {
public:
    virtual ~Host() = default;

    // The screen is opened for good: a recording starts. Throws Stop{1} after one line on
    // stderr when its file cannot be made, before anything is shown. A device that knows before
    // it opens that its screen can be had (the window, once its display is found) may call it
    // then too; a second call changes nothing.
    virtual void begin() = 0;
    // Whether shown() keeps anything: a device may skip the calls when it does not.
    virtual bool recording() const = 0;
    // The picture in `fb` is what the user sees from `seconds` after the session started on.
    virtual void shown(const Framebuffer& fb, double seconds) = 0;
    // The program's last screen, as it goes back to text mode (for --png).
    virtual void last_screen(const Framebuffer& fb) = 0;
    // The screen just before a key of a script is typed (for --frames). Throws Stop{1} after one
    // line on stderr when it cannot be written.
    virtual void before_key(const Framebuffer& fb) = 0;
    // Saves the screen as the next curvisca-NNNN.png of the current folder and says on stderr
    // what happened; gives back the short of it for the window to show: the file's name, or why
    // none was saved.
    virtual std::string screenshot(const Framebuffer& fb) = 0;

    // The figure of `figure` starts `start_s` after the session started and is drawn for
    // `length_s` at the device's pace (0: at once). Its sound goes into the session's WAV.
    virtual void figure_begin(const sound::FigureCase& figure, double start_s, double length_s) = 0;
    // The live sound (Device::live_sound) is `figure` from `at_s` after the session started on;
    // nullptr: it ends. It goes into the session's WAV.
    virtual void live_sound(const sound::LiveFigure* figure, double at_s) = 0;

    // The current figure's sound from `from_s` into it to its end, faded in at `from_s`:
    // interleaved 16-bit stereo frames at sound::kSampleRate; empty when there is nothing to hear.
    virtual std::vector<std::int16_t> figure_sound(double from_s) = 0;
};

}  // namespace gfx
