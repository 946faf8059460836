#pragma once

#include <array>
#include <cstddef>

namespace gfx {

// One keystroke as the keyboard reports it: a plain character with scan 0, or an extended
// key with character 0 and its scan code.
struct Keystroke {
    char ch = 0;
    char scan = 0;
};

// What a key script gives next: a key to type, or a wait during which the clock runs on and no
// key is typed.
struct ScriptStep {
    Keystroke key;
    // The seconds of a wait; 0 for a key.
    double wait_s = 0;

    bool is_wait() const { return wait_s > 0; }
};

// The platform's type-ahead buffer: keys wait here, in order, until the program reads them.
// It holds 15 keystrokes, as a PC keyboard's does, and a full buffer drops new keys: thirty keys
// mashed during a drawing queue up fifteen drawings at most, and none typed after them waits
// behind a minute of them. Every front end puts its keys straight in here.
class KeyQueue {
public:
    static constexpr std::size_t kCapacity = 15;

    bool push(Keystroke k);
    bool empty() const { return count_ == 0 && !scan_pending_; }
    // The next character: a plain key's character, or 0 and then the scan code of an extended key.
    char pop();
    void clear();

private:
    std::array<Keystroke, kCapacity> ring_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    bool scan_pending_ = false;
    char pending_scan_ = 0;
};

}  // namespace gfx
