#include <gtest/gtest.h>

#include <sndfile.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "media/wav_writer.h"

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
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1) << "the temporary file is gone";

    const Read r = read_wav(path);
    EXPECT_EQ(r.info.samplerate, 48000);
    EXPECT_EQ(r.info.channels, 2);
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
}

TEST_F(WavWriterTest, AWriterDroppedUnfinishedLeavesNothing) {
    const std::string path = (dir_ / "s.wav").string();
    {
        gfx::WavWriter wav(path);
        wav.silence_until(100);
    }
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
