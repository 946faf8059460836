/*
 * Writes exploration states as one line of text and reads them back, then feeds the reader lines
 * that it has to refuse. The first test sends seven states through state_text() and
 * read_state_text() and compares the two ends by the phase as an angle and by the ratio,
 * amplitudes, drift and persistence. Two literal lines fix the format itself, because a writer and
 * reader changed together would still agree with each other. The second test expects no state and
 * an exact message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "exploration/state_text.h"

namespace {

using gfx::ExplorationState;

// Takes its state by value, so the one passed in keeps its exact phase and can stand beside its
// drifted copy in the same list. The flag is set as well as the angle, for a drift of zero still
// counts as a drift.
ExplorationState drifted(ExplorationState state, double drift_rad) {
    state.drift_rad = drift_rad;
    state.drifted = true;
    return state;
}

// A state read back from its text is the same state, and draws the same phase to the last bit
// that matters: the drift's share of the phase and the exact steps of the keys stay apart.
TEST(ExplorationStateText, ReadsBackEveryStateItWrites) {
    ExplorationState plain;
    ExplorationState preset;
    preset.omega1 = 3;
    preset.omega2 = 4;
    preset.phase_steps = -16;
    // The ends of the ranges: 16 and 1 for the ratio, 64 steps of Pi/64 for a phase of Pi, which
    // is allowed while -Pi is not, and one step of 0.05 for the smallest amplitude. The last drift
    // and persistence are found from the tables' sizes, but the literal text below still expects 2
    // Hz and inf there.
    ExplorationState edges;
    edges.omega1 = 16;
    edges.omega2 = 1;
    edges.phase_steps = 64;
    edges.amplitude1_steps = 1;
    edges.amplitude2_steps = 13;
    edges.drift_index = static_cast<int>(gfx::kDriftHz.size()) - 1;
    edges.drifting = true;
    edges.persistence_index = static_cast<int>(gfx::kPersistenceS.size()) - 1;
    ExplorationState slow = preset;
    slow.drift_index = 0;
    slow.persistence_index = 1;
    const ExplorationState states[] = {
        plain, preset, edges, slow, drifted(preset, 0.4321), drifted(plain, -3.14159), drifted(edges, 1e-7),
    };
    // The last state has a phase of Pi + 1e-7, past the top of the range. The reader would refuse
    // that number, so it comes back only if it was written a turn lower, near -Pi.
    for (const ExplorationState& state : states) {
        const std::string text = gfx::state_text(state);
        std::string error;
        const std::optional<ExplorationState> read = gfx::read_state_text(text, error);
        ASSERT_TRUE(read.has_value()) << text << ": " << error;
        EXPECT_EQ(read->omega1, state.omega1) << text;
        EXPECT_EQ(read->omega2, state.omega2) << text;
        // The text has a single number for the phase, so steps and drift are compared as one
        // angle, with room for a last-bit rounding near Pi.
        EXPECT_NEAR(read->phase_rad(), state.phase_rad(), 1e-15) << text;
        EXPECT_EQ(read->phase_exact(), state.phase_exact()) << text;
        EXPECT_EQ(read->amplitude1_steps, state.amplitude1_steps) << text;
        EXPECT_EQ(read->amplitude2_steps, state.amplitude2_steps) << text;
        EXPECT_EQ(read->drift_index, state.drift_index) << text;
        EXPECT_EQ(read->drifting, state.drifting) << text;
        EXPECT_EQ(read->persistence_index, state.persistence_index) << text;
    }
    EXPECT_EQ(gfx::state_text(preset), "3:4,-0.7853981633974483,1,1,0.1,0,0");
    EXPECT_EQ(gfx::state_text(edges), "16:1,3.141592653589793,0.05,0.65,2,1,inf");
}

// What the keys cannot set is refused, each with a line naming the value.
TEST(ExplorationStateText, RefusesWhatTheKeysCannotSet) {
    // Each line breaks one value and leaves the others good, so no case depends on the order of
    // the checks. An empty text counts as one value, not none. 3.1415927 is refused because Pi is
    // 3.14159265, although the message rounds its bound to the same digits. Hexadecimal and a
    // leading space are refused too, which common number parsers would accept.
    const std::pair<const char*, const char*> cases[] = {
        {"", "takes 7 values, ratio,phase,A1,A2,drift,on,persistence (as 3:4,-0.785,1,1,0.1,0,0), not 1"},
        {"3:4", "takes 7 values, ratio,phase,A1,A2,drift,on,persistence (as 3:4,-0.785,1,1,0.1,0,0), not 1"},
        {"3:4,0,1,1,0.1,0,0,0",
         "takes 7 values, ratio,phase,A1,A2,drift,on,persistence (as 3:4,-0.785,1,1,0.1,0,0), not 8"},
        {"0:4,0,1,1,0.1,0,0", "the ratio is Omega1:Omega2 of whole numbers from 1 to 16, not '0:4'"},
        {"17:4,0,1,1,0.1,0,0", "the ratio is Omega1:Omega2 of whole numbers from 1 to 16, not '17:4'"},
        {"3:17,0,1,1,0.1,0,0", "the ratio is Omega1:Omega2 of whole numbers from 1 to 16, not '3:17'"},
        {"3,0,1,1,0.1,0,0", "the ratio is Omega1:Omega2 of whole numbers from 1 to 16, not '3'"},
        {"3:4.5,0,1,1,0.1,0,0", "the ratio is Omega1:Omega2 of whole numbers from 1 to 16, not '3:4.5'"},
        {"3:4,3.1415927,1,1,0.1,0,0", "the phase is in radians from above -3.1415927 to 3.1415927, not '3.1415927'"},
        {"3:4,-3.141592653589793,1,1,0.1,0,0",
         "the phase is in radians from above -3.1415927 to 3.1415927, not '-3.141592653589793'"},
        {"3:4,1e999,1,1,0.1,0,0", "the phase is in radians from above -3.1415927 to 3.1415927, not '1e999'"},
        {"3:4,nan,1,1,0.1,0,0", "the phase is in radians from above -3.1415927 to 3.1415927, not 'nan'"},
        {"3:4,0x1,1,1,0.1,0,0", "the phase is in radians from above -3.1415927 to 3.1415927, not '0x1'"},
        {"3:4, 1,1,1,0.1,0,0", "the phase is in radians from above -3.1415927 to 3.1415927, not ' 1'"},
        {"3:4,0,0,1,0.1,0,0", "an amplitude is from 0.05 to 1 in steps of 0.05, not '0'"},
        {"3:4,0,1,1.05,0.1,0,0", "an amplitude is from 0.05 to 1 in steps of 0.05, not '1.05'"},
        {"3:4,0,0.33,1,0.1,0,0", "an amplitude is from 0.05 to 1 in steps of 0.05, not '0.33'"},
        {"3:4,0,1,1,0.11,0,0",
         "the drift is one of 0.01, 0.015, 0.02, 0.03, 0.05, 0.075, 0.1, 0.15, 0.2, 0.3, 0.5, 0.75, 1, 1.5, 2 Hz, "
         "not '0.11'"},
        {"3:4,0,1,1,0.1,2,0", "the drift runs (1) or not (0), not '2'"},
        {"3:4,0,1,1,0.1,0,2", "the persistence is one of 0, 0.2, 1, 5, inf seconds, not '2'"},
        {"3:4,0,1,1,0.1,0,-1", "the persistence is one of 0, 0.2, 1, 5, inf seconds, not '-1'"},
    };
    for (const auto& [text, line] : cases) {
        // New for each case, so that a message left by the one before cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(gfx::read_state_text(text, error).has_value()) << text;
        EXPECT_EQ(error, line) << text;
    }
}

}  // namespace
