#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "exploration/reading.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The touches of a side counted on the curve itself: the points where the coordinate across the
// side, sin(omega t + phase), is at its top, over a whole turn of t, each once however often it is
// passed; a point where the other coordinate stands still too is where the curve turns back, an
// end of an open curve, and counts half.
double touches_on_the_curve(int omega, double phase, int other_omega, double other_phase) {
    std::vector<double> points;
    double touches = 0;
    for (int k = 0; k < omega; ++k) {
        const double t = (kPi / 2 - phase + 2 * kPi * k) / omega;
        const double along = std::sin(other_omega * t + other_phase);
        bool seen = false;
        for (const double p : points) seen |= std::abs(p - along) < 1e-7;
        if (seen) continue;
        points.push_back(along);
        touches += std::abs(other_omega * std::cos(other_omega * t + other_phase)) < 1e-6 ? 0.5 : 1;
    }
    return touches;
}

// Every pair of whole omegas from 1 to 16, at -Pi/4 and at three other phases, two of which make
// many of the curves run back over themselves.
TEST(Reading, TouchesAreCountedAsTheLissajousMethodCountsThem) {
    for (const double phase : {-kPi / 4, 0.0, -kPi / 2, 1.0}) {
        for (int omega1 = 1; omega1 <= 16; ++omega1) {
            for (int omega2 = 1; omega2 <= 16; ++omega2) {
                const gfx::Touches t = gfx::count_touches(omega1, omega2, phase);
                const std::string what =
                    std::to_string(omega1) + ":" + std::to_string(omega2) + " at " + std::to_string(phase);
                EXPECT_DOUBLE_EQ(t.top, touches_on_the_curve(omega2, phase, omega1, 0)) << what;
                EXPECT_DOUBLE_EQ(t.right, touches_on_the_curve(omega1, 0, omega2, phase)) << what;
                // Their ratio is the reduced ratio, top to right.
                const gfx::Ratio r = gfx::reduced_ratio(omega1, omega2);
                EXPECT_DOUBLE_EQ(t.top * r.p, t.right * r.q) << what;
            }
        }
    }
    // The cases of the menu's own: the line of 1:1 at 0 has half a touch each side, 2:1 at -Pi/4
    // is open (its ends half touches), 3:4 at -Pi/4 is closed.
    EXPECT_TRUE(gfx::count_touches(1, 1, 0).open);
    EXPECT_DOUBLE_EQ(gfx::count_touches(1, 1, 0).top, 0.5);
    EXPECT_TRUE(gfx::count_touches(2, 1, -kPi / 4).open);
    EXPECT_DOUBLE_EQ(gfx::count_touches(2, 1, -kPi / 4).right, 1);
    EXPECT_FALSE(gfx::count_touches(3, 4, -kPi / 4).open);
    EXPECT_DOUBLE_EQ(gfx::count_touches(3, 4, -kPi / 4).top, 4);
    EXPECT_DOUBLE_EQ(gfx::count_touches(6, 8, -kPi / 4).top, 4) << "counted on the reduced ratio";
}

TEST(Reading, PhasesAreWrittenAsTheMenuWritesThemWhereTheKeysSetThem) {
    const std::pair<int, const char*> exact[] = {
        {0, "0"},      {64, "Pi"},   {-32, "-Pi/2"},  {-16, "-Pi/4"}, {-8, "-Pi/8"},
        {24, "3Pi/8"}, {1, "Pi/64"}, {-5, "-5Pi/64"}, {48, "3Pi/4"},  {-63, "-63Pi/64"},
    };
    for (const auto& [steps, text] : exact) {
        gfx::ExplorationState state;
        state.phase_steps = steps;
        EXPECT_EQ(gfx::phase_text(state), text) << steps;
    }
    gfx::ExplorationState drifted;
    drifted.phase_steps = -16;
    drifted.drift_rad = 0.1;
    drifted.drifted = true;
    EXPECT_EQ(gfx::phase_text(drifted), "-0.685");
    drifted.drift_rad = 0;
    EXPECT_EQ(gfx::phase_text(drifted), "-0.785") << "a drift that came back to a multiple is still a drift";
    EXPECT_EQ(gfx::degrees_text(-kPi / 4), "-45.0");
    EXPECT_EQ(gfx::degrees_text(kPi), "180.0");
    EXPECT_EQ(gfx::degrees_text(-1e-9), "0.0");
    EXPECT_EQ(gfx::reduced_ratio(6, 8).p, 3);
    EXPECT_EQ(gfx::reduced_ratio(6, 8).q, 4);
    EXPECT_EQ(gfx::reduced_ratio(16, 16).p, 1);
}

}  // namespace
