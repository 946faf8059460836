// The window figures, measured from outside: the probe starts the program, watches its window
// on the X display of $DISPLAY, types at it through XTest and reads its picture back, and reads
// what the kernel counts for the process in /proc.
//
//   window_probe REFDIR ROUNDS -- PROGRAM [OPTIONS...]
//
// REFDIR holds screens written by headless runs: title.png (keys ""), menu.png (" "),
// case1.png (" 1") and case2.png (" 2"). The probe times the start to the title, types the
// space bar, counts the program's use of the CPU while the menu waits for 10 s, then types 2
// and 1 in turn, ROUNDS times, timing each key to the first frame that shows the new panel and
// to the frame that redraws the axes at the end of the figure, counts the CPU while the menu
// waits again for 10 s, opens the exploration (explore.png: " 1<f2>"; explore-right.png:
// " 1<f2><right>"), times Right and Left in turn and counts the CPU of a drift, and finally
// types F.
// Exit codes: 0 measured, 1 the program or the display failed, 2 a wrong command line.

#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "probe/launch.h"
#include "probe/proc_stats.h"
#include "probe/screen_image.h"
#include "probe/x_display.h"

namespace {

using probe::Clock;
using probe::ScreenImage;
using Ms = std::chrono::duration<double, std::milli>;

// The panel and the plot window inside their frames, in screen pixels.
constexpr gfx::Rect kPanel{2, 402, 637, 477};
constexpr gfx::Rect kPlot{201, 2, 637, 399};
constexpr auto kIdle = std::chrono::seconds(10);

// Ends the program's process group unless the program has been seen to end.
struct Child {
    pid_t pid;
    bool ended = false;
    ~Child() {
        if (!ended) probe::wait_for_end(pid, Clock::duration::zero());
    }
};

gfx::Rect box_at(int x, int y, int w, int h) {
    const int x1 = std::clamp(x, 0, gfx::kWidthPx - w);
    const int y1 = std::clamp(y, 0, gfx::kHeightPx - h);
    return {x1, y1, x1 + w - 1, y1 + h - 1};
}

// An 8 x 8 box at the first pixel of `area` where the two screens differ.
gfx::Rect first_difference(const ScreenImage& a, const ScreenImage& b, const gfx::Rect& area) {
    for (int y = area.y1; y <= area.y2; ++y)
        for (int x = area.x1; x <= area.x2; ++x)
            if (a.at(x, y) != b.at(x, y)) return box_at(x, y, 8, 8);
    throw std::runtime_error("the reference screens do not differ where the probe looks");
}

// The row of the plot window that is all white on `screen`: the horizontal axis.
gfx::Rect axis_row(const ScreenImage& screen) {
    for (int y = kPlot.y1; y <= kPlot.y2; ++y) {
        bool white = true;
        for (int x = kPlot.x1; white && x <= kPlot.x2; ++x) white = screen.at(x, y) == 0xFFFFFF;
        if (white) return {kPlot.x1, y, kPlot.x2, y};
    }
    throw std::runtime_error("no axis in the reference screen");
}

struct Watch {
    Clock::time_point seen;
    long polls = 0;
    Clock::duration polling{};
};

// Reads the box until it shows (or, with `shown` false, stops showing) `expected`.
Watch watch(probe::XDisplay& x, const gfx::Rect& box, const ScreenImage& expected, bool shown, Clock::duration timeout,
            const char* what) {
    const Clock::time_point start = Clock::now();
    Watch w;
    for (;;) {
        ++w.polls;
        const bool done = x.shows(box, expected) == shown;
        w.seen = Clock::now();
        if (done) break;
        if (w.seen - start > timeout) throw std::runtime_error(std::string("the window never showed ") + what);
    }
    w.polling = w.seen - start;
    return w;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void report(const char* name, const std::vector<double>& values, const char* unit) {
    std::printf("%s: median %.3f %s, min %.3f, max %.3f, %zu rounds\n", name, median(values), unit,
                *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()),
                values.size());
}

double per_second(std::uint64_t from, std::uint64_t to, double seconds) {
    return static_cast<double>(to - from) / seconds;
}

std::string how(const probe::Ended& ended) {
    return ended.exited ? "with exit code " + std::to_string(ended.exit_code) : "killed by a signal";
}

void time_start(probe::XDisplay& x, Child& child, const probe::Launched& launched, const ScreenImage& title) {
    std::optional<probe::Ended> ended;
    const auto gone = [&] { return (ended = probe::ended_already(launched.pid)).has_value(); };
    if (!x.wait_for_window("Curvisca", Clock::now() + std::chrono::seconds(20), gone)) {
        if (!ended) throw std::runtime_error("no window appeared within 20 s");
        child.ended = true;
        throw std::runtime_error("the program ended " + how(*ended) + " before showing a window");
    }
    const gfx::Rect box = first_difference(ScreenImage::blank(), title, gfx::kScreenRect);
    const Watch shown = watch(x, box, title, true, std::chrono::seconds(20), "the title screen");
    std::printf("scale: %d\n", x.scale());
    std::printf("start to title presented: %.2f ms (exec to the first read showing it; %ld reads, %.3f ms each)\n",
                Ms(shown.seen - launched.exec_time).count(), shown.polls,
                Ms(shown.polling).count() / static_cast<double>(shown.polls));
}

// What one read costs while the window stands still: the resolution of the timings.
void time_reads(probe::XDisplay& x, const gfx::Rect& box, const ScreenImage& shown) {
    constexpr int kReads = 2000;
    const Clock::time_point from = Clock::now();
    for (int i = 0; i < kReads; ++i) x.shows(box, shown);
    std::printf("one read of an 8 x 8 box of a still window: %.4f ms\n", Ms(Clock::now() - from).count() / kReads);
}

void count_idle(pid_t pid, const char* when) {
    const probe::ThreadTotals start = probe::thread_totals(pid);
    const Clock::time_point from = Clock::now();
    std::this_thread::sleep_for(kIdle);
    const probe::ThreadTotals end = probe::thread_totals(pid);
    const double s = std::chrono::duration<double>(Clock::now() - from).count();
    std::printf("menu waiting %s, %.1f s, %d threads: %.4f %% of a core, %.2f wake-ups/s, %.2f preemptions/s\n", when,
                s, end.threads, per_second(start.run_ns, end.run_ns, s) / 1e9 * 100,
                per_second(start.voluntary, end.voluntary, s), per_second(start.involuntary, end.involuntary, s));
}

// Types 2 and 1 in turn from the menu of case 1 (`menu`), timing each key to the new panel and
// to the axes redrawn at the end of the figure.
void time_presets(probe::XDisplay& x, pid_t pid, int rounds, const ScreenImage& menu, const ScreenImage (&cases)[2]) {
    const gfx::Rect axis = axis_row(cases[1]);
    std::vector<double> latency, read_ms, figure, figure_cpu, figure_wakeups;
    const ScreenImage* before = &menu;
    for (int round = 0; round < rounds; ++round) {
        const ScreenImage& after = cases[(round + 1) % 2];
        const gfx::Rect panel_box = first_difference(*before, after, kPanel);
        const probe::ThreadTotals start = probe::thread_totals(pid);
        const Clock::time_point typed = Clock::now();
        x.type(round % 2 == 0 ? XK_2 : XK_1);
        const Watch effect = watch(x, panel_box, after, true, std::chrono::seconds(5), "the new panel");
        watch(x, axis, after, false, std::chrono::seconds(5), "the figure start");
        const Watch end = watch(x, axis, after, true, std::chrono::seconds(20), "the axes redrawn");
        const probe::ThreadTotals finish = probe::thread_totals(pid);
        const double drawing_s = std::chrono::duration<double>(end.seen - typed).count();
        latency.push_back(Ms(effect.seen - typed).count());
        read_ms.push_back(Ms(effect.polling).count() / static_cast<double>(effect.polls));
        figure.push_back(drawing_s * 1000);
        figure_cpu.push_back(static_cast<double>(finish.run_ns - start.run_ns) / 1e6);
        figure_wakeups.push_back(per_second(start.voluntary, finish.voluntary, drawing_s));
        before = &after;
        // Lets the menu settle into its wait, so that every key finds it asleep as the first did.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    if (rounds == 0) return;
    report("key to the frame showing it", latency, "ms");
    report("  mean read of the box meanwhile", read_ms, "ms");
    report("key to the axes redrawn (preset at the default pace)", figure, "ms");
    report("  CPU of the program meanwhile", figure_cpu, "ms");
    report("  wake-ups meanwhile", figure_wakeups, "/s");
}

// From the menu of case 1: F2 into the exploration, Right and Left in turn, ROUNDS times, each key
// timed to the frame that shows its figure; then the space bar, and the CPU of the drift at the
// display's rate for 10 s; Esc back to the menu.
void time_exploration(probe::XDisplay& x, pid_t pid, int rounds, const ScreenImage& menu,
                      const ScreenImage (&figures)[2]) {
    x.type(XK_F2);
    watch(x, gfx::kScreenRect, figures[0], true, std::chrono::seconds(20), "the exploration");
    std::vector<double> latency;
    for (int round = 0; round < rounds; ++round) {
        const ScreenImage& after = figures[(round + 1) % 2];
        const gfx::Rect box = first_difference(figures[round % 2], after, kPlot);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const Clock::time_point typed = Clock::now();
        x.type(round % 2 == 0 ? XK_Right : XK_Left);
        latency.push_back(
            Ms(watch(x, box, after, true, std::chrono::seconds(5), "the figure of the key").seen - typed).count());
    }
    if (rounds > 0) report("exploration: key to the frame showing its figure", latency, "ms");
    if (rounds % 2 == 1) x.type(XK_Left);
    x.type(XK_space);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const probe::ThreadTotals start = probe::thread_totals(pid);
    const Clock::time_point from = Clock::now();
    std::this_thread::sleep_for(kIdle);
    const probe::ThreadTotals end = probe::thread_totals(pid);
    const double s = std::chrono::duration<double>(Clock::now() - from).count();
    std::printf("exploration drifting, %.1f s: %.2f %% of a core, %.1f wake-ups/s\n", s,
                per_second(start.run_ns, end.run_ns, s) / 1e9 * 100, per_second(start.voluntary, end.voluntary, s));
    x.type(XK_Escape);
    watch(x, gfx::kScreenRect, menu, true, std::chrono::seconds(20), "the menu again");
}

int measure(const std::string& refs, int rounds, const std::vector<std::string>& program) {
    const ScreenImage title = ScreenImage::read(refs + "/title.png");
    const ScreenImage menu = ScreenImage::read(refs + "/menu.png");
    const ScreenImage cases[2] = {ScreenImage::read(refs + "/case1.png"), ScreenImage::read(refs + "/case2.png")};

    probe::XDisplay x;
    x.watch_new_windows();
    const probe::Launched launched = probe::launch(program);
    Child child{launched.pid};
    time_start(x, child, launched, title);

    x.type(XK_space);
    watch(x, gfx::kScreenRect, menu, true, std::chrono::seconds(20), "the menu");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    time_reads(x, first_difference(menu, cases[1], kPanel), menu);
    count_idle(launched.pid, "before any figure");
    time_presets(x, launched.pid, rounds, menu, cases);
    // Once figures have been drawn (and heard, with --sound) the wait must be as quiet.
    if (rounds > 0) count_idle(launched.pid, "after the figures");
    // The presets leave case 1 current after an even number of rounds, as the exploration's
    // references have it.
    if (rounds % 2 == 1) {
        x.type(XK_1);
        watch(x, gfx::kScreenRect, cases[0], true, std::chrono::seconds(20), "case 1 again");
    }
    const ScreenImage figures[2] = {ScreenImage::read(refs + "/explore.png"),
                                    ScreenImage::read(refs + "/explore-right.png")};
    time_exploration(x, launched.pid, rounds, cases[0], figures);

    const long hwm = probe::peak_rss_kb(launched.pid);
    x.type(XK_f);
    const probe::Ended ended = probe::wait_for_end(launched.pid, std::chrono::seconds(10));
    child.ended = true;
    std::printf("peak memory: VmHWM %.1f MB (/proc, before F), ru_maxrss %.1f MB (wait4, after exit)\n",
                static_cast<double>(hwm) / 1024.0, static_cast<double>(ended.max_rss_kb) / 1024.0);
    if (!ended.exited || ended.exit_code != 0) {
        std::fprintf(stderr, "window_probe: after F the program ended %s\n", how(ended).c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    int rounds = -1;
    if (args.size() >= 4 && args[2] == "--") {
        try {
            rounds = std::stoi(args[1]);
        } catch (const std::exception&) {
            rounds = -1;
        }
    }
    if (rounds < 0) {
        std::cerr << "usage: window_probe REFDIR ROUNDS -- PROGRAM [OPTIONS...]\n";
        return 2;
    }
    try {
        return measure(args[0], rounds, {args.begin() + 3, args.end()});
    } catch (const std::exception& e) {
        std::cerr << "window_probe: " << e.what() << '\n';
        return 1;
    }
}
