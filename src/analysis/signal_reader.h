#pragma once

#include "analysis/reading.h"
#include "analysis/tone.h"

namespace analysis {

// Reads two signals as the Lissajous method does: each channel's frequency and level, their
// ratio, the phase of y against x, and what is wrong with the input. Meant to be kept and called
// again for each new stretch of a live input: it keeps its FFT tables and buffers, so once a
// stretch's length has been seen a reading allocates nothing. Readings need three periods of
// each channel in the stretch (and in the FFT's middle part of at most 65536 frames) and grow
// more exact with its length: the error in frequency falls as seconds^-1.5.
//
//     analysis::SignalReader reader;                                    // kept by the screen
//     const auto stretch = analysis::Stretch::last(frames, 24000);      // the last 0.5 s
//     const analysis::Reading r = reader.read({left, right}, 48000, stretch);
//     if (r.ratio) show(r.ratio->p, r.ratio->q, *r.phase_deg);
class SignalReader {
public:
    // The frames of `stretch` that both channels have (a stretch past their end reads what
    // there is), sampled at `rate_hz` (without a rate above 0, no channel holds a tone).
    Reading read(const StereoSamples& samples, double rate_hz, Stretch stretch);

private:
    // One for both channels: its FFT's tables are made once.
    ToneFinder tones_;
};

}  // namespace analysis
