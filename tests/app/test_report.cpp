/*
 * Checks the report of a sound reading at two levels. The first test hands hand-filled readings to
 * the JSON writer and compares text, so number formats, nulls and string escaping are pinned
 * without any file. The others write a WAV or CSV into a scratch folder, run the program's command
 * line inside the test process with standard output redirected and standard error captured, then
 * compare exit code and both streams exactly. Expected values follow from the sines written, so a
 * change to a generated signal means changing the expected text too.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "app/report.h"
#include "app/start.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;

using analysis::Channel;
using analysis::Ratio;
using analysis::Reading;

// What one run left behind: its exit code and the full text of both streams, so that a test can
// also assert that a stream stayed empty.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// The program run as from a shell, its standard output into a file (or onto `out_fd`).
Outcome run_program(const std::vector<std::string>& args, int out_fd = -1) {
    // A folder of its own, apart from the fixture's, so the captured output never lies among the
    // files a test makes.
    ScratchFolder dir;
    const std::string out_path = dir.file("out");
    // Text already in stdio's buffer belongs to the test's own output; without this flush it would
    // come out after the redirection and land in the captured file.
    std::fflush(stdout);
    const int saved = ::dup(1);
    // A descriptor passed as `out_fd` is taken over: it is closed once duplicated onto 1, so the
    // caller must neither close nor reuse it.
    const int out = out_fd >= 0 ? out_fd : ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::close(out);
    ::testing::internal::CaptureStderr();
    const int code = run_command_line(args);
    std::string err = ::testing::internal::GetCapturedStderr();
    // The program's last buffered output must leave while descriptor 1 is still the redirected
    // one; after the next dup2 it would go to the test's own output and be missing from `out`.
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    // With a caller's `out_fd` the file at `out_path` is never opened, so `out` then says nothing
    // about what the program printed.
    return {code, file_bytes(out_path), err};
}

// 1 s at 48 kHz, 16 bits: x 0.5 sin at 375 Hz (128 frames a period, so that its peak is a
// sample), y 0.25 sin 45 degrees ahead of it.
void write_unison(const std::string& path, int channels = 2) {
    // Zeroed first, as libsndfile reads this structure when opening for writing.
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    // A gtest ASSERT returns from this function alone, so after a failure here the calling test
    // still goes on to its run.
    ASSERT_NE(f, nullptr);
    std::vector<short> s;
    for (int n = 0; n < 48000; ++n) {
        const double angle = 2 * std::numbers::pi * n / 128;
        // 16384 is half of the 16-bit full scale 32768, hence a peak of 0.5. At n = 32 the angle
        // is a quarter turn and the sine is exactly at its top.
        s.push_back(static_cast<short>(std::lround(16384 * std::sin(angle))));
        // Samples are interleaved, x then y in each frame. The 45 degrees are 16 frames of 128, so
        // y also peaks on a sample, at n = 16. With one channel x stands alone.
        if (channels == 2) s.push_back(static_cast<short>(std::lround(8192 * std::sin(angle + std::numbers::pi / 4))));
    }
    // The count is in frames, not samples: 48000 covers 96000 shorts in stereo and 48000 in mono.
    sf_writef_short(f, s.data(), 48000);
    sf_close(f);
}

// The fields in their order, numbers in C's notation at the precision given, null for what is
// not read, and a path of any bytes a JSON string.
TEST(Report, JsonOfAReading) {
    // Each value sits just off its printed form, so the rounding shows: 440.00004 and 439.99996
    // both give 440.0000, 30.004 gives 30.00 and 0.50006 gives 0.5001.
    Reading unison;
    unison.seconds = 1;
    unison.rate_hz = 48000;
    unison.x = {440.00004, 0.5, -6.0206};
    unison.y = {439.99996, 0.25, -12.0412};
    unison.ratio = Ratio{1, 1};
    unison.phase_deg = 30.004;
    unison.leads = Channel::kY;
    unison.y0_over_ymax = 0.50006;
    EXPECT_EQ(gfx::report_json("a.wav", unison),
              "{\"input\": \"a.wav\", \"seconds\": 1, \"rate_hz\": 48000, \"x\": {\"frequency_hz\": 440.0000, "
              "\"level_dbfs\": -6.02, \"peak\": 0.5}, \"y\": {\"frequency_hz\": 440.0000, \"level_dbfs\": -12.04, "
              "\"peak\": 0.25}, \"ratio\": \"1:1\", \"drift_hz\": null, \"phase_deg\": 30.00, \"leads\": \"y\", "
              "\"y0_over_ymax\": 0.5001, \"warnings\": []}\n");

    Reading silent;
    // Seconds are held to ten significant digits, giving 0.01041666667, while a whole number such
    // as 1 prints with no decimals.
    silent.seconds = 0.0104166666666666;
    silent.rate_hz = 96000;
    silent.x = {440, 0.5, -6.0206};
    silent.y = {std::nullopt, 0, std::nullopt};
    // Filled by position: the two flags set come out as no_signal and clipping, in that order, so
    // reordering the fields would change this case.
    silent.warnings = {false, true, true};
    EXPECT_EQ(gfx::report_json("b.wav", silent),
              "{\"input\": \"b.wav\", \"seconds\": 0.01041666667, \"rate_hz\": 96000, \"x\": {\"frequency_hz\": "
              "440.0000, \"level_dbfs\": -6.02, \"peak\": 0.5}, \"y\": {\"frequency_hz\": null, \"level_dbfs\": null, "
              "\"peak\": 0}, \"ratio\": null, \"drift_hz\": null, \"phase_deg\": null, \"leads\": null, "
              "\"y0_over_ymax\": null, \"warnings\": [\"no_signal\", \"clipping\"]}\n");

    Reading drifting;
    drifting.seconds = 2;
    drifting.rate_hz = 999999.99998;  // an oscilloscope's time column
    drifting.x = {440, 2.5, std::nullopt};
    drifting.y = {622.25, 1, std::nullopt};
    // The ratio drifted from does not reach the JSON: "ratio" stays null and the drift alone is
    // printed.
    drifting.drifts_from = Ratio{5, 7};
    drifting.drift_hz = 31.27;
    drifting.warnings.mono = true;
    EXPECT_EQ(gfx::report_json("c", drifting),
              "{\"input\": \"c\", \"seconds\": 2, \"rate_hz\": 1000000, \"x\": {\"frequency_hz\": 440.0000, "
              "\"level_dbfs\": null, \"peak\": 2.5}, \"y\": {\"frequency_hz\": 622.2500, \"level_dbfs\": null, "
              "\"peak\": 1}, \"ratio\": null, \"drift_hz\": 31.2700, \"phase_deg\": null, \"leads\": null, "
              "\"y0_over_ymax\": null, \"warnings\": [\"mono\"]}\n");

    // A phase a rounding below the period is its start; a drift a rounding below 0 is 0; an
    // infinite peak (a float file may hold one) is no JSON number.
    Reading edge = drifting;
    // With 2:3 the phase repeats every 360 / 2 = 180 degrees, so 179.996, which two decimals would
    // turn into 180.00, must read 0.00. Likewise -0.00001 must not print as -0.0000.
    edge.ratio = Ratio{2, 3};
    edge.phase_deg = 179.996;
    edge.drift_hz = -0.00001;
    edge.x.peak = INFINITY;
    edge.x.level_dbfs = INFINITY;
    const std::string json = gfx::report_json("d", edge);
    EXPECT_NE(json.find("\"phase_deg\": 0.00,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"drift_hz\": 0.0000,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"x\": {\"frequency_hz\": 440.0000, \"level_dbfs\": null, \"peak\": null}"), std::string::npos)
        << json;

    const std::string path = std::string("say \"x\"\\\n\t\x7f") + "\xc3\xa8 \xff\xc3 \xe2\x82\xac \xed\xa0\x80";
    const std::string quoted = gfx::report_json(path, silent);
    EXPECT_EQ(quoted.substr(0, quoted.find(", \"seconds\"")),
              "{\"input\": \"say \\\"x\\\"\\\\\\u000a\\u0009\\u007f\xc3\xa8 \\ufffd\\ufffd \xe2\x82\xac "
              "\\ufffd\\ufffd\\ufffd\"");
}

// gtest builds a new fixture for each test, so files of the same name in two tests do not meet.
class ReportRun : public ::testing::Test {
protected:
    ScratchFolder dir_;
};

// --headless --input FILE --report: the reading on standard output, nothing on stderr, exit 0.
TEST_F(ReportRun, SoundFileToStandardOutput) {
    const std::string wav = dir_.file("unison.wav");
    write_unison(wav);
    const Outcome r = run_program({"--headless", "--input", wav, "--report"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The levels are 20 log10 of the peaks, 0.5 giving -6.02 and 0.25 giving -12.04. Where x
    // crosses zero, y stands at sin 45 degrees of its peak, 0.7071.
    EXPECT_EQ(r.out, "{\"input\": \"" + wav +
                         "\", \"seconds\": 1, \"rate_hz\": 48000, \"x\": {\"frequency_hz\": 375.0000, \"level_dbfs\": "
                         "-6.02, \"peak\": 0.5}, \"y\": {\"frequency_hz\": 375.0000, \"level_dbfs\": -12.04, \"peak\": "
                         "0.25}, \"ratio\": \"1:1\", \"drift_hz\": null, \"phase_deg\": 45.00, \"leads\": \"y\", "
                         "\"y0_over_ymax\": 0.7071, \"warnings\": []}\n");
}

// An oscilloscope's CSV in volts: its rate from the time column, its peaks in volts, no dBFS.
TEST_F(ReportRun, OscilloscopeCsv) {
    const std::string csv = dir_.file("scope.csv");
    std::ofstream out(csv);
    out << "Time (s);CH1 (V);CH2 (V)\n";
    for (int n = 0; n < 1000; ++n) {
        const double angle = 2 * std::numbers::pi * n / 100;  // 1 kHz at 100 kHz
        char line[96];
        // The cosine is a sine 90 degrees ahead, so y leads and is at its peak when x crosses
        // zero, hence the ratio 1.0000. The 1000 rows of 1e-5 s make 0.01 s.
        std::snprintf(line, sizeof line, "%.6e;%.4f;%.4f\n", n * 1e-5, 2.5 * std::sin(angle), std::cos(angle));
        std::string text = line;
        // Gives the numbers a decimal comma, which is why the columns are separated by semicolons.
        for (char& c : text) c = c == '.' ? ',' : c;
        out << text;
    }
    // Closed before the run, as rows still in the stream's buffer would be missing from what the
    // program reads.
    out.close();
    const Outcome r = run_program({"--headless", "--report", "--input=" + csv});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "{\"input\": \"" + csv +
                         "\", \"seconds\": 0.01, \"rate_hz\": 100000, \"x\": {\"frequency_hz\": 1000.0000, "
                         "\"level_dbfs\": null, \"peak\": 2.5}, \"y\": {\"frequency_hz\": 1000.0000, \"level_dbfs\": "
                         "null, \"peak\": 1}, \"ratio\": \"1:1\", \"drift_hz\": null, \"phase_deg\": 90.00, \"leads\": "
                         "\"y\", \"y0_over_ymax\": 1.0000, \"warnings\": []}\n");
}

// A file that cannot be read is one line and exit 1, with nothing on standard output; so is a
// standard output that cannot take the report.
TEST_F(ReportRun, FailuresAreOneLineAndExit1) {
    const std::string mono = dir_.file("mono.wav");
    write_unison(mono, 1);
    for (const auto& [path, why] : {std::pair{dir_.file("missing.wav"), std::string("No such file or directory")},
                                    std::pair{mono, std::string("a mono sound file; x and y need two channels, left "
                                                                "and right")}}) {
        const Outcome r = run_program({"--headless", "--input", path, "--report"});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "curvisca: cannot read " + path + ": " + why + "\n");
    }
    // Placed after the loop, so the unreadable inputs are still checked on a system without this
    // device.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const std::string wav = dir_.file("unison.wav");
    write_unison(wav);
    // Opening /dev/full succeeds and writing to it fails with ENOSPC, so the error arises only as
    // the report goes out. run_program closes the descriptor.
    const Outcome full = run_program({"--headless", "--input", wav, "--report"}, ::open("/dev/full", O_WRONLY));
    EXPECT_EQ(full.code, 1);
    EXPECT_EQ(full.err, "curvisca: cannot write to standard output: No space left on device\n");
}

// --report needs --input and standard output; --input is an input, which no output may be;
// until a screen shows a recording, --input goes with --report alone. Each is one line and
// exit 2, before the file is read.
TEST_F(ReportRun, CommandLinesThatCannotBe) {
    const std::string in = dir_.file("in.wav");
    write_unison(in);
    // A hard link and a symlink give the input other names, so comparing path strings would not
    // find that an output is the same file.
    ASSERT_EQ(::link(in.c_str(), dir_.file("linked.wav").c_str()), 0);
    fs::create_symlink(in, dir_.file("symlink.wav"));
    const std::vector<std::string> report = {"--headless", "--input", in, "--report"};
    // Appends to a copy, leaving the valid base command line unchanged for the next case.
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = report;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Some cases break two rules and so pin which is told first: --wav on the input also goes
    // without --report, yet the message is about the shared file. The last ones fix the wording
    // for one, two and three options.
    const Case cases[] = {
        {{"--headless", "--report"}, "--report needs --input"},
        {{"--input", in, "--report"}, "--report goes with --headless"},
        {{"--input", in, "--capture"}, "--input and --capture cannot be given together"},
        {{"--headless", "--input=", "--report"}, "--input needs a file name"},
        {with({"--png", "-"}), "--report prints on standard output, which --png - would take too"},
        {with({"--wav", in}),
         "--wav " + in + " is the file that --input " + in + " reads; an input is never an output"},
        {with({"--record", dir_.file("linked.wav")}), "--record " + dir_.file("linked.wav") +
                                                          " is the file that --input " + in +
                                                          " reads; an input is never an output"},
        {with({"--png", dir_.file("symlink.wav")}), "--png " + dir_.file("symlink.wav") + " is the file that --input " +
                                                        in + " reads; an input is never an output"},
        {with({"--esplora"}), "--esplora goes without --report: it prints the reading and ends, with no screen"},
        {with({"--keys", "1", "--png", dir_.file("a.png")}),
         "--keys and --png go without --report: it prints the reading and ends, with no screen"},
        {with({"--frames", dir_.file("f"), "--record", dir_.file("r.gif"), "--wav", dir_.file("w.wav")}),
         "--frames, --record and --wav go without --report: it prints the reading and ends, with no screen"},
    };
    for (const Case& c : cases) {
        const Outcome r = run_program(c.args);
        // Exit 2 marks a command line that is refused, apart from the 1 of a run that fails to
        // read or write.
        EXPECT_EQ(r.code, 2) << c.error;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "curvisca: " + c.error + "\n");
    }
    EXPECT_EQ(file_bytes(in), file_bytes(dir_.file("linked.wav"))) << "the input is untouched";
    // One of the refused command lines names this file as its --png, so it must not have been
    // created.
    EXPECT_FALSE(fs::exists(dir_.file("a.png")));
}

}  // namespace
