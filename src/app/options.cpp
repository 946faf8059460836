#include "app/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace gfx {

namespace {

enum class Scope { kAny, kWindow, kHeadless };

// One option of the command line. `apply` takes the value (empty for a flag) and gives back the
// line that says what is wrong with it, or nothing.
struct OptionRow {
    std::string_view name;
    char short_name;
    std::string_view value;  // what --help calls the value; empty for a flag
    Scope scope;
    std::string_view help;  // lines after the first are indented under it
    std::string (*apply)(Options& options, const std::string& value);
};

template <typename T>
bool parse_number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// Keeps one output for each option: the last one given.
void set_output(Options& options, std::string option, const std::string& path, bool folder = false) {
    std::erase_if(options.outputs, [&](const OutputPath& o) { return o.option == option; });
    options.outputs.push_back(OutputPath{std::move(option), path, folder});
}

std::string print_help(Options& options, const std::string&) {
    options.print = help_text();
    return {};
}

std::string print_version(Options& options, const std::string&) {
    options.print = std::string("curvisca ") + CURVISCA_VERSION + "\n";
    return {};
}

constexpr std::array kOptions{
    OptionRow{"headless", 0, "", Scope::kAny,
              "run without a display, typing the keys of --keys\n"
              "or --keys-file",
              [](Options& o, const std::string&) {
                  o.headless = true;
                  return std::string{};
              }},
    OptionRow{"keys", 0, "KEYS", Scope::kHeadless,
              "the keys to type, one character a key; <name>\n"
              "for a named key (<enter>, <f1>, <alt-d>, <lt>...);\n"
              "default: none",
              [](Options& o, const std::string& v) {
                  o.keys = v;
                  return std::string{};
              }},
    OptionRow{"keys-file", 0, "FILE", Scope::kHeadless,
              "the keys to type, as for --keys, read from FILE\n"
              "(- for standard input); line ends are not keys",
              [](Options& o, const std::string& v) {
                  o.keys_file = v;
                  return v.empty() ? std::string("--keys-file needs a file name") : std::string{};
              }},
    OptionRow{"png", 0, "FILE", Scope::kHeadless,
              "write the last screen to FILE (- for standard\n"
              "output)",
              [](Options& o, const std::string& v) {
                  o.headless_options.png = v;
                  set_output(o, "--png", v);
                  // Standard output is no file that another output could write over.
                  if (v == "-") std::erase_if(o.outputs, [](const OutputPath& p) { return p.option == "--png"; });
                  return std::string{};
              }},
    OptionRow{"frames", 0, "DIR", Scope::kHeadless,
              "write the screen before each typed key as\n"
              "DIR/0001.png, 0002.png... (more digits from 10000 keys\n"
              "on, so that the names sort); DIR is made if missing,\n"
              "and the frames are added to what is in it",
              [](Options& o, const std::string& v) {
                  o.headless_options.frames_dir = v;
                  set_output(o, "--frames", v, true);
                  return std::string{};
              }},
    OptionRow{"scale", 0, "N", Scope::kWindow,
              "show each pixel as N x N, N from 1 to 16\n"
              "(default: the largest that fits the display; a scale\n"
              "too large for the display is lowered to fit)",
              [](Options& o, const std::string& v) {
                  int scale = 0;
                  if (!parse_number(v, scale) || scale < 1 || scale > 16)
                      return "--scale takes a whole number from 1 to 16, not '" + v + "'";
                  o.desktop_options.scale = scale;
                  return std::string{};
              }},
    OptionRow{"fullscreen", 0, "", Scope::kWindow, "start in full screen (Alt+Enter or F11 switches)",
              [](Options& o, const std::string&) {
                  o.desktop_options.fullscreen = 1;
                  return std::string{};
              }},
    OptionRow{"speed", 0, "N", Scope::kWindow,
              "pace of the drawing, N times the default, from 0\n"
              "to 1000 (default 1: a preset figure in about 2 s;\n"
              "0: as fast as possible); no figure takes longer than\n"
              "10 s, however small N",
              [](Options& o, const std::string& v) {
                  double speed = 0;
                  if (!parse_number(v, speed) || !(speed >= 0) || speed > 1000)
                      return "--speed takes a number from 0 to 1000, not '" + v + "'";
                  o.desktop_options.speed = speed;
                  return std::string{};
              }},
    OptionRow{"record", 0, "FILE.gif", Scope::kAny,
              "record the session as an animated GIF in the\n"
              "program's palette",
              [](Options& o, const std::string& v) {
                  o.record = v;
                  set_output(o, "--record", v);
                  return std::string{};
              }},
    OptionRow{"sound", 0, "", Scope::kWindow,
              "play each figure as it is drawn, left the\n"
              "horizontal oscillation, right the vertical one (M in\n"
              "the window switches the sound on and off)",
              [](Options& o, const std::string&) {
                  o.desktop_options.sound = 1;
                  return std::string{};
              }},
    OptionRow{"pitch", 0, "HZ", Scope::kAny,
              "the hertz at which omega 1 sounds, 20 to 20000\n"
              "(default 220), before the octave move that brings\n"
              "the higher note between 110 and 1760 Hz",
              [](Options& o, const std::string& v) {
                  if (!parse_number(v, o.pitch_hz) || !(o.pitch_hz >= sound::kMinPitchHz) ||
                      o.pitch_hz > sound::kMaxPitchHz)
                      return "--pitch takes a number of hertz from 20 to 20000, not '" + v + "'";
                  return std::string{};
              }},
    OptionRow{"wav", 0, "FILE.wav", Scope::kAny,
              "write the session's sound as a 48 kHz 16-bit\n"
              "stereo WAV file",
              [](Options& o, const std::string& v) {
                  o.wav = v;
                  set_output(o, "--wav", v);
                  return std::string{};
              }},
    OptionRow{"help", 'h', "", Scope::kAny, "print this help and exit", print_help},
    OptionRow{"version", 'V', "", Scope::kAny, "print the version and exit", print_version},
};

constexpr std::string_view kHelpHead =
    "usage: curvisca [OPTION]...\n"
    "Draws Lissajous figures; with no options it runs in a window.\n"
    "\n";

constexpr std::string_view kHelpTail =
    "\n"
    "Options marked 'window:' have no effect with --headless; those marked\n"
    "'headless:' need it. --name=VALUE is the same as --name VALUE.\n"
    "\n"
    "The presets 1 to 7 sound a unison, an octave, a twelfth, a fifth, a fourth, a\n"
    "major tenth and a major sixth.\n"
    "\n"
    "Exit status: 0 after F, a closed window, SIGTERM, SIGINT or SIGHUP (headless,\n"
    "also SIGUSR1, SIGUSR2 or SIGALRM), or a finished key script; 1 when a display,\n"
    "a font or a file fails, or a headless run gets SIGPIPE; 2 for a wrong command\n"
    "line or key script.\n"
    "\n"
    "Environment: CURVISCA_FONT_DIR, the folder of the Hershey fonts\n"
    "(default: " CURVISCA_FONT_DIR_DEFAULT ").\n";

constexpr std::size_t kHelpColumn = 22;

const OptionRow* find_long(std::string_view name) {
    for (const OptionRow& row : kOptions) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

const OptionRow* find_short(char name) {
    for (const OptionRow& row : kOptions) {
        if (row.short_name != 0 && row.short_name == name) return &row;
    }
    return nullptr;
}

void note_scope(Options& options, const OptionRow& row) {
    std::vector<std::string>* list = row.scope == Scope::kWindow     ? &options.window_only
                                     : row.scope == Scope::kHeadless ? &options.headless_only
                                                                     : nullptr;
    const std::string name = "--" + std::string(row.name);
    if (list != nullptr && std::find(list->begin(), list->end(), name) == list->end()) list->push_back(name);
}

// "--a", "--a and --b", "--a, --b and --c".
std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return out;
}

// The path as the file system will resolve it, for comparing.
std::filesystem::path resolved(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    return ec ? std::filesystem::path(path).lexically_normal() : p;
}

bool same_file(const std::string& a, const std::string& b) {
    if (resolved(a) == resolved(b)) return true;
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

// A name --frames writes into its folder: digits and .png.
bool frame_name(const std::filesystem::path& name) {
    const std::string stem = name.stem().string();
    return name.extension() == ".png" && !stem.empty() &&
           std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Outputs that would write over each other, or one without a name, are refused before
// anything is shown.
std::string check_outputs(const std::vector<OutputPath>& outputs) {
    for (const OutputPath& o : outputs) {
        if (o.path.empty()) return o.option + " needs a " + (o.folder ? "folder" : "file") + " name";
    }
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            const OutputPath& a = outputs[i];
            const OutputPath& b = outputs[j];
            if (same_file(a.path, b.path)) {
                return a.option + " and " + b.option + " both name " + b.path + "; each needs a path of its own";
            }
            for (const auto& [folder, file] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
                if (!folder->folder || file->folder) continue;
                const std::filesystem::path target = resolved(file->path);
                if (target.parent_path() == resolved(folder->path) && frame_name(target.filename())) {
                    return file->option + " " + file->path + " is where " + folder->option + " writes a frame";
                }
            }
        }
    }
    return {};
}

}  // namespace

std::string help_text() {
    std::string text(kHelpHead);
    for (const OptionRow& row : kOptions) {
        std::string head = "  ";
        if (row.short_name != 0) head += std::string("-") + row.short_name + ", ";
        head += "--" + std::string(row.name);
        if (!row.value.empty()) head += " " + std::string(row.value);
        head.resize(std::max(head.size() + 1, kHelpColumn), ' ');
        const std::string_view scope = row.scope == Scope::kWindow     ? "window: "
                                       : row.scope == Scope::kHeadless ? "headless: "
                                                                       : "";
        std::string_view help = row.help;
        text += head + std::string(scope);
        for (std::size_t line_end; (line_end = help.find('\n')) != std::string_view::npos;) {
            text += std::string(help.substr(0, line_end)) + "\n" + std::string(kHelpColumn, ' ');
            help.remove_prefix(line_end + 1);
        }
        text += std::string(help) + "\n";
    }
    return text + std::string(kHelpTail);
}

ParsedCommandLine parse_command_line(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    Options& options = parsed.options;
    auto refuse = [&](std::string line) {
        parsed.error = std::move(line);
        return parsed;
    };
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options_ended || arg.size() < 2 || arg[0] != '-') {
            return refuse("unexpected argument '" + arg + "' (see --help)");
        }
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        const OptionRow* row = nullptr;
        std::optional<std::string> value;
        std::string shown = arg;
        if (arg[1] == '-') {
            const std::size_t equals = arg.find('=');
            shown = arg.substr(0, equals);
            row = find_long(std::string_view(shown).substr(2));
            if (equals != std::string::npos) value = arg.substr(equals + 1);
        } else if (arg.size() == 2) {
            row = find_short(arg[1]);
        }
        if (row == nullptr) return refuse("unknown option '" + shown + "' (see --help)");
        const std::string name = "--" + std::string(row->name);
        if (row->value.empty() && value) return refuse("option " + name + " takes no value");
        if (!row->value.empty() && !value) {
            if (i + 1 == args.size()) return refuse("option " + name + " needs a value");
            value = args[++i];
        }
        if (std::string error = row->apply(options, value.value_or("")); !error.empty()) return refuse(error);
        // Help and version are answered at once, as the GNU tools do.
        if (options.print) return parsed;
        note_scope(options, *row);
    }
    if (!options.headless && !options.headless_only.empty()) {
        const bool one = options.headless_only.size() == 1;
        return refuse(listed(options.headless_only) + (one ? " goes" : " go") + " with --headless");
    }
    if (options.keys && options.keys_file) return refuse("--keys and --keys-file cannot be given together");
    if (std::string error = check_outputs(options.outputs); !error.empty()) return refuse(error);
    if (options.headless && !options.window_only.empty()) {
        const bool one = options.window_only.size() == 1;
        parsed.warning =
            "warning: " + listed(options.window_only) + (one ? " has" : " have") + " no effect with --headless";
    }
    return parsed;
}

}  // namespace gfx
