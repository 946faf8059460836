#include "analysis/tone.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <unsupported/Eigen/FFT>

namespace analysis {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Goertzel's recurrence loses about (block length)^2 ulps near 0 Hz, and the rotation that steps
// the window's cosine a block length of them: blocks of this length keep both below 1e-8, each
// started afresh and turned to its place with an exact phase.
constexpr std::size_t kBlockFrames = 4096;
// Blocks worked side by side: each recurrence waits on its own last value, four at once keep
// the processor busy.
constexpr std::size_t kLanes = 4;
// Each longer stretch is at most this many times the last, so that its first estimate lies
// well inside its main lobe (the last one's error, a few thousandths of its bin, times this).
constexpr std::size_t kStageGrowth = 64;

// The periodic Hann window of `count` frames, 0.5 - 0.5 cos(2 pi n / count), its cosine stepped
// by a rotation from frame `n` on.
struct HannWindow {
    double step_cos;
    double step_sin;
    double c;
    double s;

    HannWindow(std::size_t count, std::size_t n) {
        const double step = kTwoPi / static_cast<double>(count);
        step_cos = std::cos(step);
        step_sin = std::sin(step);
        c = std::cos(step * static_cast<double>(n));
        s = std::sin(step * static_cast<double>(n));
    }
    // The window at this frame, and on to the next.
    double next() {
        const double w = 0.5 - 0.5 * c;
        const double turned = c * step_cos - s * step_sin;
        s = s * step_cos + c * step_sin;
        c = turned;
        return w;
    }
};

// The windowed spectrum at K frequencies in one pass, by Goertzel's recurrence in blocks, the
// window made as the samples go by.
template <std::size_t K>
std::array<std::complex<double>, K> spectra_at(std::span<const float> x, double mean,
                                               const std::array<double, K>& nus) {
    using State = std::array<double, K>;
    State coef{};
    std::array<std::complex<double>, K> back{};
    std::array<std::complex<double>, K> sum{};
    for (std::size_t k = 0; k < K; ++k) {
        coef[k] = 2 * std::cos(kTwoPi * nus[k]);
        back[k] = std::polar(1.0, -kTwoPi * nus[k]);
    }
    const std::size_t count = x.size();
    const double middle = static_cast<double>(count / 2);
    // A block's sum over its own frames is e^(-i omega (length - 1)) (s1 - e^(-i omega) s2); it
    // is turned to its place, its last frame at `end` - 1.
    auto add = [&](std::size_t end, const State& s1, const State& s2) {
        const double last = static_cast<double>(end - 1) - middle;
        for (std::size_t k = 0; k < K; ++k) {
            sum[k] += std::polar(1.0, -kTwoPi * nus[k] * last) * (s1[k] - back[k] * s2[k]);
        }
    };
    std::size_t first = 0;
    for (; first + kLanes * kBlockFrames <= count; first += kLanes * kBlockFrames) {
        std::array<HannWindow, kLanes> w{HannWindow(count, first), HannWindow(count, first + kBlockFrames),
                                         HannWindow(count, first + 2 * kBlockFrames),
                                         HannWindow(count, first + 3 * kBlockFrames)};
        std::array<State, kLanes> s1{};
        std::array<State, kLanes> s2{};
        for (std::size_t n = first; n < first + kBlockFrames; ++n) {
#pragma GCC unroll 4
            for (std::size_t lane = 0; lane < kLanes; ++lane) {
                const double v = w[lane].next() * (x[n + lane * kBlockFrames] - mean);
#pragma GCC unroll 4
                for (std::size_t k = 0; k < K; ++k) {
                    const double s0 = v + coef[k] * s1[lane][k] - s2[lane][k];
                    s2[lane][k] = s1[lane][k];
                    s1[lane][k] = s0;
                }
            }
        }
        for (std::size_t lane = 0; lane < kLanes; ++lane) add(first + (lane + 1) * kBlockFrames, s1[lane], s2[lane]);
    }
    for (; first < count; first += kBlockFrames) {
        const std::size_t end = std::min(count, first + kBlockFrames);
        HannWindow w(count, first);
        State s1{};
        State s2{};
        for (std::size_t n = first; n < end; ++n) {
            const double v = w.next() * (x[n] - mean);
            for (std::size_t k = 0; k < K; ++k) {
                const double s0 = v + coef[k] * s1[k] - s2[k];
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
        // A size below 0 is the kernel's sign: no std::polar, which in libc++ (the page's)
        // gives NaN for it.
        return size * std::exp(std::complex<double>(0, -std::numbers::pi * d * (n - 1 - 2 * middle)));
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

std::array<std::complex<double>, 2> spectrum_at(std::span<const float> samples, double mean,
                                                const std::array<double, 2>& cycles_per_frame) {
    return spectra_at<2>(samples, mean, cycles_per_frame);
}

ToneFinder::Estimate ToneFinder::step(std::span<const float> stretch, double cycles_per_frame) const {
    const std::size_t count = stretch.size();
    const double bin = 1.0 / static_cast<double>(count);
    const double lo = cycles_per_frame - bin / 2;
    const double hi = cycles_per_frame + bin / 2;
    const auto [below, above] = spectrum_at(stretch, mean_, {lo, hi});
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

std::optional<Tone> ToneFinder::find(std::span<const float> samples, double rate_hz, const Moments& moments) {
    const std::size_t count = samples.size();
    if (count < kFewestFrames || !(moments.power > 0) || !std::isfinite(moments.power)) return std::nullopt;
    mean_ = moments.mean;

    // The coarse peak, in the FFT of the middle, padded with zeros to a power of two.
    const double wanted = std::ceil(kFewestPeriods / kLowestHz * rate_hz);
    std::size_t length = std::min(count, kLongestFft);
    if (wanted < static_cast<double>(length)) length = static_cast<std::size_t>(wanted);
    std::span<const float> stretch = samples.subspan((count - length) / 2, length);
    std::size_t fft_length = 1;
    while (fft_length < length) fft_length *= 2;
    padded_.assign(fft_length, 0);
    HannWindow window(length, 0);
    for (std::size_t n = 0; n < length; ++n) {
        // The rotation started afresh every block, as in the spectrum.
        if (n % kBlockFrames == 0) window = HannWindow(length, n);
        padded_[n] = window.next() * (stretch[n] - mean_);
    }
    fft_->fft.fwd(spectrum_, padded_);
    const auto lowest = static_cast<std::size_t>(
        std::ceil(kFewestPeriods * static_cast<double>(fft_length) / static_cast<double>(length)));
    const std::size_t highest = fft_length / 2 - 2;
    if (lowest > highest) return std::nullopt;
    std::size_t peak = lowest;
    for (std::size_t k = lowest; k <= highest; ++k) {
        if (std::norm(spectrum_[k]) > std::norm(spectrum_[peak])) peak = k;
    }
    // The ratio of the two sides gives the peak at once from anywhere in its main lobe: one step
    // from the FFT's bin, then one on each longer stretch, to the whole.
    Estimate e = step(stretch, static_cast<double>(peak) / static_cast<double>(fft_length));
    while (length < count) {
        length = std::min(count, length * kStageGrowth);
        stretch = samples.subspan((count - length) / 2, length);
        e = step(stretch, e.cycles_per_frame);
    }
    const double nu = e.cycles_per_frame;
    if (!(nu * static_cast<double>(count) >= kFewestPeriods) || !(nu < 0.5)) return std::nullopt;
    const double amplitude = 2 * std::abs(e.a);
    // a = (A / 2i) e^(i theta) for A sin(w m + theta).
    return Tone{nu, amplitude, std::arg(e.a) + std::numbers::pi / 2,
                std::min(1.0, amplitude * amplitude / 2 / moments.power)};
}

}  // namespace analysis
