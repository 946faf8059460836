/*
 * Turns an exploration state into seven comma-separated fields and back. Writing picks the fewest
 * digits that restore each double; reading splits the text, checks the fields from left to right
 * and stops at the first bad one, with a message in error. Numbers are then mapped back to what
 * the state stores: key steps, table indices and a remainder of phase. Both directions must keep
 * the same field order.
 */
#include "exploration/state_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace gfx {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kPhaseStepRad = kPi / kPhaseStepsPerPi;

// The shortest text that reads back as `value` (the page's C++ library has no to_chars of
// doubles).
std::string shortest(double value) {
    // Seventeen significant digits restore any finite double, so the loop need go no further; 0.1
    // already stops at one digit. The longest such text, with sign, point and a three-digit
    // exponent, takes 24 characters and fits.
    char text[32];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

// A negative half-life stands for one without end and is written as a word, which read_state_text
// maps back to -1.
std::string persistence_text(double half_life_s) { return half_life_s < 0 ? "inf" : shortest(half_life_s); }

// A decimal number, with an exponent or not, nothing before or after it.
std::optional<double> number(std::string_view text) {
    // strtod alone would also take leading spaces, hexadecimal, "inf" and "nan"; the character
    // filter keeps these out.
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return std::nullopt;
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string held(text);
    char* end = nullptr;
    const double value = std::strtod(held.c_str(), &end);
    // Text such as "1-2" passes the filter but stops strtod early, and "1e999" overflows to
    // infinity; both are refused.
    if (end != held.c_str() + held.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> whole(std::string_view text) {
    int value = 0;
    // from_chars skips no spaces and takes no plus sign. Empty text and values beyond int come
    // back as a fault, and leftover characters leave end short.
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Where a value stands in one of the screen's tables, within rounding.
template <std::size_t N>
std::optional<int> index_in(const std::array<double, N>& table, double value) {
    for (std::size_t i = 0; i < N; ++i) {
        // The tolerance is absolute up to 1 and relative above it, so large values are not held to
        // a finer match than a double can give.
        if (std::abs(table[i] - value) <= 1e-9 * std::max(1.0, std::abs(value))) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<int> amplitude_steps(std::string_view text) {
    const std::optional<double> a = number(text);
    if (!a) return std::nullopt;
    const double steps = *a * kAmplitudeStepsPerUnit;
    const double rounded = std::round(steps);
    // In steps of 0.05, 0.85 comes to 17 and is taken, while 0.87 comes to 17.4 and is refused.
    // The range test comes before the cast, so a huge number never reaches int.
    if (std::abs(steps - rounded) > 1e-6 || rounded < 1 || rounded > kAmplitudeStepsPerUnit) return std::nullopt;
    return static_cast<int>(rounded);
}

std::vector<std::string_view> fields_of(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t comma = text.find(',');
        // Without a comma, substr takes all that is left. Empty fields are kept: "a,,b" gives
        // three and an empty text gives one, so the count shows a missing value.
        fields.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

std::string state_text(const ExplorationState& state) {
    return std::to_string(state.omega1) + ":" + std::to_string(state.omega2) + "," + shortest(state.phase_rad()) + "," +
           shortest(state.amplitude1()) + "," + shortest(state.amplitude2()) + "," + shortest(state.drift_hz()) + "," +
           (state.drifting ? "1" : "0") + "," + persistence_text(state.persistence_s());
}

std::optional<ExplorationState> read_state_text(std::string_view text, std::string& error) {
    const std::vector<std::string_view> fields = fields_of(text);
    if (fields.size() != 7) {
        error = "takes 7 values, ratio,phase,A1,A2,drift,on,persistence (as 3:4,-0.785,1,1,0.1,0,0), not " +
                std::to_string(fields.size());
        return std::nullopt;
    }
    ExplorationState state;
    const std::string_view ratio = fields[0];
    const std::size_t colon = ratio.find(':');
    const std::optional<int> omega1 = whole(ratio.substr(0, colon));
    // Without a colon there is no second number, and with two the second part, such as "4:5", is
    // not whole; either way the ratio is refused.
    const std::optional<int> omega2 = colon == std::string_view::npos ? std::nullopt : whole(ratio.substr(colon + 1));
    if (!omega1 || !omega2 || *omega1 < kLowestOmega || *omega1 > kHighestOmega || *omega2 < kLowestOmega ||
        *omega2 > kHighestOmega) {
        error = "the ratio is Omega1:Omega2 of whole numbers from 1 to 16, not '" + std::string(ratio) + "'";
        return std::nullopt;
    }
    state.omega1 = *omega1;
    state.omega2 = *omega2;

    const std::optional<double> phase = number(fields[1]);
    // The longest decimal of Pi may round a little above it.
    if (!phase || *phase <= -kPi || *phase > kPi + 1e-12) {
        error = "the phase is in radians from above -3.1415927 to 3.1415927, not '" + std::string(fields[1]) + "'";
        return std::nullopt;
    }
    // The steps of the keys, and what a drift added to them.
    state.phase_steps = static_cast<int>(std::lround(*phase / kPhaseStepRad));
    // Taken before the steps are wrapped below, as the wrap would put the difference off by a full
    // turn. A rest within 1e-9 is rounding of the decimal text and does not count as drift.
    const double rest = *phase - state.phase_steps * kPhaseStepRad;
    state.drifted = std::abs(rest) > 1e-9;
    state.drift_rad = state.drifted ? rest : 0;
    // Just above -Pi the nearest step can be -Pi itself, which the range leaves out. The same
    // angle a turn later is used: -3.1415926 becomes +kPhaseStepsPerPi steps with a rest of about
    // 5e-8.
    if (state.phase_steps <= -kPhaseStepsPerPi) state.phase_steps += 2 * kPhaseStepsPerPi;

    const std::optional<int> a1 = amplitude_steps(fields[2]);
    const std::optional<int> a2 = amplitude_steps(fields[3]);
    if (!a1 || !a2) {
        // Names the first of the two that failed.
        error = "an amplitude is from 0.05 to 1 in steps of 0.05, not '" + std::string(fields[a1 ? 3 : 2]) + "'";
        return std::nullopt;
    }
    state.amplitude1_steps = *a1;
    state.amplitude2_steps = *a2;

    const std::optional<double> drift = number(fields[4]);
    const std::optional<int> drift_index = drift ? index_in(kDriftHz, *drift) : std::nullopt;
    if (!drift_index) {
        std::string speeds;
        for (const double hz : kDriftHz) speeds += (speeds.empty() ? "" : ", ") + shortest(hz);
        error = "the drift is one of " + speeds + " Hz, not '" + std::string(fields[4]) + "'";
        return std::nullopt;
    }
    state.drift_index = *drift_index;
    if (fields[5] != "0" && fields[5] != "1") {
        error = "the drift runs (1) or not (0), not '" + std::string(fields[5]) + "'";
        return std::nullopt;
    }
    state.drifting = fields[5] == "1";

    std::optional<int> persistence;
    // Endless persistence is accepted only as the word; a typed -1 is refused by the sign test
    // below, though the table lookup would find it.
    if (fields[6] == "inf") {
        persistence = index_in(kPersistenceS, -1.0);
    } else if (const std::optional<double> s = number(fields[6]); s && *s >= 0) {
        persistence = index_in(kPersistenceS, *s);
    }
    if (!persistence) {
        std::string half_lives;
        for (const double s : kPersistenceS) half_lives += (half_lives.empty() ? "" : ", ") + persistence_text(s);
        error = "the persistence is one of " + half_lives + " seconds, not '" + std::string(fields[6]) + "'";
        return std::nullopt;
    }
    state.persistence_index = *persistence;
    return state;
}

}  // namespace gfx
