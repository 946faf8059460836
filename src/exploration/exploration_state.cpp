/*
 * Turns one keystroke at a time into a change of the exploration's state and tells the caller
 * whether anything changed. The phase is held in two parts, the whole steps of the keys and the
 * radians the drift added, and they are joined only when the phase is read. Keys that step a
 * number stop at its bounds, while the phase wraps round. Keys that name a phase drop the drift's
 * part; those that step the phase keep it.
 */
#include "exploration/exploration_state.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "keys/tasti.h"

namespace gfx {

namespace {

// Moves `value` by `by` within [low, high]: false when it stays as it was.
bool step(int& value, int by, int low, int high) {
    // At a bound the clamp gives the old value back: 16 + 1 becomes 16 again, and the key counts
    // as no change.
    const int moved = std::clamp(value + by, low, high);
    if (moved == value) return false;
    value = moved;
    return true;
}

// A phase of the keys, in Pi/64, into (-64, 64].
int wrapped_steps(int steps) {
    // The remainder keeps the sign and lies within -127 to 127, so one turn added or taken away is
    // enough: 60 + 8 = 68 becomes -60, and -64 becomes 64.
    steps %= 2 * kPhaseStepsPerPi;
    if (steps <= -kPhaseStepsPerPi) steps += 2 * kPhaseStepsPerPi;
    if (steps > kPhaseStepsPerPi) steps -= 2 * kPhaseStepsPerPi;
    return steps;
}

// Sets the phase the keys give, the drift's share gone.
KeyEffect set_phase(ExplorationState& state, int steps) {
    // The whole state is compared, so naming the phase already set still counts as a change when
    // it clears the drifted mark. A running drift is not stopped; it goes on from the new phase.
    const ExplorationState before = state;
    state.phase_steps = wrapped_steps(steps);
    state.drift_rad = 0;
    state.drifted = false;
    return state == before ? KeyEffect::kNone : KeyEffect::kChanged;
}

KeyEffect changed(bool moved) { return moved ? KeyEffect::kChanged : KeyEffect::kNone; }

}  // namespace

double ExplorationState::phase_rad() const {
    constexpr double kPi = std::numbers::pi;
    double phase = phase_steps * kPi / kPhaseStepsPerPi + drift_rad;
    // The remainder lies in [-Pi, Pi], so only -Pi itself has to move, to Pi. 48 steps and a drift
    // of Pi/2 make 5Pi/4, which comes out as -3Pi/4.
    phase = std::remainder(phase, 2 * kPi);
    return phase <= -kPi ? phase + 2 * kPi : phase;
}

KeyEffect apply_key(ExplorationState& state, Keystroke key, const std::array<std::array<int, 2>, 7>& preset_omegas) {
    constexpr int kEighth = kPhaseStepsPerPi / 8;
    if (key.ch == 0) {
        switch (static_cast<std::uint8_t>(key.scan)) {
            case TASTI::SIN: return changed(step(state.omega1, -1, kLowestOmega, kHighestOmega));
            case TASTI::DES: return changed(step(state.omega1, 1, kLowestOmega, kHighestOmega));
            case TASTI::GIU: return changed(step(state.omega2, -1, kLowestOmega, kHighestOmega));
            case TASTI::SU: return changed(step(state.omega2, 1, kLowestOmega, kHighestOmega));
            // A step of the phase keeps what the drift added.
            case TASTI::PU: state.phase_steps = wrapped_steps(state.phase_steps + kEighth); return KeyEffect::kChanged;
            case TASTI::PD: state.phase_steps = wrapped_steps(state.phase_steps - kEighth); return KeyEffect::kChanged;
            case TASTI::CPU: state.phase_steps = wrapped_steps(state.phase_steps + 1); return KeyEffect::kChanged;
            case TASTI::CPD: state.phase_steps = wrapped_steps(state.phase_steps - 1); return KeyEffect::kChanged;
            case TASTI::RITCR: return set_phase(state, 0);
            default: return KeyEffect::kNone;
        }
    }
    switch (key.ch) {
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7': {
            // '1' to '7' become the indices 0 to 6, just the seven presets. The phase and the
            // drift stay as they are.
            const auto& [omega1, omega2] = preset_omegas[static_cast<std::size_t>(key.ch - '1')];
            const ExplorationState before = state;
            state.omega1 = std::clamp(omega1, kLowestOmega, kHighestOmega);
            state.omega2 = std::clamp(omega2, kLowestOmega, kHighestOmega);
            return changed(state != before);
        }
        case 'A':
        case 'a': return set_phase(state, 0);
        case 'B':
        case 'b': return set_phase(state, -kPhaseStepsPerPi / 2);
        case 'C':
        case 'c': return set_phase(state, -kPhaseStepsPerPi / 4);
        case 'D':
        case 'd': return set_phase(state, -kEighth);
        // The lowest step is 1, not 0, so neither amplitude can shrink the figure to a line.
        case '[': return changed(step(state.amplitude1_steps, -1, 1, kAmplitudeStepsPerUnit));
        case ']': return changed(step(state.amplitude1_steps, 1, 1, kAmplitudeStepsPerUnit));
        case '{': return changed(step(state.amplitude2_steps, -1, 1, kAmplitudeStepsPerUnit));
        case '}': return changed(step(state.amplitude2_steps, 1, 1, kAmplitudeStepsPerUnit));
        // Stopping leaves drift_rad in place, so the figure stays at the phase it had reached.
        case ' ': state.drifting = !state.drifting; return KeyEffect::kChanged;
        case '+':
        case '=': return changed(step(state.drift_index, 1, 0, static_cast<int>(kDriftHz.size()) - 1));
        case '-': return changed(step(state.drift_index, -1, 0, static_cast<int>(kDriftHz.size()) - 1));
        case 'G':
        case 'g':
            state.persistence_index = (state.persistence_index + 1) % static_cast<int>(kPersistenceS.size());
            return KeyEffect::kChanged;
        case TASTI::ESC: return KeyEffect::kLeave;
        default: return KeyEffect::kNone;
    }
}

}  // namespace gfx
