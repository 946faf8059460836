#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/start.h"
#include "support/child.h"
#include "support/scratch.h"
#include "support/vector_files.h"

namespace {

struct Output {
    const char* what;
    std::vector<std::string> args;  // FILE stands for the output's path
    const char* file;
};

const Output kVectorOutputs[] = {
    {"a table as PDF", {"--table", "FILE"}, "table.pdf"},
    {"a table as SVG", {"--table", "FILE", "--ratios", "3:4,2:5"}, "table.svg"},
    {"a worksheet", {"--worksheet", "FILE", "--seed", "5", "--count", "6"}, "sheet.pdf"},
    {"the last screen as PDF", {"--headless", "--keys", " 5c", "--pdf", "FILE"}, "screen.pdf"},
    {"the last screen as SVG", {"--headless", "--keys", " 5c", "--svg", "FILE", "--paper"}, "screen.svg"},
};

// The command that makes `output` at `path`, at the time `when` (faketime's form), with the
// environment `environment` before it.
std::string command(const Output& output, const std::string& path, const std::string& when,
                    const std::string& environment = "") {
    // faketime preloads its library ahead of a sanitized program's runtime, which the runtime
    // refuses unless told that the order is meant; and the leak check at a sanitized program's
    // exit stops its threads with futex waits that faketime's clock makes fail, aborting the run
    // on a busy machine. Leaks are checked in every other run of the program.
    std::string line =
        environment + " ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 faketime '" + when + "' " CURVISCA_PROGRAM;
    for (const std::string& a : output.args) line += " '" + (a == "FILE" ? path : a) + "'";
    return line + " 2>&1";
}

// A host name no file could hold by chance, given to the second run in a namespace of its own
// where the test may make one (as root); empty where it may not.
constexpr const char* kHostName = "curvisca-host-name-check";

bool can_name_the_host() {
    int status = 0;
    run_tool(std::string("unshare --uts sh -c 'hostname ") + kHostName + "' 2>/dev/null", status);
    return status == 0;
}

std::string on_named_host(const std::string& line) {
    return std::string("unshare --uts sh -c \"hostname ") + kHostName + " && " + line + "\"";
}

void PrintTo(const Output& output, std::ostream* out) { *out << output.what; }

class VectorOutput : public ::testing::TestWithParam<Output> {};

// Two runs at times 24 years apart, in folders of their own, give the same bytes; nothing in a
// file names the folder, the host or the build; a PDF is dated from SOURCE_DATE_EPOCH when it is
// set, and not at all when it is not.
TEST_P(VectorOutput, IsTheSameBytesAtAnyTime) {
    const bool named_host = can_name_the_host();
    {
        const Output& output = GetParam();
        const ScratchFolder first;
        const ScratchFolder second;
        int status = 0;
        EXPECT_EQ(run_tool(command(output, first.file(output.file), "2002-02-02 02:02:02"), status), "") << output.what;
        ASSERT_EQ(status, 0) << output.what << " under faketime (the faketime package)";
        const std::string later = command(output, second.file(output.file), "2026-12-31 23:59:59");
        run_tool(named_host ? on_named_host(later) : later, status);
        ASSERT_EQ(status, 0) << output.what;
        const std::string bytes = file_bytes(first.file(output.file));
        ASSERT_FALSE(bytes.empty()) << output.what;
        EXPECT_TRUE(bytes == file_bytes(second.file(output.file))) << output.what << ": the bytes differ";
        for (const std::string& name : {first.path().string(), std::string(kHostName), std::string(CURVISCA_PROGRAM)}) {
            EXPECT_EQ(bytes.find(name), std::string::npos) << output.what << " names " << name;
        }
        if (bytes.rfind("%PDF-", 0) != 0) return;
        const std::string info = run_tool("pdfinfo " + first.file(output.file), status);
        EXPECT_EQ(info.find("CreationDate"), std::string::npos) << output.what << ": dated without SOURCE_DATE_EPOCH";
        EXPECT_NE(info.find("Creator:         Curvisca " CURVISCA_VERSION_TEXT), std::string::npos) << info;

        // Dated from SOURCE_DATE_EPOCH, still the same bytes at another time.
        run_tool(command(output, first.file(output.file), "2002-02-02 02:02:02", "SOURCE_DATE_EPOCH=1700000000"),
                 status);
        ASSERT_EQ(status, 0);
        run_tool(command(output, second.file(output.file), "2030-01-01 00:00:00", "SOURCE_DATE_EPOCH=1700000000"),
                 status);
        EXPECT_TRUE(file_bytes(first.file(output.file)) == file_bytes(second.file(output.file))) << output.what;
        const std::string dated = run_tool("pdfinfo " + first.file(output.file), status);
        EXPECT_NE(dated.find("CreationDate:    Tue Nov 14 22:13:20 2023 UTC"), std::string::npos) << dated;
        EXPECT_NE(dated.find("ModDate:         Tue Nov 14 22:13:20 2023 UTC"), std::string::npos) << dated;
    }
    if (!named_host) GTEST_SKIP() << "the files were compared, but on this host's name only: unshare --uts needs root";
}

INSTANTIATE_TEST_SUITE_P(Outputs, VectorOutput, ::testing::ValuesIn(kVectorOutputs));

// A SOURCE_DATE_EPOCH that is no number of seconds is said in one line, and the PDF is undated.
TEST(VectorOutputs, AWrongSourceDateEpochIsSaidAndLeavesTheFileUndated) {
    const ScratchFolder scratch;
    int status = 0;
    const std::string said = run_tool(
        command(kVectorOutputs[0], scratch.file("t.pdf"), "2020-01-01 00:00:00", "SOURCE_DATE_EPOCH=yesterday"),
        status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(said,
              "curvisca: warning: SOURCE_DATE_EPOCH is not a number of seconds since 1970 ('yesterday'); the PDF is "
              "not dated\n");
    EXPECT_EQ(run_tool("pdfinfo " + scratch.file("t.pdf"), status).find("CreationDate"), std::string::npos);
}

// - is standard output, as for --png: the same bytes as the file, given once the run has ended.
TEST(VectorOutputs, StandardOutputTakesTheLastScreen) {
    for (const char* option : {"--svg", "--pdf"}) {
        const ScratchFolder scratch;
        ASSERT_EQ(run_command_line({"--headless", "--keys", " 3b", option, scratch.file("file")}), 0);
        const int out = ::open(scratch.file("standard-output").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const pid_t child = gfx::start_child({"--headless", "--keys", " 3b", option, "-"}, -1, out);
        ::close(out);
        const std::optional<int> status = gfx::wait_child(child);
        ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << option;
        EXPECT_TRUE(file_bytes(scratch.file("standard-output")) == file_bytes(scratch.file("file"))) << option;
    }
}

}  // namespace
