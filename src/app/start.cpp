#include "app/start.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>

#include "app/desktop_loader.h"
#include "app/options.h"
#include "app/session.h"
#include "headless/headless_device.h"
#include "headless/stop_signals.h"
#include "keys/nomi.h"
#include "screens/curvisca.h"
#include "surface/grafica.h"

namespace {

int fail(const std::string& message, int code = 2) {
    std::cerr << "curvisca: " << message << '\n';
    return code;
}

// Writes --help or --version; a standard output that cannot take it is an error, as in the
// GNU tools (curvisca --help >/dev/full).
int print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno;
        std::clearerr(stdout);
        return fail(std::string("cannot write to standard output: ") + std::strerror(error), 1);
    }
    return 0;
}

bool cannot_read(const std::string& what, const std::string& reason) {
    std::cerr << "curvisca: cannot read " << what << ": " << reason << '\n';
    return false;
}

// The key script of --keys-file, - for standard input, into `script`; false after one line on
// stderr. Line ends are not keys, so that a long script can be kept on several lines.
bool read_keys_file(const std::string& path, std::string& script) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (path != "-") {
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) return cannot_read(path, "Is a directory");
        file.open(path, std::ios::binary);
        if (!file) return cannot_read(path, std::strerror(errno));
        in = &file;
    }
    script.assign(std::istreambuf_iterator<char>(*in), {});
    if (in->bad()) return cannot_read(path == "-" ? "standard input" : path, "read error");
    std::erase_if(script, [](char c) { return c == '\n' || c == '\r'; });
    return true;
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
    gfx::ParsedCommandLine parsed = gfx::parse_command_line(args);
    if (!parsed.error.empty()) return fail(parsed.error);
    gfx::Options& options = parsed.options;
    if (options.print) return print(*options.print);
    if (!parsed.warning.empty()) std::cerr << "curvisca: " << parsed.warning << '\n';

    if (options.headless) {
        std::string script = options.keys.value_or("");
        if (options.keys_file && !read_keys_file(*options.keys_file, script)) return 1;
        std::string error;
        const auto codes = parse_key_script(script, error);
        if (!codes) return fail(error);
        for (const CODTASTO& c : *codes) {
            options.headless_options.keys.push_back(gfx::Keystroke{static_cast<char>(c[0]), static_cast<char>(c[1])});
        }
        if (!options.headless_options.frames_dir.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(options.headless_options.frames_dir, ec);
            if (ec) return fail("cannot make " + options.headless_options.frames_dir + ": " + ec.message(), 1);
        }
    }
    gfx::Session session(options.record, options.wav, options.pitch_hz);
    std::unique_ptr<gfx::Device> device;
    // The window's module sees to the signals of a window session itself.
    std::optional<gfx::StopSignals> signals;
    if (options.headless) {
        signals.emplace();
        device = std::make_unique<gfx::HeadlessDevice>(options.headless_options, session);
    } else {
        device = gfx::load_desktop_device(options.desktop_options, session);
        if (device == nullptr) return 1;
    }
    const int code = run_on_device(std::move(device));
    return session.finish() ? code : 1;
}
