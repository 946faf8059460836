/*
 * Plays a figure without an end, in blocks of any length, and crossfades when the figure changes.
 * set() turns a figure into the target voice and moves the former target to the fading one;
 * render() mixes the two and advances the state they share. Time base, phases and fade all persist
 * between calls, so successive blocks join without a break.
 */
#include "sound/live_tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound/sample_format.h"
#include "sound/tone.h"

namespace sound {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kFullScale = 32767;

}  // namespace

LiveTone::LiveTone(double pitch_hz) : pitch_hz_(pitch_hz) {}

double LiveTone::sample(const Voice& v, int channel) const {
    if (v.peak[channel] == 0) return 0;
    // The turns of a whole omega taken within one, so that the sine's argument stays small.
    const double turns = v.omega[channel] * u_;
    return v.peak[channel] * std::sin(kTwoPi * (turns - std::floor(turns)) + v.phase[channel]);
}

void LiveTone::set(const LiveFigure* figure) {
    Voice next;
    // A null or silent figure gives zero peaks and leaves u_per_frame_ alone, so the old voice
    // fades out at its own pitch.
    if (figure != nullptr) {
        const Tone tone = tone_of(figure->figure, pitch_hz_);
        for (int c = 0; c < kChannels; ++c) {
            next.peak[c] = tone.peak[c];
            next.omega[c] = tone.omega[c];
            next.phase[c] = tone.phase[c];
        }
        // tone_of's time base runs u_per_frame radians of omega 1 a frame; here in turns.
        if (tone.u_per_frame > 0) u_per_frame_ = tone.u_per_frame / kTwoPi;
        next.drift_per_frame = kTwoPi * figure->drift_hz / kSampleRate;
    }
    const bool same = std::equal(std::begin(next.peak), std::end(next.peak), std::begin(target_.peak)) &&
                      std::equal(std::begin(next.omega), std::end(next.omega), std::begin(target_.omega)) &&
                      std::equal(std::begin(next.phase), std::end(next.phase), std::begin(target_.phase));
    // Stored before the comparison, so a change of drift alone takes effect without a crossfade.
    // The copy into fading_ below carries the new drift too.
    target_.drift_per_frame = next.drift_per_frame;
    if (same) return;
    fading_ = target_;
    target_ = next;
    fade_left_ = kFadeFrames;
}

void LiveTone::render(long long frames, std::vector<std::int16_t>& out) {
    out.reserve(out.size() + static_cast<std::size_t>(std::max(0LL, frames)) * kChannels);
    for (long long n = 0; n < frames; ++n) {
        // The new voice's share rises linearly: 0 with 480 frames left, 0.75 with 120 left, and 1
        // once the fade is over.
        const double w = fade_left_ > 0 ? 1 - static_cast<double>(fade_left_) / kFadeFrames : 1;
        for (int c = 0; c < kChannels; ++c) {
            double v = w * sample(target_, c);
            if (w < 1) v += (1 - w) * sample(fading_, c);
            out.push_back(
                static_cast<std::int16_t>(std::clamp(std::nearbyint(v * kFullScale), -kFullScale, kFullScale)));
        }
        if (fade_left_ > 0) --fade_left_;
        u_ += u_per_frame_;
        // Dropping whole turns leaves the sine of a whole omega unchanged and keeps u_ from losing
        // precision as the sound plays on.
        u_ -= std::floor(u_);
        for (Voice* v : {&target_, &fading_}) v->phase[1] = std::remainder(v->phase[1] + v->drift_per_frame, kTwoPi);
    }
}

}  // namespace sound
