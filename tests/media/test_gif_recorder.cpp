/*
 * Tests a recorder that turns timed pictures of the screen into an animated GIF. A test draws on a
 * framebuffer, hands it over with a time in seconds, then finishes and commits; the file is
 * decoded again and its frames are drawn one over the other to rebuild the final screen. Time is
 * counted in slots of 1/25 s, which is 4 cs of GIF delay, and a new frame is expected where the
 * picture at a slot differs from the one before. Other tests cover what is left on disk after a
 * drop without commit, a full disk or an unwritable path, and the mode of the file.
 */
#include <gtest/gtest.h>

#include <gif_lib.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "draw/palette.h"
#include "media/gif_recorder.h"
#include "support/gif.h"
#include "support/scratch.h"
#include "support/small_disk.h"

namespace gfx {
namespace {

using Corners = std::array<int, 4>;

// An array compares with == and lists its four numbers when an EXPECT_EQ on it fails.
Corners corners(const Rect& r) { return {r.x1, r.y1, r.x2, r.y2}; }

// What a frame is expected to be; no rectangle means it must leave the picture as it is.
struct Expected {
    // Both corners are inclusive: {5, 6, 5, 6} is a single pixel.
    std::optional<Rect> rect;
    // Hundredths of a second, the unit of GIF delays; one slot of 1/25 s is 4.
    int delay_cs;
};

// Checks the format, each frame against `expected`, and that drawing the frames one over the
// other ends on `final_screen`.
void expect_recording(const std::string& path, const std::vector<Expected>& expected, const Framebuffer& final_screen) {
    Decoded gif;
    // A fatal failure inside a helper returns only from that helper, so this macro is what stops
    // the checks on a half-read file.
    ASSERT_NO_FATAL_FAILURE(read_gif(path, gif));
    EXPECT_EQ(gif.signature, "GIF89a");
    EXPECT_EQ(gif.width, kWidthPx);
    EXPECT_EQ(gif.height, kHeightPx);
    std::vector<std::array<int, 3>> palette;
    for (const Rgb& c : kPalette) palette.push_back({c.r, c.g, c.b});
    EXPECT_EQ(gif.palette, palette);
    EXPECT_TRUE(gif.loops_forever);
    // Fatal, because the loop below indexes gif.frames by the positions of `expected`.
    ASSERT_EQ(gif.frames.size(), expected.size());

    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(kWidthPx) * kHeightPx, 0);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const DecodedFrame& f = gif.frames[i];
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(f.delay_cs, expected[i].delay_cs);
        EXPECT_EQ(f.disposal, DISPOSE_DO_NOT);
        EXPECT_EQ(f.transparent, NO_TRANSPARENT_COLOR);
        EXPECT_FALSE(f.own_palette);
        // Checked before drawing: the corners are inclusive, so both must lie on the screen for
        // the frame to fit the canvas.
        ASSERT_TRUE(kScreenRect.contains(f.rect.x1, f.rect.y1) && kScreenRect.contains(f.rect.x2, f.rect.y2) &&
                    !f.rect.empty());
        // Drawing changes the canvas in place, so a copy is kept to show that a hold frame altered
        // nothing. The rectangle of such a frame is left open, since an area redrawn in the same
        // colours will do.
        const std::vector<std::uint8_t> before = canvas;
        draw_over(canvas, f);
        if (expected[i].rect) {
            EXPECT_EQ(corners(f.rect), corners(*expected[i].rect));
        } else {
            EXPECT_EQ(canvas, before) << "a frame that only extends a hold changed the picture";
        }
    }
    EXPECT_EQ(canvas, screen_of(final_screen));
}

// A file of its own for each test, removed after it.
class GifFile : public ::testing::Test {
protected:
    GifFile() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterized test's name has a slash before its parameter, which in a path would mean
        // a folder.
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = scratch_.file("gif_recorder_" + name + ".gif");
    }
    const std::string& path() const { return path_; }

private:
    ScratchFolder scratch_;
    std::string path_;
};

// One drawing pass: the change it makes to the screen, then the time it is handed over.
struct Step {
    // The recording starts at the first step's time, so a first step at 1.0 adds no lead-in.
    double seconds;
    // Draws on the same framebuffer as the steps before it, so the changes add up.
    std::function<void(Framebuffer&)> draw;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
    // Passed to finish(): how long the last picture stays on after the last step.
    double hold_seconds;
    std::vector<Expected> frames;
};

const auto kNothing = [](Framebuffer&) {};

// After the pixel come 4900 passes without a change, about 40 to a slot; none of them may add a
// frame.
std::vector<Step> pixel_then_still_with_a_pass_every_ms() {
    std::vector<Step> steps{{0.0, kNothing}, {0.1, [](Framebuffer& fb) { fb.set(100, 200, 12); }}};
    for (int ms = 101; ms <= 5000; ++ms) steps.push_back({ms / 1000.0, kNothing});
    return steps;
}

// The delays of a row add up to its whole length in slots. In the first, 5 s plus a hold of 1 s is
// 150 slots or 600 cs: the pixel given at 0.1 s shows from the next slot, 0.12 s, so black takes 3
// slots, 12 cs, and the pixel the other 147, 588 cs. In the second, plainly rounding 0.28 * 25 up
// would give slot 8 and a first delay of 32 instead of 28.
std::vector<Scenario> scenarios() {
    return {
        // Slots 0, 40 and 80 ms show black; 120 ms to 5 s plus the hold show the pixel.
        {"PixelAfterATenthThenStill",
         pixel_then_still_with_a_pass_every_ms(),
         1.0,
         {{kScreenRect, 12}, {Rect{100, 200, 100, 200}, 588}}},
        // 0.28 * 25 is a hair above 7 in floating point.
        {"ChangeGivenExactlyOnASlotIsShownThere",
         {{0.0, kNothing}, {0.28, [](Framebuffer& fb) { fb.set(5, 6, 1); }}},
         0.04,
         {{kScreenRect, 28}, {Rect{5, 6, 5, 6}, 4}}},
        {"ChangeUndoneBeforeTheNextSlotIsNotRecorded",
         {{0.0, kNothing},
          {0.01, [](Framebuffer& fb) { fb.set(50, 50, 7); }},
          {0.03, [](Framebuffer& fb) { fb.set(50, 50, 0); }},
          {0.2, kNothing}},
         0.4,
         {{kScreenRect, 60}}},
        {"RectanglesBoundTheChangesSinceTheFrameBefore",
         {{0.0, kNothing},
          {0.04,
           [](Framebuffer& fb) {
               fb.fill({10, 5, 30, 20}, 4);
           }},
          {0.08,
           [](Framebuffer& fb) {
               // This is the lower left corner of the filled area. With the far pixel set next,
               // the smallest rectangle around both changes is {10, 20, 600, 470}, although nearly
               // all the pixels in it are as before.
               fb.set(10, 20, 0);
               fb.set(600, 470, 15);
           }},
          {0.12, [](Framebuffer& fb) { fb.set(600, 470, 0); }}},
         0.04,
         {{kScreenRect, 4}, {Rect{10, 5, 30, 20}, 4}, {Rect{10, 20, 600, 470}, 4}, {Rect{600, 470, 600, 470}, 4}}},
        {"RecordingStartsAtTheFirstPicture",
         {{1.0, [](Framebuffer& fb) { fb.set(639, 479, 3); }}},
         0.2,
         {{kScreenRect, 20}}},
        {"NoPictureGivenRecordsTheBlackScreen", {}, 1.0, {{kScreenRect, 100}}},
        {"HoldOfNothingStillShowsOneSlot", {{0.0, kNothing}}, 0.0, {{kScreenRect, 4}}},
        // 700 s = 17500 slots = 70000 cs: one full delay of 16383 slots, then the rest.
        {"LongHoldIsSplitIntoFramesThatChangeNothing",
         {{0.0, [](Framebuffer& fb) { fb.set(0, 0, 9); }}, {700.0, [](Framebuffer& fb) { fb.set(320, 240, 2); }}},
         0.04,
         {{kScreenRect, 65532}, {std::nullopt, 4468}, {Rect{320, 240, 320, 240}, 4}}},
    };
}

// GoogleTest finds this through the type's namespace and shows the row's name in a failure instead
// of the bytes of the struct.
void PrintTo(const Scenario& s, std::ostream* out) { *out << s.name; }

// TestWithParam would bring in a second ::testing::Test beside the one under GifFile, so only the
// parameter interface is added.
class GifScenario : public GifFile, public ::testing::WithParamInterface<Scenario> {};

TEST_P(GifScenario, FramesDelaysAndRectanglesRebuildTheScreen) {
    const Scenario& s = GetParam();
    Framebuffer fb;
    GifRecorder recorder(path());
    ASSERT_TRUE(recorder.ok()) << recorder.error();
    for (const Step& step : s.steps) {
        step.draw(fb);
        recorder.frame(fb, step.seconds);
    }
    ASSERT_TRUE(recorder.finish(s.hold_seconds)) << recorder.error();
    EXPECT_FALSE(std::filesystem::exists(path())) << "named before commit()";
    ASSERT_TRUE(recorder.commit()) << recorder.error();
    EXPECT_TRUE(recorder.ok());
    // After the last step fb still holds the last picture, which the drawn frames must end on.
    expect_recording(path(), s.frames, fb);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(GifRecorder, GifScenario, ::testing::ValuesIn(scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& row) { return row.param.name; });

using GifRecorderFile = GifFile;

// Only commit() names the file: a recorder dropped without it, finished or not, throws the
// recording away and leaves an earlier file as it was.
TEST_F(GifRecorderFile, DroppedWithoutCommitItLeavesTheEarlierFile) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // recorder starts.
    std::ofstream(path()) << "the earlier recording";
    for (const bool finished : {false, true}) {
        Framebuffer fb;
        // Destroyed at the end of each round, which is the drop under test.
        GifRecorder recorder(path());
        recorder.frame(fb, 0.0);
        fb.fill({200, 100, 210, 300}, 14);
        recorder.frame(fb, 0.5);
        if (finished) {
            ASSERT_TRUE(recorder.finish()) << recorder.error();
        }
    }
    std::ifstream in(path());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the earlier recording");
    // The earlier file is the one entry left in the folder, so the recorder's own unfinished file
    // must be gone too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(path()).parent_path()), {}), 1);
}

// commit() finishes a file left open, with the default hold of one second.
TEST_F(GifRecorderFile, CommitFinishesAFileLeftOpen) {
    Framebuffer fb;
    GifRecorder recorder(path());
    recorder.frame(fb, 0.0);
    fb.fill({200, 100, 210, 300}, 14);
    // 0.5 * 25 is 12.5, so the change waits for slot 13. The end at 1.5 s is 37.5 slots and the
    // expected delays run to 38, which leaves 25 slots, 100 cs, for the second frame.
    recorder.frame(fb, 0.5);
    ASSERT_TRUE(recorder.commit()) << recorder.error();
    // 0 to 0.52 s black (13 slots), then the default hold of one second.
    expect_recording(path(), {{kScreenRect, 52}, {Rect{200, 100, 210, 300}, 100}}, fb);
}

TEST_F(GifRecorderFile, FailedWriteStopsWithOneLineAndNeverWritesAgain) {
    SmallDisk disk(16);
    if (!disk.available()) GTEST_SKIP() << disk.skip_reason();
    const std::string full = disk.dir() + "/full.gif";
    // Noise does not compress, so the encoder's buffer overflows within the first frame.
    std::mt19937 random(7);
    // The generator is captured by reference, so each call goes on from the last one and draws a
    // different picture.
    auto noise = [&random](Framebuffer& fb) {
        for (int y = 0; y < kHeightPx; ++y) {
            for (int x = 0; x < kWidthPx; ++x) fb.set(x, y, static_cast<std::uint8_t>(random() % 16));
        }
    };
    Framebuffer fb;
    GifRecorder recorder(full);
    ASSERT_TRUE(recorder.ok()) << recorder.error();
    // One slot apart, so each picture calls for a frame of its own.
    for (double t : {0.0, 0.04, 0.08}) {
        noise(fb);
        recorder.frame(fb, t);
    }
    EXPECT_FALSE(recorder.ok()) << "the first frame was written when the third picture arrived";
    // The system's reason, not giflib's Write Error.
    EXPECT_EQ(recorder.error(), "cannot write " + full + ": No space left on device");
    const std::string first_error = recorder.error();
    noise(fb);
    // Calls after the failure must do no harm and must keep the first reason.
    recorder.frame(fb, 0.12);
    EXPECT_FALSE(recorder.finish());
    EXPECT_EQ(recorder.error(), first_error);
    // The recorder is still in scope here, so the removal cannot be the work of its destructor.
    EXPECT_EQ(disk.listing(), "") << "the unfinished file is removed";
}

struct UnwritableCase {
    std::string path;
    std::string reason;
};

class UnwritablePath : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritablePath, FailsAtOnceWithOneLineNamingTheFile) {
    const auto& [path, reason] = GetParam();
    // One case is a folder that exists and must stay, the other a path that must not come into
    // being.
    const bool existed = std::filesystem::exists(path);
    GifRecorder recorder(path);
    // Asked before a picture is given: the constructor itself must find the error.
    EXPECT_FALSE(recorder.ok());
    EXPECT_EQ(recorder.error(), "cannot write " + path + ": " + reason);
    Framebuffer fb;
    recorder.frame(fb, 0.0);
    EXPECT_FALSE(recorder.commit());
    EXPECT_EQ(recorder.error(), "cannot write " + path + ": " + reason);
    EXPECT_EQ(std::filesystem::exists(path), existed);
}

INSTANTIATE_TEST_SUITE_P(GifRecorder, UnwritablePath,
                         ::testing::Values(UnwritableCase{"/nonexistent-curvisca-folder/a.gif",
                                                          "No such file or directory"},
                                           UnwritableCase{::testing::TempDir(), "Is a directory"}));

TEST(GifRecorder, FilesAreReadableByOthersAsTheUmaskAllows) {
    const ScratchFolder scratch;
    const std::string path = scratch.file("mode.gif");
    // The mask belongs to the whole process, so it is put back as soon as the file is committed.
    // The usual 0666 of a new file without the bits of 022 leaves 0644.
    const mode_t old_mask = ::umask(022);
    {
        GifRecorder recorder(path);
        // EXPECT and not ASSERT, since a fatal failure would return before the old mask is
        // restored.
        EXPECT_TRUE(recorder.commit());
    }
    ::umask(old_mask);
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
}

}  // namespace
}  // namespace gfx
