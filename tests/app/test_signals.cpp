#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/script_keys.h"
#include "app/start.h"
#include "headless/headless_device.h"
#include "media/png.h"
#include "session/session.h"
#include "session/stop_signals.h"
#include "startup/run.h"
#include "support/child.h"
#include "support/gif.h"
#include "support/png_reader.h"
#include "support/scratch.h"
#include "surface/grafica.h"

namespace {

namespace fs = std::filesystem;

// The session's host, which sends the process a signal once the screen has been shown up to
// `at_s` seconds into the session: the signal comes from outside the program, on the screen
// of that moment.
class SignallingHost final : public gfx::Host {
public:
    SignallingHost(gfx::Session& session, int signal, double at_s) : session_(session), signal_(signal), at_s_(at_s) {}
    void begin() override { session_.begin(); }
    bool recording() const override { return session_.recording(); }
    void shown(const gfx::Framebuffer& fb, double seconds) override {
        if (raised_) ++shown_after_;
        if (!raised_ && seconds >= at_s_) {
            raised_ = true;
            ::raise(signal_);
        }
        session_.shown(fb, seconds);
    }
    void last_screen(const gfx::Framebuffer& fb) override { session_.last_screen(fb); }
    void before_key(const gfx::Framebuffer& fb) override { session_.before_key(fb); }
    std::string screenshot(const gfx::Framebuffer& fb) override { return session_.screenshot(fb); }
    void figure_begin(const sound::FigureCase& figure, double start_s, double length_s) override {
        session_.figure_begin(figure, start_s, length_s);
    }
    void live_sound(const sound::LiveFigure* figure, double at_s) override { session_.live_sound(figure, at_s); }
    std::vector<std::int16_t> figure_sound(double from_s) override { return session_.figure_sound(from_s); }
    bool raised() const { return raised_; }
    int shown_after() const { return shown_after_; }

private:
    gfx::Session& session_;
    int signal_;
    double at_s_;
    bool raised_ = false;
    int shown_after_ = 0;
};

std::string bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// On the session clock: the title from 0 s, the welcome from 0.6 s, the menu from 2.1 s, the
// figure 1 from 2.7 s to 4.7 s, the menu again, the data entry from 5.3 s.
constexpr const char* kKeys = " 1i12";

struct Moment {
    const char* screen;
    double at_s;
};

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM};

// Every stop signal, on every screen and in the middle of a drawing, ends the run as a finished
// script does: its --png is the screen as it stands, the recording is finished and ends on that
// screen.
TEST(Signals, EachEndsAHeadlessRunOnEachScreenWithItsOutputsWhole) {
    const ScratchFolder scratch;
    const std::string png = scratch.file("last.png");
    const std::string gif = scratch.file("session.gif");
    const Moment moments[] = {
        {"title", 0.3},     {"welcome", 1.2}, {"menu", 2.4}, {"drawing", 3.6}, {"menu after the figure", 5.0},
        {"data entry", 5.6}};
    for (const int signal : kStopSignals) {
        std::set<std::vector<std::uint8_t>> screens;
        for (const Moment& m : moments) {
            const std::string what = std::string(strsignal(signal)) + " on the " + m.screen;
            fs::remove(png);
            gfx::SessionFiles files;
            files.png = png;
            files.record = gif;
            gfx::Session session(files);
            SignallingHost host(session, signal, m.at_s);
            gfx::Stop stop{-1};
            {
                const gfx::StopSignals guard;
                int open_code = 0;
                const auto keys = gfx::ScriptKeys::open(kKeys, "", open_code);
                ASSERT_NE(keys, nullptr);
                stop = run_on_device(std::make_unique<gfx::HeadlessDevice>(*keys, host));
                ASSERT_EQ(gfx::caught_stop_signal(), signal) << what;
            }
            ASSERT_TRUE(host.raised()) << what;
            EXPECT_EQ(stop.exit_code, 0) << what;
            EXPECT_EQ(stop.signal, signal) << what << ": the run does not say what stopped it";
            EXPECT_TRUE(session.finish()) << what;
            // The last screen, given once more as the run closes.
            EXPECT_EQ(host.shown_after(), 1) << what << ": the run went on";
            const std::string expected = scratch.file("expected.png");
            std::string error;
            ASSERT_TRUE(gfx::write_png(gfx::screen(), expected, error)) << error;
            EXPECT_TRUE(bytes(png) == bytes(expected)) << what << ": --png is not the screen as it stands";
            gfx::Decoded decoded;
            ASSERT_NO_FATAL_FAILURE(gfx::read_gif(gif, decoded)) << what;
            std::vector<std::uint8_t> canvas(gfx::kWidthPx * gfx::kHeightPx, 0);
            for (const gfx::DecodedFrame& f : decoded.frames) gfx::draw_over(canvas, f);
            EXPECT_TRUE(canvas == gfx::screen_of(gfx::screen())) << what << ": the recording ends elsewhere";
            screens.insert(gfx::screen_of(gfx::screen()));
        }
        EXPECT_EQ(screens.size(), std::size(moments)) << strsignal(signal) << ": two moments ended on one screen";
    }
}

// A signal ignored when the program started, as under nohup, stays ignored; the handlers
// before the run come back after it, SIGXFSZ's too.
TEST(Signals, AnIgnoredSignalStaysIgnoredAndHandlersComeBack) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);
    {
        const gfx::StopSignals guard;
        ::raise(SIGHUP);
        EXPECT_EQ(gfx::caught_stop_signal(), 0);
        struct sigaction file_size {};
        ::sigaction(SIGXFSZ, nullptr, &file_size);
        EXPECT_EQ(file_size.sa_handler, SIG_IGN) << "a file past the size limit is a failed write";
        ::raise(SIGUSR1);
        EXPECT_EQ(gfx::caught_stop_signal(), SIGUSR1);
    }
    for (const int signal : {SIGUSR1, SIGXFSZ}) {
        struct sigaction after {};
        ::sigaction(signal, nullptr, &after);
        EXPECT_EQ(after.sa_handler, SIG_DFL) << strsignal(signal);
    }
    ::sigaction(SIGHUP, &before, nullptr);
}

// A process with its keys on a pipe that stays open: it reads them as it goes, and waits for
// more on the screen they lead to. Each stop signal then ends it with the status --help gives,
// its outputs whole and named, no temporary file left; SIGPIPE says so in one line.
TEST(Signals, EachEndsARunWaitingForKeysOnAPipeWithItsStatus) {
    const ScratchFolder scratch;
    const std::string expected = scratch.file("expected.png");
    ASSERT_EQ(run_command_line({"--headless", "--keys", " 1", "--png", expected}), 0);
    for (const int signal : kStopSignals) {
        const std::string what = strsignal(signal);
        const std::string png = scratch.file("last.png");
        const std::string gif = scratch.file("session.gif");
        const std::string wav = scratch.file("session.wav");
        int keys[2];
        int err[2];
        ASSERT_EQ(::pipe(keys), 0);
        ASSERT_EQ(::pipe(err), 0);
        const pid_t child = gfx::start_child(
            {"--headless", "--keys-file", "-", "--png", png, "--record", gif, "--wav", wav}, keys[0], -1, err[1]);
        ::close(keys[0]);
        ::close(err[1]);
        ASSERT_EQ(::write(keys[1], " \n1", 3), 3);
        ASSERT_TRUE(gfx::waits_for_input(child)) << what << ": the run does not wait for the next key";
        ::kill(child, signal);
        const std::optional<int> status = gfx::wait_child(child);
        ::close(keys[1]);
        const std::string lines = gfx::read_all(err[0]);
        ::close(err[0]);
        ASSERT_TRUE(status) << what << ": still running";
        ASSERT_TRUE(WIFEXITED(*status)) << what << ": ended by signal " << WTERMSIG(*status);
        EXPECT_EQ(WEXITSTATUS(*status), signal == SIGPIPE ? 1 : 0) << what;
        EXPECT_EQ(lines, signal == SIGPIPE ? "curvisca: stopped by SIGPIPE: a pipe it wrote to was closed\n" : "")
            << what;
        EXPECT_TRUE(bytes(png) == bytes(expected)) << what << ": --png is not the screen of the keys read";
        gfx::Decoded decoded;
        ASSERT_NO_FATAL_FAILURE(gfx::read_gif(gif, decoded)) << what;
        EXPECT_GT(decoded.frames.size(), 10u) << what;
        EXPECT_GT(fs::file_size(wav), 4u * 48000 * 4) << what << ": the WAV lacks the figure";
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(scratch.path())) left.push_back(entry.path().filename());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"expected.png", "last.png", "session.gif", "session.wav"})) << what;
        for (const std::string& file : {png, gif, wav}) fs::remove(file);
    }
}

// A standard error that cannot take a line, closed, full, or a pipe nobody reads any more, never
// ends the program badly: the run's outputs are whole, with the status --help gives for what
// happened (a pipe that broke stops the run as SIGPIPE does).
TEST(Signals, AStandardErrorThatCannotBeWrittenIsNeverFatal) {
    const ScratchFolder scratch;
    struct Case {
        const char* what;
        int (*make)();  // the descriptor for stderr, -2 for a closed one
        int exit_code;
    };
    const Case cases[] = {
        {"closed", [] { return -2; }, 0},
        {"full", [] { return ::open("/dev/full", O_WRONLY | O_CLOEXEC); }, 0},
        {"a pipe nobody reads",
         [] {
             int ends[2];
             if (::pipe(ends) != 0) return -1;
             ::close(ends[0]);
             return ends[1];
         },
         1},
    };
    for (const Case& c : cases) {
        const std::string png = scratch.file("last.png");
        const std::string gif = scratch.file("session.gif");
        const int err = c.make();
        ASSERT_NE(err, -1) << c.what;
        // --scale warns, on stderr, before anything is drawn.
        const std::vector<std::string> args = {"--headless", "--scale", "2",        "--keys", " 1",
                                               "--png",      png,       "--record", gif};
        pid_t child = 0;
        if (err == -2) {
            child = ::fork();
            if (child == 0) {
                ::close(STDERR_FILENO);
                _exit(run_command_line(args));
            }
        } else {
            child = gfx::start_child(args, -1, -1, err);
            ::close(err);
        }
        const std::optional<int> status = gfx::wait_child(child);
        ASSERT_TRUE(status) << c.what;
        ASSERT_TRUE(WIFEXITED(*status)) << c.what << ": ended by signal " << WTERMSIG(*status);
        EXPECT_EQ(WEXITSTATUS(*status), c.exit_code) << c.what;
        gfx::Framebuffer screen;
        std::string error;
        EXPECT_TRUE(read_screen_png(png, screen, error)) << c.what << ": " << error;
        gfx::Decoded decoded;
        ASSERT_NO_FATAL_FAILURE(gfx::read_gif(gif, decoded)) << c.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), {}), 2)
            << c.what << ": a temporary file is left";
        fs::remove(png);
        fs::remove(gif);
    }
}

// A file that would pass the size limit (ulimit -f) is a write that fails, said in one line, and
// not a process killed by SIGXFSZ with its temporary files left behind.
TEST(Signals, AFileSizeLimitIsAWriteThatFails) {
    const ScratchFolder scratch;
    const std::string wav = scratch.file("session.wav");
    int err[2];
    ASSERT_EQ(::pipe(err), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::dup2(err[1], STDERR_FILENO);
        _exit(run_command_line({"--headless", "--keys", " 1", "--wav", wav}));
    }
    ::close(err[1]);
    const std::optional<int> status = gfx::wait_child(child);
    const std::string lines = gfx::read_all(err[0]);
    ::close(err[0]);
    ASSERT_TRUE(status);
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_EQ(lines.rfind("curvisca: cannot write " + wav + ": ", 0), 0u) << lines;
    EXPECT_NE(lines.find("File too large"), std::string::npos) << lines;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    EXPECT_TRUE(fs::is_empty(scratch.path()));
}

}  // namespace
