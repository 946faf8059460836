#include <gtest/gtest.h>

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "app/start.h"
#include "figure/casi.h"
#include "figure/dislissa.h"
#include "figure/periodo.h"
#include "platform/pace.h"
#include "session/session.h"
#include "support/png_reader.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 48000;
constexpr int kCyan = 11;  // the plot window's colour, in which the figure's points are drawn

struct Wav {
    SF_INFO info{};
    std::vector<std::int16_t> samples;
    long long frames() const { return static_cast<long long>(samples.size() / 2); }
    int left(long long n) const { return samples[static_cast<std::size_t>(2 * n)]; }
    int right(long long n) const { return samples[static_cast<std::size_t>(2 * n + 1)]; }
};

class SessionSound : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("curvisca-sound-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the keys headless with --wav (and --png) and reads both back.
    Wav run(const std::string& keys, std::vector<std::uint8_t>* screen = nullptr) {
        const std::string wav = (dir_ / "s.wav").string();
        const std::string png = (dir_ / "s.png").string();
        EXPECT_EQ(run_command_line({"--headless", "--keys", keys, "--wav", wav, "--png", png}), 0) << keys;
        Wav w;
        SNDFILE* f = sf_open(wav.c_str(), SFM_READ, &w.info);
        EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
        if (f == nullptr) return w;
        w.samples.resize(static_cast<std::size_t>(w.info.frames * w.info.channels));
        sf_readf_short(f, w.samples.data(), w.info.frames);
        sf_close(f);
        if (screen != nullptr) {
            PngImage image;
            std::string error;
            EXPECT_TRUE(read_png(png, image, error)) << error;
            *screen = std::move(image.indices);
        }
        return w;
    }

    fs::path dir_;
};

// The keys of a script: one a character, a <name> one key.
long long key_count(const std::string& keys) {
    long long n = 0;
    for (std::size_t i = 0; i < keys.size(); ++i, ++n) {
        if (keys[i] == '<') i = keys.find('>', i);
    }
    return n;
}

// The documented clock of a headless WAV: 0.6 s before each key, the welcome's 1.5 s, each
// figure as long as it is drawn at the default pace.
constexpr double kKeySeconds = 0.6;
constexpr double kWelcomeSeconds = 1.5;

double figure_seconds(const SISTEMA& c) {
    const long long passes = pass_count(*PERIODO(c.SENO1.OMEGA, c.SENO2.OMEGA));
    return static_cast<double>(passes) / gfx::passes_per_second(passes, 1.0);
}

// One channel of a figure's sound at frame n of the figure, from its definition: the amplitude
// over the larger one, at half of full scale; u at 2 pi 220 Hz 2^k a second with the higher
// frequency moved into 110-1760 Hz; 10 ms fades; silent for a zero amplitude or frequency.
double expected(const SISTEMA& c, int channel, long long n, long long length) {
    const SINUS& s = channel == 0 ? c.SENO1 : c.SENO2;
    if (s.A == 0 || s.OMEGA == 0) return 0;
    double largest = 0, top_hz = 0;
    for (const SINUS& o : {c.SENO1, c.SENO2}) {
        if (o.A == 0 || o.OMEGA == 0) continue;
        largest = std::max(largest, std::fabs(double{o.A}));
        top_hz = std::max(top_hz, std::fabs(double{o.OMEGA}) * 220);
    }
    double rate_hz = 220;
    for (; top_hz < 110; top_hz *= 2) rate_hz *= 2;
    for (; top_hz > 1760; top_hz /= 2) rate_hz /= 2;
    const double u = 2 * std::numbers::pi * rate_hz * static_cast<double>(n) / kRate;
    const double fade = std::min({1.0, static_cast<double>(n) / 480.0, static_cast<double>(length - n) / 480.0});
    return 0.5 * s.A / largest * std::sin(s.OMEGA * u + s.FI) * fade * 32767;
}

// Every sample of the WAV against the silence and the figure computed here.
void expect_session(const Wav& wav, double figure_start_s, const SISTEMA* figure, double end_s) {
    const long long start = std::llround(figure_start_s * kRate);
    const long long length = figure == nullptr ? 0 : std::llround(figure_seconds(*figure) * kRate);
    ASSERT_EQ(wav.frames(), std::llround(end_s * kRate));
    int worst = 0;
    for (long long n = 0; n < wav.frames(); ++n) {
        const bool inside = n >= start && n < start + length;
        for (int ch = 0; ch < 2; ++ch) {
            const double want = inside ? expected(*figure, ch, n - start, length) : 0;
            const int got = ch == 0 ? wav.left(n) : wav.right(n);
            const double off = std::fabs(got - want);
            worst = std::max(worst, static_cast<int>(std::ceil(off)));
            ASSERT_LE(off, 1.0) << "frame " << n << " channel " << ch << ": " << got << ", not " << want;
        }
    }
    EXPECT_LE(worst, 1);
}

TEST_F(SessionSound, TheWavOfAPresetIsItsSignalOnTheRecordingsClock) {
    const Wav wav = run(" 5");
    EXPECT_EQ(wav.info.samplerate, 48000);
    EXPECT_EQ(wav.info.channels, 2);
    EXPECT_EQ(wav.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    // Title 0.6 s, welcome 1.5 s, menu 0.6 s, then preset 5 (3/4) drawn in 2 s.
    const SISTEMA preset5{{1, 0, 3}, {1, 0, 4}};
    ASSERT_DOUBLE_EQ(figure_seconds(preset5), 2.0);
    EXPECT_EQ(wav.frames(), 4.7 * kRate);
    ASSERT_NO_FATAL_FAILURE(expect_session(wav, 2.7, &preset5, 4.7));

    // The fades: from silence to full over 10 ms at each end, full in between; the WAV ends
    // with the figure.
    const long long start = 27 * kRate / 10, end = 47 * kRate / 10;
    auto loudest = [&](long long from, long long to) {
        int m = 0;
        for (long long n = from; n < to; ++n) m = std::max({m, std::abs(wav.left(n)), std::abs(wav.right(n))});
        return m;
    };
    EXPECT_EQ(loudest(start - 100, start + 1), 0);
    EXPECT_LE(loudest(start, start + 48), 16384 / 10 + 1);
    EXPECT_GT(loudest(start + 432, start + 480), 16384 * 8 / 10);
    EXPECT_GE(loudest(start + 480, end - 480), 16383);
    EXPECT_LE(loudest(end - 48, end), 16384 / 10 + 1);
}

// User cases typed in: a silent channel, an inverted one, and a case that cannot be drawn and
// so plays nothing, each against the signal computed here.
TEST_F(SessionSound, UserCasesFollowTheSilenceRules) {
    struct Case {
        const char* fields[6];
        bool drawn;
        const char* what;
    };
    const Case cases[] = {
        {{"1", "0", "1", "0", "0", "2"}, true, "vertical amplitude 0: the right channel is silent"},
        {{"1", "0.5", "0", "-2", "-0.25", "3"}, true, "horizontal frequency 0 silent; negative amplitude inverted"},
        {{"-0.5", "1", "2", "1", "0", "3"}, true, "the larger magnitude scales both"},
        {{"1", "0", "-1000000", "1", "0", "1"}, false, "no closing time: nothing is drawn or heard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string keys = " i";
        float v[6];
        for (int i = 0; i < 6; ++i) {
            keys += std::string(c.fields[i]) + "<enter>s";
            v[i] = std::stof(c.fields[i]);
        }
        const SISTEMA figure{{v[0], v[1], v[2]}, {v[3], v[4], v[5]}};
        ASSERT_EQ(PERIODO(figure.SENO1.OMEGA, figure.SENO2.OMEGA).has_value(), c.drawn);
        const Wav wav = run(keys);
        const double start = kKeySeconds * static_cast<double>(key_count(keys)) + kWelcomeSeconds;
        ASSERT_NO_FATAL_FAILURE(
            expect_session(wav, start, c.drawn ? &figure : nullptr, start + (c.drawn ? figure_seconds(figure) : 0)));
    }
}

// Fed to an oscilloscope in XY mode the sound draws the figure: every (left, right) pair heard at
// full loudness, scaled by the figure's own scale, lies within one pixel of a point of the
// figure in the picture, and every point of the picture has such a pair within one pixel.
// Near the axes the picture's points are covered by the axes and the markers' erasing.
TEST_F(SessionSound, TheSoundDrawsTheFigureInXyMode) {
    struct Case {
        const char* keys;
        SISTEMA figure;
    };
    const Case cases[] = {
        {" 2", {{1, 0, 1}, {1, 0, 2}}},
        {" 4", {{1, 0, 2}, {1, 0, 3}}},
        {" 7", {{1, 0, 3}, {1, 0, 5}}},
        {" i1<enter>s0<enter>s5<enter>s0.5<enter>s-0.5<enter>s4<enter>s", {{1, 0, 5}, {0.5f, -0.5f, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        std::vector<std::uint8_t> screen;
        const Wav wav = run(c.keys, &screen);
        ASSERT_EQ(screen.size(), 640u * 480u);
        auto at = [&](int x, int y) { return screen[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)]; };
        // The figure's centre: where its white axes cross inside the plot window.
        int cx = -1, cy = -1;
        for (int y = 2; y < 400; ++y) {
            int white = 0;
            for (int x = 201; x < 638; ++x) white += at(x, y) == 15;
            if (white == 638 - 201) cy = y;
        }
        for (int x = 201; x < 638; ++x) {
            int white = 0;
            for (int y = 2; y < 400; ++y) white += at(x, y) == 15;
            if (white == 400 - 2) cx = x;
        }
        ASSERT_GE(cx, 0);
        ASSERT_GE(cy, 0);
        const double scale =
            std::max(std::fabs(c.figure.SENO1.A), std::fabs(c.figure.SENO2.A)) * zoom_for(c.figure) / (0.5 * 32767);
        auto near_axes = [&](int x, int y) { return std::abs(x - cx) <= 4 || std::abs(y - cy) <= 4; };

        long long first = 0, last = wav.frames() - 1;
        while (first < wav.frames() && wav.left(first) == 0 && wav.right(first) == 0) ++first;
        while (last > first && wav.left(last) == 0 && wav.right(last) == 0) --last;
        ASSERT_GT(last - first, kRate) << "the figure is heard";

        std::vector<bool> heard(640 * 480, false);
        long long checked = 0;
        for (long long n = first + 480; n <= last - 480; ++n) {
            const int x = static_cast<int>(std::lround(cx + wav.left(n) * scale));
            const int y = static_cast<int>(std::lround(cy - wav.right(n) * scale));
            ASSERT_TRUE(x >= 1 && x < 639 && y >= 1 && y < 479) << "frame " << n;
            heard[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)] = true;
            if (near_axes(x, y)) continue;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) found = at(x + dx, y + dy) == kCyan;
            ASSERT_TRUE(found) << "frame " << n << " at (" << x << ", " << y << ") is off the figure";
            ++checked;
        }
        EXPECT_GT(checked, kRate);
        int points = 0;
        // Inside the plot window's frame, which is drawn in the same colour.
        for (int y = 2; y < 400; ++y) {
            for (int x = 201; x < 638; ++x) {
                if (at(x, y) != kCyan || near_axes(x, y)) continue;
                ++points;
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx)
                        found = heard[static_cast<std::size_t>(y + dy) * 640 + static_cast<std::size_t>(x + dx)];
                ASSERT_TRUE(found) << "the figure's point (" << x << ", " << y << ") is never heard";
            }
        }
        EXPECT_GT(points, 500);
    }
}

TEST_F(SessionSound, AnUnwritableWavStopsBeforeAnythingIsShown) {
    const std::string frames = (dir_ / "frames").string();
    EXPECT_EQ(run_command_line({"--headless", "--keys", " 1", "--frames", frames, "--wav", "/nonexistent/dir/s.wav"}),
              1);
    EXPECT_FALSE(fs::exists(frames)) << "the frames' folder made for the run is taken back";
}

// The window's clock: a figure heard from the middle on fades in there; a figure that starts
// before the last one's sound has ended on the clock cuts it there with a fade; a session that
// ends in the middle of a figure cuts it with a fade too.
TEST_F(SessionSound, OnTheWindowsClockSoundsAreCutAndJoinedWithFades) {
    const sound::FigureCase a{{1, 0, 1}, {1, 0, 2}}, b{{1, 0, 3}, {-1, 0.5f, 5}};
    const sound::Tone tone_a = sound::tone_of(a, 220), tone_b = sound::tone_of(b, 220);
    const std::string path = (dir_ / "w.wav").string();
    gfx::SessionFiles files;
    files.wav = path;
    gfx::Session session(files, 220);
    session.begin();
    session.figure_begin(a, 0.5, 2.0);
    EXPECT_EQ(session.figure_sound(0), sound::render(tone_a, 0, 96000));
    EXPECT_EQ(session.figure_sound(1.5), sound::render(tone_a, 72000, 96000)) << "M switched on after 1.5 s";
    EXPECT_TRUE(session.figure_sound(2.0).empty()) << "over";
    session.figure_begin(b, 1.5, 2.0);       // a second after the first began: the first is cut there
    session.shown(gfx::Framebuffer{}, 2.5);  // and the session ends a second into the second
    ASSERT_TRUE(session.finish());

    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr);
    std::vector<std::int16_t> got(static_cast<std::size_t>(info.frames) * 2);
    sf_readf_short(f, got.data(), info.frames);
    sf_close(f);
    std::vector<std::int16_t> want(24000 * 2, 0);
    for (const auto& part : {sound::render(tone_a, 0, 48000), sound::render(tone_b, 0, 48000)})
        want.insert(want.end(), part.begin(), part.end());
    EXPECT_EQ(got, want);
}

}  // namespace
