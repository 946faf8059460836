#pragma once

#include <optional>
#include <string>
#include <vector>

#include "headless/headless_device.h"
#include "platform/module_abi.h"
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

// What the command line asks for.
struct Options {
    bool headless = false;
    std::optional<std::string> keys;
    std::optional<std::string> keys_file;
    HeadlessOptions headless_options;
    curvisca_desktop_options desktop_options{0, 0, 1.0, 0};
    std::string record;
    std::string wav;
    double pitch_hz = sound::kDefaultPitchHz;
    // Every input and every output, once for each option however often it was given (the last
    // one counts).
    std::vector<InputPath> inputs;
    std::vector<OutputPath> outputs;
    // The options for one front end given, in order, each once.
    std::vector<std::string> window_only;
    std::vector<std::string> headless_only;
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
