#include "app/start.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop_loader.h"
#include "app/options.h"
#include "app/pdf_info.h"
#include "app/report.h"
#include "app/script_keys.h"
#include "app/sheet_run.h"
#include "exploration/exploration.h"
#include "exploration/signal_input.h"
#include "headless/headless_device.h"
#include "media/recording_file.h"
#include "platform/diagnostic.h"
#include "quiz/quiz.h"
#include "screen_picture/screen_picture.h"
#include "session/end_run.h"
#include "session/session.h"
#include "session/stop_signals.h"
#include "startup/run.h"
#include "surface/scene_record.h"

namespace {

int fail(const std::string& message, int code = 2) {
    gfx::say(message);
    return code;
}

// Writes --help, --version or a report; a standard output that cannot take it is an error, as in the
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

// A standard stream that was closed (>&-) is opened on /dev/null: else the first file the
// program opens would take its number, and what is meant for the stream would go into it. Standard
// input is opened for writing and standard output for reading, so that each still fails as a
// closed one does (Bad file descriptor), as GNU tools report it; a closed stderr takes the lines.
void keep_standard_streams_open() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) ::open("/dev/null", fd == STDOUT_FILENO ? O_RDONLY : O_WRONLY);
    }
}

int run(const std::vector<std::string>& args) {
    gfx::ParsedCommandLine parsed = gfx::parse_command_line(args);
    if (!parsed.error.empty()) return fail(parsed.error);
    gfx::Options& options = parsed.options;
    if (options.print) return print(*options.print);
    if (options.list_inputs) {
        const std::optional<std::vector<std::string>> names = gfx::desktop_input_names();
        if (!names) return 1;
        std::string text;
        for (const std::string& name : *names) text += name + "\n";
        return print(text);
    }
    // A report writes no file: it reads one, and ends.
    if (options.report) {
        std::string error;
        const std::optional<std::string> report = gfx::report_of(options.input, error);
        return report ? print(*report) : fail(error, 1);
    }
    if (options.front_end == gfx::kTable || options.front_end == gfx::kWorksheet) return gfx::write_sheet(options);
    // The window's module sees to the signals of a window session itself. A headless run's are
    // noted from here on, so that a line on a closed stderr does not end it on the spot.
    std::optional<gfx::StopSignals> signals;
    if (options.front_end == gfx::kHeadless) signals.emplace();
    if (!parsed.warning.empty()) gfx::say(parsed.warning);

    // A recording is read whole before anything is shown: nothing is drawn from half a file.
    if (!options.input.empty()) {
        std::string error;
        std::optional<gfx::Recording> recording = gfx::read_recording(options.input, error);
        if (!recording) return fail(error, 1);
        const std::string name = std::filesystem::path(options.input).filename().string();
        set_explored_input(std::make_unique<gfx::SignalInput>(std::move(*recording), name), options.settings.pitch_hz,
                           options.front_end == gfx::kHeadless);
    } else if (options.settings.capture && options.front_end == gfx::kWindow) {
        set_explored_input(std::make_unique<gfx::SignalInput>(), options.settings.pitch_hz, false);
    } else {
        set_explored_input(nullptr, options.settings.pitch_hz, false);
    }

    gfx::SessionFiles files;
    files.record = options.record;
    files.wav = options.wav;
    std::unique_ptr<gfx::ScriptKeys> keys;
    if (options.front_end == gfx::kHeadless) {
        int code = 0;
        keys = gfx::ScriptKeys::open(options.keys.value_or(""), options.keys_file.value_or(""), code);
        if (keys == nullptr) return code;
        files.png = options.png;
        files.frames = options.frames_dir;
        files.key_count = keys->count();
        files.svg = options.svg;
        files.pdf = options.pdf;
        const PictureColours colours = options.paper ? PictureColours::kPaper : PictureColours::kScreen;
        files.picture = [colours](const gfx::Framebuffer& fb) {
            return screen_picture(fb, gfx::scene_record(), colours);
        };
        if (!files.pdf.empty()) files.pdf_info = gfx::pdf_info();
    }
    gfx::Session session(files, options.settings.pitch_hz);
    std::unique_ptr<gfx::Device> device;
    if (options.front_end == gfx::kHeadless) {
        device = std::make_unique<gfx::HeadlessDevice>(*keys, session);
        // Every output claimed before anything is drawn. The window claims them once its display
        // is found: until then a signal ends it at once, and must leave nothing behind.
        if (!session.claim()) return 1;
    } else {
        // A window whose display is lost cannot go back to the program: it ends the run there.
        auto display_lost = [&session](const std::string& line) { return gfx::end_run(session, 0, line); };
        device = gfx::load_desktop_device(options.settings, session, display_lost);
        if (device == nullptr) return 1;
    }
    set_explore_after_title(options.explore);
    set_quiz_after_title(options.quiz);
    set_quiz_seed(options.seed ? std::optional(static_cast<std::uint32_t>(*options.seed)) : std::nullopt);
    // The drawing is kept as a record only for a vector picture of it.
    gfx::keep_scene_record(!files.svg.empty() || !files.pdf.empty());
    const int code = gfx::end_run(session, run_on_device(std::move(device)));
    gfx::keep_scene_record(false);
    return code;
}

}  // namespace

int run_command_line(const std::vector<std::string>& args) {
    keep_standard_streams_open();
    try {
        return run(args);
    } catch (const std::bad_alloc&) {
        // Wherever memory ran out, the run's outputs have been dropped on the way here, and
        // their temporary files with them.
        gfx::say_out_of_memory();
        return 1;
    }
}
