#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sheets/labels.h"
#include "sound/tone.h"

namespace gfx {

// A file or folder the run writes, and the option that names it; `standard`: standard output,
// which the option names "-".
struct OutputPath {
    std::string option;
    std::string path;
    bool folder = false;
    bool standard = false;
};

// A file the run reads, and the option that names it; "-" is standard input.
struct InputPath {
    std::string option;
    std::string path;
};

// The front ends the command line starts, and the runs besides them that write a sheet and
// nothing else. Each option names those that honour it.
enum FrontEnd : unsigned { kHeadless = 1u << 0, kWindow = 1u << 1, kTable = 1u << 2, kWorksheet = 1u << 3 };
constexpr unsigned kEveryFrontEnd = kHeadless | kWindow;
constexpr unsigned kSheets = kTable | kWorksheet;

// What the front ends read of the command line besides their outputs and keys; the window's
// loader turns it into its module's options.
struct Settings {
    // The window's size in whole multiples of the screen; 0: the largest that fits.
    int scale = 0;
    bool fullscreen = false;
    // The pace of a drawing, a multiple of the default; 0: as fast as the machine goes.
    double speed = 1.0;
    // Each figure heard as it is drawn.
    bool sound = false;
    // The frequency of omega 1.
    double pitch_hz = sound::kDefaultPitchHz;
    // The sound card's input the exploration shows (--capture): its name, empty for the default.
    std::optional<std::string> capture;
};

// What the command line asks for.
struct Options {
    FrontEnd front_end = kWindow;
    // The exploration, or the quiz, straight after the title.
    bool explore = false;
    bool quiz = false;
    std::optional<std::string> keys;
    std::optional<std::string> keys_file;
    // The last screen (--png, "-" for standard output) and the screen before each key (--frames).
    std::string png;
    std::string frames_dir;
    Settings settings;
    std::string record;
    std::string wav;
    // The last screen as vectors (headless), and in black on white.
    std::string svg;
    std::string pdf;
    bool paper = false;
    // A sheet written on its own: a table (PDF or SVG) or a worksheet (PDF), with what they show.
    std::optional<std::string> table;
    bool table_as_svg = false;
    std::optional<std::string> worksheet;
    std::optional<std::string> page;
    std::vector<sheets::Ratio> ratios;
    std::vector<sheets::Phase> phases;
    std::optional<int> seed;
    std::optional<int> count;
    // Every input and every output, once for each option however often it was given (the last
    // one counts).
    std::vector<InputPath> inputs;
    std::vector<OutputPath> outputs;
    // The recording to read (--input), and whether its reading is printed (--report).
    std::string input;
    bool report = false;
    // --list-inputs: the sound card's inputs are printed, and nothing else is done.
    bool list_inputs = false;
    // The options given, in order, each once, with the front ends that honour them.
    std::vector<std::pair<std::string, unsigned>> given;
    // --help or --version: the text to print, and nothing else is done.
    std::optional<std::string> print;
};

// The outcome of reading the command line: the options, or the one line that says what is wrong
// with it (exit code 2); `warning`, when not empty, is one line to show before running.
struct ParsedCommandLine {
    Options options;
    std::string error;
    std::string warning;
};

// Reads the arguments after the program's name, in the GNU way: --name VALUE or --name=VALUE,
// -h and -V, -- ends the options. The last of an option given twice counts. Checks what can be
// checked before the run: ranges, options of the other front end, outputs that would collide, an
// output that is the very file of an input.
ParsedCommandLine parse_command_line(const std::vector<std::string>& args);

// The text of --help.
std::string help_text();

}  // namespace gfx
