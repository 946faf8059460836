/*
 * Keeps keystrokes in a ring from head_ on, and hands an extended key out over two pops.
 */
#include "platform/key_queue.h"

namespace gfx {

bool KeyQueue::push(Keystroke k) {
    if (count_ == kCapacity) return false;
    // With head_ 14 and count_ 3, slot 17 % 15 = 2.
    ring_[(head_ + count_) % kCapacity] = k;
    ++count_;
    return true;
}

char KeyQueue::pop() {
    if (scan_pending_) {
        scan_pending_ = false;
        return pending_scan_;
    }
    if (count_ == 0) return 0;
    const Keystroke k = ring_[head_];
    head_ = (head_ + 1) % kCapacity;
    --count_;
    if (k.ch == 0) {
        scan_pending_ = true;
        pending_scan_ = k.scan;
    }
    return k.ch;
}

void KeyQueue::clear() {
    head_ = 0;
    count_ = 0;
    // Otherwise the next pop would still give the dropped key's scan code.
    scan_pending_ = false;
}

}  // namespace gfx
