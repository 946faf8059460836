/*
 * Feeds keystrokes into the shared type-ahead buffer and checks which ones INPUT returns, drops or
 * leaves there. The first argument chooses between waiting for an accepted key and answering at
 * once, and the two sets say which characters and which scan codes are accepted.
 */
#include <gtest/gtest.h>

#include "keys/input.h"
#include "support/surface.h"
#include "surface/state.h"

namespace {

// Keys are put straight into the type-ahead buffer; the default device adds none.
class Input : public SurfaceTest {
protected:
    // A character of 0 marks a key that is known only by its scan code.
    static void type(char ch, char scan = 0) { gfx::surface_state().keys.push(gfx::Keystroke{ch, scan}); }
    static bool waiting() { return !gfx::surface_state().keys.empty(); }
    static CODTASTO code(std::uint8_t a, std::uint8_t b) { return CODTASTO{a, b}; }
};

TEST_F(Input, NothingWaitingGivesNullAndTakesNothing) {
    EXPECT_EQ(INPUT(false, C1, C1), TASTI::NULLO);
    EXPECT_FALSE(waiting());
}

TEST_F(Input, ARejectedKeyIsConsumed) {
    type('8');
    EXPECT_EQ(INPUT(false, C1, C1), TASTI::NULLO);
    EXPECT_FALSE(waiting());
    EXPECT_EQ(INPUT(false, C1, C1), TASTI::NULLO);
}

TEST_F(Input, WaitingForAnAcceptedKeyConsumesTheRejectedOnes) {
    type('x');
    type(0, TASTI::F1);
    type('3');
    type('4');
    // An accepted key must already be in the buffer, or this waiting call would not end. It stops
    // at '3' and leaves '4' for the next call.
    EXPECT_EQ(INPUT(true, C1, C1), code('3', 0));
    EXPECT_EQ(INPUT(false, C1, C1), code('4', 0));
}

TEST_F(Input, PlainKeysAreTestedAgainstTheFirstSetAndScanCodesAgainstTheSecond) {
    struct Case {
        char ch, scan;
        // The sets are held by reference; brace initialisation keeps the CONDIZIONI{} temporaries
        // alive as long as the array.
        const CONDIZIONI& first;
        const CONDIZIONI& second;
        CODTASTO expected;
    };
    const CONDIZIONI space = key_set({TASTI::SPACE});
    const CONDIZIONI capital_a = key_set({'A'});
    // Sets hold plain byte values, so one set can match both kinds of key: 32 is the space
    // character and also the scan code of AD, and 53 is both '5' and a scan code.
    const Case cases[] = {
        {13, 0, C2, C2, code(13, 0)},
        {8, 0, C2, C2, TASTI::NULLO},
        {0, TASTI::F1, C2, C2, TASTI::NULLO},
        {0, TASTI::F7, C1, C1, code(0, 65)},
        {0, TASTI::AD, space, space, code(0, 32)},
        {' ', 0, space, space, code(32, 0)},
        {'A', 0, C1, C1, code('A', 0)},
        {'a', 0, C1, C1, code('a', 0)},
        {'A', 0, capital_a, capital_a, code('A', 0)},
        {'a', 0, capital_a, capital_a, TASTI::NULLO},
        {'5', 0, C1, CONDIZIONI{}, code('5', 0)},
        {0, 53, CONDIZIONI{}, C1, code(0, 53)},
        {0, 53, C1, CONDIZIONI{}, TASTI::NULLO},
    };
    for (const Case& c : cases) {
        type(c.ch, c.scan);
        EXPECT_EQ(INPUT(false, c.first, c.second), c.expected) << int(c.ch) << "/" << int(c.scan);
        EXPECT_FALSE(waiting());
    }
}

}  // namespace
