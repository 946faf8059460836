// The built program as a shell runs it, in environments a careless or hostile user gives it:
// a small stack, little memory, a closed standard output. Each is either enough for the run or
// ends it with one line and a status, and changes no file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/child.h"
#include "support/gif.h"
#include "support/png_reader.h"
#include "support/scratch.h"
#include "support/wav_header.h"

namespace {

namespace fs = std::filesystem;

// Every figure, a case of one's own, the overlay: a session that uses every part of the program.
constexpr const char* kSession = " 1p2b3c4d5p6i1<enter>s0<enter>s1<enter>s1<enter>s0<enter>s2<enter>sf";
const std::vector<std::string> kOutputs = {"--png",    "last.png",    "--frames", "frames",
                                           "--record", "session.gif", "--wav",    "session.wav"};

struct Ran {
    int exit_code = -1;  // 128 + the signal when one ended it
    std::string err;
};

// Runs the program in `dir`; `prepare` runs in the child just before it, as a shell's ulimit.
Ran run_program(const fs::path& dir, std::vector<std::string> args, const std::function<void()>& prepare = {}) {
    int err[2];
    if (::pipe2(err, O_CLOEXEC) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(err[1], STDERR_FILENO);
        if (::chdir(dir.c_str()) != 0) _exit(125);
        if (prepare) prepare();
        args.insert(args.begin(), CURVISCA_PROGRAM);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(CURVISCA_PROGRAM, argv.data());
        _exit(126);
    }
    ::close(err[1]);
    Ran ran;
    ran.err = gfx::read_all(err[0]);
    ::close(err[0]);
    const std::optional<int> status = gfx::wait_child(child);
    if (status) ran.exit_code = WIFEXITED(*status) ? WEXITSTATUS(*status) : 128 + WTERMSIG(*status);
    return ran;
}

std::function<void()> limit(int resource, rlim_t bytes) {
    return [resource, bytes] {
        const rlimit value{bytes, bytes};
        ::setrlimit(resource, &value);
    };
}

// Every name under `dir`, with the bytes of each file.
std::vector<std::string> contents(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(entry.path(), dir).string();
        out.push_back(entry.is_regular_file() ? name + "=" + file_bytes(entry.path()) : name + "/");
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Earlier files of every output, which a run that fails must leave as they are.
void lay_out_earlier_outputs(const fs::path& dir) {
    fs::create_directory(dir / "frames");
    std::ofstream(dir / "frames" / "0001.png") << "an earlier frame";
    for (const char* name : {"last.png", "session.gif", "session.wav"}) std::ofstream(dir / name) << "earlier";
}

void expect_whole_outputs(const fs::path& dir, const std::string& what) {
    gfx::Framebuffer screen;
    std::string error;
    EXPECT_TRUE(read_screen_png(dir / "last.png", screen, error)) << what << ": " << error;
    gfx::Decoded decoded;
    EXPECT_NO_FATAL_FAILURE(gfx::read_gif((dir / "session.gif").string(), decoded)) << what;
    std::string format;
    EXPECT_EQ(gfx::wav_header_fault((dir / "session.wav").string(), format), "") << what;
    EXPECT_GT(std::distance(fs::directory_iterator(dir / "frames"), {}), 20) << what;
}

// Nothing of the size of a screen lives on the stack: a whole session with every output runs
// within 256 KB of it, as (ulimit -s 256; curvisca ...).
TEST(Environment, ASmallStackRunsAWholeSession) {
    const ScratchFolder scratch;
    std::vector<std::string> args = {"--headless", "--keys", kSession};
    args.insert(args.end(), kOutputs.begin(), kOutputs.end());
    const Ran ran = run_program(scratch.path(), args, limit(RLIMIT_STACK, 256 * 1024));
    EXPECT_EQ(ran.exit_code, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    expect_whole_outputs(scratch.path(), "with a stack of 256 KB");
}

// Whatever allocation fails, under any limit of the address space from the least the program
// starts in to the first the session fits in, the run says in one line that memory ran out and
// ends with 1, every earlier file as it was and no temporary file left; else it ends well.
TEST(Environment, RunningOutOfMemoryIsOneLineAndChangesNoFile) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer maps terabytes of shadow memory: no limit of the address space lets it start";
#endif
    const ScratchFolder scratch;
    std::vector<std::string> args = {"--headless", "--keys", kSession};
    args.insert(args.end(), kOutputs.begin(), kOutputs.end());
    constexpr rlim_t kKb = 1024;
    constexpr rlim_t kMostKb = 1024 * 1024;
    rlim_t limit_kb = 1024;
    while (limit_kb < kMostKb &&
           run_program(scratch.path(), {"--version"}, limit(RLIMIT_AS, limit_kb * kKb)).exit_code != 0) {
        limit_kb += 512;
    }
    int failed = 0;
    for (; limit_kb < kMostKb; limit_kb += 128) {
        const fs::path dir = scratch.path() / std::to_string(limit_kb);
        fs::create_directory(dir);
        lay_out_earlier_outputs(dir);
        const std::vector<std::string> before = contents(dir);
        const Ran ran = run_program(dir, args, limit(RLIMIT_AS, limit_kb * kKb));
        const std::string what = "within " + std::to_string(limit_kb) + " KB";
        if (ran.exit_code == 0) {
            expect_whole_outputs(dir, what);
            break;
        }
        ++failed;
        EXPECT_EQ(ran.exit_code, 1) << what << ": " << ran.err;
        EXPECT_TRUE(ran.err == "curvisca: out of memory\n" ||
                    (ran.err.rfind("curvisca: cannot write ", 0) == 0 && ran.err.ends_with(": out of memory\n")))
            << what << ": " << ran.err;
        EXPECT_EQ(contents(dir), before) << what;
        fs::remove_all(dir);
    }
    EXPECT_LT(limit_kb, kMostKb) << "the session never fitted";
    EXPECT_GT(failed, 0) << "no limit was too small for the session";
}

// A file that passes the size limit (ulimit -f) is one line in the program's words, naming the
// file and the system's reason, never a library's text (Write Error, System error : File too
// large.); the run ends with 1 and leaves nothing.
TEST(Environment, AFileTooLargeIsSaidInTheProgramsWords) {
    const ScratchFolder scratch;
    struct Case {
        std::vector<std::string> output;
        std::string line;
    };
    const Case cases[] = {
        {{"--png", "last.png"}, "curvisca: cannot write last.png: File too large\n"},
        {{"--frames", "frames"}, "curvisca: cannot write frames/0001.png: File too large\n"},
        {{"--record", "session.gif"}, "curvisca: cannot write session.gif: File too large; recording stopped\n"},
        {{"--wav", "session.wav"}, "curvisca: cannot write session.wav: File too large; sound recording stopped\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--keys", " 1p2p3"};
        args.insert(args.end(), c.output.begin(), c.output.end());
        const Ran ran = run_program(scratch.path(), args, limit(RLIMIT_FSIZE, 2048));
        EXPECT_EQ(ran.exit_code, 1) << c.output[0];
        EXPECT_EQ(ran.err, c.line);
        EXPECT_TRUE(fs::is_empty(scratch.path())) << c.output[0];
    }
}

// A closed standard output is no place to write: what would go there is one line and exit 1,
// as in the GNU tools, never a silent success; a closed standard input reads as nothing does.
TEST(Environment, AClosedStandardStreamIsAnError) {
    const ScratchFolder scratch;
    struct Case {
        std::vector<std::string> args;
        int stream;
        std::string line;
    };
    const Case cases[] = {
        {{"--help"}, STDOUT_FILENO, "curvisca: cannot write to standard output: Bad file descriptor\n"},
        {{"--version"}, STDOUT_FILENO, "curvisca: cannot write to standard output: Bad file descriptor\n"},
        {{"--headless", "--keys", " 1", "--png", "-"},
         STDOUT_FILENO,
         "curvisca: cannot write to standard output: Bad file descriptor\n"},
        {{"--headless", "--keys-file", "-", "--png", "last.png"},
         STDIN_FILENO,
         "curvisca: cannot read standard input: Bad file descriptor\n"},
    };
    for (const Case& c : cases) {
        const Ran ran = run_program(scratch.path(), c.args, [&c] { ::close(c.stream); });
        EXPECT_EQ(ran.exit_code, 1) << c.args[0];
        EXPECT_EQ(ran.err, c.line) << c.args[0];
    }
    EXPECT_TRUE(fs::is_empty(scratch.path()));
}

}  // namespace
