/*
 * Runs the PNG, GIF and WAV writers and the screenshot saver against a disk too small for their
 * output, and checks what remains in the folder afterwards. Each writer is wrapped in a function
 * that takes a path and hands back success and an error line, so one parameterized test covers all
 * three. The screenshot tests instead change the process's current folder, which the fixture saves
 * and restores. Where the small disk cannot be had, the tests that need it are skipped.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "media/gif_recorder.h"
#include "media/png.h"
#include "media/screenshot.h"
#include "media/wav_writer.h"
#include "support/scratch.h"
#include "support/small_disk.h"

namespace gfx {
namespace {

// Noise does not compress: its PNG or GIF is far larger than the small disk.
Framebuffer noise(unsigned seed) {
    // The standard fixes this generator's sequence, so a seed gives the same picture on every run
    // and different seeds give different ones.
    std::mt19937 random(seed);
    Framebuffer fb;
    for (int y = 0; y < kHeightPx; ++y) {
        for (int x = 0; x < kWidthPx; ++x) fb.set(x, y, static_cast<std::uint8_t>(random() % 16));
    }
    return fb;
}

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Writer {
    // Ends the test's name, so it must be unique among the rows and hold only letters, digits or
    // underscores.
    const char* name;
    const char* file;
    // Writes noise to `path`: whether it says it succeeded, and its error line.
    std::function<bool(const std::string& path, std::string& error)> write;
};

class FullDisk : public ::testing::TestWithParam<Writer> {};

// A file that does not fit replaces nothing: the earlier file keeps its bytes, and no
// temporary or partial file is left beside it.
TEST_P(FullDisk, TheEarlierFileStaysAndNothingIsLeftBehind) {
    const Writer& writer = GetParam();
    SmallDisk disk(16);
    if (!disk.available()) GTEST_SKIP() << disk.skip_reason();
    const std::string path = disk.dir() + "/" + writer.file;
    // The stream is a temporary, closed at the end of this statement, so these bytes are written
    // out before the writer starts.
    std::ofstream(path, std::ios::binary) << "the earlier file";
    std::string error;
    EXPECT_FALSE(writer.write(path, error));
    EXPECT_EQ(error, "cannot write " + path + ": No space left on device") << "the system's reason, in one line";
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(read(path), "the earlier file");
    // The whole listing must equal this one name, so a leftover temporary file would fail here.
    EXPECT_EQ(disk.listing(), writer.file);
}

INSTANTIATE_TEST_SUITE_P(Writers, FullDisk,
                         ::testing::Values(Writer{"png", "screen.png",
                                                  [](const std::string& path, std::string& error) {
                                                      return write_png(noise(1), path, error);
                                                  }},
                                           Writer{"gif", "session.gif",
                                                  [](const std::string& path, std::string& error) {
                                                      GifRecorder recorder(path);
                                                      // Four different pictures at 0, 0.04, 0.08 and 0.12
                                                      // s, so no frame repeats the one before.
                                                      for (int slot = 0; slot < 4; ++slot)
                                                          recorder.frame(noise(slot), slot * 0.04);
                                                      const bool written = recorder.commit();
                                                      // Read after commit(), so that a failure met only
                                                      // there is included, and copied out before the
                                                      // recorder is destroyed on return.
                                                      error = recorder.error();
                                                      return written;
                                                  }},
                                           Writer{"wav", "session.wav",
                                                  [](const std::string& path, std::string& error) {
                                                      WavWriter wav(path);
                                                      // 96000 samples of two bytes make 192000 bytes of
                                                      // sound.
                                                      std::vector<std::int16_t> loud(96000, 12345);
                                                      wav.write(loud);
                                                      const bool written = wav.commit();
                                                      error = wav.error();
                                                      return written;
                                                  }}),
                         [](const ::testing::TestParamInfo<Writer>& row) { return row.param.name; });

// Screenshots go into the current folder, under the first free name, never over a file.
class Screenshots : public ::testing::Test {
protected:
    void SetUp() override { here_ = std::filesystem::current_path(); }
    // Runs after a skip or a failed assertion too, so a later test in this process never starts in
    // a folder that is gone.
    void TearDown() override { std::filesystem::current_path(here_); }
    std::filesystem::path here_;
};

TEST_F(Screenshots, TakeTheFirstFreeNameAndNeverOverwrite) {
    const ScratchFolder scratch;
    std::filesystem::current_path(scratch.path());
    std::ofstream("curvisca-0001.png") << "mine";
    std::ofstream("curvisca-0003.png") << "mine too";
    const ScreenshotOutcome second = save_screenshot(noise(2));
    EXPECT_EQ(second.name, "curvisca-0002.png");
    EXPECT_EQ(second.line, "screenshot saved to curvisca-0002.png");
    // 0001 and 0003 were there and 0002 has just been taken, so the next free number is 0004.
    EXPECT_EQ(save_screenshot(noise(3)).name, "curvisca-0004.png");
    EXPECT_EQ(read("curvisca-0001.png"), "mine");
    EXPECT_EQ(read("curvisca-0003.png"), "mine too");
    // A size this large shows that the picture itself was written, not merely its name claimed.
    EXPECT_GT(std::filesystem::file_size("curvisca-0002.png"), 100000u);
    std::size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(".")) entries += e.is_regular_file() ? 1 : 0;
    // Two files made by hand and two screenshots; a temporary file left behind would make five.
    EXPECT_EQ(entries, 4u);
    // Leaves the scratch folder before its owner, a local, is destroyed; TearDown() would come too
    // late for that.
    std::filesystem::current_path(here_);
}

TEST_F(Screenshots, OneThatDoesNotFitLeavesNothing) {
    SmallDisk disk(16);
    if (!disk.available()) GTEST_SKIP() << disk.skip_reason();
    std::filesystem::current_path(disk.dir());
    std::ofstream("curvisca-0001.png") << "mine";
    const ScreenshotOutcome outcome = save_screenshot(noise(4));
    EXPECT_EQ(outcome.name, "");
    const std::string& line = outcome.line;
    // rfind() from position 0 tests the start of the line only, so the system's reason after the
    // colon is left open.
    EXPECT_EQ(line.rfind("cannot write curvisca-0002.png: ", 0), 0u) << line;
    EXPECT_EQ(read("curvisca-0001.png"), "mine");
    EXPECT_EQ(disk.listing(), "curvisca-0001.png");
}

}  // namespace
}  // namespace gfx
