#pragma once

// How every front end and writer carries the program's sound: interleaved 16-bit frames, left
// then right, at 48 kHz. Header-only, for the desktop module and the browser page too.
namespace sound {

constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;
// Each sound starts and ends with a linear fade of this many frames (10 ms); a sound switched
// off while it plays fades out over as many.
constexpr long long kFadeFrames = kSampleRate / 100;

}  // namespace sound
