// The template front end: the program on a device that shows nothing and only counts the calls
// it gets, to copy when a front end is added (docs/architecture.md, "Adding a front end"). It is
// built with the tests, and tests/template runs it, checks what it counts and what it recorded.
// Usage: curvisca_template [RECORDING.gif [SOUND.wav]]
//
// Implemented (the features of every front end, as docs/architecture.md names them):
//  - frame-loop: its waits, pauses, figures and animations go through platform/frame_loop.h, on
//    a clock of the device's own.
//  - recording: the session's GIF and WAV, through the Host, on that clock.
//  - exit-status: the program's Stop, ended through startup/run.h as every run is.
// Missing: display (nothing is shown), keys (fixed: the space bar on the title, 3 at the menu,
// then F, one every 0.6 s), script, sound (played), held-keys, screenshots, fullscreen,
// scaling, end-signals, last-screen, frames, screen-texts (counted only).
#include <iostream>
#include <memory>
#include <utility>

#include "session/end_run.h"
#include "session/session.h"
#include "startup/run.h"
#include "template/counting_device.h"

int main(int argc, char** argv) {
    gfx::SessionFiles files;
    if (argc > 1) files.record = argv[1];
    if (argc > 2) files.wav = argv[2];
    gfx::Session session(files);
    if (!session.claim()) return 1;
    gfx::CallCounts counts;
    const gfx::Stop stop = run_on_device(std::make_unique<gfx::CountingDevice>(counts, " 3F", session));
    const std::pair<const char*, long long> rows[] = {
        {"probe", counts.probe},
        {"open", counts.open},
        {"close", counts.close},
        {"poll", counts.poll},
        {"wait", counts.wait},
        {"delay", counts.delay},
        {"delay_ms", counts.delay_ms},
        {"animate", counts.animate},
        {"keys_wanted", counts.keys_wanted},
        {"text_drawn", counts.text_drawn},
        {"figure_begin", counts.figure_begin},
        {"passes_announced", counts.passes_announced},
        {"figure_pass", counts.figure_pass},
        {"present", counts.present},
        {"sleep", counts.sleep},
    };
    for (const auto& [call, count] : rows) std::cout << call << ' ' << count << '\n';
    return gfx::end_run(session, stop);
}
