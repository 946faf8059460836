#include "app/report.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "analysis/signal_reader.h"
#include "media/recording_file.h"

namespace gfx {

namespace {

// Decimals and significant digits of the printed numbers: finer than the readings are exact.
constexpr int kHertzDecimals = 4;
constexpr int kDecibelDecimals = 2;
constexpr int kPhaseDecimals = 2;
constexpr int kRatioDecimals = 4;
constexpr int kPeakDigits = 6;
constexpr int kTimeDigits = 10;

// `value` in C's notation, whatever the locale; -0 as 0, and null for what JSON has no number
// for (a float file may hold an infinite sample).
std::string printed(double value, std::chars_format format, int precision) {
    if (!std::isfinite(value)) return "null";
    std::array<char, 64> text{};
    const auto [end, ec] = std::to_chars(text.begin(), text.end(), value, format, precision);
    std::string out(text.begin(), ec == std::errc{} ? end : text.begin());
    if (out.starts_with('-') && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

std::string fixed(double value, int decimals) { return printed(value, std::chars_format::fixed, decimals); }

// The shortest form with at most `digits` significant digits.
std::string significant(double value, int digits) { return printed(value, std::chars_format::general, digits); }

std::string fixed_or_null(const std::optional<double>& value, int decimals) {
    return value ? fixed(*value, decimals) : "null";
}

// Whether `text` holds a UTF-8 sequence of `length` bytes at `at` (no overlong form, surrogate
// or code point past U+10FFFF).
bool utf8_at(const std::string& text, std::size_t at, std::size_t length) {
    if (at + length > text.size()) return false;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return false;
    }
    const unsigned char b0 = byte(0);
    const unsigned char b1 = byte(1);
    if (length == 2) return b0 >= 0xc2;
    if (length == 3) return !(b0 == 0xe0 && b1 < 0xa0) && !(b0 == 0xed && b1 >= 0xa0);
    return b0 <= 0xf4 && !(b0 == 0xf0 && b1 < 0x90) && !(b0 == 0xf4 && b1 >= 0x90);
}

// A JSON string of `text`: quotes, backslashes and control characters escaped, and each byte
// that is no part of UTF-8 (a path may hold any) given as U+FFFD, so that the line stays JSON.
std::string json_string(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80             ? 1
                                   : (c & 0xe0) == 0xc0 ? 2
                                   : (c & 0xf0) == 0xe0 ? 3
                                   : (c & 0xf8) == 0xf0 ? 4
                                                        : 0;
        if (length == 1) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c < 0x20 || c == 0x7f) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
            ++i;
        } else if (length > 1 && utf8_at(text, i, length)) {
            out.append(text, i, length);
            i += length;
        } else {
            out += "\\ufffd";
            ++i;
        }
    }
    return out + "\"";
}

std::string channel_json(const analysis::ChannelReading& c) {
    return "{\"frequency_hz\": " + fixed_or_null(c.frequency_hz, kHertzDecimals) +
           ", \"level_dbfs\": " + fixed_or_null(c.level_dbfs, kDecibelDecimals) +
           ", \"peak\": " + significant(c.peak, kPeakDigits) + "}";
}

// The phase as printed, in [0, 360/p): one a rounding below the period is its start, 0.
std::string phase_json(const analysis::Reading& r) {
    if (!r.phase_deg) return "null";
    const double scale = std::pow(10, kPhaseDecimals);
    const double rounded = std::round(*r.phase_deg * scale) / scale;
    return fixed(rounded >= 360.0 / r.ratio->p ? 0 : rounded, kPhaseDecimals);
}

}  // namespace

std::string report_json(const std::string& path, const analysis::Reading& r) {
    std::string warnings;
    for (const auto& [on, name] : {std::pair{r.warnings.mono, "mono"}, std::pair{r.warnings.no_signal, "no_signal"},
                                   std::pair{r.warnings.clipping, "clipping"}}) {
        if (on) warnings += std::string(warnings.empty() ? "" : ", ") + "\"" + name + "\"";
    }
    const std::string ratio =
        r.ratio ? "\"" + std::to_string(r.ratio->p) + ":" + std::to_string(r.ratio->q) + "\"" : std::string("null");
    const std::string leads = !r.leads ? "null" : *r.leads == analysis::Channel::kX ? "\"x\"" : "\"y\"";
    return "{\"input\": " + json_string(path) + ", \"seconds\": " + significant(r.seconds, kTimeDigits) +
           ", \"rate_hz\": " + significant(r.rate_hz, kTimeDigits) + ", \"x\": " + channel_json(r.x) +
           ", \"y\": " + channel_json(r.y) + ", \"ratio\": " + ratio +
           ", \"drift_hz\": " + fixed_or_null(r.drift_hz, kHertzDecimals) + ", \"phase_deg\": " + phase_json(r) +
           ", \"leads\": " + leads + ", \"y0_over_ymax\": " + fixed_or_null(r.y0_over_ymax, kRatioDecimals) +
           ", \"warnings\": [" + warnings + "]}\n";
}

std::optional<std::string> report_of(const std::string& path, std::string& error) {
    const std::optional<Recording> recording = read_recording(path, error);
    if (!recording) return std::nullopt;
    analysis::SignalReader reader;
    return report_json(path, reader.read(recording->samples(), recording->rate_hz, {0, recording->frames()}));
}

}  // namespace gfx
