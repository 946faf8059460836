#pragma once

#include <cstdint>
#include <vector>

#include "sound/figure_case.h"
#include "sound/sample_format.h"

// The sound of a figure, computed from plain numbers only, so that every front end can use it.
namespace sound {

constexpr double kDefaultPitchHz = 220;
constexpr double kMinPitchHz = 20;
constexpr double kMaxPitchHz = 20000;
// The higher of the two heard frequencies is moved by whole octaves into this range.
constexpr double kLowestTopHz = 110;
constexpr double kHighestTopHz = 1760;

// What the two channels of a figure play: channel c at frame n of the figure is
// peak[c] * sin(omega[c] * u + phase[c]) with u = n * u_per_frame, as a fraction of full scale.
// A silent channel has peak 0.
struct Tone {
    double peak[kChannels] = {0, 0};
    double omega[kChannels] = {0, 0};
    double phase[kChannels] = {0, 0};
    double u_per_frame = 0;
};

// The tone of a figure at `pitch_hz`, where omega 1 sounds at pitch_hz before the octave move:
// the amplitudes divided by the larger of their magnitudes and played at half of full scale
// (a negative one inverts its channel); a channel of amplitude or frequency zero, or with a
// value that is not finite, is silent. Both frequencies move together by the whole octaves that
// bring the higher one of the sounding channels between 110 and 1760 Hz, so ratio and phases
// are kept; the figure's time u runs at 2 pi pitch_hz 2^octaves per second of sound.
Tone tone_of(const FigureCase& figure, double pitch_hz);

// The sound heard from frame `begin` to frame `end` (exclusive) of the figure, as interleaved
// 16-bit frames (left, right): fading in over the first kFadeFrames frames after `begin` and out
// over the last before `end`, gain min(1, (n - begin) / kFadeFrames, (end - n) / kFadeFrames).
// Full scale is 32767; each sample is rounded to the nearest step.
std::vector<std::int16_t> render(const Tone& tone, long long begin, long long end);

// The frames a sound of `seconds` lasts, rounded to the nearest frame.
long long frames_of(double seconds);

}  // namespace sound
