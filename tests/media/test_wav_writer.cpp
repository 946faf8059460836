#include <gtest/gtest.h>

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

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
    // RF64 downgraded: a WAV with the extensible format chunk.
    EXPECT_EQ(r.info.format, SF_FORMAT_WAVEX | SF_FORMAT_PCM_16);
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

}  // namespace
