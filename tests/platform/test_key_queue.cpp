/*
 * Pushes whole keystrokes into a KeyQueue and pops them back one character at a time. A keystroke
 * with character 0 takes two pops, first the 0 and then its scan code, so the tests also look at
 * the queue between those two pops.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/key_queue.h"

namespace {

TEST(KeyQueue, KeepsOrderAndSplitsExtendedKeys) {
    gfx::KeyQueue q;
    EXPECT_TRUE(q.empty());
    q.push({'a', 0});
    q.push({0, 59});
    q.push({'b', 0});
    EXPECT_EQ(q.pop(), 'a');
    EXPECT_EQ(q.pop(), 0);
    EXPECT_FALSE(q.empty()) << "the scan code still waits";
    EXPECT_EQ(q.pop(), 59);
    EXPECT_EQ(q.pop(), 'b');
    EXPECT_TRUE(q.empty());
}

// Fifteen keystrokes, as a PC keyboard's type-ahead buffer holds, an extended key one of them.
TEST(KeyQueue, HoldsFifteenKeystrokesAndDropsNewKeysWhenFull) {
    constexpr int kTypeAhead = 15;
    gfx::KeyQueue q;
    // The extended key fills one place of the fifteen though it takes two pops, so fourteen plain
    // keys still fit after it.
    EXPECT_TRUE(q.push({0, 59}));
    for (int i = 1; i < kTypeAhead; ++i) EXPECT_TRUE(q.push({static_cast<char>('0' + i % 10), 0})) << i;
    EXPECT_FALSE(q.push({'X', 0}));
    EXPECT_FALSE(q.push({0, 60}));
    EXPECT_EQ(q.pop(), 0);
    EXPECT_EQ(q.pop(), 59);
    for (int i = 1; i < kTypeAhead; ++i) EXPECT_EQ(q.pop(), static_cast<char>('0' + i % 10));
    EXPECT_TRUE(q.empty());
    EXPECT_TRUE(q.push({'Y', 0}));
    EXPECT_EQ(q.pop(), 'Y');
}

TEST(KeyQueue, ClearDropsEverythingIncludingAHalfReadExtendedKey) {
    struct Case {
        const char* what;
        std::vector<gfx::Keystroke> typed;
        int popped_before_clear;
    };
    const Case cases[] = {
        {"plain keys", {{'a', 0}, {'b', 0}}, 0},
        {"an extended key whose 0 was read", {{0, 59}, {'c', 0}}, 1},
        {"only the scan code left", {{0, 72}}, 1},
        {"a full buffer", std::vector<gfx::Keystroke>(gfx::KeyQueue::kCapacity, {'z', 0}), 3},
    };
    for (const Case& c : cases) {
        gfx::KeyQueue q;
        for (const gfx::Keystroke& k : c.typed) q.push(k);
        for (int i = 0; i < c.popped_before_clear; ++i) q.pop();
        q.clear();
        EXPECT_TRUE(q.empty()) << c.what;
        // An empty queue pops 0, the same value that starts an extended key, so empty() is what
        // tells the two apart.
        EXPECT_EQ(q.pop(), 0) << c.what;
        // A scan code left over from a half-read key would come out here before the 'q'.
        q.push({'q', 0});
        EXPECT_EQ(q.pop(), 'q') << c.what << ": the first key after clearing comes first";
        EXPECT_TRUE(q.empty()) << c.what;
    }
}

}  // namespace
