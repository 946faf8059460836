/*
 * Converts a figure's two oscillations into a stereo tone and renders stretches of it as 16-bit
 * samples. tone_of scales the amplitudes and picks one octave shift for both channels, which keeps
 * their frequency ratio and so the figure. render depends only on the tone and the frame numbers,
 * so the same range gives the same samples each time.
 */
#include "sound/tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound {

namespace {

constexpr double kPeak = 0.5;
constexpr double kFullScale = 32767;

bool sounds(const Oscillation& o) {
    return std::isfinite(o.amplitude) && std::isfinite(o.phase) && std::isfinite(o.omega) && o.amplitude != 0 &&
           o.omega != 0;
}

// The higher frequency of the sounding channels at the pitch, 0 when none sounds.
double top_hz(const FigureCase& figure, double pitch_hz) {
    double top = 0;
    for (const Oscillation& o : {figure.horizontal, figure.vertical}) {
        if (sounds(o)) top = std::max(top, std::fabs(static_cast<double>(o.omega)) * pitch_hz);
    }
    return top;
}

// The whole octaves the pair is moved by.
int octaves_of(const FigureCase& figure, double pitch_hz) {
    const double top = top_hz(figure, pitch_hz);
    // Zero or infinity would keep one of the loops below running for ever, as doubling or halving
    // does not change them; the negated test catches NaN as well.
    if (!(top > 0) || !std::isfinite(top)) return 0;
    int octaves = 0;
    while (std::ldexp(top, octaves) < kLowestTopHz) ++octaves;
    while (std::ldexp(top, octaves) > kHighestTopHz) --octaves;
    return octaves;
}

}  // namespace

Tone tone_of(const FigureCase& figure, double pitch_hz) {
    Tone tone;
    const Oscillation channels[kChannels] = {figure.horizontal, figure.vertical};
    double largest = 0;
    for (const Oscillation& o : channels) {
        if (sounds(o)) largest = std::max(largest, std::fabs(static_cast<double>(o.amplitude)));
    }
    if (largest == 0) return tone;
    for (int c = 0; c < kChannels; ++c) {
        if (!sounds(channels[c])) continue;
        // The larger amplitude gets kPeak and the other keeps its proportion and sign: 1 and -2
        // become 0.25 and -0.5.
        tone.peak[c] = kPeak * channels[c].amplitude / largest;
        tone.omega[c] = channels[c].omega;
        tone.phase[c] = channels[c].phase;
    }
    tone.u_per_frame = 2 * std::numbers::pi * std::ldexp(pitch_hz, octaves_of(figure, pitch_hz)) / kSampleRate;
    return tone;
}

std::vector<std::int16_t> render(const Tone& tone, long long begin, long long end) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(std::max(0LL, end - begin)) * kChannels);
    std::size_t i = 0;
    for (long long n = begin; n < end; ++n) {
        // The fade follows the requested range, not the whole tone. A range shorter than 960
        // frames does not reach full level: 480 frames peak at 240 / 480 = 0.5.
        const double fade =
            std::min({1.0, static_cast<double>(n - begin) / kFadeFrames, static_cast<double>(end - n) / kFadeFrames});
        // Time counts from frame 0 of the tone, not from begin, so a later range picks up the wave
        // where it would have been.
        const double u = static_cast<double>(n) * tone.u_per_frame;
        for (int c = 0; c < kChannels; ++c) {
            const double v = tone.peak[c] == 0 ? 0 : tone.peak[c] * std::sin(tone.omega[c] * u + tone.phase[c]);
            out[i++] =
                static_cast<std::int16_t>(std::clamp(std::nearbyint(v * fade * kFullScale), -kFullScale, kFullScale));
        }
    }
    return out;
}

long long frames_of(double seconds) {
    // Negative, infinite and NaN lengths count as no frames; 0.01 s gives 480.
    return std::isfinite(seconds) && seconds > 0 ? std::llround(seconds * kSampleRate) : 0;
}

}  // namespace sound
