// The template front end: the program on a device that shows nothing and only counts the calls
// it gets, to copy when a front end is added. It is built with the tests, and tests/template
// runs it and checks what it counts.
//
// What a front end implements (the contracts are in src/platform/device.h):
//  - wait: show the picture and sleep until a key is in the queue; the default stops the
//    program at its first wait.
//  - poll: take the input that is there, at once; delay: show the picture and pause.
//  - open and close: the screen opened for good (the Host's begin(), when recording) and the
//    program's last picture.
//  - figure_begin and figure_pass: pace a figure with passes_per_second (src/platform/pace.h),
//    showing it as it grows; figure_case gives the figure whose sound is heard.
//  - its keys mapped to Keystrokes by a table and a pure function, tested without the platform.
//  - the end: gfx::Stop{code} thrown from any call, caught around CURVISCA() for the exit status.
// What it may leave out: probe (with nothing to detect), recording and screenshots (the Host
// of src/platform/host.h does them), sound, keys_wanted (the keys the screen takes) and
// text_drawn (what the screen says).
//
// This one implements none of it: nothing is shown, paced, heard or recorded, and the keys are
// fixed: the space bar on the title, 3 at the menu, one figure of case 3, then F.
#include <iostream>
#include <memory>
#include <utility>

#include "screens/curvisca.h"
#include "surface/grafica.h"
#include "template/counting_device.h"

int main() {
    gfx::CallCounts counts;
    gfx::use_device(std::make_unique<gfx::CountingDevice>(counts, " 3F"));
    int exit_code = 0;
    try {
        CURVISCA();
    } catch (const gfx::Stop& stop) {
        exit_code = stop.exit_code;
    }
    gfx::use_device(nullptr);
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
    };
    for (const auto& [call, count] : rows) std::cout << call << ' ' << count << '\n';
    return exit_code;
}
