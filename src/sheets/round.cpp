#include "sheets/round.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <utility>

#include "curves/same_figure.h"
#include "figure/casi.h"
#include "screens/dismenu.h"

namespace sheets {

namespace {

constexpr int kPresetCount = 7;
// Two figures are one when no point of either is farther than this from the other, in units of
// the amplitude: far below what print or screen shows, far above the phases' rounding.
constexpr double kSameFigure = 1e-5;
constexpr std::uint32_t kLargestNewSeed = 99999;

// SplitMix64: a generator exact in any compiler, unlike the library's distributions.
class Shuffler {
public:
    explicit Shuffler(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // A whole number from 0 to n - 1, each as likely: draws past the last whole multiple of n
    // are drawn again.
    std::uint64_t below(std::uint64_t n) {
        const std::uint64_t limit =
            std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % n;
        std::uint64_t v = next();
        while (v >= limit) v = next();
        return v % n;
    }

private:
    std::uint64_t state_;
};

int index_of(const MenuCase& c) {
    int phase = 0;
    while (phase < 3 && kMenuPhases[static_cast<std::size_t>(phase)].key != c.phase) ++phase;
    return (c.preset - 1) * 4 + phase;
}

}  // namespace

std::vector<MenuCase> menu_cases() {
    std::vector<MenuCase> cases;
    for (int preset = 1; preset <= kPresetCount; ++preset)
        for (const MenuPhase& p : kMenuPhases) cases.push_back({preset, p.key});
    return cases;
}

Ratio ratio_of(const MenuCase& c) {
    const SISTEMA& preset = kPresetCases[c.preset - 1];
    return {static_cast<int>(preset.SENO1.OMEGA), static_cast<int>(preset.SENO2.OMEGA)};
}

curves::ClosedFigure figure_of(const MenuCase& c) { return figure_of(ratio_of(c), menu_phase(c.phase)); }

std::vector<MenuCase> seeded_round(std::uint32_t seed, int count) {
    std::vector<MenuCase> cases = menu_cases();
    Shuffler shuffler(seed);
    // Fisher and Yates, from the last place down.
    for (std::size_t i = cases.size() - 1; i > 0; --i)
        std::swap(cases[i], cases[static_cast<std::size_t>(shuffler.below(i + 1))]);
    cases.resize(static_cast<std::size_t>(std::clamp(count, 1, kMenuCases)));
    return cases;
}

std::uint32_t new_seed() {
    std::random_device device;
    return std::uniform_int_distribution<std::uint32_t>(1, kLargestNewSeed)(device);
}

std::vector<MenuCase> answers_drawing(const MenuCase& c) {
    // The 28 shapes are made once, on first use.
    static const std::vector<std::unique_ptr<curves::FigureShape>> shapes = [] {
        std::vector<std::unique_ptr<curves::FigureShape>> made;
        for (const MenuCase& m : menu_cases())
            made.push_back(std::make_unique<curves::FigureShape>(figure_of(m), kSameFigure));
        return made;
    }();
    const curves::FigureShape& mine = *shapes[static_cast<std::size_t>(index_of(c))];
    std::vector<MenuCase> answers;
    for (const MenuCase& m : menu_cases()) {
        const curves::FigureShape& other = *shapes[static_cast<std::size_t>(index_of(m))];
        if (&other == &mine || (mine.covers(other) && other.covers(mine))) answers.push_back(m);
    }
    return answers;
}

}  // namespace sheets
