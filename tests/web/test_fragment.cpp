#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "web/fragment.h"

namespace {

using Codes = std::vector<std::pair<int, int>>;

Codes codes(const std::vector<gfx::Keystroke>& keys) {
    Codes out;
    for (const gfx::Keystroke k : keys)
        out.emplace_back(static_cast<unsigned char>(k.ch), static_cast<unsigned char>(k.scan));
    return out;
}

struct GoodCase {
    std::string fragment;
    Codes keys;
    double speed;
    bool sound = false;
};

TEST(Fragment, ReadsKeysSpeedAndSound) {
    const GoodCase cases[] = {
        {"", {}, 1.0},
        {"#", {}, 1.0},
        {"#keys=%202b", {{' ', 0}, {'2', 0}, {'b', 0}}, 1.0},
        {"keys=%202b", {{' ', 0}, {'2', 0}, {'b', 0}}, 1.0},
        {"#speed=4", {}, 4.0},
        {"#speed=0", {}, 0.0},
        {"#speed=1000", {}, 1000.0},
        {"#speed=0.25&keys=%20%3Cf10%3E", {{' ', 0}, {0, 68}}, 0.25},
        {"#keys=<enter><ALT-D>", {{13, 0}, {0, 32}}, 1.0},
        {"#keys=%3clt%3e", {{'<', 0}}, 1.0},
        {"#keys=%25", {{'%', 0}}, 1.0},
        {"#&keys=a&&speed=2&", {{'a', 0}}, 2.0},
        {"#keys=a&keys=b", {{'b', 0}}, 1.0},
        {"#sound=1", {}, 1.0, true},
        {"#sound=0", {}, 1.0, false},
        {"#keys=%205&sound=1&speed=2", {{' ', 0}, {'5', 0}}, 2.0, true},
        {"#sound=1&sound=0", {}, 1.0, false},
    };
    for (const GoodCase& c : cases) {
        std::string error;
        const auto options = gfx::read_fragment(c.fragment, error);
        ASSERT_TRUE(options.has_value()) << c.fragment << ": " << error;
        EXPECT_EQ(codes(options->keys), c.keys) << c.fragment;
        EXPECT_EQ(options->speed, c.speed) << c.fragment;
        EXPECT_EQ(options->sound, c.sound) << c.fragment;
        EXPECT_EQ(error, "") << c.fragment;
    }
}

TEST(Fragment, AFaultIsOneLineNamingIt) {
    const std::pair<std::string, std::string> cases[] = {
        {"#keys=%2", "keys= in the address needs a value with % only before two hex digits"},
        {"#keys=%zz1", "keys= in the address needs a value with % only before two hex digits"},
        {"#keys", "keys= in the address needs a value with % only before two hex digits"},
        {"#keys=%3Cnope%3E", "keys= in the address: unknown key name <nope>"},
        {"#keys=%3Cf1", "keys= in the address: unclosed '<' at position 1 of the keys"},
        {"#keys=a%0Ab%3C%0A%3E", "keys= in the address: unknown key name <\\x0a>"},
        {"#speed=abc", "speed= in the address takes a number from 0 to 1000"},
        {"#speed=1000.001", "speed= in the address takes a number from 0 to 1000"},
        {"#speed=-1", "speed= in the address takes a number from 0 to 1000"},
        {"#speed=", "speed= in the address takes a number from 0 to 1000"},
        {"#speed=1e3", "speed= in the address takes a number from 0 to 1000"},
        {"#speed=%20%201", "speed= in the address takes a number from 0 to 1000"},
        {"#speed=1.2.3", "speed= in the address takes a number from 0 to 1000"},
        {"#speed=inf", "speed= in the address takes a number from 0 to 1000"},
        {"#keys=a&zoom=2", "unknown setting 'zoom' in the address (keys=, speed= and sound= are known)"},
        {"#sound=yes", "sound= in the address takes 0 or 1"},
        {"#sound=", "sound= in the address takes 0 or 1"},
        {"#sound=01", "sound= in the address takes 0 or 1"},
        {"#sound", "sound= in the address needs a value with % only before two hex digits"},
    };
    for (const auto& [fragment, message] : cases) {
        std::string error;
        EXPECT_FALSE(gfx::read_fragment(fragment, error).has_value()) << fragment;
        EXPECT_EQ(error, message) << fragment;
    }
}

}  // namespace
