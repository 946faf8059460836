#include <gtest/gtest.h>

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/start.h"
#include "media/wav_writer.h"
#include "support/wav_header.h"

namespace {

namespace fs = std::filesystem;

struct Read {
    SF_INFO info{};
    std::vector<std::int16_t> samples;
};

Read read_wav(const std::string& path) {
    Read r;
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &r.info);
    if (f == nullptr) return r;
    r.samples.resize(static_cast<std::size_t>(r.info.frames * r.info.channels));
    sf_readf_short(f, r.samples.data(), r.info.frames);
    sf_close(f);
    return r;
}

class WavWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("curvisca-wav-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(WavWriterTest, FramesAndSilenceComeBackAsWrittenAndTheFileAppearsOnlyWhenFinished) {
    const std::string path = (dir_ / "s.wav").string();
    gfx::WavWriter wav(path);
    ASSERT_TRUE(wav.ok()) << wav.error();
    const std::vector<std::int16_t> tone = {1, -1, 32767, -32767, 0, 5};
    wav.silence_until(10000);  // longer than the writer's own chunk of silence
    wav.write(tone);
    wav.silence_until(10001);  // already past: nothing
    wav.silence_until(10005);
    EXPECT_EQ(wav.frames(), 10005);
    EXPECT_FALSE(fs::exists(path)) << "a WAV being written has no name yet";
    ASSERT_TRUE(wav.finish()) << wav.error();
    EXPECT_FALSE(fs::exists(path)) << "a WAV finished has no name until commit()";
    ASSERT_TRUE(wav.commit()) << wav.error();
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1) << "the temporary file is gone";

    std::string format;
    EXPECT_EQ(gfx::wav_header_fault(path, format), "");
    EXPECT_EQ(format, "RIFF") << "below 4 GiB the file is a plain WAV";
    const Read r = read_wav(path);
    EXPECT_EQ(r.info.samplerate, 48000);
    EXPECT_EQ(r.info.channels, 2);
    // Plain PCM, not the extensible format that simple readers refuse.
    EXPECT_EQ(r.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    ASSERT_EQ(r.info.frames, 10005);
    std::vector<std::int16_t> expected(10005 * 2, 0);
    std::copy(tone.begin(), tone.end(), expected.begin() + 20000);
    EXPECT_EQ(r.samples, expected);
}

TEST_F(WavWriterTest, AnUnwritablePathFailsAtOnceWithOneLine) {
    gfx::WavWriter wav((dir_ / "missing" / "s.wav").string());
    EXPECT_FALSE(wav.ok());
    EXPECT_EQ(wav.error().find("cannot write " + (dir_ / "missing" / "s.wav").string() + ": "), 0u) << wav.error();
    EXPECT_EQ(wav.error().find('\n'), std::string::npos);
    wav.write(std::vector<std::int16_t>{1, 2});
    EXPECT_FALSE(wav.finish());
    EXPECT_FALSE(wav.commit());
}

TEST_F(WavWriterTest, AWriterDroppedWithoutCommitLeavesNothing) {
    const std::string path = (dir_ / "s.wav").string();
    for (const bool finished : {false, true}) {
        gfx::WavWriter wav(path);
        wav.silence_until(100);
        if (finished) {
            ASSERT_TRUE(wav.finish()) << wav.error();
        }
    }
    EXPECT_TRUE(fs::is_empty(dir_));
}

// Whether this folder's file system keeps a hole as a hole: a file of 5 GB that takes a page.
bool keeps_holes(const fs::path& dir) {
    const fs::path probe = dir / "hole";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const bool written = fd >= 0 && ::pwrite(fd, "x", 1, 5'000'000'000LL) == 1;
    struct stat info {};
    const bool sparse = written && ::fstat(fd, &info) == 0 && info.st_blocks * 512 < 1'000'000;
    if (fd >= 0) ::close(fd);
    fs::remove(probe);
    return sparse;
}

// Past the 4 GiB that a WAV header can count the file is RF64, its sizes in the ds64 chunk, so
// that it reads back whole; a wrapped WAV header would give a few hundred seconds of it. The
// silence costs no writing, so the test writes a file of 4.8 GB that takes a few pages.
TEST_F(WavWriterTest, PastFourGibibytesTheFileIsRf64AndReadsBackWhole) {
    if (!keeps_holes(dir_)) GTEST_SKIP() << dir_ << " does not keep holes: the test would write 4.8 GB";
    constexpr long long kFrames = 1'200'000'000;  // 4.8 GB: 6 h 57 min at 48 kHz
    const std::string path = (dir_ / "long.wav").string();
    const std::vector<std::int16_t> start = {100, -100, 200, -200};
    const std::vector<std::int16_t> end = {7, 8, 9, 10};
    gfx::WavWriter wav(path);
    wav.write(start);
    wav.silence_until(kFrames - 2);
    wav.write(end);
    ASSERT_TRUE(wav.commit()) << wav.error();
    EXPECT_GT(fs::file_size(path), static_cast<std::uintmax_t>(kFrames) * 4);
    EXPECT_LT(fs::file_size(path), static_cast<std::uintmax_t>(kFrames) * 4 + 1024) << "a header of under 1 KB";

    std::string format;
    EXPECT_EQ(gfx::wav_header_fault(path, format), "");
    EXPECT_EQ(format, "RF64");
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.format, SF_FORMAT_RF64 | SF_FORMAT_PCM_16);
    EXPECT_EQ(info.frames, kFrames);
    std::vector<std::int16_t> got(4);
    EXPECT_EQ(sf_readf_short(f, got.data(), 2), 2);
    EXPECT_EQ(got, start);
    ASSERT_EQ(sf_seek(f, kFrames / 2, SEEK_SET), kFrames / 2);
    EXPECT_EQ(sf_readf_short(f, got.data(), 2), 2);
    EXPECT_EQ(got, std::vector<std::int16_t>(4, 0)) << "the silence";
    ASSERT_EQ(sf_seek(f, kFrames - 2, SEEK_SET), kFrames - 2);
    EXPECT_EQ(sf_readf_short(f, got.data(), 2), 2);
    EXPECT_EQ(got, end);
    sf_close(f);
}

// A RIFF header counts 4 GiB less 1 byte after its first 8: the largest file that fits is plain
// RIFF, one frame more is RF64. Sparse: each file takes a few pages.
TEST_F(WavWriterTest, AtFourGibibytesTheFileTurnsRf64) {
    if (!keeps_holes(dir_)) GTEST_SKIP() << dir_ << " does not keep holes: the test would write 8.6 GB";
    // 80 bytes of header and 4 a frame: 8 + 72 + 4 n <= 0xffffffff + 8.
    constexpr long long kMostRiffFrames = (0xffffffffLL - 72) / 4;
    struct Case {
        long long frames;
        const char* format;
    };
    for (const Case& c : {Case{kMostRiffFrames, "RIFF"}, Case{kMostRiffFrames + 1, "RF64"}}) {
        const std::string path = (dir_ / (std::string(c.format) + ".wav")).string();
        gfx::WavWriter wav(path);
        wav.write(std::vector<std::int16_t>{1, 2});
        wav.silence_until(c.frames - 1);
        wav.write(std::vector<std::int16_t>{3, 4});
        ASSERT_TRUE(wav.commit()) << wav.error();
        std::string format;
        EXPECT_EQ(gfx::wav_header_fault(path, format), "") << c.frames;
        EXPECT_EQ(format, c.format) << c.frames;
        EXPECT_EQ(fs::file_size(path), static_cast<std::uintmax_t>(80 + 4 * c.frames));
        fs::remove(path);
    }
}

// What a command prints on its standard output, and its exit status.
struct Said {
    int status = -1;
    std::string out;
};

Said command(const std::string& line) {
    Said said;
    FILE* pipe = ::popen((line + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return said;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) said.out.append(buffer, n);
    said.status = ::pclose(pipe);
    return said;
}

// The readers a pupil's script or a sound editor uses first on Debian take the program's WAV:
// Python's wave (which refuses the extensible format), sox and ffprobe, a few seconds of a
// headless run and the longest plain file, 6 h 12 min; ffprobe also the RF64 past it (wave has
// no RF64, and sox reads one whole to count it, 45 s for this one).
TEST_F(WavWriterTest, DebiansReadersTakeShortAndLongFiles) {
    for (const char* tool : {"/usr/bin/python3", "/usr/bin/sox", "/usr/bin/ffprobe"}) {
        if (!fs::exists(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps installs it)";
    }
    const std::string short_wav = (dir_ / "short.wav").string();
    ASSERT_EQ(run_command_line({"--headless", "--keys", " 5", "--wav", short_wav}), 0);
    struct File {
        std::string path;
        long long frames;
        bool plain;
    };
    std::vector<File> files = {{short_wav, 225600, true}};
    const bool sparse = keeps_holes(dir_);
    if (sparse) {
        for (const File& f : {File{(dir_ / "longest.wav").string(), (0xffffffffLL - 72) / 4, true},
                              File{(dir_ / "rf64.wav").string(), 1'200'000'000, false}}) {
            gfx::WavWriter wav(f.path);
            wav.write(std::vector<std::int16_t>{100, -100});
            wav.silence_until(f.frames);
            ASSERT_TRUE(wav.commit()) << wav.error();
            files.push_back(f);
        }
    }
    for (const File& f : files) {
        const std::string frames = std::to_string(f.frames);
        if (f.plain) {
            const Said python = command(
                "/usr/bin/python3 -c 'import sys, wave; w = wave.open(sys.argv[1]); "
                "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes())' " +
                f.path);
            EXPECT_EQ(python.status, 0) << python.out;
            EXPECT_EQ(python.out, "2 2 48000 " + frames + "\n") << f.path;
            const Said sox = command("/usr/bin/sox --i " + f.path);
            EXPECT_EQ(sox.status, 0) << sox.out;
            for (const std::string& line : {std::string("Channels       : 2"), std::string("Sample Rate    : 48000"),
                                            std::string("Precision      : 16-bit"), " = " + frames + " samples",
                                            std::string("Sample Encoding: 16-bit Signed Integer PCM")}) {
                EXPECT_NE(sox.out.find(line), std::string::npos) << line << " not in:\n" << sox.out;
            }
        }
        const Said ffprobe = command(
            "/usr/bin/ffprobe -v error -show_entries stream=codec_name,sample_rate,channels,duration_ts -of csv=p=0 " +
            f.path);
        EXPECT_EQ(ffprobe.status, 0) << ffprobe.out;
        EXPECT_EQ(ffprobe.out, "pcm_s16le,48000,2," + frames + "\n") << f.path;
    }
    if (!sparse) GTEST_SKIP() << dir_ << " does not keep holes: the long files were not written";
}

}  // namespace
