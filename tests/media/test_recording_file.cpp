#include <gtest/gtest.h>

#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "media/recording_file.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;

// The samples of a test file: left 0.5 sin, right 0.25 cos, at 440 Hz, in `channels` channels
// (the third and later ones -0.75).
std::vector<float> interleaved(int rate, int frames, int channels) {
    std::vector<float> s;
    for (int n = 0; n < frames; ++n) {
        const double angle = 2 * std::numbers::pi * 440 * n / rate;
        s.push_back(static_cast<float>(0.5 * std::sin(angle)));
        s.push_back(static_cast<float>(0.25 * std::cos(angle)));
        for (int c = 2; c < channels; ++c) s.push_back(-0.75f);
    }
    return s;
}

void write_sound(const std::string& path, int format, int rate, int frames, int channels = 2) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    const std::vector<float> s = interleaved(rate, frames, channels);
    ASSERT_EQ(sf_writef_float(f, s.data(), frames), frames);
    sf_close(f);
}

std::string read_error(const std::string& path) {
    std::string error;
    EXPECT_FALSE(gfx::read_recording(path, error)) << path;
    return error;
}

// Every format of the issue, at rates from 8 to 192 kHz and in every sample format: the left
// channel on x, the right on y, every frame, the rate, as fractions of full scale.
TEST(RecordingFile, SoundFilesReadLeftOnXAndRightOnY) {
    ScratchFolder dir;
    struct Case {
        const char* name;
        int format;
        int rate;
        double tolerance;  // the format's step, or a lossy codec's error
    };
    const Case cases[] = {
        {"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1.0 / 32768},
        {"b.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 44100, 1.0 / 8388608},
        {"c.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 96000, 1e-7},
        {"d.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 192000, 0},
        {"e.rf64", SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 48000, 1.0 / 32768},
        {"f.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050, 1.0 / 32768},
        {"g.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 192000, 1.0 / 8388608},
        {"h.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 48000, 0.02},
        {"i.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, 0.02},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        write_sound(path, c.format, c.rate, c.rate / 2);
        std::string error;
        const std::optional<gfx::Recording> r = gfx::read_recording(path, error);
        ASSERT_TRUE(r) << c.name << ": " << error;
        EXPECT_EQ(r->rate_hz, c.rate) << c.name;
        ASSERT_EQ(r->frames(), static_cast<std::size_t>(c.rate / 2)) << c.name;
        EXPECT_EQ(r->scale, analysis::Scale::kFullScale);
        const std::vector<float> s = interleaved(c.rate, c.rate / 2, 2);
        // Lossless: every sample to the format's step. Lossy: the mean error, leaving out the
        // codec's first and last frames, where its decoder starts and ends.
        const bool lossy = c.tolerance > 0.01;
        const std::size_t margin = lossy ? 2000 : 0;
        double worst = 0;
        double total = 0;
        for (std::size_t n = margin; n + margin < r->frames(); ++n) {
            const double off = std::max(std::fabs(r->x[n] - s[2 * n]), std::fabs(r->y[n] - s[2 * n + 1]));
            worst = std::max(worst, off);
            total += off;
        }
        if (lossy) worst = total / static_cast<double>(r->frames() - 2 * margin);
        EXPECT_LE(worst, c.tolerance) << c.name;
    }
    // Four channels: the first two are x and y.
    write_sound(dir.file("four.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 1000, 4);
    std::string error;
    const std::optional<gfx::Recording> four = gfx::read_recording(dir.file("four.wav"), error);
    ASSERT_TRUE(four) << error;
    EXPECT_EQ(four->x[10], interleaved(48000, 11, 2)[20]);
    EXPECT_EQ(four->y[10], interleaved(48000, 11, 2)[21]);
}

// A file written to a pipe does not know its length, and is whole: read as such. Read from a
// pipe itself, too.
TEST(RecordingFile, StreamedWavAndPipes) {
    ScratchFolder dir;
    const std::string path = dir.file("s.wav");
    write_sound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 4800);
    std::string bytes = file_bytes(path);
    const std::size_t data = bytes.find("data");
    ASSERT_NE(data, std::string::npos);
    bytes.replace(data + 4, 4, "\xff\xff\xff\xff");
    std::ofstream(dir.file("streamed.wav"), std::ios::binary) << bytes;
    std::string error;
    const std::optional<gfx::Recording> streamed = gfx::read_recording(dir.file("streamed.wav"), error);
    ASSERT_TRUE(streamed) << error;
    EXPECT_EQ(streamed->frames(), 4800u);

    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << file_bytes(path); });
    const std::optional<gfx::Recording> piped = gfx::read_recording(fifo, error);
    writer.join();
    ASSERT_TRUE(piped) << error;
    EXPECT_EQ(piped->frames(), 4800u);
    EXPECT_EQ(piped->x, streamed->x);
}

// A file that cannot be read whole is one line, naming it and why, and nothing of it.
TEST(RecordingFile, FilesThatFailSayWhy) {
    ScratchFolder dir;
    auto file = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir.file(name), std::ios::binary) << bytes;
        return dir.file(name);
    };
    write_sound(dir.file("mono.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 4800, 1);
    write_sound(dir.file("empty.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 0);
    write_sound(dir.file("whole.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 48000);
    write_sound(dir.file("whole.rf64"), SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 48000, 48000);
    write_sound(dir.file("whole.flac"), SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, 48000);
    const std::string cut_wav = file("cut.wav", file_bytes(dir.file("whole.wav")).substr(0, 100000));
    const std::string cut_rf64 = file("cut.rf64", file_bytes(dir.file("whole.rf64")).substr(0, 100000));
    const std::string cut_flac = file("cut.flac", file_bytes(dir.file("whole.flac")).substr(0, 30000));
    std::string noise(4096, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 7919 % 251);
    fs::create_directory(dir.file("folder"));
    struct Case {
        std::string path;
        std::string why;
    };
    const Case cases[] = {
        {dir.file("missing.wav"), "No such file or directory"},
        {dir.file("folder"), "Is a directory"},
        {dir.file("mono.wav"), "a mono sound file; x and y need two channels, left and right"},
        {dir.file("empty.wav"), "a sound file without samples"},
        {cut_wav, "the sound file ends before its last sample"},
        {cut_rf64, "the sound file ends before its last sample"},
        {cut_flac, "the sound file is damaged (flac decoder lost sync)"},
        {file("noise.bin", noise), "neither a sound file nor a CSV of a time column and two channels"},
        {file("nothing.wav", ""), "neither a sound file nor a CSV of a time column and two channels"},
        {file("words.txt", "no numbers here\n"), "neither a sound file nor a CSV of a time column and two channels"},
        {file("bad.csv", "t,x,y\n0,1,2\n0.1,oops,3\n"), "line 3: 'oops' is not a number"},
    };
    for (const Case& c : cases) EXPECT_EQ(read_error(c.path), "cannot read " + c.path + ": " + c.why);
    if (::geteuid() != 0) {  // root reads whatever the mode
        const std::string locked = file("locked.wav", file_bytes(dir.file("whole.wav")));
        fs::permissions(locked, fs::perms::none);
        EXPECT_EQ(read_error(locked), "cannot read " + locked + ": Permission denied");
    }
}

// A CSV is told from a sound file by its bytes, whatever its name.
TEST(RecordingFile, CsvByItsContent) {
    ScratchFolder dir;
    std::ofstream(dir.file("scope.wav")) << "Time;CH1;CH2\n0,000;0,5;-0,5\n0,001;0,25;-0,25\n0,002;0;0\n";
    std::string error;
    const std::optional<gfx::Recording> r = gfx::read_recording(dir.file("scope.wav"), error);
    ASSERT_TRUE(r) << error;
    EXPECT_NEAR(r->rate_hz, 1000, 1e-9);
    EXPECT_EQ(r->x, (std::vector<float>{0.5f, 0.25f, 0}));
    EXPECT_EQ(r->scale, analysis::Scale::kOwnUnit);
}

}  // namespace
