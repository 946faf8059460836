#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "platform/frame_loop.h"

namespace {

using gfx::FrameFront;
using gfx::FrameLoop;

constexpr double kRefreshS = 1.0 / 60;
constexpr long long kPresetPasses = 1885;

// A front end on a clock of its own: time passes only in its sleeps, keys arrive at the times
// the test gives, and the picture changes when the test draws.
class FakeFront final : public FrameFront {
public:
    double now_s() override { return now_; }
    double refresh_s() override { return kRefreshS; }
    void take_input() override {
        ++inputs;
        arrive();
    }
    bool key_waiting() override { return keys > 0; }
    bool needs_present() override { return changed; }
    void present() override {
        presents.push_back(now_);
        changed = false;
    }
    void sleep(double until_s) override {
        sleeps.push_back(until_s);
        // Past its time, a sleep is only a turn for the platform.
        double wake = std::max(until_s, now_);
        if (!key_times.empty()) wake = std::min(wake, key_times.front());
        ASSERT_NE(wake, kNever) << "a sleep with nothing to wake it";
        // A page's sleep of about a frame ends at the display's next frame, whenever that comes.
        if (frame_paced && wake - now_ <= 1.5 * kRefreshS) wake = (std::floor(now_ / kRefreshS + 1e-9) + 1) * kRefreshS;
        now_ = wake;
        arrive();
    }
    double early_wake_s() override { return frame_paced ? kRefreshS / 2 : 0; }

    // Keys typed at these times, in order.
    std::deque<double> key_times;
    bool frame_paced = false;
    bool changed = true;
    int keys = 0;
    int inputs = 0;
    std::vector<double> presents;
    std::vector<double> sleeps;

private:
    void arrive() {
        while (!key_times.empty() && key_times.front() <= now_) {
            key_times.pop_front();
            ++keys;
        }
    }
    double now_ = 0;
};

TEST(FrameLoop, AWaitForAKeyShowsWhatChangedOnceAndSleepsWithoutATimeout) {
    FakeFront front;
    front.key_times = {5.0};
    FrameLoop loop(front);
    loop.wait_for_key();
    EXPECT_EQ(front.presents, (std::vector<double>{0}));
    EXPECT_EQ(front.sleeps, (std::vector<double>{FrameFront::kNever}));
    EXPECT_DOUBLE_EQ(front.now_s(), 5.0);
    EXPECT_TRUE(front.key_waiting());

    // A key already waiting: no sleep, and nothing shown that has not changed.
    loop.wait_for_key();
    EXPECT_EQ(front.sleeps.size(), 1u);
    EXPECT_EQ(front.presents.size(), 1u);
}

TEST(FrameLoop, APauseLastsItsTimeWhateverKeysComeMeanwhile) {
    FakeFront front;
    front.key_times = {0.5, 1.0};
    FrameLoop loop(front);
    loop.pause(1.5);
    EXPECT_DOUBLE_EQ(front.now_s(), 1.5);
    EXPECT_EQ(front.keys, 2) << "the keys typed in a pause wait in the buffer";
    EXPECT_EQ(front.presents, (std::vector<double>{0})) << "the screen is shown as the pause begins";
}

TEST(FrameLoop, APolledLookShowsTheScreenOnlyWhenARefreshIsDue) {
    FakeFront front;
    FrameLoop loop(front);
    loop.poll();
    front.changed = true;
    loop.poll();
    EXPECT_EQ(front.inputs, 2);
    EXPECT_EQ(front.presents, (std::vector<double>{0})) << "a second present within one refresh";
}

// A preset at speed 1 on a display of 60 Hz: about 2 s, a present and a sleep once a refresh
// (a refresh and the rest of a pass), each sleep ending at the schedule of the passes drawn by then
// or, on a display that wakes its page on its frames, at the frame nearest to it.
TEST(FrameLoop, AFigureAtItsPaceShowsOnceARefreshAndKeepsItsSchedule) {
    const double pass_s = 1 / gfx::passes_per_second(kPresetPasses, 1);
    for (const bool frame_paced : {false, true}) {
        FakeFront front;
        front.frame_paced = frame_paced;
        FrameLoop loop(front);
        const double length_s = loop.figure_begin(kPresetPasses, 1);
        EXPECT_DOUBLE_EQ(length_s, 2);
        for (long long pass = 0; pass < kPresetPasses; ++pass) {
            front.changed = true;
            loop.figure_pass();
        }
        EXPECT_NEAR(front.now_s(), length_s, kRefreshS) << frame_paced;
        // One refresh apart: a display whose frames come a little before the schedule costs no
        // second sleep.
        EXPECT_GE(front.sleeps.size(), static_cast<std::size_t>(length_s / (kRefreshS + pass_s)) - 1) << frame_paced;
        EXPECT_LE(front.sleeps.size(), static_cast<std::size_t>(length_s / kRefreshS)) << frame_paced;
        EXPECT_EQ(front.presents.size(), front.sleeps.size()) << frame_paced;
        for (std::size_t i = 1; i < front.presents.size(); ++i) {
            EXPECT_NEAR(front.presents[i] - front.presents[i - 1], kRefreshS, pass_s) << frame_paced << " at " << i;
        }
        EXPECT_FALSE(loop.takes_repeat()) << "a drawing takes no held key's repeat";
    }
}

TEST(FrameLoop, AFigureDrawnAtOnceGivesTheDisplayATurnOnceARefresh) {
    FakeFront front;
    FrameLoop loop(front);
    EXPECT_EQ(loop.figure_begin(kPresetPasses, 0), 0);
    for (long long pass = 0; pass < kPresetPasses; ++pass) {
        front.changed = true;
        loop.figure_pass();
    }
    // The clock stands still: the first pass is the one turn the refresh is due for.
    EXPECT_EQ(front.presents, (std::vector<double>{0}));
    EXPECT_EQ(front.sleeps, (std::vector<double>{0}));
}

// The animation draws the frame of the time it is shown, once a refresh, until a key comes; its
// frames are shown as they are drawn.
TEST(FrameLoop, AnAnimationDrawsAFrameEachRefreshUntilAKey) {
    class Recorder final : public gfx::Animation {
    public:
        explicit Recorder(FakeFront& front) : front_(front) {}
        void frame(double seconds) override {
            frames.push_back(seconds);
            front_.changed = true;
        }
        std::vector<double> frames;

    private:
        FakeFront& front_;
    };
    FakeFront front;
    front.key_times = {0.51};
    FrameLoop loop(front);
    Recorder animation(front);
    loop.animate(animation);
    ASSERT_EQ(animation.frames.size(), 31u);
    for (std::size_t i = 0; i < animation.frames.size(); ++i) {
        EXPECT_NEAR(animation.frames[i], static_cast<double>(i) * kRefreshS, 1e-9) << i;
    }
    EXPECT_EQ(front.presents, animation.frames);
    EXPECT_DOUBLE_EQ(front.now_s(), 0.51) << "the key is taken as it comes";
}

TEST(FrameLoop, AHeldKeyRepeatsOnlyWhileTheProgramLooksForAKeyWithNoneWaiting) {
    FakeFront front;
    FrameLoop loop(front);
    EXPECT_FALSE(loop.takes_repeat()) << "before the program looks";
    loop.poll();
    EXPECT_TRUE(loop.takes_repeat());
    front.keys = 1;
    EXPECT_FALSE(loop.takes_repeat()) << "with a key waiting";
    front.keys = 0;
    loop.pause(0.1);
    EXPECT_FALSE(loop.takes_repeat()) << "in a pause";
    loop.figure_begin(10, 1);
    EXPECT_FALSE(loop.takes_repeat()) << "in a drawing";
    front.key_times = {front.now_s() + 1};
    loop.wait_for_key();
    front.keys = 0;
    EXPECT_TRUE(loop.takes_repeat()) << "in a wait for a key";
}

}  // namespace
