#include <gtest/gtest.h>

#include "keys/nomi.h"

namespace {

CODTASTO plain(std::uint8_t c) { return CODTASTO{c, 0}; }
CODTASTO ext(std::uint8_t s) { return CODTASTO{0, s}; }

std::vector<CODTASTO> read(std::string_view script) {
    std::string error;
    auto codes = parse_key_script(script, error);
    EXPECT_TRUE(codes.has_value()) << error;
    return codes.value_or(std::vector<CODTASTO>{});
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
        {"<f\xb2>", "unknown key name <f\xb2>"},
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

}  // namespace
