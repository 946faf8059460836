#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/device.h"
#include "platform/key_queue.h"

// Keystrokes of a script: every character of `text` is a plain key.
inline std::vector<gfx::Keystroke> keys_of(const std::string& text) {
    std::vector<gfx::Keystroke> keys;
    for (char c : text) keys.push_back({c, 0});
    return keys;
}

inline gfx::Keystroke extended_key(int scan) { return {0, static_cast<char>(scan)}; }

inline std::vector<gfx::Keystroke> operator+(std::vector<gfx::Keystroke> a, const std::vector<gfx::Keystroke>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Thrown when a screen keeps looking at an empty keyboard without ever sleeping for a key.
struct BusyLoop : std::runtime_error {
    BusyLoop() : std::runtime_error("the screen polls the keyboard without waiting for a key") {}
};

// A device for unit tests: each time the program sleeps for a key, the next key of the script
// is typed, and when the script is used up the program is stopped with gfx::Stop{0}, leaving
// the screen as it was while waiting. A look at the keyboard types nothing, so only a screen
// that hands control to the platform between looks gets its keys.
class ScriptedDevice final : public gfx::Device {
public:
    void script(std::vector<gfx::Keystroke> keys) {
        keys_ = std::move(keys);
        next_ = 0;
    }

    void poll(gfx::Framebuffer&, gfx::KeyQueue&) override {
        if (++looks_ > kMaxLooks) throw BusyLoop{};
    }
    void wait(gfx::Framebuffer&, gfx::KeyQueue& keys) override {
        looks_ = 0;
        if (next_ == keys_.size()) throw gfx::Stop{0};
        keys.push(keys_[next_++]);
    }

private:
    static constexpr int kMaxLooks = 1000;
    std::vector<gfx::Keystroke> keys_;
    std::size_t next_ = 0;
    int looks_ = 0;
};
