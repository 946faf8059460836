#include "analysis/tone.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <unsupported/Eigen/FFT>

namespace analysis {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Goertzel's recurrence loses about (block length)^2 ulps near 0 Hz; blocks of this length keep
// that below 1e-8, and each is turned to its place with an exact phase.
constexpr std::size_t kBlockFrames = 4096;
constexpr std::size_t kLanes = 4;
// On the longer stretches the estimate is refined until its step is below this part of a bin.
constexpr double kSettledBins = 0.01;
constexpr int kMostSteps = 4;
// Each longer stretch is at most this many times the last, so that its first estimate lies
// well inside its main lobe (the last one's error, a few thousandths of its bin, times this).
constexpr std::size_t kStageGrowth = 64;

// The spectrum of the windowed samples at K frequencies in one pass, by Goertzel's recurrence
// in blocks. Four blocks run side by side: each recurrence waits on its own last value, and four
// at once keep the processor busy.
template <std::size_t K>
std::array<std::complex<double>, K> spectra_at(std::span<const double> u, const std::array<double, K>& nus) {
    using State = std::array<double, K>;
    State coef{};
    std::array<std::complex<double>, K> back{};
    std::array<std::complex<double>, K> sum{};
    for (std::size_t k = 0; k < K; ++k) {
        const double omega = kTwoPi * nus[k];
        coef[k] = 2 * std::cos(omega);
        back[k] = std::polar(1.0, -omega);
    }
    const double middle = static_cast<double>(u.size() / 2);
    // A block's sum over its own frames is e^(-i omega (length - 1)) (s1 - e^(-i omega) s2); it
    // is turned to its place, its last frame at `end` - 1.
    auto add = [&](std::size_t end, const State& s1, const State& s2) {
        const double last = static_cast<double>(end - 1) - middle;
        for (std::size_t k = 0; k < K; ++k) {
            sum[k] += std::polar(1.0, -kTwoPi * nus[k] * last) * (s1[k] - back[k] * s2[k]);
        }
    };
    std::size_t first = 0;
    for (; first + kLanes * kBlockFrames <= u.size(); first += kLanes * kBlockFrames) {
        std::array<State, kLanes> s1{};
        std::array<State, kLanes> s2{};
        for (std::size_t n = first; n < first + kBlockFrames; ++n) {
            for (std::size_t lane = 0; lane < kLanes; ++lane) {
                const double v = u[n + lane * kBlockFrames];
                for (std::size_t k = 0; k < K; ++k) {
                    const double s0 = v + coef[k] * s1[lane][k] - s2[lane][k];
                    s2[lane][k] = s1[lane][k];
                    s1[lane][k] = s0;
                }
            }
        }
        for (std::size_t lane = 0; lane < kLanes; ++lane) add(first + (lane + 1) * kBlockFrames, s1[lane], s2[lane]);
    }
    for (; first < u.size(); first += kBlockFrames) {
        const std::size_t end = std::min(u.size(), first + kBlockFrames);
        State s1{};
        State s2{};
        for (std::size_t n = first; n < end; ++n) {
            for (std::size_t k = 0; k < K; ++k) {
                const double s0 = u[n] + coef[k] * s1[k] - s2[k];
                s2[k] = s1[k];
                s1[k] = s0;
            }
        }
        add(end, s1, s2);
    }
    return sum;
}

// The spectrum of the periodic Hann window of `count` frames at `nu` cycles a frame, its phase
// referred to frame count / 2 as the samples' is: a sum of three Dirichlet kernels, exactly.
std::complex<double> window_spectrum(double nu, std::size_t count) {
    const double n = static_cast<double>(count);
    const double middle = static_cast<double>(count / 2);
    auto dirichlet = [&](double d) {
        const double s = std::sin(std::numbers::pi * d);
        const double size = std::fabs(s) < 1e-12 ? n * std::cos(std::numbers::pi * d * (n - 1))
                                                 : std::sin(std::numbers::pi * d * n) / s;
        return std::polar(size, -std::numbers::pi * d * (n - 1 - 2 * middle));
    };
    const std::complex<double> turn = std::polar(1.0, kTwoPi * middle / n);
    return 0.5 * dirichlet(nu) - 0.25 * turn * dirichlet(nu - 1 / n) - 0.25 * std::conj(turn) * dirichlet(nu + 1 / n);
}

}  // namespace

struct ToneFinder::Fft {
    Eigen::FFT<double> fft;
    Fft() { fft.SetFlag(Eigen::FFT<double>::HalfSpectrum); }
};

ToneFinder::ToneFinder() : fft_(std::make_unique<Fft>()) {}
ToneFinder::~ToneFinder() = default;

std::complex<double> spectrum_at(std::span<const double> u, double cycles_per_frame) {
    return spectra_at<1>(u, {cycles_per_frame})[0];
}

void ToneFinder::window(std::span<const float> samples, std::size_t first, std::size_t count) {
    windowed_.resize(count);
    // The periodic Hann window 0.5 - 0.5 cos(2 pi n / count), its cosine stepped by a rotation
    // that starts afresh every block, so that its rounding never adds up; four blocks side by
    // side, as for the spectrum.
    const double step = kTwoPi / static_cast<double>(count);
    const double step_cos = std::cos(step);
    const double step_sin = std::sin(step);
    std::size_t block = 0;
    for (; block + kLanes * kBlockFrames <= count; block += kLanes * kBlockFrames) {
        std::array<double, kLanes> c{};
        std::array<double, kLanes> s{};
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            c[lane] = std::cos(step * static_cast<double>(block + lane * kBlockFrames));
            s[lane] = std::sin(step * static_cast<double>(block + lane * kBlockFrames));
        }
        for (std::size_t n = block; n < block + kBlockFrames; ++n) {
            for (std::size_t lane = 0; lane < kLanes; ++lane) {
                const std::size_t at = n + lane * kBlockFrames;
                windowed_[at] = (0.5 - 0.5 * c[lane]) * (samples[first + at] - mean_);
                const double next_c = c[lane] * step_cos - s[lane] * step_sin;
                s[lane] = s[lane] * step_cos + c[lane] * step_sin;
                c[lane] = next_c;
            }
        }
    }
    for (; block < count; block += kBlockFrames) {
        double c = std::cos(step * static_cast<double>(block));
        double s = std::sin(step * static_cast<double>(block));
        for (std::size_t n = block; n < std::min(count, block + kBlockFrames); ++n) {
            windowed_[n] = (0.5 - 0.5 * c) * (samples[first + n] - mean_);
            const double next_c = c * step_cos - s * step_sin;
            s = s * step_cos + c * step_sin;
            c = next_c;
        }
    }
}

ToneFinder::Estimate ToneFinder::step(double cycles_per_frame) const {
    const std::size_t count = windowed_.size();
    const double bin = 1.0 / static_cast<double>(count);
    const double lo = cycles_per_frame - bin / 2;
    const double hi = cycles_per_frame + bin / 2;
    const auto [below, above] = spectra_at<2>(windowed_, {lo, hi});
    // A sine a e^(2 pi i f m) + conj(a) e^(-2 pi i f m) gives a W(nu - f) + conj(a) W(nu + f). The
    // first pass takes the values as they are; the next ones take away the second term, the
    // part of the negative frequency, which matters where the stretch holds few periods.
    Estimate e{cycles_per_frame, 0};
    for (int pass = 0; pass < 3; ++pass) {
        const std::complex<double> c_lo = below - std::conj(e.a) * window_spectrum(lo + e.cycles_per_frame, count);
        const std::complex<double> c_hi = above - std::conj(e.a) * window_spectrum(hi + e.cycles_per_frame, count);
        const double r_lo = std::abs(c_lo);
        const double r_hi = std::abs(c_hi);
        const double offset = r_lo + r_hi > 0 ? 1.5 * (r_hi - r_lo) / (r_hi + r_lo) : 0;
        e.cycles_per_frame = cycles_per_frame + offset * bin;
        const std::complex<double> kernels =
            window_spectrum(lo - e.cycles_per_frame, count) + window_spectrum(hi - e.cycles_per_frame, count);
        e.a = std::abs(kernels) > 0 ? (c_lo + c_hi) / kernels : 0;
    }
    return e;
}

std::optional<Tone> ToneFinder::find(std::span<const float> samples, double rate_hz) {
    const std::size_t count = samples.size();
    if (count < kFewestFrames) return std::nullopt;
    double sum = 0;
    for (const float s : samples) sum += s;
    mean_ = sum / static_cast<double>(count);
    double power = 0;
    for (const float s : samples) power += (s - mean_) * (s - mean_);
    power /= static_cast<double>(count);
    if (!(power > 0) || !std::isfinite(power)) return std::nullopt;

    // The coarse peak, in the FFT of the middle, padded with zeros to a power of two.
    const double wanted = std::ceil(kFewestPeriods / kLowestHz * rate_hz);
    std::size_t length = std::min(count, kLongestFft);
    if (wanted < static_cast<double>(length)) length = static_cast<std::size_t>(wanted);
    window(samples, (count - length) / 2, length);
    std::size_t fft_length = 1;
    while (fft_length < length) fft_length *= 2;
    padded_.assign(windowed_.begin(), windowed_.end());
    padded_.resize(fft_length, 0);
    fft_->fft.fwd(spectrum_, padded_);
    const auto lowest = static_cast<std::size_t>(
        std::ceil(kFewestPeriods * static_cast<double>(fft_length) / static_cast<double>(length)));
    const std::size_t highest = fft_length / 2 - 2;
    if (lowest > highest) return std::nullopt;
    std::size_t peak = lowest;
    for (std::size_t k = lowest; k <= highest; ++k) {
        if (std::norm(spectrum_[k]) > std::norm(spectrum_[peak])) peak = k;
    }
    Estimate e{static_cast<double>(peak) / static_cast<double>(fft_length), 0};
    for (int i = 0; i < 2; ++i) e = step(e.cycles_per_frame);

    // Then ever longer stretches, to the whole.
    while (length < count) {
        length = std::min(count, length * kStageGrowth);
        window(samples, (count - length) / 2, length);
        for (int i = 0; i < kMostSteps; ++i) {
            const double from = e.cycles_per_frame;
            e = step(from);
            if (std::fabs(e.cycles_per_frame - from) * static_cast<double>(length) < kSettledBins) break;
        }
    }
    const double nu = e.cycles_per_frame;
    if (!(nu * static_cast<double>(count) >= kFewestPeriods) || !(nu < 0.5)) return std::nullopt;
    const double amplitude = 2 * std::abs(e.a);
    return Tone{nu, amplitude, std::min(1.0, amplitude * amplitude / 2 / power)};
}

double ToneFinder::sine_phase(double cycles_per_frame) const {
    // The spectrum there is a W(0) + conj(a) W(2f); a = (A / 2i) e^(i theta) for A sin(w m + theta).
    const std::size_t count = windowed_.size();
    const std::complex<double> value = spectrum_at(windowed_, cycles_per_frame);
    const std::complex<double> image = window_spectrum(2 * cycles_per_frame, count);
    const std::complex<double> peak = window_spectrum(0, count);
    std::complex<double> a = value / peak;
    for (int pass = 0; pass < 2; ++pass) a = (value - std::conj(a) * image) / peak;
    return std::arg(a) + std::numbers::pi / 2;
}

}  // namespace analysis
