#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/session.h"
#include "app/start.h"
#include "support/gif.h"
#include "support/small_disk.h"

namespace {

namespace fs = std::filesystem;

std::string bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A --png that does not fit keeps the earlier file; frames that do not fit leave only whole
// frames, each a PNG that ends with its IEND chunk.
TEST(Outputs, AFullDiskKeepsTheEarlierPngAndLeavesOnlyWholeFrames) {
    gfx::SmallDisk full(8);
    gfx::SmallDisk small(12);
    if (!full.available()) GTEST_SKIP() << full.skip_reason();
    const std::string png = full.dir() + "/last.png";
    std::ofstream(png) << "the earlier picture";
    full.fill();
    std::string err;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run_command_line({"--headless", "--keys", " 1", "--png", png}), 1);
    err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("curvisca: cannot write " + png + ": ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(bytes(png) == "the earlier picture") << "the earlier --png was replaced";
    EXPECT_EQ(full.listing(), "filler last.png");

    // Five frames of at least a page of 4 KB each, on three pages.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run_command_line({"--headless", "--keys", " 1234", "--frames", small.dir()}), 1);
    err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("curvisca: cannot write " + small.dir() + "/000", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    std::size_t frames = 0;
    for (const auto& entry : fs::directory_iterator(small.dir())) {
        const std::string name = entry.path().filename();
        EXPECT_NE(name[0], '.') << "a temporary file is left: " << name;
        const std::string data = bytes(entry.path());
        ASSERT_GE(data.size(), 12u) << name;
        EXPECT_EQ(data.substr(data.size() - 8, 4), "IEND") << name << " is cut short";
        ++frames;
    }
    EXPECT_GE(frames, 1u);
    EXPECT_LT(frames, 5u);
}

// Frames are numbered so that their names sort in the order they were written, however long
// the script: as many digits as its count of keys needs, and at least four.
TEST(Outputs, FramesSortInOrder) {
    struct Case {
        std::string keys;
        std::vector<std::string> frames;
    };
    // F at the menu ends the run, whatever keys follow.
    const Case cases[] = {
        {" f", {"0001.png", "0002.png"}},
        {" f" + std::string(9998, 'x'), {"00001.png", "00002.png"}},
    };
    for (const Case& c : cases) {
        const fs::path dir = fs::path(::testing::TempDir()) / ("curvisca-frames-" + std::to_string(::getpid()));
        ASSERT_EQ(run_command_line({"--headless", "--keys", c.keys, "--frames", dir.string()}), 0);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.frames) << c.keys.size() << " keys";
        fs::remove_all(dir);
    }
}

// Two programs recording to one path at once each end well, and the file is whole: one of them.
TEST(Outputs, TwoRecordingsToOnePathLeaveOneWholeFile) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("curvisca-two-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string gif = (dir / "session.gif").string();
    std::vector<pid_t> children;
    for (const char* keys : {" 1p2p3p4p5p6p7", " 7p6p5p4p3"}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) _exit(run_command_line({"--headless", "--keys", keys, "--record", gif}));
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    gfx::Decoded decoded;
    ASSERT_NO_FATAL_FAILURE(gfx::read_gif(gif, decoded));
    EXPECT_GT(decoded.frames.size(), 10u);
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(dir)) entries += entry.path().filename() == "session.gif" ? 1 : 100;
    EXPECT_EQ(entries, 1u) << "only the recording is left";
    fs::remove_all(dir);
}

// A recording that fails to write is said at once, in one line, and stops; the session goes on
// and ends with 1.
TEST(Outputs, AFailedRecordingIsSaidAtOnceAndStops) {
    gfx::SmallDisk disk(16);
    if (!disk.available()) GTEST_SKIP() << disk.skip_reason();
    const std::string gif = disk.dir() + "/session.gif";
    gfx::Session session(gif);
    session.begin();
    ASSERT_TRUE(session.recording());
    std::mt19937 random(3);
    gfx::Framebuffer fb;
    ::testing::internal::CaptureStderr();
    int shown = 0;
    for (; shown < 50 && session.recording(); ++shown) {
        for (int y = 0; y < gfx::kHeightPx; ++y) {
            for (int x = 0; x < gfx::kWidthPx; ++x) fb.set(x, y, static_cast<std::uint8_t>(random() % 16));
        }
        session.shown(fb, shown * 0.04);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(session.recording()) << "still recording after " << shown << " screens";
    EXPECT_EQ(err.rfind("curvisca: cannot write " + gif + ": ", 0), 0u) << err;
    EXPECT_EQ(err.substr(err.size() - std::string("; recording stopped\n").size()), "; recording stopped\n");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(session.finish());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "said once";
    EXPECT_EQ(disk.listing(), "");
}

}  // namespace
