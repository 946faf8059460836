/*
 * Feeds signals from one of two sources, a recording revealed by the clock or the sound card's
 * captured frames, through the same calls. advance moves the input forward, and samples and frames
 * then report what it left in played_ or captured_. The constructor sets live_, which picks the
 * path.
 */
#include "exploration/signal_input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "surface/sound_input.h"

namespace gfx {

namespace {

// The sound card's frames kept: enough for a reading and the longest window, with room to take
// the oldest away only now and then.
constexpr double kKeptS = 2;

}  // namespace

SignalInput::SignalInput(Recording recording, std::string name)
    : live_(false), name_(std::move(name)), recording_(std::move(recording)), rate_hz_(recording_.rate_hz) {}

SignalInput::SignalInput() : live_(true), name_("Scheda audio") {}

bool SignalInput::advance(double seconds) {
    // The first call sets the recording's time zero, so it yields no frames itself.
    if (!start_s_) start_s_ = seconds;
    const double into_s = std::max(0.0, seconds - *start_s_);
    if (!live_) {
        const auto until =
            static_cast<std::size_t>(std::min(static_cast<double>(recording_.frames()), std::floor(into_s * rate_hz_)));
        const bool came = until > played_;
        // A clock that steps back cannot take played frames away.
        played_ = std::max(played_, until);
        return came;
    }
    const std::size_t before = captured_.x.size();
    state_ = capture_input(captured_);
    if (captured_.rate_hz > 0) rate_hz_ = captured_.rate_hz;
    const auto kept = static_cast<std::size_t>(kKeptS * rate_hz_);
    // Trimming waits for twice the kept length: at 48000 Hz, 192001 frames are cut to the last
    // 96000. The size may then be below before, so the comparison at the end would not do.
    if (captured_.x.size() > 2 * kept) {
        const auto drop = static_cast<std::ptrdiff_t>(captured_.x.size() - kept);
        captured_.x.erase(captured_.x.begin(), captured_.x.begin() + drop);
        captured_.y.erase(captured_.y.begin(), captured_.y.begin() + drop);
        return true;
    }
    return captured_.x.size() > before;
}

void SignalInput::let_go() {
    // A recording keeps start_s_, so its time runs on meanwhile.
    if (!live_) return;
    end_capture();
    captured_.x.clear();
    captured_.y.clear();
}

analysis::StereoSamples SignalInput::samples() const {
    if (live_) return {captured_.x, captured_.y, analysis::Scale::kFullScale};
    const analysis::StereoSamples all = recording_.samples();
    return {all.x.first(played_), all.y.first(played_), all.scale};
}

std::size_t SignalInput::frames() const { return live_ ? captured_.x.size() : played_; }

double SignalInput::length_s() const { return rate_hz_ > 0 ? static_cast<double>(recording_.frames()) / rate_hz_ : 0; }

}  // namespace gfx
