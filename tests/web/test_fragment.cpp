/*
 * Tests the settings carried in the page address's fragment, in both directions: text read into
 * options or into a fault, and a session written as text that reads back the same. Keystrokes are
 * turned into pairs of numbers first, so that keys and waits compare and print in one form.
 * Accepted and refused texts stand in tables, with the fragment printed when a row fails. The last
 * test holds the fragment's speed against the command line's parser, so a change to either number
 * reader alone shows up here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/options.h"
#include "keys/nomi.h"
#include "web/fragment.h"
#include "web/key_script.h"

namespace {

using Codes = std::vector<std::pair<int, int>>;

// A pair is the character and the scan code, the character being 0 for an extended key. Going
// through unsigned char keeps codes from 128 up positive where char is signed: 200 stays 200 and
// does not become -56.
Codes codes(const std::vector<gfx::Keystroke>& keys) {
    Codes out;
    for (const gfx::Keystroke k : keys)
        out.emplace_back(static_cast<unsigned char>(k.ch), static_cast<unsigned char>(k.scan));
    return out;
}

// A wait as (-1, its milliseconds).
Codes codes(const std::vector<gfx::ScriptStep>& steps) {
    Codes out;
    for (const gfx::ScriptStep& s : steps) {
        if (s.is_wait()) {
            // Rounded, not cut, so a product that falls just under a whole number still gives it:
            // 1.5 s is 1500. The -1 cannot be mistaken for a key, whose codes lie between 0 and
            // 255.
            out.emplace_back(-1, static_cast<int>(std::lround(s.wait_s * 1000)));
        } else {
            out.emplace_back(static_cast<unsigned char>(s.key.ch), static_cast<unsigned char>(s.key.scan));
        }
    }
    return out;
}

struct GoodCase {
    std::string fragment;
    Codes keys;
    double speed;
    bool sound = false;
};

TEST(Fragment, ReadsKeysSpeedAndSound) {
    // The rows fix these rules: the leading # is optional, empty parts between & are skipped, and
    // a setting given twice takes its last value. Percent escapes are decoded before key names are
    // looked up, so %3Cf10%3E becomes <f10> and then the scan code 68. Names and units are read in
    // either case, and a literal '<' is written by name, as <lt>.
    const GoodCase cases[] = {
        {"", {}, 1.0},
        {"#", {}, 1.0},
        {"#keys=%202b", {{' ', 0}, {'2', 0}, {'b', 0}}, 1.0},
        {"keys=%202b", {{' ', 0}, {'2', 0}, {'b', 0}}, 1.0},
        {"#speed=4", {}, 4.0},
        {"#speed=0", {}, 0.0},
        {"#speed=1000", {}, 1000.0},
        {"#speed=1e3", {}, 1000.0},
        {"#speed=0.25&keys=%20%3Cf10%3E", {{' ', 0}, {0, 68}}, 0.25},
        {"#keys=<enter><ALT-D>", {{13, 0}, {0, 32}}, 1.0},
        {"#keys=%3clt%3e", {{'<', 0}}, 1.0},
        {"#keys=%25", {{'%', 0}}, 1.0},
        {"#keys=a%3Cwait%20500ms%3Eb%3CWAIT%201.5S%3E", {{'a', 0}, {-1, 500}, {'b', 0}, {-1, 1500}}, 1.0},
        {"#&keys=a&&speed=2&", {{'a', 0}}, 2.0},
        {"#keys=a&keys=b", {{'b', 0}}, 1.0},
        {"#sound=1", {}, 1.0, true},
        {"#sound=0", {}, 1.0, false},
        {"#keys=%205&sound=1&speed=2", {{' ', 0}, {'5', 0}}, 2.0, true},
        {"#sound=1&sound=0", {}, 1.0, false},
    };
    for (const GoodCase& c : cases) {
        gfx::FragmentFault fault;
        const auto options = gfx::read_fragment(c.fragment, fault);
        ASSERT_TRUE(options.has_value()) << c.fragment << ": " << fault.line;
        EXPECT_EQ(codes(options->keys), c.keys) << c.fragment;
        // Compared exactly, which holds because the speeds in the table are all exact in binary,
        // 0.25 included.
        EXPECT_EQ(options->speed, c.speed) << c.fragment;
        EXPECT_EQ(options->sound, c.sound) << c.fragment;
    }
}

// The setting at fault, for the page's status line, and one line naming the fault.
TEST(Fragment, AFaultIsOneLineNamingIt) {
    struct FaultCase {
        std::string fragment;
        std::string setting;
        std::string line;
    };
    // A name without '=' and a broken escape share one message, while an empty value after '='
    // goes on to the setting's own check: compare #sound with #sound=. Escapes are judged before
    // the value, so the esplora row ending in %2 reports the escape and not its values. A control
    // character inside a key name is shown as \x0a, which keeps the fault on one line. The speed
    // rows include 1000.001, just past the upper bound.
    const FaultCase cases[] = {
        {"#keys=%2", "keys", "keys= in the address needs a value with % only before two hex digits"},
        {"#keys=%zz1", "keys", "keys= in the address needs a value with % only before two hex digits"},
        {"#keys", "keys", "keys= in the address needs a value with % only before two hex digits"},
        {"#keys=%3Cnope%3E", "keys", "keys= in the address: unknown key name <nope>"},
        {"#keys=%3Cf1", "keys", "keys= in the address: unclosed '<' at position 1 of the keys"},
        {"#keys=a%0Ab%3C%0A%3E", "keys", "keys= in the address: unknown key name <\\x0a>"},
        {"#speed=abc", "speed", "speed= in the address takes a number from 0 to 1000"},
        {"#speed=1000.001", "speed", "speed= in the address takes a number from 0 to 1000"},
        {"#speed=-1", "speed", "speed= in the address takes a number from 0 to 1000"},
        {"#speed=", "speed", "speed= in the address takes a number from 0 to 1000"},
        {"#speed=1e4", "speed", "speed= in the address takes a number from 0 to 1000"},
        {"#speed=%20%201", "speed", "speed= in the address takes a number from 0 to 1000"},
        {"#speed=1.2.3", "speed", "speed= in the address takes a number from 0 to 1000"},
        {"#speed=inf", "speed", "speed= in the address takes a number from 0 to 1000"},
        {"#keys=a&zoom=2", "zoom",
         "unknown setting 'zoom' in the address (keys=, speed=, sound=, scale= and esplora= are known)"},
        {"#scale=2", "scale", "scale= in the address takes fill or whole"},
        {"#scale=Whole", "scale", "scale= in the address takes fill or whole"},
        {"#sound=yes", "sound", "sound= in the address takes 0 or 1"},
        {"#sound=", "sound", "sound= in the address takes 0 or 1"},
        {"#sound=01", "sound", "sound= in the address takes 0 or 1"},
        {"#sound", "sound", "sound= in the address needs a value with % only before two hex digits"},
        {"#keys=%00", "keys", "keys= in the address holds %00, which is no key"},
        {"#keys=%201%00", "keys", "keys= in the address holds %00, which is no key"},
        {"#hello", "hello",
         "unknown setting 'hello' in the address (keys=, speed=, sound=, scale= and esplora= are known)"},
        {"#esplora=", "esplora",
         "esplora= in the address: takes 7 values, ratio,phase,A1,A2,drift,on,persistence (as "
         "3:4,-0.785,1,1,0.1,0,0), not 1"},
        {"#esplora=17:4,0,1,1,0.1,0,0", "esplora",
         "esplora= in the address: the ratio is Omega1:Omega2 of whole numbers from 1 to 16, not '17:4'"},
        {"#esplora=3:4%2C0,1,1,0.1,0,0%2", "esplora",
         "esplora= in the address needs a value with % only before two hex digits"},
    };
    for (const FaultCase& c : cases) {
        gfx::FragmentFault fault;
        EXPECT_FALSE(gfx::read_fragment(c.fragment, fault).has_value()) << c.fragment;
        EXPECT_EQ(fault.setting, c.setting) << c.fragment;
        EXPECT_EQ(fault.line, c.line) << c.fragment;
        // This flag belongs to the limit on the number of keys alone, so no other fault may set
        // it.
        EXPECT_FALSE(fault.too_many_keys) << c.fragment;
    }
}

// A link types at most kLinkKeysMax keys, each a key however it is written.
TEST(Fragment, RefusesALinkOfMoreKeysThanALinkMayType) {
    std::string keys;
    // Alternates a key of one character with one spelled in eleven, so the limit is shown to count
    // keys and not the length of the text. One more "1" then takes the count from 2000 to 2001,
    // and the speed setting after it does not hide the fault.
    for (std::size_t i = 0; i < gfx::kLinkKeysMax; ++i) keys += i % 2 == 0 ? "1" : "%3Center%3E";
    gfx::FragmentFault fault;
    const auto most = gfx::read_fragment("#keys=" + keys, fault);
    ASSERT_TRUE(most.has_value()) << fault.line;
    EXPECT_EQ(most->keys.size(), gfx::kLinkKeysMax);
    EXPECT_FALSE(gfx::read_fragment("#keys=" + keys + "1&speed=2", fault).has_value());
    EXPECT_EQ(fault.setting, "keys");
    EXPECT_TRUE(fault.too_many_keys);
    EXPECT_EQ(fault.line, "keys= in the address holds 2001 keys, more than the 2000 a link may type");
}

TEST(Fragment, ReadsTheScale) {
    // Without scale= the result is kScaleRemembered, a value distinct from both fill and whole, so
    // a caller can tell an absent setting from a chosen one.
    const std::pair<std::string, gfx::PageScale> cases[] = {
        {"", gfx::kScaleRemembered},
        {"#scale=whole", gfx::kScaleWhole},
        {"#scale=fill&keys=a", gfx::kScaleFill},
        {"#scale=whole&scale=fill", gfx::kScaleFill},
    };
    for (const auto& [fragment, scale] : cases) {
        gfx::FragmentFault fault;
        const auto options = gfx::read_fragment(fragment, fault);
        ASSERT_TRUE(options.has_value()) << fragment << ": " << fault.line;
        EXPECT_EQ(options->scale, scale) << fragment;
    }
}

// Every keystroke a key brings, written as a script and read back, is itself; and the fragment
// made of a script, a pace and the sound reads back as them, with only what is not the default.
TEST(Fragment, ALinkReadsBackAsTheSessionItWasMadeOf) {
    std::string script;
    std::vector<gfx::Keystroke> all;
    for (int ch = 1; ch < 128; ++ch) {
        const gfx::Keystroke k{static_cast<char>(ch), 0};
        // An empty script marks a keystroke that has no written form; those are left out here, and
        // the total below catches a key that wrongly loses or gains one.
        if (!gfx::script_of(k).empty()) all.push_back(k);
    }
    for (int scan = 1; scan < 256; ++scan) {
        const gfx::Keystroke k{0, static_cast<char>(scan)};
        if (!gfx::script_of(k).empty()) all.push_back(k);
    }
    // The printable characters, the six character keys and every extended key of the table.
    EXPECT_EQ(all.size(), 95u + 6u + gfx::kExtendedKeys.size());
    // Joined into one script without separators, so the round trip also shows that each key's text
    // ends where the next begins.
    for (const gfx::Keystroke k : all) script += gfx::script_of(k);
    std::string error;
    const auto keys = parse_key_script(script, error);
    ASSERT_TRUE(keys.has_value()) << error;
    std::vector<gfx::Keystroke> read;
    // The parser gives a key as two values, character then scan code, which are put back into a
    // Keystroke for comparison.
    for (const ScriptItem& i : *keys) read.push_back({static_cast<char>(i.key[0]), static_cast<char>(i.key[1])});
    EXPECT_EQ(codes(read), codes(all));
    // A wait, in whole milliseconds.
    EXPECT_EQ(gfx::script_of(gfx::ScriptStep{{}, 2.0}), "<wait 2000ms>");
    // 0.4 ms would round to 0, yet the script says 1 ms: a short wait is kept as a wait and does
    // not vanish.
    EXPECT_EQ(gfx::script_of(gfx::ScriptStep{{}, 0.0004}), "<wait 1ms>");
    EXPECT_EQ(gfx::script_of(gfx::Keystroke{0, 0}), "");
    EXPECT_EQ(gfx::script_of(gfx::Keystroke{0, static_cast<char>(200)}), "");

    struct LinkCase {
        double speed;
        bool sound;
        std::string fragment;
    };
    // A speed of 1 and no sound are the defaults and so are not written, while speed 0 is. One
    // third needs sixteen digits to read back as the same double, which the exact comparison below
    // relies on.
    const LinkCase links[] = {
        {1.0, false, "keys=%202%3Center%3E%25%26%23"},
        {0.25, false, "keys=%202%3Center%3E%25%26%23&speed=0.25"},
        {1.0 / 3, true, "keys=%202%3Center%3E%25%26%23&speed=0.3333333333333333&sound=1"},
        {1000, true, "keys=%202%3Center%3E%25%26%23&speed=1000&sound=1"},
        {0, false, "keys=%202%3Center%3E%25%26%23&speed=0"},
    };
    for (const LinkCase& l : links) {
        // The last three keys are characters with a meaning in a fragment: % starts an escape, &
        // separates settings and # opens the fragment. They have to be written as %25, %26 and %23
        // to come back as keys.
        const std::string fragment = gfx::fragment_of(" 2<enter>%&#", l.speed, l.sound);
        EXPECT_EQ(fragment, l.fragment);
        gfx::FragmentFault fault;
        const auto options = gfx::read_fragment(fragment, fault);
        ASSERT_TRUE(options.has_value()) << fragment << ": " << fault.line;
        EXPECT_EQ(codes(options->keys), (Codes{{' ', 0}, {'2', 0}, {13, 0}, {'%', 0}, {'&', 0}, {'#', 0}}));
        EXPECT_EQ(options->speed, l.speed) << fragment;
        EXPECT_EQ(options->sound, l.sound) << fragment;
    }
}

// #esplora opens the exploration as --esplora does; #esplora= on a state, which a link made on
// the exploration gives back, with the pace and the sound.
TEST(Fragment, OpensTheExplorationOnTheStateOfItsLink) {
    gfx::FragmentFault fault;
    // The bare name is accepted here and gives the default state, unlike #keys or #sound, which
    // are faults without a value.
    const auto bare = gfx::read_fragment("#esplora&sound=1", fault);
    ASSERT_TRUE(bare.has_value()) << fault.line;
    EXPECT_TRUE(bare->explore);
    EXPECT_EQ(bare->explore_state, gfx::ExplorationState{});
    EXPECT_TRUE(bare->sound);
    const auto none = gfx::read_fragment("#keys=%20", fault);
    ASSERT_TRUE(none.has_value()) << fault.line;
    EXPECT_FALSE(none->explore);

    gfx::ExplorationState state;
    state.omega1 = 3;
    state.omega2 = 4;
    // The link carries one phase, steps and drift together: -16 steps are -0.7854 (a quarter of
    // pi) and the drift of 0.25 brings it to -0.5354. Likewise 10 amplitude steps are written as
    // 0.5, and persistence index 2 as the value 1, so the text holds quantities and not indices.
    state.phase_steps = -16;
    state.drift_rad = 0.25;
    state.drifted = true;
    state.amplitude2_steps = 10;
    state.drifting = true;
    state.persistence_index = 2;
    const std::string fragment = gfx::fragment_of(state, 0.5, true);
    EXPECT_EQ(fragment, "esplora=3:4,-0.5353981633974483,1,0.5,0.1,1,1&speed=0.5&sound=1");
    const auto read = gfx::read_fragment("#" + fragment, fault);
    ASSERT_TRUE(read.has_value()) << fault.line;
    EXPECT_TRUE(read->explore);
    EXPECT_EQ(read->explore_state.omega2, 4);
    // Only the total phase is compared, not its split into steps and drift, and with a tolerance
    // because it is recomputed from the text.
    EXPECT_NEAR(read->explore_state.phase_rad(), state.phase_rad(), 1e-15);
    EXPECT_EQ(read->explore_state.amplitude2_steps, 10);
    EXPECT_TRUE(read->explore_state.drifting);
    EXPECT_EQ(read->explore_state.persistence_index, 2);
    EXPECT_EQ(read->speed, 0.5);
    EXPECT_TRUE(read->sound);
}

// The address's speed= and the command line's --speed read a number alike: each text is taken by
// both, as the same number, or by neither.
TEST(Fragment, SpeedIsReadAsTheCommandLineReadsIt) {
    const char* texts[] = {"1e3", "1E3",   "2.5e-1", "1000", "0",    "0.25", ".5", "7.",  "-0", "1e4",  "1e",  "e3",
                           "+1",  "1.2.3", "inf",    "nan",  "0x10", " 1",   "1 ", "1,5", "",   "1e+2", "--1", "."};
    int taken = 0;
    for (const std::string text : texts) {
        gfx::FragmentFault fault;
        const std::optional<gfx::PageOptions> page = gfx::read_fragment("#speed=" + text, fault);
        const gfx::ParsedCommandLine command_line = gfx::parse_command_line({"--speed", text});
        // Either parser may refuse, but both must: 1e3 passes in both as 1000, while 1e4 is out of
        // range. A refused text has no speed to compare and is skipped below.
        ASSERT_EQ(page.has_value(), command_line.error.empty())
            << "'" << text << "': " << fault.line << command_line.error;
        if (!page) continue;
        EXPECT_EQ(page->speed, command_line.options.settings.speed) << text;
        ++taken;
    }
    // Agreement alone would also hold if both parsers refused everything, so the number of
    // accepted texts is fixed. Adding a valid text to the list means raising it.
    EXPECT_EQ(taken, 10);
}

}  // namespace
