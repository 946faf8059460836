#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/frame_loop.h"
#include "sound/figure_sound.h"
#include "sound/live_tone.h"
#include "web/page_abi.h"
#include "web/screen_texts.h"

namespace gfx {

// The screen on the page's canvas. Every wait goes through the frame loop and gives the browser
// back its thread, waking only on a key, a timer or an animation frame; a figure is drawn at the
// pace of the desktop window and shown once an animation frame, as an animation moves (a hidden
// tab gets none, so a drawing there waits until the tab is shown).
// A present puts on the canvas only the rectangle that changed since the one before.
// Keys come from the page through key(), which the page can call only while a call waits (every
// wait gives the browser its thread), and go straight into the program's buffer.
// The keys of the address are typed as the headless device types its script, one whenever the
// program looks for a key and none is waiting, with the figures drawn at once and no pause or
// wait: a link opens on its screen at once, and only the screen it opens on goes at its pace. A
// key typed meanwhile ends that replay there. The program ends only by its own exit command;
// closing the tab ends the page and the program with it. With the sound on, each paced figure
// hands the page its sound, computed by the same tone code as every front end's, for as long as
// it is drawn; the page plays it with Web Audio. A screen's live sound (the exploration's) is
// streamed to the page a little ahead of its clock, whether the screen moves or waits.
// For the page's key strip and text twin, the device tells it, whenever the program waits or
// pauses and what it tells has changed, the screen that waits (by the keys it takes), the texts
// the screen shows, the panel's apart, and the current case; each figure as it starts (with the
// case and whether it is drawn over the others) and ends; and at the end the last screen's
// texts; on the exploration, its figure at each change and its texts once a second as it moves.
// While a link's keys are replayed it tells only the figures, for the picture's name.
class WebDevice final : public Device, private FrameFront {
public:
    // What the program's state says, read when the page is told.
    struct Program {
        int (*current_case)();
        bool (*overlaying)();
        // The panel's window on the screen.
        Rect (*panel_area)();
    };

    WebDevice(std::vector<ScriptStep> script, double speed, bool sound, Program program);

    void open() override;
    void close(const Framebuffer& fb) override;
    void poll(Framebuffer& fb, KeyQueue& keys) override;
    void wait(Framebuffer& fb, KeyQueue& keys) override;
    void delay(Framebuffer& fb, KeyQueue& keys, int ms) override;
    void animate(Framebuffer& fb, KeyQueue& keys, Animation& animation) override;
    void keys_wanted(const std::bitset<256>& plain, const std::bitset<256>& extended) override;
    void text_drawn(const Framebuffer& fb, int x, int y, const Rect& box, std::uint8_t colour,
                    std::string_view text) override {
        texts_.drawn(fb, x, y, box, colour, text);
    }
    void live_sound(const sound::LiveFigure* figure) override;
    void figure_begin(long long passes, const sound::FigureCase& figure) override;
    void figure_pass(Framebuffer& fb, KeyQueue& keys) override;

    // A key typed in the page: into the program's buffer, where a full one drops it.
    void key(Keystroke k);
    // Whether the screen that waits takes `k`; the page leaves the others to the browser.
    bool wanted(Keystroke k) const;
    // Every key that has reached the program, as a key script, and how many they are.
    const std::string& typed_script() const { return typed_script_; }
    std::size_t typed_keys() const { return typed_keys_; }
    double speed() const { return speed_; }
    bool sound() const { return sound_; }
    // Whether a held key's repeat is taken now: only while the program waits for a key and none
    // is waiting, so that a key held on the menu cannot queue up drawings while a digit held in a
    // field, which waits for each key, goes on typing.
    bool takes_repeat() { return loop_.takes_repeat(); }
    // M or the page's control: switched on in the middle of a drawing, the rest of its sound
    // fades in; switched off, what plays fades out.
    void toggle_sound();

private:
    // What the loop asks of the page.
    double now_s() override;
    double refresh_s() override;
    // While the program looks for a key and none is waiting, the next of the address's.
    void take_input() override;
    bool key_waiting() override;
    bool needs_present() override { return fb_->dirty(); }
    void present() override;
    // A key, an animation frame (for a sleep of about a frame) or a timer.
    void sleep(double until_s) override;
    double early_wake_s() override;

    void bind(Framebuffer& fb, KeyQueue& keys);
    // Puts a key into the program's buffer; one that finds it full is dropped.
    void push(KeyQueue& keys, Keystroke k);
    // Tells the page the screen that waits, or pauses, and what it says, if that has changed.
    void tell(const Framebuffer& fb, PageScreen screen);
    // A figure drawn to its end is told once, when the program looks for a key again.
    void drawing_over();
    void draw(const Framebuffer& fb);
    // Hands the page the current figure's sound from `from_s` into it to its end.
    void play(double from_s);
    // Whether a live sound is heard, and the page's stream of it topped up.
    bool streaming() const { return sound_ && live_figure_.has_value(); }
    void feed_live_sound();
    // The live sound from silence: at the screen's start, or when the sound is switched on.
    void start_live_sound();

    std::vector<ScriptStep> script_;
    std::size_t next_ = 0;
    // Whether the address's keys are being typed: until the program looks for a key with none
    // waiting and none of them left, or a key is typed in the page.
    bool replaying_;
    // When the wait of the address's script that holds its next key ends; below 0 for none.
    double wait_ends_s_ = -1;
    double speed_;
    std::string typed_script_;
    std::size_t typed_keys_ = 0;
    std::bitset<256> plain_wanted_;
    std::bitset<256> extended_wanted_;
    PageScreen screen_ = kNoScreen;
    ScreenTexts texts_;
    std::string told_;
    Program program_;
    bool drawing_ = false;
    bool screen_told_ = true;
    // When what the screen says was last looked at.
    double told_s_ = 0;
    // The screen on the canvas, as colour indices and as the canvas's RGBA pixels.
    std::vector<std::uint8_t> shown_;
    std::vector<std::uint32_t> rgba_;
    FrameLoop loop_{*this};
    // The screen and the key buffer of the call in progress.
    Framebuffer* fb_ = nullptr;
    KeyQueue* keys_ = nullptr;
    bool sound_;
    sound::FigureCase case_;
    sound::FigureSound figure_sound_;
    std::optional<sound::LiveFigure> live_figure_;
    sound::LiveTone live_tone_{sound::kDefaultPitchHz};
    std::vector<std::int16_t> live_samples_;
};

}  // namespace gfx
