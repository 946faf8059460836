#include "app/start.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/desktop_loader.h"
#include "app/session.h"
#include "headless/headless_device.h"
#include "keys/nomi.h"
#include "screens/curvisca.h"
#include "sound/tone.h"
#include "surface/grafica.h"

namespace {

constexpr const char* kUsage =
    "usage: curvisca [options]\n"
    "Draws Lissajous figures; with no options it runs in a window.\n"
    "  --headless        run without a display, typing the keys of --keys\n"
    "  --keys KEYS       keys to type, one character a key; <name> for named keys (<enter>, <f1>, <alt-d>, <lt>)\n"
    "  --png FILE        headless: write the last screen to FILE\n"
    "  --frames DIR      headless: write the screen before each typed key as DIR/0001.png, 0002.png, ...\n"
    "  --scale N         window: show each pixel as N x N (default: the largest that fits the display)\n"
    "  --fullscreen      window: start in full screen (Alt+Enter or F11 switches)\n"
    "  --speed N         window: pace of the drawing, N times the default (0: as fast as possible)\n"
    "  --record FILE.gif record the session as an animated GIF in the program's palette\n"
    "  --sound           window: play each figure as it is drawn, left the horizontal oscillation,\n"
    "                    right the vertical one (M in the window switches the sound on and off)\n"
    "  --pitch HZ        the hertz at which omega 1 sounds, 20 to 20000 (default 220), before the\n"
    "                    octave move that brings the higher note between 110 and 1760 Hz\n"
    "  --wav FILE.wav    write the session's sound as a 48 kHz 16-bit stereo WAV file\n"
    "  --help            print this help and exit\n"
    "  --version         print the version and exit\n"
    "The presets 1 to 7 sound a unison, an octave, a twelfth, a fifth, a fourth, a major tenth\n"
    "and a major sixth.\n";

struct Options {
    bool headless = false;
    std::optional<std::string> keys;
    gfx::HeadlessOptions headless_options;
    curvisca_desktop_options desktop_options{0, 0, 1.0, 0};
    std::string record;
    std::string wav;
    double pitch_hz = sound::kDefaultPitchHz;
};

int fail(const std::string& message) {
    std::cerr << "curvisca: " << message << '\n';
    return 2;
}

template <typename T>
bool parse_number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

}  // namespace

int run_on_device(std::unique_ptr<gfx::Device> device) {
    gfx::use_device(std::move(device));
    int code = 0;
    try {
        CURVISCA();
    } catch (const gfx::Stop& stop) {
        code = stop.exit_code;
    }
    gfx::use_device(nullptr);
    return code;
}

int run_command_line(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (arg == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "curvisca " << CURVISCA_VERSION << '\n';
            return 0;
        }
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fullscreen") {
            options.desktop_options.fullscreen = 1;
        } else if (arg == "--sound") {
            options.desktop_options.sound = 1;
        } else if (arg == "--wav" || arg == "--pitch") {
            const std::string* v = value();
            if (v == nullptr) return fail("option " + arg + " needs a value");
            if (arg == "--wav") {
                options.wav = *v;
            } else if (!parse_number(*v, options.pitch_hz) || !(options.pitch_hz >= sound::kMinPitchHz) ||
                       options.pitch_hz > sound::kMaxPitchHz) {
                return fail("--pitch takes a number of hertz from 20 to 20000, not '" + *v + "'");
            }
        } else if (arg == "--keys" || arg == "--png" || arg == "--frames" || arg == "--scale" || arg == "--speed" ||
                   arg == "--record") {
            const std::string* v = value();
            if (v == nullptr) return fail("option " + arg + " needs a value");
            if (arg == "--keys") {
                options.keys = *v;
            } else if (arg == "--png") {
                options.headless_options.png = *v;
            } else if (arg == "--record") {
                options.record = *v;
            } else if (arg == "--frames") {
                options.headless_options.frames_dir = *v;
            } else if (arg == "--scale") {
                int scale = 0;
                if (!parse_number(*v, scale) || scale < 1 || scale > 16)
                    return fail("--scale takes a whole number from 1 to 16, not '" + *v + "'");
                options.desktop_options.scale = scale;
            } else {
                double speed = 0;
                if (!parse_number(*v, speed) || !(speed >= 0) || speed > 1000)
                    return fail("--speed takes a number from 0 to 1000, not '" + *v + "'");
                options.desktop_options.speed = speed;
            }
        } else {
            return fail("unknown option '" + arg + "' (see --help)");
        }
    }
    const bool headless_only =
        options.keys || !options.headless_options.png.empty() || !options.headless_options.frames_dir.empty();
    if (headless_only && !options.headless) return fail("--keys, --png and --frames go with --headless");

    if (options.headless) {
        std::string error;
        const auto codes = LEGGITASTI(options.keys.value_or(""), error);
        if (!codes) return fail(error);
        for (const CODTASTO& c : *codes) {
            options.headless_options.keys.push_back(gfx::Keystroke{static_cast<char>(c[0]), static_cast<char>(c[1])});
        }
        if (!options.headless_options.frames_dir.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(options.headless_options.frames_dir, ec);
            if (ec) {
                std::cerr << "curvisca: cannot make " << options.headless_options.frames_dir << ": " << ec.message()
                          << '\n';
                return 1;
            }
        }
    }
    gfx::Session session(options.record, options.wav, options.pitch_hz);
    std::unique_ptr<gfx::Device> device;
    if (options.headless) {
        device = std::make_unique<gfx::HeadlessDevice>(options.headless_options, session);
    } else {
        device = gfx::load_desktop_device(options.desktop_options, session);
        if (device == nullptr) return 1;
    }
    const int code = run_on_device(std::move(device));
    return session.finish() ? code : 1;
}
