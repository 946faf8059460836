#pragma once

#include <array>

#include "platform/key_queue.h"

namespace gfx {

// The drift's speeds, in hertz: steps of about a factor of 1.5 from 0.01 to 2.
inline constexpr std::array kDriftHz{0.01, 0.015, 0.02, 0.03, 0.05, 0.075, 0.1, 0.15,
                                     0.2,  0.3,   0.5,  0.75, 1.0,  1.5,   2.0};
inline constexpr int kDefaultDrift = 6;

// The persistence of the screen, as half-lives in seconds: 0 for none (each frame fresh), a
// negative one for ever (the figure accumulates).
inline constexpr std::array kPersistenceS{0.0, 0.2, 1.0, 5.0, -1.0};

inline constexpr int kLowestOmega = 1;
inline constexpr int kHighestOmega = 16;
// Phases in steps of Pi/64, amplitudes in steps of 0.05.
inline constexpr int kPhaseStepsPerPi = 64;
inline constexpr int kAmplitudeStepsPerUnit = 20;

// What the exploration shows: x = A1 sin(omega1 t), y = A2 sin(omega2 t + phi2), with phi2 =
// phase_steps Pi/64 + drift_rad, shown in (-Pi, Pi].
struct ExplorationState {
    int omega1 = 1;
    int omega2 = 1;
    // The phase the keys set, exactly, and what the drift added to it.
    int phase_steps = 0;
    double drift_rad = 0;
    bool drifted = false;
    int amplitude1_steps = kAmplitudeStepsPerUnit;
    int amplitude2_steps = kAmplitudeStepsPerUnit;
    int drift_index = kDefaultDrift;
    bool drifting = false;
    int persistence_index = 0;

    double amplitude1() const { return amplitude1_steps / double{kAmplitudeStepsPerUnit}; }
    double amplitude2() const { return amplitude2_steps / double{kAmplitudeStepsPerUnit}; }
    // phi2 in (-Pi, Pi].
    double phase_rad() const;
    // Whether phi2 is the exact multiple of Pi/64 the keys set, with nothing drifted.
    bool phase_exact() const { return !drifted; }
    double drift_hz() const { return kDriftHz[static_cast<std::size_t>(drift_index)]; }
    double persistence_s() const { return kPersistenceS[static_cast<std::size_t>(persistence_index)]; }

    bool operator==(const ExplorationState&) const = default;
};

// What a key did to the exploration.
enum class KeyEffect { kNone, kChanged, kLeave };

// The exploration's keys: Left and Right lower and raise omega1, Down and Up omega2 (1 to 16);
// PgUp and PgDn raise and lower phi2 by Pi/8, with Ctrl by Pi/64, Home sets it to 0; 1 to 7 the
// ratio of that preset of the menu (`preset_omegas`), A to D the menu's phases 0, -Pi/2, -Pi/4,
// -Pi/8; [ and ] lower and raise A1, { and } A2 (0.05 to 1); the space bar starts and stops the
// drift, + (or =) and - make it faster and slower; G cycles the persistence; Esc leaves. Small
// letters act as capitals. A key at its bound changes nothing.
KeyEffect apply_key(ExplorationState& state, Keystroke key, const std::array<std::array<int, 2>, 7>& preset_omegas);

}  // namespace gfx
