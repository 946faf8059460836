#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "sheets/sheet_page.h"
#include "support/vector_files.h"

// How far points lie from a Lissajous curve placed in a cell: x = cx + r sin(p t), y = cy -
// r sin(q t + phase), found from the formula itself (dense samples bucketed by place, the
// nearest refined by halving the step), not from the program's sampling.
class CurveGauge {
public:
    CurveGauge(int p, int q, double phase, double cx, double cy, double r)
        : p_(p), q_(q), phase_(phase), cx_(cx), cy_(cy), r_(r) {
        for (int i = 0; i < kSamples; ++i) buckets_[key(at(t_of(i)))].push_back(i);
    }

    double distance(DrawnPoint p) const {
        // The samples near the point, in the order of t; each run of them is one branch of the
        // curve passing by, whose nearest sample is refined, since where branches cross the
        // nearest sample of all may lie on the wrong one.
        std::vector<std::pair<int, double>> near;
        const long kx = std::lround(std::floor(p.x / bucket_)), ky = std::lround(std::floor(p.y / bucket_));
        for (long dy = -1; dy <= 1; ++dy) {
            for (long dx = -1; dx <= 1; ++dx) {
                const auto it = buckets_.find(key(kx + dx, ky + dy));
                if (it == buckets_.end()) continue;
                for (const int i : it->second) near.push_back({i, gap(p, t_of(i))});
            }
        }
        std::sort(near.begin(), near.end());
        double best = 1e9;
        for (std::size_t k = 0; k < near.size(); ++k) {
            const bool before_nearer =
                k > 0 && near[k - 1].first + 1 == near[k].first && near[k - 1].second < near[k].second;
            const bool after_nearer =
                k + 1 < near.size() && near[k + 1].first == near[k].first + 1 && near[k + 1].second <= near[k].second;
            if (before_nearer || after_nearer) continue;
            double t = t_of(near[k].first);
            double here = near[k].second;
            for (double step = 2 * std::numbers::pi / kSamples; step > 1e-9; step /= 2) {
                for (const double u : {t - step, t + step}) {
                    const double g = gap(p, u);
                    if (g < here) here = g, t = u;
                }
            }
            best = std::min(best, here);
        }
        return best;
    }

    // Whether some point of the line lies farther than `limit` from the curve.
    bool strays(const std::vector<DrawnPoint>& line, double limit) const {
        return std::any_of(line.begin(), line.end(), [&](DrawnPoint p) { return distance(p) > limit; });
    }

    // The worst distance of a path's points and of the middles of its segments.
    double worst(const std::vector<DrawnPoint>& line) const {
        double w = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            w = std::max(w, distance(line[i]));
            if (i + 1 < line.size())
                w = std::max(w, distance({(line[i].x + line[i + 1].x) / 2, (line[i].y + line[i + 1].y) / 2}));
        }
        return w;
    }

private:
    static constexpr int kSamples = 20000;
    // Buckets a little larger than two samples of the fastest curve a sheet draws (16); a point
    // farther from the curve than a bucket finds no branch and fails.
    static constexpr double kBucketRadii = 0.015;

    static double t_of(int i) { return 2 * std::numbers::pi * i / kSamples; }
    DrawnPoint at(double t) const { return {cx_ + r_ * std::sin(p_ * t), cy_ - r_ * std::sin(q_ * t + phase_)}; }
    double gap(DrawnPoint p, double t) const {
        const DrawnPoint a = at(t);
        return std::hypot(a.x - p.x, a.y - p.y);
    }
    static long key(long x, long y) { return x * 100003 + y; }
    long key(DrawnPoint p) const {
        return key(std::lround(std::floor(p.x / bucket_)), std::lround(std::floor(p.y / bucket_)));
    }

    int p_, q_;
    double phase_, cx_, cy_, r_;
    double bucket_ = kBucketRadii * r_;
    std::unordered_map<long, std::vector<int>> buckets_;
};

// The curves of a sheet's file, the paths as wide as a curve is drawn: one a cell, row by row.
inline std::vector<DrawnPath> curves_of(const std::vector<DrawnPath>& paths) {
    std::vector<DrawnPath> curves;
    for (const DrawnPath& p : paths)
        if (std::fabs(p.width - sheets::kCurveMm) < 1e-3) curves.push_back(p);
    return curves;
}
