/*
 * Checks how single keystrokes change an ExplorationState, without opening a screen or playing
 * sound. Keystrokes are built by two small helpers and passed with a preset table to
 * gfx::apply_key, which edits the state in place and returns a KeyEffect. The tests compare both
 * results, so a key that alters the state without reporting it fails, as does one that reports a
 * change it did not make. They cover one press from a mid-range state, presses at the limits, and
 * the values that wrap round.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "exploration/exploration_state.h"
#include "keys/tasti.h"

namespace {

using gfx::ExplorationState;
using gfx::KeyEffect;

// Pairs of omega1 and omega2, picked by a digit counted from 1: '6' takes index 5, so omega1
// becomes 2 and omega2 becomes 5.
constexpr std::array<std::array<int, 2>, 7> kPresets{{{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 4}, {2, 5}, {3, 5}}};

gfx::Keystroke plain(char c) { return {c, 0}; }
// An extended key has a zero character and carries its scan code in the second field, so it cannot
// be mistaken for a typed character.
gfx::Keystroke extended(std::uint8_t scan) { return {0, static_cast<char>(scan)}; }

// Works on its own copy, applying the keys from left to right and dropping their effects, so it
// suits checks on the final state alone.
ExplorationState after(ExplorationState state, std::initializer_list<gfx::Keystroke> keys) {
    for (const gfx::Keystroke k : keys) gfx::apply_key(state, k, kPresets);
    return state;
}

TEST(ExplorationKeys, EachKeyChangesItsValueWithinItsBounds) {
    // Start values lie strictly inside their bounds, so one press either way must move them; 3 and
    // 4 are also the fifth preset, which the "5" case relies on.
    ExplorationState start;
    start.omega1 = 3;
    start.omega2 = 4;
    start.amplitude1_steps = 10;
    start.amplitude2_steps = 10;
    struct Case {
        const char* what;
        gfx::Keystroke key;
        // Builds the expected state from a copy of the start. Since whole states are compared, a
        // key that also disturbs another field fails.
        ExplorationState (*want)(ExplorationState);
    };
    const Case cases[] = {
        {"Left", extended(TASTI::SIN), [](ExplorationState s) { return --s.omega1, s; }},
        {"Right", extended(TASTI::DES), [](ExplorationState s) { return ++s.omega1, s; }},
        {"Down", extended(TASTI::GIU), [](ExplorationState s) { return --s.omega2, s; }},
        {"Up", extended(TASTI::SU), [](ExplorationState s) { return ++s.omega2, s; }},
        {"PgUp", extended(TASTI::PU), [](ExplorationState s) { return s.phase_steps = 8, s; }},
        {"PgDn", extended(TASTI::PD), [](ExplorationState s) { return s.phase_steps = -8, s; }},
        {"Ctrl+PgUp", extended(TASTI::CPU), [](ExplorationState s) { return s.phase_steps = 1, s; }},
        {"Ctrl+PgDn", extended(TASTI::CPD), [](ExplorationState s) { return s.phase_steps = -1, s; }},
        {"5", plain('5'), [](ExplorationState s) { return s; }},
        {"6", plain('6'), [](ExplorationState s) { return s.omega1 = 2, s.omega2 = 5, s; }},
        {"B", plain('B'), [](ExplorationState s) { return s.phase_steps = -32, s; }},
        {"c", plain('c'), [](ExplorationState s) { return s.phase_steps = -16, s; }},
        {"d", plain('d'), [](ExplorationState s) { return s.phase_steps = -8, s; }},
        {"[", plain('['), [](ExplorationState s) { return --s.amplitude1_steps, s; }},
        {"]", plain(']'), [](ExplorationState s) { return ++s.amplitude1_steps, s; }},
        {"{", plain('{'), [](ExplorationState s) { return --s.amplitude2_steps, s; }},
        {"}", plain('}'), [](ExplorationState s) { return ++s.amplitude2_steps, s; }},
        {"space", plain(' '), [](ExplorationState s) { return s.drifting = true, s; }},
        {"+", plain('+'), [](ExplorationState s) { return ++s.drift_index, s; }},
        {"=", plain('='), [](ExplorationState s) { return ++s.drift_index, s; }},
        {"-", plain('-'), [](ExplorationState s) { return --s.drift_index, s; }},
        {"G", plain('G'), [](ExplorationState s) { return s.persistence_index = 1, s; }},
    };
    for (const Case& c : cases) {
        ExplorationState state = start;
        const KeyEffect effect = gfx::apply_key(state, c.key, kPresets);
        EXPECT_EQ(state, c.want(start)) << c.what;
        // The expected effect follows from the state: "5" loads the 3 and 4 already there, so it
        // must report kNone, while "6" must report kChanged.
        EXPECT_EQ(effect, state == start ? KeyEffect::kNone : KeyEffect::kChanged) << c.what;
    }
    ExplorationState state = start;
    EXPECT_EQ(gfx::apply_key(state, plain(TASTI::ESC), kPresets), KeyEffect::kLeave);
    EXPECT_EQ(state, start);
    // '8' and 'E' fall just past the seven presets and the phase letters A to D.
    for (const gfx::Keystroke other : {plain('8'), plain('E'), plain('F'), plain('P'), plain(TASTI::RET),
                                       extended(TASTI::F2), extended(TASTI::FINE), extended(TASTI::INS)}) {
        EXPECT_EQ(gfx::apply_key(state, other, kPresets), KeyEffect::kNone);
        EXPECT_EQ(state, start);
    }
}

TEST(ExplorationKeys, ValuesStopAtTheirBounds) {
    ExplorationState low;
    low.omega1 = low.omega2 = 1;
    low.amplitude1_steps = low.amplitude2_steps = 1;
    low.drift_index = 0;
    for (const gfx::Keystroke k : {extended(TASTI::SIN), extended(TASTI::GIU), plain('['), plain('{'), plain('-')}) {
        ExplorationState state = low;
        EXPECT_EQ(gfx::apply_key(state, k, kPresets), KeyEffect::kNone);
        EXPECT_EQ(state, low);
    }
    ExplorationState high;
    high.omega1 = high.omega2 = 16;
    high.amplitude1_steps = high.amplitude2_steps = 20;
    high.drift_index = static_cast<int>(gfx::kDriftHz.size()) - 1;
    for (const gfx::Keystroke k : {extended(TASTI::DES), extended(TASTI::SU), plain(']'), plain('}'), plain('+')}) {
        ExplorationState state = high;
        EXPECT_EQ(gfx::apply_key(state, k, kPresets), KeyEffect::kNone);
        EXPECT_EQ(state, high);
    }
    EXPECT_DOUBLE_EQ(gfx::kDriftHz.front(), 0.01);
    EXPECT_DOUBLE_EQ(gfx::kDriftHz.back(), 2.0);
    // With each ratio between 1.3 and 1.7 the rates strictly rise, and going from 0.01 to 2.0, a
    // factor of 200, takes 10 to 20 steps.
    for (std::size_t i = 1; i < gfx::kDriftHz.size(); ++i) {
        const double factor = gfx::kDriftHz[i] / gfx::kDriftHz[i - 1];
        EXPECT_GE(factor, 1.3) << i;
        EXPECT_LE(factor, 1.7) << i;
    }
}

// The phase runs in (-Pi, Pi]: eight steps of Pi/8 from Pi go round to -7 Pi/8 ... and back to Pi;
// the persistence cycles through its five steps.
TEST(ExplorationKeys, ThePhaseGoesRoundAndThePersistenceCycles) {
    ExplorationState state;
    for (int i = 0; i < 8; ++i) gfx::apply_key(state, extended(TASTI::PU), kPresets);
    EXPECT_EQ(state.phase_steps, 64);
    EXPECT_DOUBLE_EQ(state.phase_rad(), std::numbers::pi);
    // 64 + 8 = 72 passes the upper end, 64, so a full turn of 128 steps comes off: 72 - 128 = -56.
    gfx::apply_key(state, extended(TASTI::PU), kPresets);
    EXPECT_EQ(state.phase_steps, -56);
    EXPECT_EQ(after(ExplorationState{}, {extended(TASTI::CPD)}).phase_steps, -1);
    EXPECT_EQ(after(ExplorationState{}, {extended(TASTI::PD), extended(TASTI::PD)}).phase_steps, -16);
    // A drifted phase keeps its drift through a step, and Home takes both away.
    state.drift_rad = 0.3;
    // Set by hand, as no time passes here; the flag and the offset together stand for a drift that
    // has run and stopped.
    state.drifted = true;
    gfx::apply_key(state, extended(TASTI::PU), kPresets);
    EXPECT_EQ(state.phase_steps, -48);
    EXPECT_DOUBLE_EQ(state.drift_rad, 0.3);
    EXPECT_FALSE(state.phase_exact());
    EXPECT_EQ(gfx::apply_key(state, extended(TASTI::RITCR), kPresets), KeyEffect::kChanged);
    EXPECT_EQ(state.phase_steps, 0);
    EXPECT_TRUE(state.phase_exact());
    // A second press finds nothing left to reset, so it must not report a change.
    EXPECT_EQ(gfx::apply_key(state, extended(TASTI::RITCR), kPresets), KeyEffect::kNone);
    for (int i = 1; i <= 5; ++i) {
        gfx::apply_key(state, plain('g'), kPresets);
        // The fifth press gives 5 % 5 = 0, the index a new state starts with.
        EXPECT_EQ(state.persistence_index, i % 5);
    }
}

}  // namespace
