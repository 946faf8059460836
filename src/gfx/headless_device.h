#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "gfx/device.h"

namespace gfx {

// A device with no display for scripted runs: whenever the program looks for a keystroke and
// none is waiting, the next key of the script is typed; when the script is used up, the screen
// is written to `png` and the program stops with exit code 0. Nothing is paced and pauses take
// no time. With `frames_dir` set, the screen is also written as frames_dir/0001.png, 0002.png, ...
// each time just before a key is typed.
struct HeadlessOptions {
    std::vector<Keystroke> keys;
    std::string png;
    std::string frames_dir;
};

class HeadlessDevice final : public Device {
public:
    explicit HeadlessDevice(HeadlessOptions options);

    void probe() override {}
    void open() override {}
    void close(const Framebuffer& fb) override;
    void poll(Framebuffer& fb, KeyQueue& keys) override { type_next(fb, keys); }
    void wait(Framebuffer& fb, KeyQueue& keys) override { type_next(fb, keys); }
    void delay(Framebuffer&, KeyQueue&, int) override {}
    void figure_begin(long long) override {}
    void figure_pass(Framebuffer&, KeyQueue&) override {}

private:
    void type_next(const Framebuffer& fb, KeyQueue& keys);
    void save(const Framebuffer& fb, const std::string& path) const;

    HeadlessOptions options_;
    std::size_t next_ = 0;
    int frames_written_ = 0;
};

}  // namespace gfx
