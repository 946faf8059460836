#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>

namespace analysis {

// Four running sums side by side: one sum waits on its own last addition at every term, four
// keep the processor busy.
constexpr std::size_t kSumLanes = 4;

// The sum of term(n) for n from 0 to count - 1.
template <typename Term>
double sum_of(std::size_t count, Term term) {
    std::array<double, kSumLanes> sums{};
    std::size_t n = 0;
    for (; n + kSumLanes <= count; n += kSumLanes) {
#pragma GCC unroll 4
        for (std::size_t lane = 0; lane < kSumLanes; ++lane) sums[lane] += term(n + lane);
    }
    for (; n < count; ++n) sums[0] += term(n);
    return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

// What one pass over a channel gives: its mean, its power about the mean, its peak magnitude.
struct Moments {
    double mean = 0;
    double power = 0;
    double peak = 0;
};

// The sums are taken about the middle sample, so that a large offset loses no digits of the
// power about the mean.
inline Moments moments_of(std::span<const float> s) {
    Moments m;
    if (s.empty()) return m;
    const double shift = s[s.size() / 2];
    std::array<double, kSumLanes> sums{};
    std::array<double, kSumLanes> squares{};
    std::array<float, kSumLanes> peaks{};
    std::size_t n = 0;
    auto add = [&](std::size_t lane, float v) {
        const double d = v - shift;
        sums[lane] += d;
        squares[lane] += d * d;
        peaks[lane] = std::max(peaks[lane], std::fabs(v));
    };
    for (; n + kSumLanes <= s.size(); n += kSumLanes) {
#pragma GCC unroll 4
        for (std::size_t lane = 0; lane < kSumLanes; ++lane) add(lane, s[n + lane]);
    }
    for (; n < s.size(); ++n) add(0, s[n]);
    const double count = static_cast<double>(s.size());
    const double mean_offset = ((sums[0] + sums[1]) + (sums[2] + sums[3])) / count;
    m.mean = shift + mean_offset;
    m.power =
        std::max(0.0, ((squares[0] + squares[1]) + (squares[2] + squares[3])) / count - mean_offset * mean_offset);
    m.peak = *std::max_element(peaks.begin(), peaks.end());
    return m;
}

}  // namespace analysis
