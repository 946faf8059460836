// Headless runs with every output, each killed with SIGKILL at a moment of its own, eight at a
// time: whatever the moment, each output is as it was before the run or whole, the very file an
// unkilled run writes, and a temporary file a kill leaves says whose it is.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/gif.h"
#include "support/png_reader.h"
#include "support/scratch.h"
#include "support/wav_header.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 240;
constexpr std::size_t kAtOnce = 8;
constexpr const char* kOutputs[] = {"last.png", "session.gif", "session.wav"};

std::string bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A folder with the outputs of an earlier run, which each run in it writes again.
void lay_out(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

pid_t start(const fs::path& folder, const std::string& keys) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    if (::chdir(folder.c_str()) != 0) _exit(125);
    ::execl(CURVISCA_BINARY, CURVISCA_BINARY, "--headless", "--keys", keys.c_str(), "--png", "last.png", "--frames",
            "frames", "--record", "session.gif", "--wav", "session.wav", static_cast<char*>(nullptr));
    _exit(126);
}

int run_to_end(const fs::path& folder, const std::string& keys) {
    int status = 0;
    ::waitpid(start(folder, keys), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Whether `name` is a temporary file of this program for one of the outputs.
bool is_temporary(const std::string& name, const std::string& output) {
    return name.rfind("." + output + ".curvisca-", 0) == 0;
}

struct Outcome {
    int as_before = 0;
    int written = 0;
};

// Checks the folder of one killed run against the earlier outputs and a whole run's.
void check(const fs::path& folder, const fs::path& earlier, const fs::path& whole, Outcome& outcome) {
    for (const char* output : kOutputs) {
        const std::string got = bytes(folder / output);
        if (got == bytes(earlier / output)) {
            ++outcome.as_before;
            continue;
        }
        EXPECT_TRUE(got == bytes(whole / output)) << folder / output << " is neither the earlier file nor a whole one";
        ++outcome.written;
    }
    // The frames are named together at the end: some of the new ones at most, each whole.
    for (const auto& entry : fs::directory_iterator(folder / "frames")) {
        const std::string name = entry.path().filename();
        if (name[0] == '.') {
            EXPECT_NE(name.find(".png.curvisca-"), std::string::npos) << entry.path();
            continue;
        }
        ASSERT_TRUE(fs::exists(whole / "frames" / name)) << entry.path() << " is no frame of the run";
        EXPECT_TRUE(bytes(entry.path()) == bytes(whole / "frames" / name)) << entry.path() << " is not whole";
    }
    EXPECT_EQ(bytes(folder / "frames" / "0001.png"), bytes(earlier / "frames" / "0001.png"));
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        if (name == "frames" || std::find(std::begin(kOutputs), std::end(kOutputs), name) != std::end(kOutputs)) {
            continue;
        }
        EXPECT_TRUE(std::any_of(std::begin(kOutputs), std::end(kOutputs),
                                [&](const char* output) { return is_temporary(name, output); }))
            << entry.path() << " is not a temporary file named after its output";
    }
}

TEST(Durability, AKillAtAnyMomentLeavesEachOutputAsItWasOrWhole) {
    const ScratchFolder scratch;
    const fs::path earlier = scratch.path() / "earlier";
    const fs::path whole = scratch.path() / "whole";
    const std::string keys = " 1p2";
    // The earlier outputs: another run's, and a frame already in the folder.
    fs::create_directories(earlier / "frames");
    ASSERT_EQ(run_to_end(earlier, " "), 0);
    ASSERT_EQ(std::distance(fs::directory_iterator(earlier / "frames"), {}), 1);
    lay_out(earlier, whole);
    const auto before = Clock::now();
    ASSERT_EQ(run_to_end(whole, keys), 0);
    const auto run_time = Clock::now() - before;
    std::string format;
    EXPECT_EQ(gfx::wav_header_fault(whole / "session.wav", format), "");
    gfx::Decoded decoded;
    ASSERT_NO_FATAL_FAILURE(gfx::read_gif(whole / "session.gif", decoded));
    ASSERT_EQ(bytes(whole / "session.gif").back(), ';') << "the GIF trailer";
    gfx::Framebuffer screen;
    std::string error;
    ASSERT_TRUE(read_screen_png(whole / "last.png", screen, error)) << error;

    // Kills spread over the whole run and a little after, so that some come in the middle of
    // the commit and some after it.
    std::mt19937 random(20261224);
    std::uniform_int_distribution<long long> moment_ns(0, std::chrono::nanoseconds(run_time).count() * 6 / 5);
    struct Running {
        pid_t pid;
        Clock::time_point kill_at;
    };
    std::vector<Running> running;
    int started = 0;
    while (started < kRuns || !running.empty()) {
        while (started < kRuns && running.size() < kAtOnce) {
            const fs::path folder = scratch.path() / ("run-" + std::to_string(started++));
            lay_out(earlier, folder);
            running.push_back({start(folder, keys), Clock::now() + std::chrono::nanoseconds(moment_ns(random))});
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        for (auto it = running.begin(); it != running.end();) {
            if (Clock::now() >= it->kill_at) {
                ::kill(it->pid, SIGKILL);
                ::waitpid(it->pid, nullptr, 0);
                it = running.erase(it);
            } else {
                ++it;
            }
        }
    }
    Outcome outcome;
    for (int i = 0; i < kRuns; ++i) check(scratch.path() / ("run-" + std::to_string(i)), earlier, whole, outcome);
    // Both ends were reached, or the loop tested nothing.
    EXPECT_GT(outcome.as_before, 0);
    EXPECT_GT(outcome.written, 0);
    std::cout << kRuns << " runs killed: " << outcome.as_before << " outputs as before, " << outcome.written
              << " written whole\n";
}

}  // namespace
