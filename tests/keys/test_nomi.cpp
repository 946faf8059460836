#include <gtest/gtest.h>

#include "keys/nomi.h"

namespace {

CODTASTO plain(std::uint8_t c) { return CODTASTO{c, 0}; }
CODTASTO ext(std::uint8_t s) { return CODTASTO{0, s}; }

// The keystrokes of a script; a wait as (255, 255).
std::vector<CODTASTO> read(std::string_view script) {
    std::string error;
    const auto items = parse_key_script(script, error);
    EXPECT_TRUE(items.has_value()) << error;
    std::vector<CODTASTO> codes;
    for (const ScriptItem& item : items.value_or(std::vector<ScriptItem>{})) {
        codes.push_back(item.is_wait() ? CODTASTO{255, 255} : item.key);
    }
    return codes;
}

TEST(KeyScript, EveryCharacterIsItsOwnKey) {
    EXPECT_EQ(read(" 3b>"), (std::vector{plain(' '), plain('3'), plain('b'), plain('>')}));
    EXPECT_TRUE(read("").empty());
}

TEST(KeyScript, NamedKeysGiveTheirCodesInAnyCase) {
    struct Case {
        const char* name;
        CODTASTO code;
    };
    const Case cases[] = {
        {"<enter>", plain(13)},    {"<ESC>", plain(27)},     {"<bs>", plain(8)},        {"<Tab>", plain(9)},
        {"<space>", plain(32)},    {"<lt>", plain('<')},     {"<f1>", ext(59)},         {"<F10>", ext(68)},
        {"<up>", ext(72)},         {"<down>", ext(80)},      {"<left>", ext(75)},       {"<right>", ext(77)},
        {"<home>", ext(71)},       {"<end>", ext(79)},       {"<pgup>", ext(73)},       {"<pgdn>", ext(81)},
        {"<ins>", ext(82)},        {"<del>", ext(83)},       {"<shift-tab>", ext(15)},  {"<ctrl-enter>", plain(10)},
        {"<ctrl-bs>", plain(127)}, {"<alt-q>", ext(16)},     {"<alt-p>", ext(25)},      {"<alt-a>", ext(30)},
        {"<alt-d>", ext(32)},      {"<ALT-L>", ext(38)},     {"<alt-z>", ext(44)},      {"<alt-m>", ext(50)},
        {"<alt-1>", ext(120)},     {"<alt-9>", ext(128)},    {"<alt-0>", ext(129)},     {"<shift-f1>", ext(84)},
        {"<shift-f10>", ext(93)},  {"<ctrl-f1>", ext(94)},   {"<ctrl-f10>", ext(103)},  {"<alt-f1>", ext(104)},
        {"<alt-f10>", ext(113)},   {"<alt-f>", ext(33)},     {"<ctrl-left>", ext(115)}, {"<ctrl-right>", ext(116)},
        {"<ctrl-home>", ext(119)}, {"<ctrl-end>", ext(117)}, {"<ctrl-pgup>", ext(132)}, {"<ctrl-pgdn>", ext(118)},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.name), std::vector{c.code}) << c.name;
    EXPECT_EQ(read("a<enter>b"), (std::vector{plain('a'), plain(13), plain('b')}));
}

// A wait types no key and lets its time pass: seconds or milliseconds, whole or with up to three
// decimals, from 1 ms to an hour.
TEST(KeyScript, AWaitIsAnItemOfItsOwn) {
    const std::pair<const char*, double> waits[] = {
        {"<wait 2s>", 2},       {"<wait 500ms>", 0.5},    {"<WAIT 1.5S>", 1.5}, {"<wait 1ms>", 0.001},
        {"<wait 3600s>", 3600}, {"<wait 0.001s>", 0.001}, {"<Wait 007s>", 7},   {"<wait 3600000ms>", 3600},
    };
    for (const auto& [script, seconds] : waits) {
        std::string error;
        const auto items = parse_key_script(script, error);
        ASSERT_TRUE(items.has_value()) << script << ": " << error;
        ASSERT_EQ(items->size(), 1u) << script;
        EXPECT_TRUE((*items)[0].is_wait()) << script;
        EXPECT_DOUBLE_EQ((*items)[0].wait_s, seconds) << script;
    }
    EXPECT_EQ(read("a<wait 2s>b"), (std::vector{plain('a'), CODTASTO{255, 255}, plain('b')}));
    for (const char* wrong :
         {"<wait 0s>", "<wait 0.0004s>", "<wait 3601s>", "<wait 2>", "<wait s>", "<wait -1s>", "<wait 1.5.2s>",
          "<wait .5s>", "<wait 5.s>", "<wait 1.2345s>", "<wait 2 s>", "<wait 2h>", "<wait2s>"}) {
        std::string error;
        EXPECT_FALSE(parse_key_script(wrong, error).has_value()) << wrong;
        if (std::string_view(wrong).starts_with("<wait ")) {
            EXPECT_EQ(error, std::string("a wait lasts from 1ms to 3600s, as <wait 2s> or <wait 500ms>, not ") + wrong);
        } else {
            EXPECT_EQ(error, std::string("unknown key name ") + wrong);
        }
    }
}

TEST(KeyScript, FaultsAreNamed) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"<f11>", "unknown key name <f11>"},
        {"<f0>", "unknown key name <f0>"},
        {"<f01>", "unknown key name <f01>"},
        {"ab<>", "unknown key name <>"},
        {"<alt-!>", "unknown key name <alt-!>"},
        {"<ctrl-a>", "unknown key name <ctrl-a>"},
        {"12<enter", "unclosed '<' at position 3 of the keys"},
        {"<", "unclosed '<' at position 1 of the keys"},
        {"<a\nb>", "unknown key name <a\\x0ab>"},
        {"<f\r>", "unknown key name <f\\x0d>"},
        {"<f\x7f>", "unknown key name <f\\x7f>"},
        // At most 40 characters of a long name are echoed.
        {"<0123456789012345678901234567890123456789>", "unknown key name <0123456789012345678901234567890123456789>"},
        {"<0123456789012345678901234567890123456789x>",
         "unknown key name <0123456789012345678901234567890123456789...>"},
        {"<\n123456789012345678901234567890123456789xyz>",
         "unknown key name <\\x0a123456789012345678901234567890123456789...>"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse_key_script(c.script, error).has_value()) << c.script;
        EXPECT_EQ(error, c.error);
    }
}

// No key types a character beyond ASCII, and a byte of one is no key either: the fault names the
// character, as it is written and by its code point, once, wherever it stands.
TEST(KeyScript, ANonAsciiCharacterIsRefusedByName) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"1\xc3\xa8", "non-ASCII character '\xc3\xa8' (U+00E8) at position 2 of the keys"},
        {"\xe2\x82\xac"
         "2",
         "non-ASCII character '\xe2\x82\xac' (U+20AC) at position 1 of the keys"},
        {"ab\xf0\x9f\x8e\xb5", "non-ASCII character '\xf0\x9f\x8e\xb5' (U+1F3B5) at position 3 of the keys"},
        {"<f\xc3\xa8>", "non-ASCII character '\xc3\xa8' (U+00E8) at position 3 of the keys"},
        // A control character of its own, shown as its bytes.
        {"\xc2\x85", "non-ASCII character '\\xc2\\x85' (U+0085) at position 1 of the keys"},
        // Bytes of no character: Latin-1, a lone continuation, a character cut short.
        {"<f\xb2>", "non-ASCII byte \\xb2 at position 3 of the keys"},
        {"x\xe9t\xe9", "non-ASCII byte \\xe9 at position 2 of the keys"},
        {"\x80", "non-ASCII byte \\x80 at position 1 of the keys"},
        {"12\xe2\x82", "non-ASCII byte \\xe2 at position 3 of the keys"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse_key_script(c.script, error).has_value()) << c.script;
        EXPECT_EQ(error, c.error);
    }
}

// Fed a character at a time, as a script too long to hold is read, the reader gives each key as
// soon as its last character comes, and the same faults.
TEST(KeyScript, ReadACharacterAtATimeItGivesEachKeyAtItsLastCharacter) {
    KeyScriptReader reader;
    const std::string script = "a<enter>";
    std::vector<std::optional<ScriptItem>> given;
    for (const char c : script) given.push_back(reader.feed(c));
    ASSERT_TRUE(given[0].has_value());
    EXPECT_EQ(given[0]->key, plain('a'));
    for (std::size_t i = 1; i + 1 < script.size(); ++i) EXPECT_FALSE(given[i].has_value()) << i;
    ASSERT_TRUE(given.back().has_value());
    EXPECT_EQ(given.back()->key, plain(13));
    EXPECT_TRUE(reader.end());
    reader.feed('<');
    reader.feed('e');
    EXPECT_FALSE(reader.end());
    EXPECT_EQ(reader.error(), "unclosed '<' at position 9 of the keys");
    // A name without end keeps its start only, and is told when it closes.
    KeyScriptReader long_name;
    long_name.feed('<');
    for (int i = 0; i < 1000000; ++i) long_name.feed('x');
    EXPECT_TRUE(long_name.error().empty());
    long_name.feed('>');
    EXPECT_EQ(long_name.error(), "unknown key name <" + std::string(40, 'x') + "...>");
}

}  // namespace
