#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/device.h"
#include "platform/pace.h"
#include "sound/figure_sound.h"

namespace gfx {

// The screen on the page's canvas. Every wait gives the browser back its thread and wakes only
// on a key or a timer; a figure is drawn at the pace of the desktop window and shown once an
// animation frame (a hidden tab gets none, so a drawing there waits until the tab is shown).
// A present puts on the canvas only the rectangle that changed since the one before.
// Keys come from the page through key() at any time and reach the program at its next look.
// The keys of the address are typed as the headless device types its script: one whenever the
// program looks for a key and none is waiting. The program ends only by its own exit command;
// closing the tab ends the page and the program with it.
// With the sound on, each paced figure hands the page its sound, computed by the same tone code
// as every front end's, for as long as it is drawn; the page plays it with Web Audio.
class WebDevice final : public Device {
public:
    WebDevice(std::vector<Keystroke> script, double speed, bool sound);

    void open() override;
    void close(const Framebuffer& fb) override;
    void poll(Framebuffer& fb, KeyQueue& keys) override;
    void wait(Framebuffer& fb, KeyQueue& keys) override;
    void delay(Framebuffer& fb, KeyQueue& keys, int ms) override;
    void figure_case(const sound::FigureCase& figure) override { case_ = figure; }
    void figure_begin(long long passes) override;
    void figure_pass(Framebuffer& fb, KeyQueue& keys) override;

    // A key typed in the page.
    void key(Keystroke k);
    // Whether a held key's repeat is taken now: only while the program waits for a key and none
    // is waiting, so that a key held on the menu cannot queue up drawings while a digit held in a
    // field, which waits for each key, goes on typing.
    bool takes_repeat() const { return waiting_ && typed_.empty(); }
    // M or the page's control: switched on in the middle of a drawing, the rest of its sound
    // fades in; switched off, what plays fades out.
    void toggle_sound();

private:
    // Moves the keys typed in the page into the program's buffer.
    void take_typed(KeyQueue& keys);
    // The program looks for a key: the typed ones, else the next of the address's.
    void look(KeyQueue& keys);
    // Shows the screen if it changed since it was last shown.
    void present(Framebuffer& fb);
    void draw(const Framebuffer& fb);
    // Hands the page the current figure's sound from `from_s` into it to its end.
    void play(double from_s);

    std::vector<Keystroke> script_;
    std::size_t next_ = 0;
    double speed_;
    std::deque<Keystroke> typed_;
    bool waiting_ = false;
    // The screen on the canvas, as colour indices and as the canvas's RGBA pixels.
    std::vector<std::uint8_t> shown_;
    std::vector<std::uint32_t> rgba_;
    double figure_start_ms_ = 0;
    double last_frame_ms_ = 0;
    FigurePace pace_;
    bool sound_;
    sound::FigureCase case_;
    sound::FigureSound figure_sound_;
};

}  // namespace gfx
