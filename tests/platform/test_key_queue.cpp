#include <gtest/gtest.h>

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

TEST(KeyQueue, DropsNewKeysWhenFull) {
    gfx::KeyQueue q;
    for (std::size_t i = 0; i < gfx::KeyQueue::kCapacity; ++i)
        EXPECT_TRUE(q.push({static_cast<char>('0' + i % 10), 0}));
    EXPECT_FALSE(q.push({'X', 0}));
    for (std::size_t i = 0; i < gfx::KeyQueue::kCapacity; ++i) EXPECT_EQ(q.pop(), static_cast<char>('0' + i % 10));
    EXPECT_TRUE(q.empty());
    EXPECT_TRUE(q.push({'Y', 0}));
    EXPECT_EQ(q.pop(), 'Y');
}

}  // namespace
