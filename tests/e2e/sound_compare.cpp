// Compares the sound SDL's disk driver wrote for a window with the WAV of a headless run of the
// same keys, by content: each is split into its sounds where 10 ms or more of silence part them.
//
//   sound_compare PLAYED EXPECTED.wav [--cut | --late] N...
//   sound_compare --count PLAYED
//
// PLAYED is a .raw file of 48 kHz 16-bit stereo frames or a WAV file; it must hold exactly the
// sounds N... (counted from 1) of EXPECTED.wav, in that order, sample for sample; with --cut, the
// last of them only its beginning, the last 10 ms of which fade out no louder than the WAV; with
// --late, only its end, the first 10 ms of which fade in no louder than the WAV.
// Exit code 0 when it does, 1 otherwise, with what differs on stderr. --count prints how many
// sounds PLAYED holds.

#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Frames = std::vector<std::int16_t>;

constexpr std::size_t kGapFrames = 480;

bool silent(const Frames& s, std::size_t frame) { return s[2 * frame] == 0 && s[2 * frame + 1] == 0; }

// The runs of a sound between silences of kGapFrames or more.
std::vector<Frames> sounds(const Frames& s) {
    std::vector<Frames> out;
    const std::size_t frames = s.size() / 2;
    std::size_t n = 0;
    while (n < frames) {
        while (n < frames && silent(s, n)) ++n;
        if (n == frames) break;
        const std::size_t begin = n;
        std::size_t end = n;
        for (std::size_t quiet = 0; n < frames && quiet < kGapFrames; ++n) {
            quiet = silent(s, n) ? quiet + 1 : 0;
            if (quiet == 0) end = n + 1;
        }
        out.emplace_back(s.begin() + static_cast<std::ptrdiff_t>(2 * begin),
                         s.begin() + static_cast<std::ptrdiff_t>(2 * end));
    }
    return out;
}

bool read_raw(const std::string& path, Frames& out) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (!in.good() && !in.eof()) return false;
    out.resize(bytes.size() / 4 * 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto lo = static_cast<unsigned char>(bytes[2 * i]);
        const auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
        out[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    }
    return true;
}

bool read_wav(const std::string& path, Frames& out) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (f == nullptr || info.channels != 2 || info.samplerate != 48000) {
        if (f != nullptr) sf_close(f);
        return false;
    }
    out.resize(static_cast<std::size_t>(info.frames) * 2);
    sf_readf_short(f, out.data(), info.frames);
    sf_close(f);
    return true;
}

}  // namespace

// Whether `played` is the beginning (or, `late`, the end) of `full` with a fade where it was
// cut: equal beyond the fade's length, no louder in it, and shorter than `full` by more than a fade.
bool part_of(const Frames& played, const Frames& full, bool late) {
    const std::size_t fade = 2 * kGapFrames;
    if (played.size() < fade || played.size() + fade >= full.size()) return false;
    // Where `played` lies in `full`, and where its fade does.
    const std::size_t at = late ? full.size() - played.size() : 0;
    const std::size_t fade_at = late ? 0 : played.size() - fade;
    for (std::size_t i = 0; i < played.size(); ++i) {
        const bool fading = i >= fade_at && i < fade_at + fade;
        if (fading ? std::abs(played[i]) > std::abs(full[at + i]) : played[i] != full[at + i]) return false;
    }
    return true;
}

bool read_played(const std::string& path, Frames& out) {
    const bool raw = path.size() > 4 && path.substr(path.size() - 4) == ".raw";
    return raw ? read_raw(path, out) : read_wav(path, out);
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--count") {
        Frames samples;
        if (!read_played(argv[2], samples)) {
            std::cerr << "sound_compare: cannot read " << argv[2] << '\n';
            return 1;
        }
        std::cout << sounds(samples).size() << '\n';
        return 0;
    }
    const std::string mode = argc > 3 ? argv[3] : "";
    const bool cut = mode == "--cut", late = mode == "--late";
    const int first = cut || late ? 4 : 3;
    if (argc <= first) {
        std::cerr << "usage: sound_compare PLAYED EXPECTED.wav [--cut | --late] N... | --count PLAYED\n";
        return 2;
    }
    const std::string played_path = argv[1];
    Frames played_samples, expected_samples;
    if (!read_played(played_path, played_samples) || !read_wav(argv[2], expected_samples)) {
        std::cerr << "sound_compare: cannot read " << argv[1] << " or " << argv[2] << '\n';
        return 1;
    }
    const std::vector<Frames> played = sounds(played_samples);
    const std::vector<Frames> expected = sounds(expected_samples);
    const std::size_t wanted = static_cast<std::size_t>(argc - first);
    if (played.size() != wanted) {
        std::cerr << "sound_compare: " << played_path << " holds " << played.size() << " sounds, not " << wanted
                  << '\n';
        return 1;
    }
    for (std::size_t i = 0; i < wanted; ++i) {
        const std::size_t n = std::stoul(argv[first + static_cast<int>(i)]);
        if (n < 1 || n > expected.size()) {
            std::cerr << "sound_compare: the WAV has " << expected.size() << " sounds, not " << n << '\n';
            return 1;
        }
        const Frames& want = expected[n - 1];
        const bool part = (cut || late) && i + 1 == wanted;
        if (part ? !part_of(played[i], want, late) : played[i] != want) {
            std::cerr << "sound_compare: sound " << i + 1 << " of " << played_path << " (" << played[i].size() / 2
                      << " frames) is not "
                      << (!part  ? ""
                          : late ? "the end of "
                                 : "the beginning of ")
                      << "the WAV's sound " << n << " (" << want.size() / 2 << " frames)\n";
            return 1;
        }
    }
    std::cout << "sound_compare: " << wanted << " sounds as in the WAV\n";
    return 0;
}
