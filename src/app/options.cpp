/*
 * Turns the command line's arguments into Options, or into one line that refuses them. The table
 * kOptions drives both the parsing and the help: parse_command_line finds the row for an argument,
 * reads and range-checks its value, and hands it to the row's apply, which writes into Options and
 * may record an input or output path. Accepted options are noted in options.given with their
 * front-end bits. Once all are read, checks run over the whole result, in an order that matters,
 * since check_sheets settles the front end that later ones rely on. The first error ends the
 * parse.
 */
#include "app/options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/setting_ranges.h"
#include "sheets/sheet_page.h"
#include "window/controllo.h"

namespace gfx {

namespace {

// The option that seeds a worksheet and the quiz's rounds alike.
constexpr std::string_view kSeedName = "seed";

// What an option is given: its text (empty for a flag), and the number read from it when the
// option has a range.
struct OptionValue {
    // Refers to a string of parse_command_line's loop, so apply must copy what it keeps: the
    // reference is good for the length of the call.
    const std::string& text;
    // Stays 0 for a row without a range, where no number is read.
    double number;
};

// One option of the command line. `apply` takes the value and gives back the line that says
// what is wrong with it, or nothing.
struct OptionRow {
    // Without the leading dashes, which the parser strips before the lookup and puts back for its
    // messages.
    std::string_view name;
    // 0 when the option has no one-letter form.
    char short_name;
    std::string_view value;  // what --help calls the value; empty for a flag
    // The front ends that honour it (FrontEnd bits).
    unsigned front_ends;
    // Wrapped to the help's width; {range} stands for the range's bounds ("from 1 to 16").
    std::string_view help;
    // For an option that takes a number: the value is read and checked against it, and refused
    // in the same words for every such option, before `apply` sees it.
    const NumberRange* range;
    // A plain function pointer, so that the table can be constexpr; the rows' lambdas capture
    // nothing and convert to it. A line given back that is not empty stops the parse, and Options
    // may then be half changed.
    std::string (*apply)(Options& options, const OptionValue& value);
    // The value may be left out, and is then given only as --name=VALUE (the help writes
    // --name[=VALUE]).
    bool value_optional = false;
};

// Keeps one output for each option: the last one given.
void set_output(Options& options, OutputPath output) {
    // The old entry is dropped and the new one goes to the end, so the list follows the last use
    // of each option: --png a --wav b --png c leaves --wav b, --png c. Without the erase,
    // check_outputs would hold an option against its own earlier path.
    std::erase_if(options.outputs, [&](const OutputPath& o) { return o.option == output.option; });
    options.outputs.push_back(std::move(output));
}

// Does for inputs what set_output does for outputs, so check_inputs looks at the last path given
// to an option and not at one it replaced.
void set_input(Options& options, InputPath input) {
    std::erase_if(options.inputs, [&](const InputPath& i) { return i.option == input.option; });
    options.inputs.push_back(std::move(input));
}

// Splits a comma-separated list, each item without the blanks around it.
std::vector<std::string> list_items(const std::string& text) {
    // There is one item more than there are commas: an empty text gives one empty item, and "a,b,"
    // gives "a", "b" and "". Empty items are kept for the caller's parser to judge.
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // For an item of blanks alone, find_first_not_of gives npos and this erases everything;
        // the next line's npos + 1 then wraps to 0, which is a valid position in the empty string.
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        items.push_back(item);
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

// Reads a list of the table's rows or columns: each item through `parse`, at most `most` of them.
template <typename T, typename Parse>
std::string read_list(const std::string& option, const std::string& text, std::size_t most, const std::string& wanted,
                      Parse parse, std::vector<T>& out) {
    // Clearing first makes a repeated option replace its earlier list instead of adding to it.
    out.clear();
    const std::vector<std::string> items = list_items(text);
    // The count is checked before any item is parsed, so a list that is too long is refused for
    // its length even if some items are wrong too.
    if (items.size() > most) {
        return option + " takes at most " + std::to_string(most) + " items, not " + std::to_string(items.size());
    }
    for (const std::string& item : items) {
        const auto read = parse(item);
        // The first item that fails ends the reading and is quoted without its blanks. Those
        // before it stay in `out`, which does no harm as the error refuses the whole command line.
        if (!read) return option + " takes " + wanted + ", not '" + item + "'";
        out.push_back(*read);
    }
    return {};
}

// `path` is taken by value because it is lowered in place; `extension` has to be given in lower
// case. The name must be longer than the extension, so "A.PDF" ends with ".pdf" but ".pdf" alone
// does not.
bool ends_with(std::string path, const std::string& extension) {
    // Only the ASCII letters are lowered, whatever the locale; other bytes, such as those of UTF-8
    // names, stay as they are.
    for (char& c : path) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return path.size() > extension.size() && path.ends_with(extension);
}

// Filling options.print is what makes parse_command_line return at once, before the checks on the
// whole command line; --version works the same way.
std::string print_help(Options& options, const OptionValue&) {
    options.print = help_text();
    return {};
}

std::string print_version(Options& options, const OptionValue&) {
    options.print = std::string("curvisca ") + CURVISCA_VERSION + "\n";
    return {};
}

// The order of the rows is the order of the help. A row with no value name is a flag and refuses a
// value; a row with a range gets its number already checked. Names must be unique, as find_long
// stops at the first match.
constexpr std::array kOptions{
    OptionRow{"headless", 0, "", kEveryFrontEnd, "run without a display, typing the keys of --keys or --keys-file",
              nullptr,
              [](Options& o, const OptionValue&) {
                  // A later --table or --worksheet in the same command line still wins, since
                  // check_sheets sets the front end again after all options are read.
                  o.front_end = kHeadless;
                  return std::string{};
              }},
    OptionRow{"keys", 0, "KEYS", kHeadless,
              "the keys to type, one character a key; <name> for a named key (<enter>, <f1>, <alt-d>, "
              "<lt>...); default: none",
              nullptr,
              [](Options& o, const OptionValue& v) {
                  o.keys = v.text;
                  return std::string{};
              }},
    OptionRow{"keys-file", 0, "FILE", kHeadless,
              "the keys to type, as for --keys, read from FILE (- for standard input); line ends are not keys, "
              "nor a UTF-8 byte-order mark at its start",
              nullptr,
              [](Options& o, const OptionValue& v) {
                  o.keys_file = v.text;
                  // The path is recorded even when it is "-"; check_inputs then looks at the file
                  // that standard input is open on.
                  set_input(o, InputPath{"--keys-file", v.text});
                  // An empty name is refused here because the later checks for empty names go over
                  // the outputs alone.
                  return v.text.empty() ? std::string("--keys-file needs a file name") : std::string{};
              }},
    OptionRow{"png", 0, "FILE", kHeadless, "write the last screen to FILE (- for standard output)", nullptr,
              [](Options& o, const OptionValue& v) {
                  o.png = v.text;
                  // The third field marks a folder and the fourth standard output. With the fourth
                  // set, check_outputs skips the path, and check_inputs looks at the open stream
                  // instead of a file called "-".
                  set_output(o, OutputPath{"--png", v.text, false, v.text == "-"});
                  return std::string{};
              }},
    OptionRow{"svg", 0, "FILE", kHeadless,
              "write the last screen as SVG, drawn again as vectors: its figures as curves, its lines and "
              "texts' strokes (- for standard output)",
              nullptr,
              [](Options& o, const OptionValue& v) {
                  o.svg = v.text;
                  set_output(o, OutputPath{"--svg", v.text, false, v.text == "-"});
                  return std::string{};
              }},
    OptionRow{"pdf", 0, "FILE", kHeadless, "write the last screen as PDF, as --svg does (- for standard output)",
              nullptr,
              [](Options& o, const OptionValue& v) {
                  o.pdf = v.text;
                  set_output(o, OutputPath{"--pdf", v.text, false, v.text == "-"});
                  return std::string{};
              }},
    OptionRow{"paper", 0, "", kHeadless, "draw --svg and --pdf in black on white, for printing", nullptr,
              [](Options& o, const OptionValue&) {
                  o.paper = true;
                  return std::string{};
              }},
    OptionRow{"frames", 0, "DIR", kHeadless,
              "write the screen before each typed key as DIR/0001.png, 0002.png... (DIR is made if missing), "
              "named when the run ends so that the names sort in byte order after the frames in DIR: all with "
              "as many digits as the last needs, at least four, numbered on from the frame whose name sorts "
              "last there, or from its digits with zeros added where they need more digits than it has "
              "(after 9998.png: 99980.png)",
              nullptr,
              [](Options& o, const OptionValue& v) {
                  o.frames_dir = v.text;
                  // Marked as a folder, so check_outputs asks for a folder name when it is empty
                  // and compares the other outputs with the frames written inside it.
                  set_output(o, OutputPath{"--frames", v.text, true});
                  return std::string{};
              }},
    OptionRow{"input", 0, "FILE", kEveryFrontEnd,
              "the recording of two signals to read, x the left channel and y the right: a WAV, RF64, FLAC or "
              "Ogg sound file (any rate, any sample format), or an oscilloscope's CSV export (a time column "
              "and two channels): the exploration opens on it (headless at once, its keys typing there; in "
              "the window after the title), played once on the run's clock, its figure and reading shown",
              nullptr,
              [](Options& o, const OptionValue& v) {
                  o.input = v.text;
                  set_input(o, InputPath{"--input", v.text});
                  return v.text.empty() ? std::string("--input needs a file name") : std::string{};
              }},
    OptionRow{"report", 0, "", kHeadless,
              "print the reading of the whole of --input as one JSON object on standard output: each "
              "channel's frequency and level, their ratio or drift, the phase of y against x, which leads, "
              "and warnings",
              nullptr,
              [](Options& o, const OptionValue&) {
                  o.report = true;
                  return std::string{};
              }},
    OptionRow{"capture", 0, "NAME", kWindow,
              "the exploration opens on the sound card's stereo input, live, after the title: the default "
              "input, or the one named NAME (see --list-inputs)",
              nullptr,
              [](Options& o, const OptionValue& v) {
                  // A bare --capture stores an empty text, which still counts as given in the
                  // later checks; --capture=NAME stores the name.
                  o.settings.capture = v.text;
                  return std::string{};
              },
              true},
    OptionRow{"list-inputs", 0, "", kWindow, "print the names of the sound card inputs --capture=NAME takes, and exit",
              nullptr,
              [](Options& o, const OptionValue&) {
                  o.list_inputs = true;
                  return std::string{};
              }},
    OptionRow{"scale", 0, "N", kWindow,
              "show each pixel as N x N, N {range} (default: the largest that fits the display; a scale too "
              "large for the display is lowered to fit)",
              &kScaleRange,
              [](Options& o, const OptionValue& v) {
                  // The value has passed the range check by now, so the cast works on a number
                  // within kScaleRange.
                  o.settings.scale = static_cast<int>(v.number);
                  return std::string{};
              }},
    OptionRow{"fullscreen", 0, "", kWindow, "start in full screen (Alt+Enter or F11 switches)", nullptr,
              [](Options& o, const OptionValue&) {
                  o.settings.fullscreen = true;
                  return std::string{};
              }},
    OptionRow{"speed", 0, "N", kWindow,
              "pace of the drawing, N times the default, {range} (default 1: a preset figure in about 2 s; "
              "0: as fast as possible); no figure takes longer than 10 s, however small N",
              &kSpeedRange,
              [](Options& o, const OptionValue& v) {
                  o.settings.speed = v.number;
                  return std::string{};
              }},
    OptionRow{"esplora", 0, "", kEveryFrontEnd,
              "open the exploration (Esplorazione) straight after the title, the figure moved live by the keys; "
              "F2 on the menu opens it too, and Esc goes on to the menu",
              nullptr,
              [](Options& o, const OptionValue&) {
                  o.explore = true;
                  return std::string{};
              }},
    OptionRow{"quiz", 0, "", kEveryFrontEnd,
              "open the quiz straight after the title: ten of the menu's figures, each to be named by its "
              "ratio (1-7) and its phase (A-D), and the score; F3 on the menu opens it too, and Esc goes on to "
              "the menu",
              nullptr,
              [](Options& o, const OptionValue&) {
                  o.quiz = true;
                  return std::string{};
              }},
    OptionRow{"record", 0, "FILE.gif", kEveryFrontEnd, "record the session as an animated GIF in the program's palette",
              nullptr,
              [](Options& o, const OptionValue& v) {
                  o.record = v.text;
                  // Neither flag is set here, so a "-" gets no special treatment as it does for
                  // --png.
                  set_output(o, OutputPath{"--record", v.text});
                  return std::string{};
              }},
    OptionRow{"sound", 0, "", kWindow,
              "play each figure as it is drawn, left the horizontal oscillation, right the vertical one (M in "
              "the window switches the sound on and off)",
              nullptr,
              [](Options& o, const OptionValue&) {
                  o.settings.sound = true;
                  return std::string{};
              }},
    OptionRow{"pitch", 0, "HZ", kEveryFrontEnd,
              "the hertz at which omega 1 sounds, {range} (default 220), before the octave move that brings "
              "the higher note between 110 and 1760 Hz",
              &kPitchRange,
              [](Options& o, const OptionValue& v) {
                  o.settings.pitch_hz = v.number;
                  return std::string{};
              }},
    OptionRow{"wav", 0, "FILE.wav", kEveryFrontEnd, "write the session's sound as a 48 kHz 16-bit stereo WAV file",
              nullptr,
              [](Options& o, const OptionValue& v) {
                  o.wav = v.text;
                  set_output(o, OutputPath{"--wav", v.text});
                  return std::string{};
              }},
    OptionRow{"table", 0, "FILE", kTable,
              "write a table of figures, ratios against phases, to FILE.pdf or FILE.svg and exit; on its own: "
              "no window, no keys",
              nullptr,
              [](Options& o, const OptionValue& v) {
                  o.table = v.text;
                  // Set anew each time the option is given, so --table a.svg --table b.pdf ends as
                  // a PDF. The case of the extension does not matter: "T.SVG" counts as SVG.
                  o.table_as_svg = ends_with(v.text, ".svg");
                  set_output(o, OutputPath{"--table", v.text});
                  // An empty name passes here on purpose of the wording: check_outputs refuses it
                  // later in the same words as for every other output.
                  if (v.text.empty() || ends_with(v.text, ".pdf") || o.table_as_svg) return std::string{};
                  return "--table writes FILE.pdf or FILE.svg, not '" + v.text + "'";
              }},
    OptionRow{"ratios", 0, "LIST", kTable,
              "the rows, up to 8 ratios A:B of whole numbers from 1 to 16, comma-separated (default: the "
              "seven presets, 1:1,1:2,1:3,2:3,3:4,2:5,3:5)",
              nullptr,
              [](Options& o, const OptionValue& v) {
                  // read_list writes straight into o.ratios, which is left untouched when the
                  // option is not given.
                  return read_list("--ratios", v.text, sheets::kMaxRatios, "ratios A:B of whole numbers from 1 to 16",
                                   sheets::parse_ratio, o.ratios);
              }},
    OptionRow{"phases", 0, "LIST", kTable,
              "the columns, up to 8 phases of the vertical oscillation in radians from -2pi to 2pi, "
              "comma-separated, each a number or a multiple of pi (default: 0,-pi/2,-pi/4,-pi/8, the menu's A to D)",
              nullptr,
              [](Options& o, const OptionValue& v) {
                  return read_list("--phases", v.text, sheets::kMaxPhases,
                                   "phases in radians from -2pi to 2pi, such as 0.3, -pi/4 or 3pi/8",
                                   sheets::parse_phase, o.phases);
              }},
    OptionRow{"worksheet", 0, "FILE.pdf", kWorksheet,
              "write a worksheet of figures whose ratio and phase are to be named, with its answer key on a "
              "second page, and exit; on its own, as --table",
              nullptr,
              [](Options& o, const OptionValue& v) {
                  o.worksheet = v.text;
                  set_output(o, OutputPath{"--worksheet", v.text});
                  // As for --table, an empty name is left to check_outputs, and other extensions
                  // are refused here.
                  if (v.text.empty() || ends_with(v.text, ".pdf")) return std::string{};
                  return "--worksheet writes FILE.pdf, not '" + v.text + "'";
              }},
    OptionRow{kSeedName, 0, "N", kWorksheet,
              "which shuffle of the menu's 28 cases the worksheet shows, or the quiz asks ten of in each "
              "round, N {range} (default: a new one each time, which the sheet and the quiz show as their "
              "number)",
              &kSeedRange,
              [](Options& o, const OptionValue& v) {
                  o.seed = static_cast<int>(v.number);
                  return std::string{};
              }},
    OptionRow{"count", 0, "N", kWorksheet, "how many figures it shows, N {range} (default 12)", &kCountRange,
              [](Options& o, const OptionValue& v) {
                  o.count = static_cast<int>(v.number);
                  return std::string{};
              }},
    OptionRow{"page", 0, "SIZE", kSheets,
              "the paper: a4 (landscape, the table's default), a4-portrait (the worksheet's), a3, "
              "a3-portrait, letter or letter-portrait",
              nullptr,
              [](Options& o, const OptionValue& v) {
                  // The size is kept as text; parse_paper is called here just to refuse an unknown
                  // one while the option's name is at hand for the message.
                  o.page = v.text;
                  if (sheets::parse_paper(v.text)) return std::string{};
                  return "--page takes " + sheets::paper_names() + ", not '" + v.text + "'";
              }},
    OptionRow{"help", 'h', "", kEveryFrontEnd, "print this help and exit", nullptr, print_help},
    OptionRow{"version", 'V', "", kEveryFrontEnd, "print the version and exit", nullptr, print_version},
};

// This block, the notes and the environment text are printed as they stand, with their line ends
// set by hand; help_entry wraps the options and the exit statuses alone.
constexpr std::string_view kHelpHead =
    "usage: curvisca [OPTION]...\n"
    "Draws Lissajous figures; with no options it runs in a window.\n"
    "\n";

constexpr std::string_view kHelpNotes =
    "\n"
    "Options marked 'window:' have no effect with --headless; those marked\n"
    "'headless:' need it; those marked 'table:', 'worksheet:' or 'quiz:' go with\n"
    "--table, --worksheet or --quiz; a table and a worksheet are written on their\n"
    "own. --name=VALUE is the same as --name VALUE.\n"
    "\n"
    "The presets 1 to 7 sound a unison, an octave, a twelfth, a fifth, a fourth, a\n"
    "major tenth and a major sixth.\n"
    "\n";

// Every status the program can end with.
struct ExitStatus {
    int code;
    std::string_view meaning;
};

// help_text prints these in the order given here. The code of an internal check comes from
// kRangeCheckExitCode, so the help follows that constant if it changes.
constexpr std::array kExitStatuses{
    ExitStatus{
        0, "after F, a closed window, SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGUSR2 or SIGALRM, or a finished key script"},
    ExitStatus{1,
               "when a display, a font or a file fails; with the outputs kept, after SIGPIPE or when a window's X "
               "display is lost"},
    ExitStatus{2, "for a wrong command line or key script"},
    ExitStatus{kRangeCheckExitCode, "when an internal check fails: a fault of the program, not of its use"},
};

// The default folder is a macro holding a string literal, joined to its neighbours by the
// compiler; a long folder name makes that line longer, as nothing wraps it.
constexpr std::string_view kHelpEnvironment =
    "\n"
    "Environment: CURVISCA_FONT_DIR, the folder of the Hershey fonts\n"
    "(default: " CURVISCA_FONT_DIR_DEFAULT
    "); SOURCE_DATE_EPOCH, the date the PDFs\n"
    "give, in seconds since 1970 (default: none, so that a file made again is the\n"
    "same bytes).\n";

constexpr std::size_t kHelpWidth = 79;
// Where the help of an option starts, counted from 0; the exit statuses use the narrower column
// below, as their heads are short.
constexpr std::size_t kHelpColumn = 22;
constexpr std::size_t kExitStatusColumn = 6;

// `head` padded to `column`, then the words of `text` in lines of kHelpWidth at most, each
// after the first indented to `column`.
std::string help_entry(std::string head, std::string_view text, std::size_t column) {
    // At least one blank follows the head, even when it reaches the column: "  --worksheet
    // FILE.pdf" has 22 characters, so its text starts one place later, at 23, while the lines
    // after it start at 22. A shorter head is padded to 22.
    head.resize(std::max(head.size() + 1, column), ' ');
    std::string out = head;
    std::size_t line_length = head.size();
    bool line_empty = true;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        // When no blank is left, `space` is npos and substr takes the rest as the last word; the
        // next line then empties `text`, which ends the loop.
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        // The 1 is the blank before the word. At length 75 a word of 3 letters makes 79 and stays,
        // one of 4 makes 80 and moves down. A word on an empty line is never moved, so one wider
        // than the line is put there whole and the loop still goes on.
        if (!line_empty && line_length + 1 + word.size() > kHelpWidth) {
            out += "\n" + std::string(column, ' ');
            line_length = column;
            line_empty = true;
        }
        if (!line_empty) {
            out += ' ';
            ++line_length;
        }
        out += word;
        line_length += word.size();
        line_empty = false;
    }
    return out + "\n";
}

// The row's help as --help gives it: the front end it is for, and its range put in.
std::string help_of(const OptionRow& row) {
    // The first match wins. The seed's row has the bits of kWorksheet, so its test must come
    // before the last one or it would lose "quiz". --table and --worksheet get no mark, as they
    // are what the marks refer to, and options of every front end get none either.
    std::string help = row.front_ends == kWindow                                 ? "window: "
                       : row.front_ends == kHeadless                             ? "headless: "
                       : row.front_ends == kSheets                               ? "table, worksheet: "
                       : row.front_ends == kTable && row.name != "table"         ? "table: "
                       : row.name == kSeedName                                   ? "worksheet, quiz: "
                       : row.front_ends == kWorksheet && row.name != "worksheet" ? "worksheet: "
                                                                                 : "";
    help += row.help;
    constexpr std::string_view kRangeMark = "{range}";
    // Just the first {range} is replaced, and a row without a range keeps its text as it is. The
    // bounds come from the same NumberRange that checks the value, so help and check cannot
    // differ.
    if (const std::size_t at = help.find(kRangeMark); row.range != nullptr && at != std::string::npos) {
        help.replace(at, kRangeMark.size(), row.range->bounds());
    }
    return help;
}

// The match is exact: a shortened name is not accepted. The pointer leads into the constexpr table
// and stays good for the whole run.
const OptionRow* find_long(std::string_view name) {
    for (const OptionRow& row : kOptions) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

const OptionRow* find_short(char name) {
    for (const OptionRow& row : kOptions) {
        // The test for 0 keeps the rows without a one-letter form from matching a name of 0.
        if (row.short_name != 0 && row.short_name == name) return &row;
    }
    return nullptr;
}

// Keeps each name once, at the place where it was first given, so that a message does not list a
// repeated option twice.
void note_given(Options& options, const OptionRow& row) {
    const std::string name = "--" + std::string(row.name);
    for (const auto& [given, front_ends] : options.given) {
        if (given == name) return;
    }
    // The bits are copied rather than looked up again later, which lets parse_command_line widen
    // those of --seed for a quiz without touching the table.
    options.given.emplace_back(name, row.front_ends);
}

// The options given that the chosen front end does not honour.
std::vector<std::string> not_honoured(const Options& options) {
    std::vector<std::string> names;
    for (const auto& [name, front_ends] : options.given) {
        // An option is honoured when it shares at least one bit with the front end, so this gives
        // an answer worth using only after check_sheets has settled options.front_end.
        if ((front_ends & options.front_end) == 0) names.push_back(name);
    }
    return names;
}

// "--a", "--a and --b", "--a, --b and --c".
std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name takes " and " and the ones between take a comma: for three names i = 1
        // gives ", " and i = 2 gives " and ". The first test keeps a single name bare.
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return out;
}

// A sheet is written on its own, and the sheets' own options need their sheet; the seed goes with
// the quiz too. Makes the sheet the run's, and gives the line that says what does not go with
// what, or nothing.
std::string check_sheets(Options& options) {
    if (options.table && options.worksheet) return "--table and --worksheet cannot be given together";
    // Overrides --headless, so everything from here on judges the options by the sheet's own bits.
    if (options.table) options.front_end = kTable;
    if (options.worksheet) options.front_end = kWorksheet;
    const bool sheet = options.front_end == kTable || options.front_end == kWorksheet;
    std::vector<std::string> not_for_sheet;
    // The order of these entries decides which group is reported when several are misplaced: the
    // first that is not empty. The texts are also the keys that the loop below searches for.
    std::vector<std::pair<std::string, std::vector<std::string>>> needing{
        {"--table", {}}, {"--worksheet", {}}, {"--worksheet or --quiz", {}}, {"--table or --worksheet", {}}};
    for (const auto& [name, front_ends] : options.given) {
        if ((front_ends & options.front_end) != 0) continue;
        if ((front_ends & kEveryFrontEnd) != 0) {
            // In a run without a sheet these are options of the window or the headless run given
            // to the other one; parse_command_line decides about them later, with an error or a
            // warning.
            if (sheet) not_for_sheet.push_back(name);
            continue;
        }
        // Without a sheet, a misplaced seed is told of both its homes. Next to --table it is told
        // of --worksheet alone, since a quiz cannot go with a sheet.
        const bool seed = name == "--" + std::string(kSeedName);
        // The text must equal one of the keys in `needing` letter for letter; one that matched
        // none would let the option through with no message.
        const std::string with = front_ends == kTable    ? "--table"
                                 : front_ends == kSheets ? "--table or --worksheet"
                                 : seed && !sheet        ? "--worksheet or --quiz"
                                                         : "--worksheet";
        for (auto& [needs, names] : needing)
            if (needs == with) names.push_back(name);
    }
    // Options that clash with the sheet are reported before those that lack theirs: --table t.pdf
    // --keys x --count 5 complains of --keys and leaves --count unsaid.
    if (!not_for_sheet.empty()) {
        return listed(not_for_sheet) + " cannot go with " + (options.table ? "--table" : "--worksheet") +
               ", which writes its sheet on its own";
    }
    for (const auto& [with, names] : needing) {
        if (names.empty()) continue;
        // Returns within the loop, so one group is named at a time: --ratios and --phases without
        // a table give "--ratios and --phases go with --table".
        return listed(names) + (names.size() == 1 ? " goes" : " go") + " with " + with;
    }
    return {};
}

// The vector pictures of the last screen: --paper draws one, and standard output takes one
// output of the last screen.
std::string check_pictures(const Options& options) {
    // An empty path counts as no picture here, since this check runs before check_outputs has
    // refused empty names.
    if (options.paper && options.svg.empty() && options.pdf.empty()) return "--paper goes with --svg or --pdf";
    std::vector<std::string> to_standard_output;
    if (options.png == "-") to_standard_output.push_back("--png");
    if (options.svg == "-") to_standard_output.push_back("--svg");
    if (options.pdf == "-") to_standard_output.push_back("--pdf");
    // Two such outputs are joined by "both" and three by "all"; one alone is fine and gives no
    // line.
    if (to_standard_output.size() > 1) {
        return listed(to_standard_output) + (to_standard_output.size() == 2 ? " both" : " all") +
               " write to standard output; only one of them can";
    }
    return {};
}

// The path as the file system will resolve it, for comparing.
std::filesystem::path resolved(const std::string& path) {
    std::error_code ec;
    // weakly_canonical follows links in the part of the path that exists and tidies the rest, so
    // an output not yet written can be compared too: "./a.png" and "a.png" come out equal.
    std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    // If the file system cannot answer, the path is tidied as text alone, which still makes
    // "x/../a.png" equal to "a.png".
    return ec ? std::filesystem::path(path).lexically_normal() : p;
}

bool same_file(const std::string& a, const std::string& b) {
    // Comparing the paths comes first because it works for files that do not exist yet, where
    // `equivalent` fails and gives false. `equivalent` adds what paths cannot show, such as two
    // hard links to one file.
    if (resolved(a) == resolved(b)) return true;
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

// A name --frames writes into its folder: digits and .png.
bool frame_name(const std::filesystem::path& name) {
    // "0001.png" and "7.png" are such names; "last.png" and "0001.PNG" are not. Any number of
    // digits counts, because the frames are numbered with as many as the run needs.
    const std::string stem = name.stem().string();
    return name.extension() == ".png" && !stem.empty() &&
           std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Outputs that would write over each other or over the input, or one without a name, are
// refused before anything is shown.
std::string check_outputs(const std::vector<OutputPath>& outputs) {
    // Goes over all outputs before any are compared, so the pairs below never hold an empty path.
    for (const OutputPath& o : outputs) {
        if (o.path.empty()) return o.option + " needs a " + (o.folder ? "folder" : "file") + " name";
    }
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        // Starting at i + 1 takes each pair once and keeps an output from being compared with
        // itself.
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            const OutputPath& a = outputs[i];
            const OutputPath& b = outputs[j];
            // Standard output is no file that another output could write over.
            if (a.standard || b.standard) continue;
            if (same_file(a.path, b.path)) {
                return a.option + " and " + b.option + " both name " + b.path + "; each needs a path of its own";
            }
            // Either of the two may be the folder, so the pair is tried both ways round; the test
            // below drops the round where the roles do not fit.
            for (const auto& [folder, file] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
                if (!folder->folder || file->folder) continue;
                const std::filesystem::path target = resolved(file->path);
                // Concerns files directly in the folder: with --frames out, --png out/0001.png is
                // refused, while out/last.png and out/sub/0001.png pass. It goes by the name
                // alone, whether or not the run would reach that number.
                if (target.parent_path() == resolved(folder->path) && frame_name(target.filename())) {
                    return file->option + " " + file->path + " is where " + folder->option + " writes a frame";
                }
            }
        }
    }
    return {};
}

// The regular file that `path` names, links followed, or that standard stream `fd` is open on.
std::optional<std::pair<dev_t, ino_t>> regular_file(const std::string& path, bool standard, int fd) {
    struct stat info {};
    // For a standard stream the path is ignored and the open descriptor is asked, which finds the
    // file behind a shell's redirection. stat follows links, so a link and its target give the
    // same pair.
    const int found = standard ? ::fstat(fd, &info) : ::stat(path.c_str(), &info);
    // A file that does not exist yet gives nothing, so an output still to be made matches no
    // input.
    if (found != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    // Device and inode are needed together: an inode number is unique only within one file system.
    return std::pair{info.st_dev, info.st_ino};
}

// An input is never an output: an output that is the very file an input reads (the same device
// and inode, under any name, through links, or as a standard stream) is refused before anything
// is read or drawn. Devices, pipes and terminals are left alone: a run neither replaces them nor
// takes them for the same file.
std::string check_inputs(const std::vector<InputPath>& inputs, const std::vector<OutputPath>& outputs) {
    for (const InputPath& input : inputs) {
        // When the input is no regular file, or cannot be found, there is nothing to compare and
        // it is skipped; opening it, and failing there, is left to the run.
        const auto read = regular_file(input.path, input.path == "-", STDIN_FILENO);
        if (!read) continue;
        for (const OutputPath& output : outputs) {
            // An output that gives nothing differs from `read`, which holds a value here, so it is
            // passed over. --keys-file k.txt --png - with standard output redirected to k.txt is
            // caught, though no path names it twice.
            if (regular_file(output.path, output.standard, STDOUT_FILENO) != read) continue;
            return output.option + " " + output.path + " is the file that " + input.option + " " + input.path +
                   " reads; an input is never an output";
        }
    }
    return {};
}

// One input at a time. A report reads the recording and ends, with no screen: the options of a
// screen go without it, and it takes standard output.
std::string check_input(const Options& options) {
    // Comes first, so that the rest of the function can take a report to have its recording.
    if (options.report && options.input.empty()) return "--report needs --input";
    if (!options.input.empty() && options.settings.capture) return "--input and --capture cannot be given together";
    if (!options.report) return {};
    // Tested before the list below, so that --png - gets the reason about standard output and not
    // the general line about the screen.
    if (options.png == "-") return "--report prints on standard output, which --png - would take too";
    std::vector<std::string> screen;
    // Goes through options.given rather than the fields, so the names come in the order they were
    // first given and ready to be printed.
    for (const auto& [name, front_ends] : options.given) {
        if (name == "--keys" || name == "--keys-file" || name == "--esplora" || name == "--quiz" || name == "--png" ||
            name == "--frames" || name == "--record" || name == "--wav") {
            screen.push_back(name);
        }
    }
    if (screen.empty()) return {};
    return listed(screen) + (screen.size() == 1 ? " goes" : " go") +
           " without --report: it prints the reading and ends, with no screen";
}

}  // namespace

// Builds the text anew from the table on each call, so a new row in kOptions shows up here by
// itself. print_help stores the result in options.print.
std::string help_text() {
    std::string text(kHelpHead);
    for (const OptionRow& row : kOptions) {
        std::string head = "  ";
        if (row.short_name != 0) head += std::string("-") + row.short_name + ", ";
        head += "--" + std::string(row.name);
        // Gives "--scale N" for a value that is needed and "--capture[=NAME]" for one that may be
        // left out; a flag adds nothing.
        if (!row.value.empty())
            head += (row.value_optional ? "[=" : " ") + std::string(row.value) + (row.value_optional ? "]" : "");
        text += help_entry(head, help_of(row), kHelpColumn);
    }
    text += kHelpNotes;
    text += "Exit status:\n";
    for (const ExitStatus& status : kExitStatuses) {
        text += help_entry("  " + std::to_string(status.code), status.meaning, kExitStatusColumn);
    }
    return text + std::string(kHelpEnvironment);
}

// `args` holds no program name. On a refusal the result carries the error and whatever options
// were read so far, so a caller has to look at `error` before using them.
ParsedCommandLine parse_command_line(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    Options& options = parsed.options;
    // Stores the line and gives back a copy of `parsed`, so that each refusal can be written as
    // one return statement.
    auto refuse = [&](std::string line) {
        parsed.error = std::move(line);
        return parsed;
    };
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // There are no plain arguments, so anything that does not start with a dash is refused, as
        // are an empty argument and a lone "-". A "-" given as a value does not get here, since
        // the option before it has already taken it.
        if (options_ended || arg.size() < 2 || arg[0] != '-') {
            return refuse("unexpected argument '" + arg + "' (see --help)");
        }
        // Must come before the long names are looked up, where "--" would be an unknown option.
        // After it, whatever follows is refused as an unexpected argument, even if it looks like
        // an option.
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        const OptionRow* row = nullptr;
        std::optional<std::string> value;
        std::string shown = arg;
        if (arg[1] == '-') {
            // Cuts at the first '=', so --keys=a=b gives the value "a=b". Without one, `equals` is
            // npos and the whole argument is the name.
            const std::size_t equals = arg.find('=');
            shown = arg.substr(0, equals);
            row = find_long(std::string_view(shown).substr(2));
            // --png= gives an empty value, which is not the same as none: the next argument is
            // then not taken for it.
            if (equals != std::string::npos) value = arg.substr(equals + 1);
        } else if (arg.size() == 2) {
            // A one-letter option stands alone, with no value and no grouping: "-hV" finds no row
            // and is refused as unknown.
            row = find_short(arg[1]);
        }
        if (row == nullptr) return refuse("unknown option '" + shown + "' (see --help)");
        const std::string name = "--" + std::string(row->name);
        // Even an empty value is refused for a flag, so --paper= is an error just as --paper=1 is.
        if (row->value.empty() && value) return refuse("option " + name + " takes no value");
        if (!row->value.empty() && !value && !row->value_optional) {
            if (i + 1 == args.size()) return refuse("option " + name + " needs a value");
            // The next argument is taken whatever it looks like, which lets --phases -pi/2 and
            // --png - work; it also means that --png --paper writes to a file called "--paper".
            // Moving `i` on keeps it from being read again as an option.
            value = args[++i];
        }
        // A named local, because OptionValue holds a reference to it while apply runs. A value
        // left out reads as empty text.
        const std::string text = value.value_or("");
        double number = 0;
        if (row->range != nullptr) {
            const std::optional<double> read = row->range->read(text);
            // The range does both the reading and the checking, so a text that is no number and a
            // number out of bounds get the same message.
            if (!read) return refuse(name + " takes " + row->range->wanted() + ", not '" + text + "'");
            number = *read;
        }
        if (std::string error = row->apply(options, OptionValue{text, number}); !error.empty()) return refuse(error);
        // Help and version are answered at once, as the GNU tools do.
        if (options.print) return parsed;
        // Comes after apply, so an option that was refused is not noted; the checks below work
        // from this list.
        note_given(options, *row);
    }
    // The quiz's rounds take a seed as a worksheet does.
    if (options.quiz && !options.table && !options.worksheet) {
        // Has to come before check_sheets and not_honoured, which read these bits: without it,
        // --quiz --seed 5 would be told that the seed goes with --worksheet or --quiz. With a
        // sheet the bits stay as they are.
        for (auto& [name, front_ends] : options.given)
            if (name == "--" + std::string(kSeedName)) front_ends |= kEveryFrontEnd;
    }
    // Has to come before not_honoured, because it may change options.front_end to the sheet's.
    if (std::string error = check_sheets(options); !error.empty()) return refuse(error);
    // Options of the headless run need it; the window's are only ignored by it.
    const std::vector<std::string> ignored = not_honoured(options);
    // check_sheets has already refused misplaced sheet options, so what remains in a window run
    // are options of the headless run, and these are errors: --png a.png alone gives "--png goes
    // with --headless".
    if (options.front_end == kWindow && !ignored.empty()) {
        return refuse(listed(ignored) + (ignored.size() == 1 ? " goes" : " go") + " with --headless");
    }
    if (options.keys && options.keys_file) return refuse("--keys and --keys-file cannot be given together");
    if (options.explore && options.quiz) return refuse("--esplora and --quiz cannot be given together");
    if (std::string error = check_pictures(options); !error.empty()) return refuse(error);
    // Comes before check_inputs, so that the outputs compared there all have a name.
    if (std::string error = check_outputs(options.outputs); !error.empty()) return refuse(error);
    if (std::string error = check_inputs(options.inputs, options.outputs); !error.empty()) return refuse(error);
    if (std::string error = check_input(options); !error.empty()) return refuse(error);
    // The quiz asks the menu's figures; an input is shown by the exploration.
    if (options.quiz && !options.input.empty()) return refuse("--input and --quiz cannot be given together");
    if (options.quiz && options.settings.capture) return refuse("--capture and --quiz cannot be given together");
    // Options of the window are harmless in a headless run, so they give a warning and the run
    // goes on: --headless --scale 2 says that --scale has no effect. It is set last, so a refused
    // command line carries no warning.
    if (options.front_end == kHeadless && !ignored.empty()) {
        parsed.warning =
            "warning: " + listed(ignored) + (ignored.size() == 1 ? " has" : " have") + " no effect with --headless";
    }
    return parsed;
}

}  // namespace gfx
