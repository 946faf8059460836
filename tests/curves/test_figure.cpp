#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "curves/figure.h"
#include "curves/same_figure.h"

namespace {

using curves::ClosedFigure;

constexpr double kPi = std::numbers::pi;

// The distance from p to the curve's part from t0 to t1: the nearest of dense samples, refined
// by halving the step. At most the distance to the whole curve.
double distance_to_arc(const ClosedFigure& f, curves::Point p, double t0, double t1) {
    const int kSamples = 400;
    double best_t = t0;
    double best = 1e9;
    for (int i = 0; i <= kSamples; ++i) {
        const double t = t0 + (t1 - t0) * i / kSamples;
        const curves::Point q = curves::point_at(f, t);
        const double d = std::hypot(q.x - p.x, q.y - p.y);
        if (d < best) best = d, best_t = t;
    }
    for (double step = (t1 - t0) / kSamples; step > 1e-13; step /= 2) {
        for (const double t : {best_t - step, best_t + step}) {
            const curves::Point q = curves::point_at(f, t);
            const double d = std::hypot(q.x - p.x, q.y - p.y);
            if (d < best) best = d, best_t = t;
        }
    }
    return best;
}

// Every chord of the sampled curve stays within its tolerance of the curve, and the samples
// close the curve over one period, the ratio's common factor taken out.
TEST(SampledFigure, ChordsKeepWithinTheTolerance) {
    struct Case {
        ClosedFigure figure;
        double tolerance;
    };
    const Case cases[] = {
        {{1, 1, -kPi / 2}, 1e-3}, {{1, 2, -kPi / 2}, 1e-3}, {{3, 5, -kPi / 4}, 1e-4},
        {{2, 4, 0.3}, 1e-4},      {{15, 16, 1.0}, 1e-3},    {{16, 1, -kPi / 8}, 1e-4},
    };
    for (const Case& c : cases) {
        const std::vector<curves::Point> points = curves::sampled(c.figure, c.tolerance);
        const std::string what = std::to_string(c.figure.omega_x) + ":" + std::to_string(c.figure.omega_y);
        ASSERT_GE(points.size(), 17u) << what;
        EXPECT_EQ(points.front().x, points.back().x) << what;
        EXPECT_EQ(points.front().y, points.back().y) << what;
        // Equally spaced in t: chord i runs from t_i to t_i + h.
        const double h = curves::period(c.figure) / static_cast<double>(points.size() - 1);
        double worst = 0;
        for (std::size_t i = 0; i + 1 < points.size(); i += 3) {
            const curves::Point on = curves::point_at(c.figure, h * static_cast<double>(i));
            EXPECT_NEAR(on.x, points[i].x, 1e-12) << what;
            EXPECT_NEAR(on.y, points[i].y, 1e-12) << what;
            for (const double s : {0.25, 0.5, 0.75}) {
                const curves::Point mid{points[i].x + s * (points[i + 1].x - points[i].x),
                                        points[i].y + s * (points[i + 1].y - points[i].y)};
                const double t = h * static_cast<double>(i);
                worst = std::max(worst, distance_to_arc(c.figure, mid, t - h, t + 2 * h));
            }
        }
        EXPECT_LE(worst, c.tolerance) << what;
        // Fine enough and no finer than the bound asks: the worst chord is within a factor of ten.
        EXPECT_GT(worst, c.tolerance / 10) << what << ": " << points.size() << " points";
    }
    EXPECT_DOUBLE_EQ(curves::period({2, 4, 0}), kPi);
    EXPECT_DOUBLE_EQ(curves::period({3, 5, 0}), 2 * kPi);
}

// Figures are one when they are the same set of points, whichever way their parameters get
// there; a mirror image or a nearby phase is another figure.
TEST(SameFigure, ComparesTheCurvesAsSetsOfPoints) {
    struct Case {
        ClosedFigure a;
        ClosedFigure b;
        bool same;
        const char* why;
    };
    const Case cases[] = {
        {{2, 3, 0}, {2, 3, -kPi / 2}, true, "2/3 at 0 and -pi/2: the curve run backwards"},
        {{2, 5, 0}, {2, 5, -kPi / 2}, true, "2/5 at 0 and -pi/2"},
        {{1, 2, 0}, {1, 2, kPi}, true, "1/2 at 0 and pi: the eight upside down is the eight"},
        {{3, 4, 0.2}, {3, 4, 0.2 + 2 * kPi / 3}, true, "a third of a turn of x later"},
        {{1, 2, 0.3}, {2, 4, 0.3}, true, "the same ratio doubled: the same curve, run twice as fast"},
        {{1, 2, 0.3}, {2, 4, 0.6}, false, "the same ratio doubled with another phase"},
        {{2, 3, -kPi / 2}, {2, 3, static_cast<float>(-kPi / 2)}, true, "the phase as the case stores it"},
        {{1, 1, 0}, {1, 1, -kPi / 2}, false, "a line and a circle"},
        {{1, 1, -kPi / 4}, {1, 1, -kPi / 8}, false, "two ellipses"},
        {{1, 1, -kPi / 4}, {1, 1, kPi / 4}, true, "1: an ellipse run the other way round"},
        {{1, 2, -kPi / 4}, {1, 2, kPi / 4}, false, "1/2 at -pi/4 and pi/4, its mirror image"},
        {{3, 4, 0}, {3, 4, 0.001}, false, "a thousandth of a radian"},
        {{2, 3, -kPi / 4}, {2, 3, -kPi / 8}, false, "2/3 at -pi/4 and -pi/8"},
        {{1, 3, 0}, {3, 1, 0}, false, "the ratio turned over"},
    };
    for (const Case& c : cases) EXPECT_EQ(curves::same_figure(c.a, c.b, 1e-5), c.same) << c.why;
}

}  // namespace
