#pragma once

#include <algorithm>
#include <limits>

#include "platform/animation.h"
#include "platform/pace.h"

namespace gfx {

// What a front end gives the frame loop: its clock, its display, its input and its sleep.
// Times are seconds on the front end's own clock, whatever its origin.
class FrameFront {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    virtual ~FrameFront() = default;
    virtual double now_s() = 0;
    // The time between two refreshes of the display.
    virtual double refresh_s() = 0;
    // Takes the input there is, at once: keys go into the program's buffer.
    virtual void take_input() = 0;
    virtual bool key_waiting() = 0;
    // Whether the picture must be shown again: it changed, or the display lost it.
    virtual bool needs_present() = 0;
    virtual void present() = 0;
    // Sleeps until `until_s` (kNever: no timeout) or until input comes, taking it; it may
    // return earlier, for a wake-up of the front end's own. A time already past gives the
    // platform one turn (a page its next frame) and returns.
    virtual void sleep(double until_s) = 0;
    // How much before its time a sleep may end and still be on time: a page's sleeps end on its
    // display's frames, the nearest of which may come a little early.
    virtual double early_wake_s() { return 0; }
};

// The one loop through which every front end that shows the screen presents, sleeps and takes
// its input: a present when a refresh is due and the picture changed, never more; a sleep until
// the next deadline (a pause's end, a figure's pace, an animation's next frame) or a key,
// whichever comes first, with no timeout when nothing is due; and the rule for held keys.
// Header-only, for the desktop module, which links none of the program's libraries.
class FrameLoop {
public:
    explicit FrameLoop(FrameFront& front) : front_(front) {}

    // The program looks for a key and none is waiting.
    void poll() {
        looking_for_key_ = true;
        front_.take_input();
        if (front_.now_s() - last_present_s_ >= front_.refresh_s()) present_if_needed();
    }
    // Nothing changes until a key comes.
    void wait_for_key() {
        looking_for_key_ = true;
        present_if_needed();
        sleep_until(FrameFront::kNever, Until::kKey);
    }
    // The screen moves until a key comes: a frame of `animation` at each refresh.
    void animate(Animation& animation) {
        looking_for_key_ = true;
        while (!front_.key_waiting()) {
            const double frame_s = front_.now_s();
            animation.frame(frame_s);
            present_if_needed();
            sleep_until(frame_s + front_.refresh_s(), Until::kKey);
        }
    }
    // A pause; keys typed meanwhile wait in the buffer.
    void pause(double seconds) {
        looking_for_key_ = false;
        present_if_needed();
        sleep_until(front_.now_s() + seconds, Until::kDeadline);
    }

    // A figure of `passes` passes begins, drawn at `speed` (0: at once); gives how long it is
    // drawn for.
    double figure_begin(long long passes, double speed) {
        looking_for_key_ = false;
        figure_start_s_ = front_.now_s();
        pace_.begin(passes, speed);
        return pace_.length_s();
    }
    // One pass of it is drawn. At its pace the drawing runs a refresh ahead, shows what it has
    // drawn and sleeps until its schedule; drawn at once, or fallen behind its pace, it is still
    // shown, and the input taken, once a refresh.
    void figure_pass() {
        pace_.pass_drawn();
        const double now = front_.now_s();
        const double elapsed_s = now - figure_start_s_;
        const double refresh = front_.refresh_s();
        if (pace_.ahead(elapsed_s, refresh)) {
            present_if_needed();
            sleep_until(figure_start_s_ + pace_.due_s(), Until::kDeadline);
        } else if ((!pace_.paced() || pace_.behind(elapsed_s, refresh)) && now - last_present_s_ >= refresh) {
            present_if_needed();
            front_.sleep(now);
        }
    }
    // When the figure began, and how long it is drawn for.
    double figure_start_s() const { return figure_start_s_; }
    double figure_length_s() const { return pace_.length_s(); }

    // Whether a held key's repeat is taken now: only while the program looks for a key and none
    // is waiting, so that a key held on the menu cannot queue up drawings while a digit held in
    // a field, which waits for each key, goes on typing.
    bool takes_repeat() { return looking_for_key_ && !front_.key_waiting(); }
    bool looking_for_key() const { return looking_for_key_; }

private:
    enum class Until { kDeadline, kKey };

    void present_if_needed() {
        if (!front_.needs_present()) return;
        front_.present();
        last_present_s_ = front_.now_s();
    }
    void sleep_until(double deadline_s, Until until) {
        for (;;) {
            if (until == Until::kKey && front_.key_waiting()) return;
            if (front_.now_s() >= deadline_s - front_.early_wake_s()) return;
            front_.sleep(deadline_s);
            // What the input changed (an exposed window, a key's echo elsewhere) is shown at once.
            present_if_needed();
        }
    }

    FrameFront& front_;
    FigurePace pace_;
    bool looking_for_key_ = false;
    double last_present_s_ = -std::numeric_limits<double>::infinity();
    double figure_start_s_ = 0;
};

}  // namespace gfx
