/*
 * Builds the synthetic stereo signals of the tests, and random recipes for them. generate turns a
 * recipe into two channels, each a fundamental with harmonics and DC, to which noise is added
 * last. Both channels draw from one engine seeded by the recipe, x before y, so equal recipes give
 * equal samples while the two noises differ. random_lab_recipe has an engine of its own and only
 * fills in the recipe; no samples are made there.
 */
#include "analysis/generated.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>
#include <random>
#include <stdexcept>
#include <utility>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// SplitMix64: a quick engine of good quality, so that the noise costs the table test little.
class QuickEngine {
public:
    using result_type = std::uint64_t;
    explicit QuickEngine(std::uint64_t seed) : state_(seed) {}
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }
    // The state steps by an odd constant, so it visits all 2^64 values before repeating, from any
    // seed, 0 included. The shifts and multiplications only scramble the copy that is returned.
    result_type operator()() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

// A fundamental and its harmonics: amplitude, radians a frame and phase of each.
constexpr std::size_t kMostPartials = 6;
struct Partials {
    std::array<double, kMostPartials> peak{};
    std::array<double, kMostPartials> omega{};
    std::array<double, kMostPartials> phase{};
};

// Their sum plus `dc`, each partial stepped by a rotation (sin for every sample would cost the
// table test most of its time) that starts afresh every block, so that its rounding never adds
// up. As many as there are, so that the loop holds them all in registers.
template <std::size_t P>
void sum_partials(std::vector<float>& out, const Partials& h, double dc) {
    constexpr std::size_t kBlock = 1024;
    std::array<double, P> step_cos{}, step_sin{}, c{}, s{};
    for (std::size_t k = 0; k < P; ++k) {
        step_cos[k] = std::cos(h.omega[k]);
        step_sin[k] = std::sin(h.omega[k]);
    }
    for (std::size_t block = 0; block < out.size(); block += kBlock) {
        for (std::size_t k = 0; k < P; ++k) {
            // The angle is taken from the absolute frame number, so the blocks join without a jump
            // in phase.
            c[k] = std::cos(h.omega[k] * static_cast<double>(block) + h.phase[k]);
            s[k] = std::sin(h.omega[k] * static_cast<double>(block) + h.phase[k]);
        }
        for (std::size_t n = block; n < std::min(out.size(), block + kBlock); ++n) {
            double v = dc;
            for (std::size_t k = 0; k < P; ++k) {
                v += h.peak[k] * s[k];
                // The sine's update still needs the old cosine, hence the temporary.
                const double next_c = c[k] * step_cos[k] - s[k] * step_sin[k];
                s[k] = s[k] * step_cos[k] + c[k] * step_sin[k];
                c[k] = next_c;
            }
            out[n] = static_cast<float>(v);
        }
    }
}

template <std::size_t... P>
constexpr auto sums_of(std::index_sequence<P...>) {
    // Entry i sums i + 1 partials, so a count of harmonics is itself the index: 0 harmonics picks
    // sum_partials<1>.
    return std::array{&sum_partials<P + 1>...};
}
constexpr auto kSums = sums_of(std::make_index_sequence<kMostPartials>());

// One channel: the partials, then white Gaussian noise by Marsaglia's polar method.
void channel(std::vector<float>& out, std::size_t frames, double rate_hz, double f_hz, double phase_rad,
             double amplitude, const std::vector<double>& harmonics, double dc, double snr_db, QuickEngine& rng) {
    // The top 53 bits fill a double's significand; the added half step makes the smallest result
    // 2^-54 rather than 0.
    auto uniform = [&rng] { return (static_cast<double>(rng() >> 11) + 0.5) * 0x1p-53; };
    // The fundamental takes one of the six places, so five harmonics are the most. This bounds
    // both the arrays of Partials and the index into kSums.
    if (harmonics.size() >= kMostPartials) throw std::invalid_argument("too many harmonics");
    Partials h;
    double power = 0;
    for (std::size_t k = 0; k <= harmonics.size(); ++k) {
        h.peak[k] = amplitude * (k == 0 ? 1 : harmonics[k - 1]);
        h.omega[k] = kTwoPi * f_hz * static_cast<double>(k + 1) / rate_hz;
        // Only harmonics draw a phase, so adding one to x also changes the random numbers left for
        // its noise and for y.
        h.phase[k] = k == 0 ? phase_rad : kTwoPi * uniform();
        // A sine of peak A has mean power A * A / 2. DC is left out, so the signal-to-noise ratio
        // counts the partials alone.
        power += h.peak[k] * h.peak[k] / 2;
    }
    out.resize(frames);
    kSums[harmonics.size()](out, h, dc);

    if (snr_db >= 200) return;
    // At 30 dB the noise has a thousandth of the power: a lone sine of amplitude 0.5 has power
    // 0.125, so the noise is about 0.011 rms.
    const double noise_rms = std::sqrt(power / std::pow(10, snr_db / 10));
    // Each accepted point gives two independent samples; with an odd number of frames the last
    // one's partner is dropped.
    for (std::size_t n = 0; n < frames; n += 2) {
        double u = 0;
        double v = 0;
        double r = 0;
        // Points outside the unit circle are drawn again, so the number of draws varies with the
        // seed.
        do {
            u = 2 * uniform() - 1;
            v = 2 * uniform() - 1;
            r = u * u + v * v;
        } while (r >= 1);
        const double scale = noise_rms * std::sqrt(-2 * std::log(r) / r);
        out[n] += static_cast<float>(scale * u);
        if (n + 1 < frames) out[n + 1] += static_cast<float>(scale * v);
    }
}

}  // namespace

Generated generate(const Recipe& r) {
    QuickEngine rng(r.seed);
    const auto frames = static_cast<std::size_t>(std::llround(r.seconds * r.rate_hz));
    const double a = r.x_phase_deg * std::numbers::pi / 180;
    // x's phase is 0 at the time -a / w1, when y has turned back by fy / fx * a; adding that here
    // leaves phi at that moment. For 440 and 660 Hz, with x at 30 degrees and phi 10, y starts at
    // 10 + 1.5 * 30 = 55 degrees.
    const double b = r.phi_deg * std::numbers::pi / 180 + r.fy_hz / r.fx_hz * a;
    Generated g;
    channel(g.x, frames, r.rate_hz, r.fx_hz, a, r.x_amplitude, r.x_harmonics, r.x_dc, r.snr_db, rng);
    channel(g.y, frames, r.rate_hz, r.fy_hz, b, r.y_amplitude, r.y_harmonics, r.y_dc, r.snr_db, rng);
    return g;
}

// The order of the draws is part of what a seed means: a draw added or moved changes the values
// after it.
Recipe random_lab_recipe(std::uint64_t seed, int& p, int& q, bool unison) {
    std::mt19937_64 rng(seed);
    auto uniform = [&rng](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto whole = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    constexpr std::array kRates{8000.0, 11025.0, 16000.0, 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0};
    p = 1;
    q = 1;
    // The starting 1:1 fails the test, so unless `unison` is set at least one pair is drawn. Equal
    // terms and pairs such as 4:6 are drawn again.
    while (!unison && (p == q || std::gcd(p, q) != 1)) {
        p = whole(1, 8);
        q = whole(1, 8);
    }
    Recipe r;
    r.seed = seed;
    r.rate_hz = kRates[static_cast<std::size_t>(whole(0, kRates.size() - 1))];
    r.seconds = uniform(0.5, 2);
    const int highest_harmonic = whole(1, 5);
    // f0 with p f0 and q f0 from 20 Hz to 5 kHz, the highest harmonic of each below half the rate.
    const int larger = std::max(p, q);
    const double lowest = 20.0 / std::min(p, q);
    // The range is never empty: at worst, with 1:8, five harmonics and 8000 Hz, it runs from 20 to
    // 0.49 * 8000 / 40 = 98 Hz.
    const double highest = std::min(5000.0 / larger, 0.49 * r.rate_hz / (highest_harmonic * larger));
    // Uniform in the logarithm, so each octave of the range is equally likely.
    const double f0 = std::exp(uniform(std::log(lowest), std::log(highest)));
    r.fx_hz = p * f0;
    r.fy_hz = q * f0;
    r.phi_deg = uniform(0, 360);
    r.x_phase_deg = uniform(0, 360);
    r.x_amplitude = std::pow(10, uniform(-30, -6) / 20);
    r.y_amplitude = std::pow(10, uniform(-30, -6) / 20);
    r.x_dc = uniform(-0.2, 0.2);
    r.y_dc = uniform(-0.2, 0.2);
    for (std::vector<double>* harmonics : {&r.x_harmonics, &r.y_harmonics}) {
        const double distortion = uniform(0, 0.1);
        std::vector<double> shares(static_cast<std::size_t>(highest_harmonic - 1));
        for (double& s : shares) s = uniform(0, 1);
        const double total = std::sqrt(std::inner_product(shares.begin(), shares.end(), shares.begin(), 0.0));
        // Scales the shares so that their root sum of squares equals `distortion`: 0.6 and 0.8 at
        // 0.05 become 0.03 and 0.04. With no harmonic above the fundamental, `shares` is empty and
        // the total 0.
        for (double& s : shares) s = total > 0 ? s / total * distortion : 0;
        *harmonics = shares;
    }
    r.snr_db = 30;
    return r;
}
