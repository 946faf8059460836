#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/session.h"
#include "app/start.h"
#include "headless/headless_device.h"
#include "headless/stop_signals.h"
#include "keys/nomi.h"
#include "media/png.h"
#include "support/gif.h"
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
    std::string screenshot(const gfx::Framebuffer& fb) override { return session_.screenshot(fb); }
    void figure_begin(const sound::FigureCase& figure, double start_s, double length_s) override {
        session_.figure_begin(figure, start_s, length_s);
    }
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

struct SignalCase {
    int signal;
    int exit_code;
};

// Every stop signal, on every screen and in the middle of a drawing, ends the run as a finished
// script does: its --png is the screen as it stands, the recording is finished and ends on that
// screen, and the exit code is 0 (1 for a lost pipe).
TEST(Signals, EachEndsAHeadlessRunOnEachScreenWithItsOutputsWhole) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("curvisca-signals-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string png = (dir / "last.png").string();
    const std::string gif = (dir / "session.gif").string();
    std::string error;
    const auto codes = parse_key_script(kKeys, error);
    ASSERT_TRUE(codes) << error;
    gfx::HeadlessOptions options;
    for (const CODTASTO& c : *codes) options.keys.push_back({static_cast<char>(c[0]), static_cast<char>(c[1])});
    options.png = png;

    const Moment moments[] = {
        {"title", 0.3},     {"welcome", 1.2}, {"menu", 2.4}, {"drawing", 3.6}, {"menu after the figure", 5.0},
        {"data entry", 5.6}};
    const SignalCase signals[] = {{SIGTERM, 0}, {SIGINT, 0}, {SIGHUP, 0}, {SIGPIPE, 1}};
    for (const SignalCase& s : signals) {
        std::set<std::vector<std::uint8_t>> screens;
        for (const Moment& m : moments) {
            const std::string what = std::string(strsignal(s.signal)) + " on the " + m.screen;
            fs::remove(png);
            gfx::Session session(gif);
            SignallingHost host(session, s.signal, m.at_s);
            int code = -1;
            {
                const gfx::StopSignals guard;
                code = run_on_device(std::make_unique<gfx::HeadlessDevice>(options, host));
            }
            ASSERT_TRUE(host.raised()) << what;
            EXPECT_EQ(code, s.exit_code) << what;
            EXPECT_TRUE(session.finish()) << what;
            // The last screen, given once more as the run closes.
            EXPECT_EQ(host.shown_after(), 1) << what << ": the run went on";
            const std::string expected = (dir / "expected.png").string();
            ASSERT_TRUE(gfx::write_png(gfx::screen(), expected, error)) << error;
            EXPECT_TRUE(bytes(png) == bytes(expected)) << what << ": --png is not the screen as it stands";
            gfx::Decoded decoded;
            ASSERT_NO_FATAL_FAILURE(gfx::read_gif(gif, decoded)) << what;
            std::vector<std::uint8_t> canvas(gfx::kWidthPx * gfx::kHeightPx, 0);
            for (const gfx::DecodedFrame& f : decoded.frames) gfx::draw_over(canvas, f);
            EXPECT_TRUE(canvas == gfx::screen_of(gfx::screen())) << what << ": the recording ends elsewhere";
            screens.insert(gfx::screen_of(gfx::screen()));
        }
        EXPECT_EQ(screens.size(), std::size(moments)) << strsignal(s.signal) << ": two moments ended on one screen";
    }
    fs::remove_all(dir);
}

// A signal ignored when the program started, as under nohup, stays ignored; the handlers
// before the run come back after it.
TEST(Signals, AnIgnoredSignalStaysIgnoredAndHandlersComeBack) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);
    {
        const gfx::StopSignals guard;
        ::raise(SIGHUP);
        EXPECT_EQ(gfx::caught_stop_signal(), 0);
        ::raise(SIGTERM);
        EXPECT_EQ(gfx::caught_stop_signal(), SIGTERM);
    }
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL);
    ::sigaction(SIGHUP, &before, nullptr);
}

}  // namespace
