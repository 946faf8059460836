/*
 * Holds the command line to its exact words, exit codes and files. Tests that need just the parse
 * call gfx::parse_command_line and look at the error, warning and options it returns; the others
 * go through run_command_line in this process or, in two tests, through a child process. The
 * CommandLine fixture moves the whole process into a fresh folder, so relative names in the
 * arguments land there and entries() can show that a refused run wrote nothing. Where a test swaps
 * descriptor 0 or 1 in this process, it puts it back before checking the results.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/start.h"
#include "support/child.h"
#include "window/controllo.h"

namespace {

namespace fs = std::filesystem;

using Args = std::vector<std::string>;

// A folder of the test's own, the current one while the test runs.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        here_ = fs::current_path();
        // mkdtemp writes the unique name over the six X's, so the pattern has to be a string of
        // its own that can be changed.
        std::string pattern = (fs::temp_directory_path() / "curvisca-cli-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::current_path(dir_);
    }
    // The process leaves the folder before it is removed, so the next test does not start in a
    // current folder that no longer exists.
    void TearDown() override {
        fs::current_path(here_);
        fs::remove_all(dir_);
    }
    // The exit code, and what was said on stderr.
    static int run(const Args& args, std::string& err) {
        ::testing::internal::CaptureStderr();
        // The capture ends before the return, so err holds the text of this run alone and replaces
        // what an earlier run left in it.
        const int code = run_command_line(args);
        err = ::testing::internal::GetCapturedStderr();
        return code;
    }
    // Counts the names directly in the folder: a subfolder is one entry whatever it holds, and a
    // link counts as well as the file it points to.
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {})); }

    fs::path here_;
    fs::path dir_;
};

// The GNU forms of the options, read as the program means them.
TEST(Options, GnuFormsAreRead) {
    // What is expected of the parsed options. A scale of 0 stands for no --scale given, while the
    // speed is 1.0 unless it is set.
    struct Case {
        Args args;
        int scale;
        double speed;
        std::string png;
    };
    // The rules behind the rows: the last of a repeated option wins, so 2 and then 5 gives 5; a
    // value is split off at the first equals sign, so a=b.png stays whole; an option that needs a
    // value takes the next argument even if it starts with a dash; and a lone -- is no error.
    const Case cases[] = {
        {{"--scale=3"}, 3, 1.0, ""},
        {{"--scale", "3"}, 3, 1.0, ""},
        {{"--scale=2", "--scale", "5"}, 5, 1.0, ""},
        {{"--speed=0.5"}, 0, 0.5, ""},
        {{"--headless", "--png=a=b.png"}, 0, 1.0, "a=b.png"},
        {{"--headless", "--png", "-x.png"}, 0, 1.0, "-x.png"},
        {{"--headless", "--"}, 0, 1.0, ""},
    };
    for (const Case& c : cases) {
        const gfx::ParsedCommandLine parsed = gfx::parse_command_line(c.args);
        EXPECT_EQ(parsed.error, "") << c.args[0];
        EXPECT_EQ(parsed.options.settings.scale, c.scale) << c.args[0];
        EXPECT_EQ(parsed.options.settings.speed, c.speed) << c.args[0];
        EXPECT_EQ(parsed.options.png, c.png) << c.args[0];
    }
    // Help and version come back as text in print, and the parse itself reports no failure for
    // them. The short and long forms must give the same text.
    EXPECT_EQ(gfx::parse_command_line({"-h"}).options.print, gfx::help_text());
    EXPECT_EQ(gfx::parse_command_line({"-V"}).options.print, gfx::parse_command_line({"--version"}).options.print);
}

// A wrong command line is one line and exit 2, before anything is shown or written.
TEST_F(CommandLine, WrongCommandLinesAreOneLineAndExit2) {
    std::ofstream("earlier.png") << "earlier";
    fs::create_directory("frames");
    // A hard link gives one file two unrelated names, so the clash expected below cannot be found
    // by comparing paths as text.
    ASSERT_EQ(::link("earlier.png", "other-name.png"), 0);
    struct Case {
        Args args;
        std::string error;
    };
    // Some rows need care. After -- even --help is a plain argument. ./sub/../x.gif and x.gif are
    // the same path although neither sub nor the file exists. 0002.png and 12345.png are both
    // taken as frame names, so numbers of four and five digits count, and the folder new need not
    // exist yet.
    const Case cases[] = {
        {{"--fullscreen=1"}, "option --fullscreen takes no value"},
        {{"--scale"}, "option --scale needs a value"},
        {{"--scales=2"}, "unknown option '--scales' (see --help)"},
        {{"-x"}, "unknown option '-x' (see --help)"},
        {{"stray"}, "unexpected argument 'stray' (see --help)"},
        {{"--", "--help"}, "unexpected argument '--help' (see --help)"},
        {{"--png", "x.png", "--frames", "f"}, "--png and --frames go with --headless"},
        {{"--headless", "--keys", "1", "--keys-file", "k"}, "--keys and --keys-file cannot be given together"},
        // Outputs that would write over each other.
        {{"--headless", "--png", "x.gif", "--record", "x.gif"},
         "--png and --record both name x.gif; each needs a path of its own"},
        {{"--headless", "--png", "./sub/../x.gif", "--record", "x.gif"},
         "--png and --record both name x.gif; each needs a path of its own"},
        {{"--headless", "--png", "earlier.png", "--record", "other-name.png"},
         "--png and --record both name other-name.png; each needs a path of its own"},
        {{"--headless", "--frames", "frames", "--png", "frames/0002.png"},
         "--png frames/0002.png is where --frames writes a frame"},
        {{"--headless", "--frames", "new", "--record", "new/12345.png"},
         "--record new/12345.png is where --frames writes a frame"},
        {{"--headless", "--png", ""}, "--png needs a file name"},
        {{"--record="}, "--record needs a file name"},
        {{"--headless", "--frames", ""}, "--frames needs a folder name"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(run(c.args, err), 2) << c.error;
        // The whole of stderr is compared, so a second message or a missing line end fails too.
        EXPECT_EQ(err, "curvisca: " + c.error + "\n");
    }
    // The three are earlier.png, other-name.png and the folder frames, all made above. None of the
    // outputs named in the rows may have been added.
    EXPECT_EQ(entries(), 3u) << "nothing written";
}

// The options without effect share one line, each named once in the order first given: --scale
// comes twice here but is listed once. The verb follows their number, have for two and has for
// one. --keys belongs to a headless run and is not listed, and a warning leaves the exit code at
// 0.
TEST_F(CommandLine, WindowOptionsWithHeadlessGetOneWarning) {
    std::string err;
    EXPECT_EQ(run({"--headless", "--scale", "2", "--keys", " ", "--speed=3", "--scale=4"}, err), 0);
    EXPECT_EQ(err, "curvisca: warning: --scale and --speed have no effect with --headless\n");
    EXPECT_EQ(run({"--fullscreen", "--headless"}, err), 0);
    EXPECT_EQ(err, "curvisca: warning: --fullscreen has no effect with --headless\n");
}

// Each bound of every option that takes a number, just inside and just outside; a refusal
// names the range in the same words for each.
TEST(Options, RangedOptionsTakeTheirBoundsAndNothingPast) {
    struct Case {
        std::string option;
        std::string value;
        std::string error;  // empty: taken
    };
    // Each text stops at the opening quote, so a row adds the refused value exactly as it was
    // typed and the closing quote.
    const std::string scale = "--scale takes a whole number from 1 to 16, not '";
    const std::string speed = "--speed takes a number from 0 to 1000, not '";
    const std::string pitch = "--pitch takes a number of hertz from 20 to 20000, not '";
    // nan has a row of its own because it compares false with both bounds, so a check for too
    // small or too large alone would let it through. An empty value is refused with nothing
    // between the quotes.
    const Case cases[] = {
        {"--scale", "1", ""},
        {"--scale", "0", scale + "0'"},
        {"--scale", "16", ""},
        {"--scale", "17", scale + "17'"},
        {"--scale", "2.5", scale + "2.5'"},
        {"--speed", "0", ""},
        {"--speed", "-0.001", speed + "-0.001'"},
        {"--speed", "1000", ""},
        {"--speed", "1000.001", speed + "1000.001'"},
        {"--speed", "nan", speed + "nan'"},
        {"--pitch", "20", ""},
        {"--pitch", "19.999", pitch + "19.999'"},
        {"--pitch", "20000", ""},
        {"--pitch", "20000.001", pitch + "20000.001'"},
        {"--pitch", "", pitch + "'"},
    };
    // The scale is a whole number and the other two are not, so the conditional turns them all
    // into double and one comparison serves for every row.
    auto taken = [](const gfx::Options& o, const std::string& option) {
        return option == "--scale" ? o.settings.scale : option == "--speed" ? o.settings.speed : o.settings.pitch_hz;
    };
    for (const Case& c : cases) {
        const gfx::ParsedCommandLine parsed = gfx::parse_command_line({c.option + "=" + c.value});
        EXPECT_EQ(parsed.error, c.error) << c.option << " " << c.value;
        // A refused value has no meaning to compare, so the setting is looked at for accepted rows
        // alone. There it must equal the text read by std::stod.
        if (c.error.empty()) {
            EXPECT_EQ(taken(parsed.options, c.option), std::stod(c.value)) << c.option << " " << c.value;
        }
    }
}

// The help says what a user must know: ranges, defaults, every exit status, the font folder.
TEST(Options, HelpGivesRangesDefaultsAndStatuses) {
    const std::string help = gfx::help_text();
    // Where the lines break is the help's own business.
    std::string words;
    // Each run of spaces and line ends becomes one space, and those at the very start are dropped.
    // A fact can then be found even where the help wraps in the middle of it.
    for (std::size_t i = 0; i < help.size(); ++i) {
        if (help[i] != ' ' && help[i] != '\n') {
            words += help[i];
        } else if (!words.empty() && words.back() != ' ') {
            words += ' ';
        }
    }
    for (const char* fact :
         {"N x N, N from 1 to 16 (default: the largest that fits the display",
          "N times the default, from 0 to 1000 (default 1", "no figure takes longer than 10 s",
          "omega 1 sounds, from 20 to 20000 (default 220)", "numbered on from the frame whose name sorts last there",
          "--keys-file FILE", "-h, --help", "-V, --version", "CURVISCA_FONT_DIR", CURVISCA_FONT_DIR_DEFAULT}) {
        EXPECT_NE(words.find(fact), std::string::npos) << fact;
    }
    std::size_t start = 0;
    std::vector<std::string> statuses;
    bool in_statuses = false;
    // Steps through the lines by their line ends. Text after the last line end would not be looked
    // at, so the help is taken to end with one.
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = help.substr(start, end - start);
        EXPECT_LE(line.size(), 79u) << line;
        if (line.empty()) in_statuses = false;
        // A status starts in the third column; lines that carry on its description are indented
        // further and are passed over. For a line of two spaces, 2, a space and words, the next
        // space is at index 3, so one character is taken from index 2.
        if (in_statuses && line.find_first_not_of(' ') == 2) statuses.push_back(line.substr(2, line.find(' ', 2) - 2));
        // Set after the line has been tested, so the heading itself is not taken for a status. The
        // next empty line ends the list.
        if (line == "Exit status:") in_statuses = true;
    }
    EXPECT_EQ(statuses, (std::vector<std::string>{"0", "1", "2", std::to_string(kRangeCheckExitCode)}));
}

// A standard output that cannot take the help or the version is an error, as in the GNU tools.
TEST_F(CommandLine, AFailedWriteToStandardOutputIsExit1) {
    // This device accepts being opened but fails each write as if the disk were full, which gives
    // the error text expected below.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    for (const char* option : {"--help", "-V"}) {
        // Text still waiting in the buffer goes to the real output first. Otherwise it would be
        // flushed into the full device along with the help.
        std::fflush(stdout);
        const int saved = ::dup(1);
        const int full = ::open("/dev/full", O_WRONLY);
        ASSERT_GE(full, 0);
        ::dup2(full, 1);
        ::close(full);
        std::string err;
        const int code = run({option}, err);
        ::dup2(saved, 1);
        ::close(saved);
        // Checked after descriptor 1 is back, so that the message of a failed check can be seen.
        EXPECT_EQ(code, 1) << option;
        EXPECT_EQ(err, "curvisca: cannot write to standard output: No space left on device\n") << option;
    }
}

// --keys-file reads the same script as --keys, from a file or standard input; line ends are not keys.
TEST_F(CommandLine, KeysFileIsTheSameScriptAsKeys) {
    // The picture drawn from --keys is the reference. The same keys from a file and from standard
    // input must give the same bytes.
    ASSERT_EQ(run_command_line({"--headless", "--keys", " 3i1<enter>", "--png", "keys.png"}), 0);
    // A line end stands even inside the name of a key, between ent and er, so line ends have to be
    // taken out before names are read.
    std::ofstream("script") << " 3\ni1<ent\r\ner>\n";
    ASSERT_EQ(run_command_line({"--headless", "--keys-file", "script", "--png", "file.png"}), 0);
    const int saved = ::dup(0);
    const int script = ::open("script", O_RDONLY);
    ::dup2(script, 0);
    ::close(script);
    // An end of input met earlier in this process would stay marked on the stream and make the new
    // descriptor look empty. Both C and C++ streams are cleared, as the two keep separate flags.
    std::clearerr(stdin);
    std::cin.clear();
    const int code = run_command_line({"--headless", "--keys-file=-", "--png", "stdin.png"});
    ::dup2(saved, 0);
    ::close(saved);
    // The run has read the script to its end, so the flags are cleared again for whatever reads
    // standard input next.
    std::cin.clear();
    ASSERT_EQ(code, 0);
    // Binary mode keeps the bytes as they are on disk. The empty braces are the end iterator.
    auto bytes = [](const char* path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes("file.png"), bytes("keys.png"));
    EXPECT_EQ(bytes("stdin.png"), bytes("keys.png"));

    std::string err;
    // The command line is well formed here and the reading fails, so the exit code is 1 and not 2.
    EXPECT_EQ(run({"--headless", "--keys-file", "missing"}, err), 1);
    EXPECT_EQ(err, "curvisca: cannot read missing: No such file or directory\n");
    // A folder can be opened for reading and fails at the first read, so this covers an error that
    // comes after the open.
    EXPECT_EQ(run({"--headless", "--keys-file", "."}, err), 1);
    EXPECT_EQ(err, "curvisca: cannot read .: Is a directory\n");
}

// A key file that starts with a UTF-8 byte-order mark, as Notepad saves one, is read without it,
// from a file or from a pipe however it cuts the mark; anywhere else those bytes are no keys.
TEST_F(CommandLine, AByteOrderMarkStartingAKeyFileIsNoKey) {
    ASSERT_EQ(run_command_line({"--headless", "--keys", " 3i1<enter>", "--png", "keys.png"}), 0);
    // The three bytes that encode U+FEFF in UTF-8.
    const std::string mark = "\xef\xbb\xbf";
    std::ofstream("notepad.txt", std::ios::binary) << mark << " 3\r\ni1<enter>\r\n";
    ASSERT_EQ(run_command_line({"--headless", "--keys-file", "notepad.txt", "--png", "file.png"}), 0);
    // A FIFO, held by the test alone: the pipe of a program that types.
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    // Started before the FIFO is opened here: opening it for writing blocks until some process has
    // it open for reading, so the other order would hang.
    const pid_t child = gfx::start_child({"--headless", "--keys-file", "fifo", "--png", "pipe.png"});
    const int fifo = ::open("fifo", O_WRONLY | O_CLOEXEC);
    // The mark arrives as one byte, one byte, and its last byte together with the first keys. The
    // pause after each write gives the child time to read it alone, so a reader that expects the
    // whole mark in one read fails here.
    for (const std::string& piece :
         {mark.substr(0, 1), mark.substr(1, 1), mark.substr(2) + " 3", std::string("i1<enter>")}) {
        ASSERT_EQ(::write(fifo, piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
        ::usleep(50000);
    }
    ::close(fifo);
    // The child sees the end of its keys once the last writer has closed the FIFO, so the close
    // has to come before this wait.
    const std::optional<int> status = gfx::wait_child(child);
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    auto bytes = [](const char* path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes("file.png"), bytes("keys.png"));
    EXPECT_EQ(bytes("pipe.png"), bytes("keys.png"));

    fs::remove("fifo");
    // The space and the 3 are positions 1 and 2, so the mark is at 3. It is reported as one
    // character although it is three bytes long.
    std::ofstream("inside.txt", std::ios::binary) << " 3" << mark;
    std::string err;
    EXPECT_EQ(run({"--headless", "--keys-file", "inside.txt"}, err), 2);
    EXPECT_EQ(err, "curvisca: non-ASCII character '" + mark + "' (U+FEFF) at position 3 of the keys\n");
}

// An output that is the file of an input is refused before anything is read or drawn, with one
// line and the status of a wrong command line, whatever name it has: through a link, a second
// name, a standard stream. The key script keeps its bytes.
TEST_F(CommandLine, AnInputIsNeverAnOutput) {
    // Kept as a constant so that the file can be compared with it after each run.
    const std::string script = " 1p2";
    std::ofstream("keys.txt") << script;
    fs::create_symlink("keys.txt", "link.txt");
    fs::create_hard_link("keys.txt", "second-name.txt");
    // The descriptors are opened while the table is built, and each is handed to one child and
    // closed after its row.
    struct Case {
        Args args;
        int in;   // standard input: the key script's, or -1
        int out;  // standard output: the key script's, or -1
        std::string line;
    };
    // Opened without O_TRUNC, as the open itself would otherwise empty the script. With O_APPEND a
    // stray write would land behind the keys and show up in the comparison.
    const Case cases[] = {
        {{"--keys-file", "keys.txt", "--png", "keys.txt"},
         -1,
         -1,
         "--png keys.txt is the file that --keys-file keys.txt reads"},
        {{"--keys-file", "keys.txt", "--wav", "./link.txt"},
         -1,
         -1,
         "--wav ./link.txt is the file that --keys-file keys.txt reads"},
        {{"--keys-file", "link.txt", "--record", "second-name.txt"},
         -1,
         -1,
         "--record second-name.txt is the file that --keys-file link.txt reads"},
        {{"--keys-file", "-", "--png", "keys.txt"},
         ::open("keys.txt", O_RDONLY | O_CLOEXEC),
         -1,
         "--png keys.txt is the file that --keys-file - reads"},
        {{"--keys-file", "keys.txt", "--png", "-"},
         -1,
         ::open("keys.txt", O_WRONLY | O_APPEND | O_CLOEXEC),
         "--png - is the file that --keys-file keys.txt reads"},
    };
    for (const Case& c : cases) {
        Args args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // A pipe for the child's stderr, read here because a capture in this process is not used
        // for the child's text.
        int err[2];
        ASSERT_EQ(::pipe(err), 0);
        const pid_t child = gfx::start_child(args, c.in, c.out, err[1]);
        ::close(err[1]);
        // The write end of this process is closed first; while it stayed open the read would not
        // come to an end. Reading before waiting also keeps the child from blocking on a full
        // pipe.
        const std::string said = gfx::read_all(err[0]);
        ::close(err[0]);
        for (const int fd : {c.in, c.out}) {
            if (fd >= 0) ::close(fd);
        }
        const std::optional<int> status = gfx::wait_child(child);
        ASSERT_TRUE(status);
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << c.line << ": " << *status;
        EXPECT_EQ(said, "curvisca: " + c.line + "; an input is never an output\n");
        // Read back after each row, so a script that was emptied or added to is blamed on the row
        // that did it.
        std::ifstream in("keys.txt", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), script) << c.line;
    }
    // The script, its symbolic link and its second name; no output was added.
    EXPECT_EQ(entries(), 3u);
    // Standard streams that are no regular file are no file an output could replace.
    const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // Input and output are the same device here, yet the run has to succeed, so being the same
    // file is not enough for a refusal. The empty input is a script without keys.
    const int out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t child = gfx::start_child({"--headless", "--keys-file", "-", "--png", "-"}, in, out);
    ::close(in);
    ::close(out);
    const std::optional<int> status = gfx::wait_child(child);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

// The sheets' options, each bound just inside and just outside and each wrong form: one line
// that says what is wrong and exit 2, and nothing written; the bounds themselves make a sheet.
TEST_F(CommandLine, SheetOptionsTakeTheirBoundsAndRefuseTheRestInOneLine) {
    const std::string ratios = "--ratios takes ratios A:B of whole numbers from 1 to 16, not '";
    const std::string phases = "--phases takes phases in radians from -2pi to 2pi, such as 0.3, -pi/4 or 3pi/8, not '";
    const std::string count = "--count takes a whole number from 1 to 28, not '";
    const std::string seed = "--seed takes a whole number from 0 to 2147483647, not '";
    struct Case {
        Args args;
        std::string error;
    };
    // List options are refused for their first wrong item, and just that item is quoted: 0,pi/0
    // names pi/0, and the gap in 1:1,,1:2 gives empty quotes. 6.2832 is just past 2pi, about
    // 6.283185, and -17pi/8 is -2.125pi. 2147483648 is one more than the largest accepted seed.
    // Nine items are refused for their number even though each is valid.
    const Case refused[] = {
        {{"--table", "t.pdf", "--ratios", "0:1"}, ratios + "0:1'"},
        {{"--table", "t.pdf", "--ratios", "1:17"}, ratios + "1:17'"},
        {{"--table", "t.pdf", "--ratios", "17:1"}, ratios + "17:1'"},
        {{"--table", "t.pdf", "--ratios", "1:1,,1:2"}, ratios + "'"},
        {{"--table", "t.pdf", "--ratios", ""}, ratios + "'"},
        {{"--table", "t.pdf", "--ratios", "3:4:5"}, ratios + "3:4:5'"},
        {{"--table", "t.pdf", "--ratios", "1:1,1:2,1:3,1:4,1:5,1:6,1:7,1:8,1:9"},
         "--ratios takes at most 8 items, not 9"},
        {{"--table", "t.pdf", "--phases", "6.2832"}, phases + "6.2832'"},
        {{"--table", "t.pdf", "--phases", "-17pi/8"}, phases + "-17pi/8'"},
        {{"--table", "t.pdf", "--phases", "0,pi/0"}, phases + "pi/0'"},
        {{"--table", "t.pdf", "--phases", "C"}, phases + "C'"},
        {{"--table", "t.pdf", "--phases", "0,0,0,0,0,0,0,0,0"}, "--phases takes at most 8 items, not 9"},
        {{"--worksheet", "w.pdf", "--count", "0"}, count + "0'"},
        {{"--worksheet", "w.pdf", "--count", "29"}, count + "29'"},
        {{"--worksheet", "w.pdf", "--count", "twelve"}, count + "twelve'"},
        {{"--worksheet", "w.pdf", "--seed", "-1"}, seed + "-1'"},
        {{"--worksheet", "w.pdf", "--seed", "2147483648"}, seed + "2147483648'"},
        {{"--table", "t.pdf", "--page", "a5"},
         "--page takes a4, a4-portrait, a3, a3-portrait, letter or letter-portrait, not 'a5'"},
        {{"--table", "t.png"}, "--table writes FILE.pdf or FILE.svg, not 't.png'"},
        {{"--table", "-"}, "--table writes FILE.pdf or FILE.svg, not '-'"},
        {{"--table", ""}, "--table needs a file name"},
        {{"--worksheet", "w.svg"}, "--worksheet writes FILE.pdf, not 'w.svg'"},
        {{"--table", "t.pdf", "--worksheet", "w.pdf"}, "--table and --worksheet cannot be given together"},
        {{"--table", "t.pdf", "--headless", "--keys", " 1"},
         "--headless and --keys cannot go with --table, which writes its sheet on its own"},
        {{"--worksheet", "w.pdf", "--scale", "2"},
         "--scale cannot go with --worksheet, which writes its sheet on its own"},
        {{"--ratios", "1:2"}, "--ratios goes with --table"},
        {{"--worksheet", "w.pdf", "--phases", "0"}, "--phases goes with --table"},
        {{"--table", "t.pdf", "--seed", "3", "--count", "4"}, "--seed and --count go with --worksheet"},
        {{"--page", "a4"}, "--page goes with --table or --worksheet"},
        {{"--headless", "--keys", " ", "--paper"}, "--paper goes with --svg or --pdf"},
        {{"--svg", "s.svg"}, "--svg goes with --headless"},
        {{"--headless", "--svg", "x.svg", "--pdf", "x.svg"},
         "--svg and --pdf both name x.svg; each needs a path of its own"},
        {{"--headless", "--png", "-", "--svg", "-"},
         "--png and --svg both write to standard output; only one of them can"},
        {{"--headless", "--pdf", ""}, "--pdf needs a file name"},
        {{"--headless", "--keys-file", "keys.txt", "--svg", "./keys.txt"},
         "--svg ./keys.txt is the file that --keys-file keys.txt reads; an input is never an output"},
        {{"--headless", "--keys-file", "keys.txt", "--pdf", "keys.txt"},
         "--pdf keys.txt is the file that --keys-file keys.txt reads; an input is never an output"},
    };
    // The last two rows need a real input for their outputs to clash with.
    std::ofstream("keys.txt") << " 2";
    for (const Case& c : refused) {
        std::string err;
        EXPECT_EQ(run(c.args, err), 2) << c.error;
        EXPECT_EQ(err, "curvisca: " + c.error + "\n");
    }
    // The one entry is keys.txt, so no sheet or picture was begun before the refusal.
    EXPECT_EQ(entries(), 1u) << "nothing written";
    std::ifstream keys("keys.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(keys), {}), " 2") << "the key script as it was";
    fs::remove("keys.txt");
    // Accepted rows at the limits: eight ratios with 16 on either side, and eight phases from -2pi
    // to 2pi with spaces after the commas. They also show other spellings, 3/4 for a ratio and
    // 3*pi/8 for a phase, and the smallest and largest count and seed.
    const Args taken[] = {
        {"--table", "t.pdf", "--ratios", "1:1,16:16,1:16,16:1,1:2,1:3,1:4,1:5", "--phases",
         "-2pi, 2pi, -6.283, 6.283, 0, -pi/4, 3*pi/8, 0.3"},
        {"--table", "t.svg", "--ratios", "3/4", "--phases", "-pi/8", "--page", "letter-portrait"},
        {"--worksheet", "w.pdf", "--count", "1", "--seed", "0"},
        {"--worksheet", "w.pdf", "--count", "28", "--seed", "2147483647", "--page", "a3"},
    };
    for (const Args& args : taken) {
        std::string err;
        EXPECT_EQ(run(args, err), 0) << args[1];
        EXPECT_EQ(err, "") << args[1];
        // Each row starts with the option and its file, so args[1] is both the label and the sheet
        // that has to exist.
        EXPECT_TRUE(fs::is_regular_file(args[1])) << args[1];
    }
}

// --quiz takes --seed, in the worksheet's range and words, for the rounds of a headless run or a
// window; a seed where no quiz or worksheet takes it, and --quiz where it cannot go, are one line
// and exit 2.
TEST_F(CommandLine, QuizTakesTheSeedOfItsRoundsAndRefusesTheRestInOneLine) {
    const std::string seed = "--seed takes a whole number from 0 to 2147483647, not '";
    struct Case {
        Args args;
        std::string error;
    };
    // The words depend on what else is given. A seed with neither quiz nor worksheet names both
    // places it could go, but when --count is misplaced as well, the error is about --count alone.
    // Which of two clashing options is named first is fixed by the message and not by their order
    // on the command line.
    const Case refused[] = {
        {{"--headless", "--keys", " ", "--seed", "7"}, "--seed goes with --worksheet or --quiz"},
        {{"--seed", "7"}, "--seed goes with --worksheet or --quiz"},
        {{"--esplora", "--seed", "7"}, "--seed goes with --worksheet or --quiz"},
        {{"--headless", "--seed", "7", "--count", "3"}, "--count goes with --worksheet"},
        {{"--headless", "--quiz", "--seed", "-1"}, seed + "-1'"},
        {{"--quiz", "--seed", "2147483648"}, seed + "2147483648'"},
        {{"--headless", "--quiz", "--seed", "seven"}, seed + "seven'"},
        {{"--headless", "--quiz", "--count", "3"}, "--count goes with --worksheet"},
        {{"--headless", "--quiz", "--esplora"}, "--esplora and --quiz cannot be given together"},
        {{"--worksheet", "w.pdf", "--quiz"}, "--quiz cannot go with --worksheet, which writes its sheet on its own"},
        {{"--table", "t.pdf", "--quiz", "--seed", "3"},
         "--quiz cannot go with --table, which writes its sheet on its own"},
        {{"--headless", "--input", "lab.wav", "--report", "--quiz"},
         "--quiz goes without --report: it prints the reading and ends, with no screen"},
        {{"--headless", "--quiz", "--input", "lab.wav"}, "--input and --quiz cannot be given together"},
        {{"--quiz", "--capture"}, "--capture and --quiz cannot be given together"},
    };
    for (const Case& c : refused) {
        std::string err;
        EXPECT_EQ(run(c.args, err), 2) << c.error;
        EXPECT_EQ(err, "curvisca: " + c.error + "\n");
    }
    // The folder starts empty in this test, and the refused rows must leave it so.
    EXPECT_EQ(entries(), 0u) << "nothing written";
    // Both ends of the seed's range, with --seed before and after --quiz, so the order does not
    // matter. The last row has no seed, which is allowed. The rows write q.png one over the other,
    // as an output that already exists is no error.
    for (const Args& args : {Args{"--headless", "--quiz", "--seed", "0", "--keys", " 5b", "--png", "q.png"},
                             Args{"--headless", "--seed", "2147483647", "--quiz", "--keys", " ", "--png", "q.png"},
                             Args{"--headless", "--quiz", "--keys", " <esc><f3>", "--png", "q.png"}}) {
        std::string err;
        EXPECT_EQ(run(args, err), 0) << args[3];
        EXPECT_EQ(err, "") << args[3];
    }
    // A window takes them as the headless run does.
    const gfx::ParsedCommandLine window = gfx::parse_command_line({"--quiz", "--seed", "12", "--scale", "2"});
    // Just the parse is tested, so no window is opened. --scale has its effect here, unlike with
    // --headless, and so the warning has to be empty.
    EXPECT_EQ(window.error, "");
    EXPECT_EQ(window.warning, "");
    EXPECT_TRUE(window.options.quiz);
    EXPECT_EQ(window.options.seed, 12);
}

}  // namespace
