/*
 * Finds when two oscillations close their figure, by trying whole numbers of periods of one until
 * they also make nearly whole periods of the other. Values that are not finite or do not fit an
 * integer end the search with no result.
 */
#include "figure/periodo.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Nearest whole number, ties to the even one, as a signed 32-bit integer; none when the
// value has no such integer.
std::optional<std::int32_t> round_to_int32(double v) {
    const double r = std::nearbyint(v);
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

std::optional<SINGLE> finite_or_none(SINGLE v) {
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<SINGLE> PERIODO(SINGLE OM1, SINGLE OM2) {
    if (OM1 > OM2) std::swap(OM1, OM2);
    // Zero frequencies are settled first, so the divisions below never have a zero divisor.
    if (OM1 == 0 && OM2 == 0) return SINGLE{0};
    if (OM1 == 0 || OM2 == 0) return finite_or_none(static_cast<SINGLE>(kTwoPi / std::fabs(OM1 == 0 ? OM2 : OM1)));

    const std::optional<SINGLE> P1 = finite_or_none(static_cast<SINGLE>(kTwoPi / std::fabs(OM1)));
    std::optional<SINGLE> RAPPORTO =
        finite_or_none(static_cast<SINGLE>(std::fabs(OM1) / static_cast<double>(std::fabs(OM2))));
    if (!P1 || !RAPPORTO) return std::nullopt;
    const std::optional<std::int32_t> k = round_to_int32(*RAPPORTO * 10000.0);
    if (!k) return std::nullopt;
    RAPPORTO = static_cast<SINGLE>(*k / 10000.0);

    for (int H = 1; H <= std::numeric_limits<std::int16_t>::max(); ++H) {
        const double multiple = H * static_cast<double>(*RAPPORTO);
        const std::optional<std::int32_t> P2 = round_to_int32(multiple);
        if (!P2) return std::nullopt;
        // For 2 and 3 the ratio is 0.6667; H = 3 gives 2.0001, which is 0.0001 from 2 and
        // accepted. The result is 2.0001 periods of Pi, about 6.2835.
        if (std::trunc(100.0 * (static_cast<SINGLE>(*P2) - multiple)) == 0)
            return finite_or_none(static_cast<SINGLE>(multiple * *P1));
    }
    return std::nullopt;
}
