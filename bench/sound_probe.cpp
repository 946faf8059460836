// How soon the window's sound starts, measured from outside: the probe starts the program with
// --sound and SDL's disk audio driver writing into a FIFO that the probe reads, types 2 and 1
// in turn at its menu, and for each key takes the time the first frame showing the new case
// appears (read back from the window) and the time the first bytes of sound arrive. The disk
// driver writes each buffer when SDL would hand it to a sound card.
//
//   sound_probe REFDIR ROUNDS FIFO -- PROGRAM [OPTIONS...]
//
// REFDIR holds the headless screens menu.png (" "), case1.png (" 1") and case2.png (" 2");
// FIFO is a named pipe, which the program must be told of as SDL_DISKAUDIOFILE.

#include <X11/keysym.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "probe/launch.h"
#include "probe/screen_image.h"
#include "probe/x_display.h"

namespace {

using probe::Clock;
using probe::ScreenImage;
using Ms = std::chrono::duration<double, std::milli>;

constexpr gfx::Rect kPanel{2, 402, 637, 477};

// Reads the FIFO for as long as the program writes into it, opening it again each time the
// program opens its audio device again, and notes when sound follows silence.
class SoundWatch {
public:
    explicit SoundWatch(std::string fifo) : fifo_(std::move(fifo)), thread_([this] { run(); }) {}
    ~SoundWatch() {
        done_ = true;
        // A reader waiting for a writer is woken by one that writes nothing.
        const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        thread_.join();
    }
    std::size_t starts() {
        std::lock_guard lock(mutex_);
        return starts_.size();
    }
    // The time of sound start number `n` (from 0), waiting for it up to `timeout`.
    Clock::time_point start(std::size_t n, Clock::duration timeout) {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, timeout, [&] { return starts_.size() > n; }))
            throw std::runtime_error("no sound arrived");
        return starts_[n];
    }

private:
    void run() {
        std::vector<std::int16_t> buffer(4096);
        while (!done_) {
            const int fd = ::open(fifo_.c_str(), O_RDONLY);
            if (fd < 0) return;
            bool sounding = false;
            for (;;) {
                const ssize_t n = ::read(fd, buffer.data(), buffer.size() * sizeof(std::int16_t));
                if (n <= 0) break;
                const Clock::time_point now = Clock::now();
                const auto end = buffer.begin() + n / static_cast<ssize_t>(sizeof(std::int16_t));
                const bool loud = std::any_of(buffer.begin(), end, [](std::int16_t s) { return s != 0; });
                if (loud && !sounding) {
                    std::lock_guard lock(mutex_);
                    starts_.push_back(now);
                    changed_.notify_all();
                }
                sounding = loud;
            }
            ::close(fd);
        }
    }

    std::string fifo_;
    std::atomic<bool> done_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Clock::time_point> starts_;
    std::thread thread_;
};

gfx::Rect first_difference(const ScreenImage& a, const ScreenImage& b) {
    for (int y = kPanel.y1; y <= kPanel.y2; ++y)
        for (int x = kPanel.x1; x <= kPanel.x2; ++x)
            if (a.at(x, y) != b.at(x, y)) {
                const int x1 = std::min(x, gfx::kWidthPx - 8), y1 = std::min(y, gfx::kHeightPx - 8);
                return {x1, y1, x1 + 7, y1 + 7};
            }
    throw std::runtime_error("the reference screens do not differ in the panel");
}

Clock::time_point seen(probe::XDisplay& x, const gfx::Rect& box, const ScreenImage& expected, const char* what) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    while (!x.shows(box, expected)) {
        if (Clock::now() > deadline) throw std::runtime_error(std::string("the window never showed ") + what);
    }
    return Clock::now();
}

void report(const char* name, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const double median = v.size() % 2 == 1 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    std::printf("%s: median %.2f ms, min %.2f, max %.2f, %zu rounds\n", name, median, v.front(), v.back(), v.size());
}

int measure(const std::string& refs, int rounds, const std::string& fifo, const std::vector<std::string>& program) {
    const ScreenImage menu = ScreenImage::read(refs + "/menu.png");
    const ScreenImage cases[2] = {ScreenImage::read(refs + "/case1.png"), ScreenImage::read(refs + "/case2.png")};
    SoundWatch sound(fifo);
    probe::XDisplay x;
    x.watch_new_windows();
    const probe::Launched launched = probe::launch(program);
    struct Ender {
        pid_t pid;
        ~Ender() { probe::wait_for_end(pid, std::chrono::seconds(5)); }
    } ender{launched.pid};
    if (!x.wait_for_window("Curvisca", Clock::now() + std::chrono::seconds(20), [] { return false; }))
        throw std::runtime_error("no window appeared");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    x.type(XK_space);
    seen(x, gfx::kScreenRect, menu, "the menu");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    std::vector<double> key_to_frame, key_to_sound, frame_to_sound;
    const ScreenImage* before = &menu;
    for (int round = 0; round < rounds; ++round) {
        const ScreenImage& after = cases[(round + 1) % 2];
        const gfx::Rect box = first_difference(*before, after);
        const std::size_t n = sound.starts();
        const Clock::time_point typed = Clock::now();
        x.type(round % 2 == 0 ? XK_2 : XK_1);
        const Clock::time_point frame = seen(x, box, after, "the new case");
        const Clock::time_point heard = sound.start(n, std::chrono::seconds(5));
        key_to_frame.push_back(Ms(frame - typed).count());
        key_to_sound.push_back(Ms(heard - typed).count());
        frame_to_sound.push_back(Ms(heard - frame).count());
        before = &after;
        // The figure (2 s) and its sound end, and the menu waits again.
        std::this_thread::sleep_for(std::chrono::milliseconds(2600));
    }
    if (rounds == 0) return 0;
    report("key to the first frame of the figure", key_to_frame);
    report("key to the first sound", key_to_sound);
    report("first frame to the first sound", frame_to_sound);
    x.type(XK_f);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 5 || args[3] != "--") {
        std::cerr << "usage: sound_probe REFDIR ROUNDS FIFO -- PROGRAM [OPTIONS...]\n";
        return 2;
    }
    try {
        return measure(args[0], std::stoi(args[1]), args[2], {args.begin() + 4, args.end()});
    } catch (const std::exception& e) {
        std::cerr << "sound_probe: " << e.what() << '\n';
        return 1;
    }
}
