#pragma once

// The boundary between the program and its desktop module, curvisca-desktop.so, which is
// loaded only when a window is wanted. It is plain C on both sides, so that nothing of the
// program's own code, types or exceptions crosses it: the module gets its options and a table
// of the host's functions, and gives back a table of its own. A change of either table or of
// what a call means is a new version.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { CURVISCA_MODULE_VERSION = 5 };

// What a call of the module tells the host: go on, or stop the program with an exit code.
enum { CURVISCA_GO_ON = -1 };

// What the sound card's input is doing (see capture).
enum {
    CURVISCA_CAPTURE_ON = 0,
    CURVISCA_CAPTURE_MONO = 1,       // the input has one channel only
    CURVISCA_CAPTURE_NO_DEVICE = 2,  // none found, or none of the name asked for
    CURVISCA_CAPTURE_FAILED = 3,     // found, but it failed to open or to go on
};

struct curvisca_desktop_options {
    // The window's size in whole multiples of 640 x 480, 1 to 16; 0: the largest that fits.
    int scale;
    int fullscreen;
    // 1: a preset figure takes about 2 seconds, 2 twice as fast...; 0: as fast as the machine goes.
    double speed;
    // Nonzero: each figure is heard as it is drawn, from the start (M switches it at any time).
    int sound;
    // The sound card's input that capture opens: its name, "" for the default one; NULL for none.
    // Valid while the module is.
    const char* capture;
};

// The host's side. Every function gets `context` first.
struct curvisca_host {
    void* context;
    // The screen: 640 x 480 colour indices 0-15, row by row; valid until the call returns.
    const uint8_t* (*pixels)(void* context);
    // Nonzero when the screen changed since it was last shown.
    int (*changed)(void* context);
    // The screen is on the display, `seconds` after the window opened.
    void (*shown)(void* context, double seconds);
    // A keystroke for the program's type-ahead buffer: a character, or 0 and a scan code.
    void (*key)(void* context, char ch, char scan);
    // Nonzero when a keystroke is waiting in the buffer.
    int (*key_waiting)(void* context);
    // Saves a screenshot, saying on stderr what happened; writes into `message` of `size` bytes
    // what the window may show of it: the file's name, or why none was saved.
    void (*screenshot)(void* context, char* message, size_t size);
    // A figure starts now, `start_s` after the window opened, and is drawn for `length_s`.
    void (*figure_started)(void* context, double start_s, double length_s);
    // The current figure's sound from `from_s` into it to its end, faded in there: 16-bit stereo
    // frames (left, right) at 48 kHz, `*samples` valid until the next call; gives the frame count,
    // 0 when there is nothing to hear.
    size_t (*figure_sound)(void* context, double from_s, const int16_t** samples);
    // The session ends by `signal`, one of the end signals (platform/end_signals.h) other than
    // SIGINT and SIGTERM, which the module caught: told before the call under way gives 0, so that
    // the program ends as that signal ends a headless run.
    void (*stopped_by)(void* context, int signal);
    // The connection to `display` is lost and the window cannot go on: ends the program where it
    // stands, every output finished and kept, with exit code 1 after one line that says so.
    // Never returns, so that it may be called where nothing may return (Xlib's handler of a lost
    // connection), on the thread of the module's calls; the module's state is left as it is.
    void (*display_lost)(void* context, const char* display);
    // Draws the frame of the animation under way (see animate) at `seconds` after the window
    // opened.
    void (*frame)(void* context, double seconds);
    // The next `frames` frames of the live sound (see live_sound), 16-bit stereo at 48 kHz,
    // `*samples` valid until the next call.
    void (*live_frames)(void* context, size_t frames, const int16_t** samples);
    // One name of a sound card's input, as list_inputs finds them.
    void (*input_name)(void* context, const char* name);
};

// The module's side: the device's calls, in the order and with the meaning of the program's
// device interface. The int calls give CURVISCA_GO_ON or an exit code.
struct curvisca_desktop {
    void* self;
    int (*probe)(void* self);
    int (*open)(void* self);
    void (*close)(void* self);
    int (*poll)(void* self);
    int (*wait)(void* self);
    int (*delay)(void* self, int ms);
    // As wait, drawing the host's frame at each refresh until a key is in the buffer.
    int (*animate)(void* self);
    void (*figure_begin)(void* self, long long passes);
    // Seconds since the window opened, on the clock of its recording.
    double (*now)(void* self);
    // A live sound plays from now on (nonzero), taken from the host's live_frames while the sound
    // is on, or it has ended (0).
    void (*live_sound)(void* self, int on);
    int (*figure_pass)(void* self);
    // The frames the sound card's input (options.capture) gave since the call before: 32-bit float
    // stereo frames (left, right) at `*rate_hz`, `*samples` valid until the next call, `*frames`
    // of them. The first call opens the input, which then captures until capture_end. Gives a
    // CURVISCA_CAPTURE_ state; an input that fails is told once on stderr, in one line.
    int (*capture)(void* self, const float** samples, size_t* frames, double* rate_hz);
    void (*capture_end)(void* self);
    // Calls the host's input_name with each name --capture=NAME takes, with no window; gives
    // CURVISCA_GO_ON, or an exit code after one line on stderr.
    int (*list_inputs)(void* self);
    void (*destroy)(void* self);
};

// The module's one entry point. It fills `out` and gives back CURVISCA_MODULE_VERSION when
// `version` is its own; otherwise it gives back its own version and touches nothing.
typedef int (*curvisca_desktop_entry_fn)(int version, const struct curvisca_desktop_options* options,
                                         const struct curvisca_host* host, struct curvisca_desktop* out);
#define CURVISCA_DESKTOP_ENTRY "curvisca_desktop_entry"

#ifdef __cplusplus
}
#endif
