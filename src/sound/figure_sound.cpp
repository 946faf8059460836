/*
 * Keeps one figure's tone and length, and renders its tail or its head on request, each faded at
 * both ends.
 */
#include "sound/figure_sound.h"

#include <algorithm>

namespace sound {

void FigureSound::begin(const FigureCase& figure, double pitch_hz, double length_s) {
    tone_ = tone_of(figure, pitch_hz);
    frames_ = frames_of(length_s);
}

std::vector<std::int16_t> FigureSound::rest_from(double from_s) const {
    // Frames keep their absolute numbers, so the tail continues the wave in phase.
    return render(tone_, std::min(frames_of(from_s), frames_), frames_);
}

std::vector<std::int16_t> FigureSound::cut_at(long long frames) const {
    return render(tone_, 0, std::clamp(frames, 0LL, frames_));
}

}  // namespace sound
