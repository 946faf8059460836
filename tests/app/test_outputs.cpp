#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/start.h"
#include "session/session.h"
#include "support/child.h"
#include "support/gif.h"
#include "support/png_reader.h"
#include "support/scratch.h"
#include "support/small_disk.h"

namespace {

namespace fs = std::filesystem;

std::string bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every name under `dir`, with the bytes of each file: what a run must leave as it was.
std::vector<std::string> contents(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(entry.path(), dir).string();
        out.push_back(entry.is_regular_file() ? name + "=" + bytes(entry.path()) : name + "/");
    }
    std::sort(out.begin(), out.end());
    return out;
}

// run_command_line with its lines on stderr.
int run(const std::vector<std::string>& args, std::string& err) {
    ::testing::internal::CaptureStderr();
    const int code = run_command_line(args);
    err = ::testing::internal::GetCapturedStderr();
    return code;
}

struct Output {
    const char* option;
    const char* name;
    bool folder;
};

constexpr Output kOutputs[] = {
    {"--png", "last.png", false},    {"--frames", "frames", true}, {"--record", "session.gif", false},
    {"--wav", "session.wav", false}, {"--svg", "last.svg", false}, {"--pdf", "last.pdf", false},
};

enum class Failure { kMissingFolder, kFolderInItsPlace, kFullDisk };

// A run whose second output fails, before anything is drawn (a missing folder, a folder in the
// file's place) or while it is written (a full disk), changes no file: the first output's
// earlier file keeps its bytes, and neither output leaves a temporary file or a folder behind.
TEST(Outputs, ARunWhoseSecondOutputFailsChangesNoFile) {
    gfx::SmallDisk disk(64);
    if (disk.available()) disk.fill();
    const std::string disk_before = disk.available() ? disk.listing() : "";
    int tried = 0;
    for (const Output& first : kOutputs) {
        for (const Output& second : kOutputs) {
            if (&first == &second) continue;
            for (const Failure failure : {Failure::kMissingFolder, Failure::kFolderInItsPlace, Failure::kFullDisk}) {
                if (failure == Failure::kFullDisk && !disk.available()) continue;
                const ScratchFolder scratch;
                const fs::path here = scratch.path();
                const fs::path earlier = here / first.name;
                if (first.folder) {
                    fs::create_directory(earlier);
                    std::ofstream(earlier / "0001.png") << "an earlier frame";
                } else {
                    std::ofstream(earlier) << "the earlier " << first.name;
                }
                fs::path failing;
                if (failure == Failure::kMissingFolder) {
                    // A folder can be made for frames, but not inside a file.
                    if (second.folder) std::ofstream(here / "a-file") << "not a folder";
                    failing = here / (second.folder ? "a-file" : "missing") / second.name;
                } else if (failure == Failure::kFolderInItsPlace) {
                    failing = here / second.name;
                    if (second.folder) {
                        std::ofstream(failing) << "a file where the frames' folder would be";
                    } else {
                        fs::create_directory(failing);
                    }
                } else {
                    failing = fs::path(disk.dir()) / second.name;
                }
                const std::vector<std::string> before = contents(here);
                std::string err;
                const std::string what =
                    std::string(first.option) + " then a failing " + second.option + " (" + failing.string() + ")";
                EXPECT_EQ(
                    run({"--headless", "--keys", " ", first.option, earlier.string(), second.option, failing.string()},
                        err),
                    1)
                    << what;
                EXPECT_EQ(err.rfind("curvisca: cannot ", 0), 0u) << what << ": " << err;
                EXPECT_NE(err.find(failing.string()), std::string::npos) << what << ": " << err;
                EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << what << ": " << err;
                EXPECT_EQ(contents(here), before) << what;
                if (disk.available()) {
                    EXPECT_EQ(disk.listing(), disk_before) << what;
                    for (const auto& entry : fs::directory_iterator(disk.dir())) {
                        if (entry.path().filename() != "filler") fs::remove_all(entry.path());
                    }
                }
                ++tried;
            }
        }
    }
    EXPECT_EQ(tried, disk.available() ? 90 : 60);
    if (!disk.available()) GTEST_SKIP() << "the full disk's cases: " << disk.skip_reason();
}

// A failed output is found before anything is drawn: with keys still to come from a pipe that
// stays open, the run ends at once instead of waiting for them.
TEST(Outputs, EveryOutputIsClaimedBeforeAnythingIsDrawn) {
    const ScratchFolder scratch;
    std::ofstream(scratch.file("a-file")) << "not a folder";
    const std::vector<std::string> failing[] = {
        {"--png", "/nonexistent-curvisca-folder/last.png"},    {"--record", scratch.path().string()},
        {"--wav", "/nonexistent-curvisca-folder/session.wav"}, {"--frames", scratch.file("a-file") + "/frames"},
        {"--svg", "/nonexistent-curvisca-folder/last.svg"},    {"--pdf", scratch.path().string()},
    };
    for (const std::vector<std::string>& output : failing) {
        int keys[2];
        ASSERT_EQ(::pipe(keys), 0);
        std::vector<std::string> args = {"--headless", "--keys-file", "-"};
        args.insert(args.end(), output.begin(), output.end());
        const pid_t child = gfx::start_child(args, keys[0], -1, ::open("/dev/null", O_WRONLY | O_CLOEXEC));
        ::close(keys[0]);
        const std::optional<int> status = gfx::wait_child(child, 20);
        ::close(keys[1]);
        ASSERT_TRUE(status) << output[0] << ": the run waited for keys first";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << output[0] << ": " << *status;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), {}), 1);
}

// A sheet's file is claimed before the sheet is laid out and appears whole or not at all: one
// that cannot be made is one line and exit 1 with nothing left behind, and an earlier file is
// replaced only by a whole one, keeping its mode.
TEST(Outputs, ASheetIsWrittenWholeOrNotAtAll) {
    gfx::SmallDisk disk(8);
    const ScratchFolder scratch;
    fs::create_directory(scratch.path() / "a-folder.pdf");
    std::vector<std::string> failing = {"/nonexistent-curvisca-folder/t.pdf", scratch.file("a-folder.pdf")};
    if (disk.available()) {
        std::ofstream(disk.dir() + "/t.pdf") << "the earlier table";
        disk.fill();
        failing.push_back(disk.dir() + "/t.pdf");
    }
    for (const std::string& path : failing) {
        for (const char* option : {"--table", "--worksheet"}) {
            const std::string before = disk.available() ? disk.listing() : "";
            std::string err;
            EXPECT_EQ(run({option, path}, err), 1) << option << " " << path;
            EXPECT_EQ(err.rfind("curvisca: cannot ", 0), 0u) << err;
            EXPECT_NE(err.find(path), std::string::npos) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            if (disk.available()) {
                EXPECT_EQ(disk.listing(), before);
            }
        }
    }
    if (disk.available()) {
        EXPECT_EQ(bytes(disk.dir() + "/t.pdf"), "the earlier table");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), {}), 1);

    const std::string table = scratch.file("table.pdf");
    std::ofstream(table) << "earlier";
    fs::permissions(table, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(run_command_line({"--table", table}), 0);
    EXPECT_EQ(bytes(table).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(fs::status(table).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), {}), 2) << "no temporary file left";
    if (!disk.available()) GTEST_SKIP() << "the full disk's case: " << disk.skip_reason();
}

// A full disk keeps the earlier --png; frames that do not fit add none at all, however many fit
// before, and leave no temporary file.
TEST(Outputs, AFullDiskKeepsTheEarlierPngAndAddsNoFrame) {
    gfx::SmallDisk full(8);
    gfx::SmallDisk small(12);
    if (!full.available()) GTEST_SKIP() << full.skip_reason();
    const std::string png = full.dir() + "/last.png";
    std::ofstream(png) << "the earlier picture";
    full.fill();
    std::string err;
    EXPECT_EQ(run({"--headless", "--keys", " 1", "--png", png}, err), 1);
    EXPECT_EQ(err.rfind("curvisca: cannot write " + png + ": ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(bytes(png) == "the earlier picture") << "the earlier --png was replaced";
    EXPECT_EQ(full.listing(), "filler last.png");

    // Five frames of at least a page of 4 KB each, on three pages.
    std::ofstream(small.dir() + "/0001.png") << "an earlier frame";
    EXPECT_EQ(run({"--headless", "--keys", " 1234", "--frames", small.dir()}, err), 1);
    EXPECT_EQ(err.rfind("curvisca: cannot write " + small.dir() + "/000", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(small.listing(), "0001.png");
    EXPECT_EQ(bytes(small.dir() + "/0001.png"), "an earlier frame");
}

// The names in `dir`, sorted in byte order.
std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A run with keys from a pipe, whose count nobody knows beforehand.
int run_from_pipe(const std::vector<std::string>& args, const std::string& keys) {
    int ends[2];
    if (::pipe(ends) != 0 || ::write(ends[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return -1;
    ::close(ends[1]);
    std::vector<std::string> with_keys = {"--headless", "--keys-file", "-"};
    with_keys.insert(with_keys.end(), args.begin(), args.end());
    const pid_t child = gfx::start_child(with_keys, ends[0]);
    ::close(ends[0]);
    const std::optional<int> status = gfx::wait_child(child);
    return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

// Frames take names that sort, in byte order, after every name the folder holds and in the
// order they were written: all of a run's with as many digits as the last needs (at least four),
// known at the end also for keys from a pipe; numbered on from the frame that sorts last, or from
// its name with zeros added where its digits would not hold them. Every earlier file keeps its
// bytes.
TEST(Outputs, FramesSortAfterWhatTheFolderHolds) {
    struct Case {
        std::vector<std::string> there;
        std::string keys;
        bool from_pipe;
        std::vector<std::string> added;
    };
    // F at the menu ends the run, whatever keys follow.
    const Case cases[] = {
        {{}, " f", false, {"0001.png", "0002.png"}},
        {{}, " f", true, {"0001.png", "0002.png"}},
        {{"0001.png", "0002.png", "0003.png"}, " f", false, {"0004.png", "0005.png"}},
        // 17.png sorts last; 0018.png would sort before it.
        {{"0002.png", "17.png", "notes.txt", "0099.gif", "x12.png"}, " f", false, {"1700.png", "1701.png"}},
        // 9999.png and 10000.png would sort before 9998.png; 09999.png before 1000.png.
        {{"1000.png", "9998.png"}, " 1f", false, {"99980.png", "99981.png", "99982.png"}},
        {{"9999.png"}, " f", false, {"99990.png", "99991.png"}},
        // What 1.1.0 left in a folder that passed 9999: 9999.png sorts last.
        {{"9999.png", "10000.png"}, " f", false, {"99990.png", "99991.png"}},
        // From a pipe, across 9999: the count is known when the frames are named.
        {{"9990.png"},
         " " + std::string(19, 'x') + "f",
         true,
         {"99900.png", "99901.png", "99902.png", "99903.png", "99904.png", "99905.png", "99906.png",
          "99907.png", "99908.png", "99909.png", "99910.png", "99911.png", "99912.png", "99913.png",
          "99914.png", "99915.png", "99916.png", "99917.png", "99918.png", "99919.png", "99920.png"}},
        // As many digits as the frames written need, not the keys of the script.
        {{"0007.png"}, " f" + std::string(9998, 'x'), false, {"0008.png", "0009.png"}},
    };
    for (const Case& c : cases) {
        const ScratchFolder scratch;
        const fs::path dir = scratch.path() / "frames";
        fs::create_directory(dir);
        for (const std::string& name : c.there) std::ofstream(dir / name) << "earlier " << name;
        const std::vector<std::string> args = {"--frames", dir.string()};
        std::vector<std::string> script = {"--headless", "--keys", c.keys};
        script.insert(script.end(), args.begin(), args.end());
        ASSERT_EQ(c.from_pipe ? run_from_pipe(args, c.keys) : run_command_line(script), 0) << c.keys;
        std::vector<std::string> added;
        for (const std::string& name : names_in(dir)) {
            if (std::find(c.there.begin(), c.there.end(), name) != c.there.end()) {
                EXPECT_EQ(bytes(dir / name), "earlier " + name) << name << " was overwritten";
                continue;
            }
            gfx::Framebuffer frame;
            std::string error;
            EXPECT_TRUE(read_screen_png(dir / name, frame, error)) << error;
            added.push_back(name);
        }
        EXPECT_EQ(added, c.added) << (c.there.empty() ? "an empty folder" : c.there.back());
        if (added.size() < 2) continue;
        // The names sort as the frames were written: the first is the title, the next the menu.
        gfx::Framebuffer first;
        gfx::Framebuffer second;
        std::string error;
        ASSERT_TRUE(read_screen_png(dir / added[0], first, error) && read_screen_png(dir / added[1], second, error));
        EXPECT_NE(std::memcmp(first.data(), second.data(), gfx::kWidthPx * gfx::kHeightPx), 0)
            << "the first two frames are one screen";
    }
}

// Frames whose names other programs take while the run goes on are numbered after them: a run
// into the same folder that ends first, or a file put there by hand. Every output is kept.
TEST(Outputs, FramesNamedMeanwhileAreFollowedAndEveryOutputKept) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& dir)> meanwhile;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"another run",
         [](const fs::path& dir) {
             EXPECT_EQ(run_command_line({"--headless", "--keys", " 1", "--frames", dir.string()}), 0);
         },
         {"0001.png", "0002.png", "0003.png", "0004.png"}},
        {"a file put there",
         [](const fs::path& dir) { std::ofstream(dir / "0001.png") << "theirs"; },
         {"0001.png", "0002.png", "0003.png"}},
    };
    for (const Case& c : cases) {
        const ScratchFolder scratch;
        const fs::path dir = scratch.path() / "frames";
        const std::string png = scratch.file("last.png");
        const std::string gif = scratch.file("session.gif");
        std::ofstream(png) << "the earlier picture";
        // A FIFO of keys, as a program that types them would hold it.
        const std::string fifo = scratch.file("keys");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const pid_t child = gfx::start_child(
            {"--headless", "--keys-file", fifo, "--frames", dir.string(), "--png", png, "--record", gif});
        const int keys = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_EQ(::write(keys, " ", 1), 1);
        ASSERT_TRUE(gfx::waits_for_input(child)) << c.what;
        c.meanwhile(dir);
        ASSERT_EQ(::write(keys, "2", 1), 1);
        ::close(keys);
        fs::remove(fifo);
        const std::optional<int> status = gfx::wait_child(child);
        ASSERT_TRUE(status) << c.what;
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << c.what << ": " << *status;
        EXPECT_EQ(names_in(dir), c.after) << c.what;
        gfx::Framebuffer screen;
        std::string error;
        EXPECT_TRUE(read_screen_png(png, screen, error)) << c.what << ": " << error;
        gfx::Decoded decoded;
        EXPECT_NO_FATAL_FAILURE(gfx::read_gif(gif, decoded)) << c.what;
        EXPECT_EQ(names_in(scratch.path()), (std::vector<std::string>{"frames", "last.png", "session.gif"})) << c.what;
    }
}

// Runs into one folder at once all end well, each with its frames, no name taken twice.
TEST(Outputs, RunsIntoOneFrameFolderAtOnceAllKeepTheirFrames) {
    const ScratchFolder scratch;
    const std::string dir = scratch.file("frames");
    const std::vector<std::string> scripts = {" 1", " 12", " 123", " 1234", " 12345", " 123456"};
    std::vector<pid_t> children;
    for (const std::string& keys : scripts)
        children.push_back(gfx::start_child({"--headless", "--keys", keys, "--frames", dir}));
    std::size_t frames = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const std::optional<int> status = gfx::wait_child(children[i]);
        ASSERT_TRUE(status);
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << scripts[i] << ": " << *status;
        frames += scripts[i].size();
    }
    const std::vector<std::string> names = names_in(dir);
    EXPECT_EQ(names.size(), frames);
    for (const std::string& name : names) {
        gfx::Framebuffer frame;
        std::string error;
        EXPECT_TRUE(read_screen_png(fs::path(dir) / name, frame, error)) << name << ": " << error;
        EXPECT_EQ(name.size(), std::string("0001.png").size()) << name;
    }
}

// Two programs recording to one path at once each end well, and the file is whole: one of them.
TEST(Outputs, TwoRecordingsToOnePathLeaveOneWholeFile) {
    const ScratchFolder scratch;
    const std::string gif = scratch.file("session.gif");
    std::vector<pid_t> children;
    for (const char* keys : {" 1p2p3p4p5p6p7", " 7p6p5p4p3"}) {
        children.push_back(gfx::start_child({"--headless", "--keys", keys, "--record", gif}));
    }
    for (const pid_t child : children) {
        const std::optional<int> status = gfx::wait_child(child);
        ASSERT_TRUE(status);
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    }
    gfx::Decoded decoded;
    ASSERT_NO_FATAL_FAILURE(gfx::read_gif(gif, decoded));
    EXPECT_GT(decoded.frames.size(), 10u);
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), {}), 1) << "only the recording is left";
}

// A recording that fails to write is said at once, in one line, and stops; the session goes on
// and keeps nothing.
TEST(Outputs, AFailedRecordingIsSaidAtOnceAndStops) {
    gfx::SmallDisk disk(16);
    if (!disk.available()) GTEST_SKIP() << disk.skip_reason();
    const std::string gif = disk.dir() + "/session.gif";
    gfx::SessionFiles files;
    files.record = gif;
    gfx::Session session(files);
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

// Paths mean what they mean to a shell: a link is written through to its target, a file keeps
// its mode, any name a folder can hold will do, and - is standard output.
TEST(Outputs, PathsAreTakenAsAShellTakesThem) {
    const ScratchFolder scratch;
    const fs::path here = scratch.path();
    const std::string reference = scratch.file("reference.png");
    ASSERT_EQ(run_command_line({"--headless", "--keys", " ", "--png", reference}), 0);

    fs::create_directory(here / "real");
    for (const char* name : {"last.png", "session.gif", "session.wav"}) {
        std::ofstream(here / "real" / name) << "earlier";
        fs::permissions(here / "real" / name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write);
        fs::create_symlink(fs::path("real") / name, here / (std::string("link-") + name));
    }
    ASSERT_EQ(run_command_line({"--headless", "--keys", " ", "--png", scratch.file("link-last.png"), "--record",
                                scratch.file("link-session.gif"), "--wav", scratch.file("link-session.wav")}),
              0);
    for (const char* name : {"last.png", "session.gif", "session.wav"}) {
        EXPECT_TRUE(fs::is_symlink(here / (std::string("link-") + name))) << name;
        EXPECT_NE(bytes(here / "real" / name), "earlier") << name << ": the target was not written";
        EXPECT_EQ(fs::status(here / "real" / name).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write)
            << name;
    }
    EXPECT_EQ(bytes(here / "real" / "last.png"), bytes(reference));

    const std::string longest = std::string(251, 'n');
    ASSERT_EQ(run_command_line({"--headless", "--keys", " ", "--png", scratch.file(longest + ".png"), "--record",
                                scratch.file(longest + ".gif"), "--wav", scratch.file(longest + ".wav")}),
              0);
    EXPECT_EQ(bytes(here / (longest + ".png")), bytes(reference));
    EXPECT_TRUE(fs::is_regular_file(here / (longest + ".gif")));
    EXPECT_TRUE(fs::is_regular_file(here / (longest + ".wav")));

    const int out = ::open(scratch.file("standard-output").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const pid_t child = gfx::start_child({"--headless", "--keys", " ", "--png", "-"}, -1, out);
    ::close(out);
    const std::optional<int> status = gfx::wait_child(child);
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    EXPECT_EQ(bytes(here / "standard-output"), bytes(reference));
}

// A message shows a path's control characters as \xNN: it stays one line, and sends the
// terminal nothing but text.
TEST(Outputs, AMessageShowsAPathOnOneLine) {
    std::string err;
    EXPECT_EQ(run({"--headless", "--png", "/nonexistent-curvisca-folder/a\nb\x1b[31m.png"}, err), 1);
    EXPECT_EQ(err,
              "curvisca: cannot write /nonexistent-curvisca-folder/a\\x0ab\\x1b[31m.png: No such file or "
              "directory\n");
}

// A key that no key on the keyboard types is refused before anything is drawn, in one line that
// names it, with the status of a wrong command line.
TEST(Outputs, ANonAsciiKeyIsRefusedBeforeAnythingIsDrawn) {
    const ScratchFolder scratch;
    const std::string png = scratch.file("last.png");
    std::ofstream(scratch.file("keys")) << " 1\n" << std::string(100000, 'p') << "\n\xc3\xa8";
    struct Case {
        std::vector<std::string> keys;
        std::string line;
    };
    const Case cases[] = {
        {{"--keys", " \xc3\xa8"}, "curvisca: non-ASCII character '\xc3\xa8' (U+00E8) at position 2 of the keys\n"},
        {{"--keys-file", scratch.file("keys")},
         "curvisca: non-ASCII character '\xc3\xa8' (U+00E8) at position 100003 of the keys\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--png", png};
        args.insert(args.end(), c.keys.begin(), c.keys.end());
        std::string err;
        EXPECT_EQ(run(args, err), 2) << c.keys[0];
        EXPECT_EQ(err, c.line);
        EXPECT_FALSE(fs::exists(png));
        EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), {}), 1);
    }
}

// Keys without an end, from a device or a pipe, are read as the program takes them: the run
// goes on until a signal ends it, and then ends as a finished script does.
TEST(Outputs, EndlessKeysRunUntilASignalEndsThem) {
    const ScratchFolder scratch;
    const std::string png = scratch.file("last.png");
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        bool from_yes;
    };
    const Case cases[] = {
        {"/dev/zero", {"--keys-file", "/dev/zero"}, false},
        {"yes |", {"--keys-file", "-"}, true},
    };
    for (const Case& c : cases) {
        int pipe_ends[2] = {-1, -1};
        pid_t yes = -1;
        if (c.from_yes) {
            ASSERT_EQ(::pipe(pipe_ends), 0);
            yes = ::fork();
            if (yes == 0) {
                ::close(pipe_ends[0]);
                const char line[] = "y\n";
                while (::write(pipe_ends[1], line, 2) == 2) {
                }
                _exit(0);
            }
            ::close(pipe_ends[1]);
        }
        std::vector<std::string> args = {"--headless", "--png", png};
        args.insert(args.end(), c.keys.begin(), c.keys.end());
        const pid_t child = gfx::start_child(args, pipe_ends[0]);
        if (pipe_ends[0] >= 0) ::close(pipe_ends[0]);
        // Long enough for the whole of a script held at once to be far bigger than the screen.
        ::usleep(500000);
        ::kill(child, SIGTERM);
        const std::optional<int> status = gfx::wait_child(child, 20);
        if (yes > 0) gfx::wait_child(yes, 20);
        ASSERT_TRUE(status) << c.what << ": still running after SIGTERM";
        ASSERT_TRUE(WIFEXITED(*status)) << c.what << ": ended by signal " << WTERMSIG(*status);
        EXPECT_EQ(WEXITSTATUS(*status), 0) << c.what;
        gfx::Framebuffer screen;
        std::string error;
        EXPECT_TRUE(read_screen_png(png, screen, error)) << c.what << ": " << error;
        fs::remove(png);
    }
}

}  // namespace
