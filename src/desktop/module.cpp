// The desktop front end: the program in a window, through SDL 2, built as the module
// curvisca-desktop.so that the program loads only when a window is wanted. Its files:
// desktop_device (the device's calls and the figure's pace), events (the window's events and the
// one loop every wait goes through), display (finding it), presenter, window_pixels, x11_picture
// and scaling (the window, its picture on any X visual and its size), title, window_signals and
// display_loss (how a session ends besides F and a closed window), sdl_keys, desktop_audio.
//
// Implemented (the features of every front end, as docs/architecture.md names them):
// - keys: the keyboard through the one key table, in place of --keys and --keys-file;
// - frame-loop, pace, animation, held-keys: every wait, pause, figure's pace (--speed) and
//   animation through the frame loop on the real clock, shown once a refresh of the display;
// - display, scaling, fullscreen: --scale and --fullscreen, the screen in whole multiples,
//   letterboxed, shrunk to fit a display under 640 x 480; Alt+Enter and F11; X displays of 8 to
//   30 bits; a window too large to show keeps the session;
// - sound: --sound and M, each figure heard while it is drawn and a screen's live sound while it
//   is open, the host's sound through SDL;
// - recording: --record and --wav through the host, on the window's real clock, so their
//   timing is not the headless run's;
// - screenshots: F12, the file's name in the title;
// - end-signals, exit-status: closing the window and SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2
//   and SIGALRM end the session as F does, with 0, SIGPIPE with 1; a lost X display ends it with
//   1, each time with the outputs kept.
// - capture: --capture, the sound card's stereo input through SDL's audio capture, taken as the
//   screen looks for it (desktop_capture); --list-inputs names the inputs;
// Missing: script, last-screen and frames (F12 saves the screen instead), screen-texts.
//
// This file is its one exported function and the plain table of calls it hands the host.
// Nothing thrown inside the module leaves it: each call catches the module's exit and gives
// back its code.

#include "desktop/desktop_device.h"
#include "desktop/desktop_exit.h"

namespace {

using gfx::DesktopDevice;
using gfx::DesktopExit;

DesktopDevice& device(void* self) { return *static_cast<DesktopDevice*>(self); }

template <typename Call>
int guarded(Call call) {
    try {
        call();
        return CURVISCA_GO_ON;
    } catch (const DesktopExit& exit) {
        return exit.exit_code;
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int curvisca_desktop_entry(int version,
                                                                             const curvisca_desktop_options* options,
                                                                             const curvisca_host* host,
                                                                             curvisca_desktop* out) {
    if (version != CURVISCA_MODULE_VERSION) return CURVISCA_MODULE_VERSION;
    out->self = new DesktopDevice(*options, *host);
    out->probe = [](void* self) { return guarded([&] { device(self).probe(); }); };
    out->open = [](void* self) { return guarded([&] { device(self).open(); }); };
    out->close = [](void* self) { device(self).close(); };
    out->poll = [](void* self) { return guarded([&] { device(self).poll(); }); };
    out->wait = [](void* self) { return guarded([&] { device(self).wait(); }); };
    out->delay = [](void* self, int ms) { return guarded([&] { device(self).delay(ms); }); };
    out->animate = [](void* self) { return guarded([&] { device(self).animate(); }); };
    out->figure_begin = [](void* self, long long passes) { device(self).figure_begin(passes); };
    out->now = [](void* self) { return device(self).session_s(); };
    out->live_sound = [](void* self, int on) { device(self).live_sound(on != 0); };
    out->figure_pass = [](void* self) { return guarded([&] { device(self).figure_pass(); }); };
    out->capture = [](void* self, const float** samples, size_t* frames, double* rate_hz) {
        return device(self).capture(samples, frames, rate_hz);
    };
    out->capture_end = [](void* self) { device(self).capture_end(); };
    out->list_inputs = [](void* self) { return device(self).list_inputs(); };
    out->destroy = [](void* self) { delete &device(self); };
    return CURVISCA_MODULE_VERSION;
}
