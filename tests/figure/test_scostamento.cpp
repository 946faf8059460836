/*
 * Follows a drawing from its end time to its points: PASSI counts the passes up to a closing time
 * from PERIODO, and SCOSTAMENTO gives the rounded X and Y offsets at a time taken from tempi. The
 * counts cover ends that are reached exactly, just missed or never reached. The offsets cover
 * known presets, signed amplitudes and scales beyond the integer range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "figure/dislissa.h"
#include "figure/periodo.h"
#include "tempi.h"

namespace {

constexpr SINGLE MENO_PI_MEZZI = -1.5707963705062866F;
constexpr std::int32_t MINIMO = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t MASSIMO = std::numeric_limits<std::int32_t>::max();

// The arguments fill the frequencies and the second phase; the amplitudes stay at 1, so a scale of
// 140 keeps both offsets within -140 to 140.
SISTEMA preset(SINGLE om1, SINGLE om2, SINGLE fi2 = 0) { return SISTEMA{{1, 0, om1}, {1, fi2, om2}}; }

struct Conteggio {
    SINGLE om1, om2, fi2;
    long long passi;
};

class PassiPreset : public ::testing::TestWithParam<Conteggio> {};

TEST_P(PassiPreset, CountOnePassPerTimeBelowTheClosingTime) {
    const Conteggio& c = GetParam();
    const std::optional<SINGLE> estremo = PERIODO(c.om1, c.om2);
    // Stops the test when there is no closing time, since *estremo would then be undefined.
    ASSERT_TRUE(estremo);
    EXPECT_EQ(PASSI(*estremo), c.passi);
}

INSTANTIATE_TEST_SUITE_P(Presets, PassiPreset,
                         ::testing::Values(Conteggio{1, 1, 0, 1885}, Conteggio{1, 2, 0, 1885}, Conteggio{1, 3, 0, 1885},
                                           Conteggio{2, 3, 0, 1886},  // 6.2834997 lies above T(1885)
                                           Conteggio{3, 4, 0, 1885}, Conteggio{2, 5, 0, 1885},
                                           Conteggio{3, 5, 0, 1885}));

TEST(Passi, EndAtTheFirstTimeThatReachesTheEnd) {
    const SINGLE passo = static_cast<SINGLE>(PASSO);
    EXPECT_EQ(PASSI(0), 1);
    // After the first pass the time equals the end, and an end that is reached gets no pass of its
    // own. One SINGLE higher, the time is still below it and a second pass follows.
    EXPECT_EQ(PASSI(passo), 1);
    EXPECT_EQ(PASSI(std::nextafter(passo, 1.0F)), 2);
    EXPECT_EQ(PASSI(tempi(1886)[1885]), 1885);
    EXPECT_EQ(PASSI(std::nextafter(tempi(1886)[1885], 7.0F)), 1886);
}

TEST(Passi, EndWhereTheTimeStopsGrowingWhenTheEndIsNeverReached) {
    // From 65536 on adding PASSO leaves a SINGLE time unchanged: T(17793716) = 65536 ends a
    // drawing up to 65536 before its pass, and a longer one after it.
    EXPECT_EQ(PASSI(65536), 17793716);
    // Passes 0 to 17793716 make 17793717: the last one is at 65536, from which the time can't move
    // on. A closing time of 125663.71 is therefore cut short at the same count as infinity and
    // NaN.
    constexpr long long FINO_A_65536 = 17793717;
    EXPECT_EQ(PASSI(*PERIODO(0.00005F, 0.00005F)), FINO_A_65536);
    EXPECT_EQ(PASSI(std::numeric_limits<SINGLE>::infinity()), FINO_A_65536);
    EXPECT_EQ(PASSI(std::numeric_limits<SINGLE>::quiet_NaN()), FINO_A_65536);
}

struct Punto {
    int passo;
    std::int32_t x, y;
};

// Pass numbers are positions in the list of times, so with 1886 entries the highest one usable is
// 1885. The checks are not fatal, so one run reports all wrong points of a case.
void verifica(const SISTEMA& caso, std::initializer_list<Punto> punti) {
    const std::vector<SINGLE> t = tempi(1886);
    for (const Punto& p : punti) {
        const CRET s = SCOSTAMENTO(caso, 140, t[static_cast<std::size_t>(p.passo)]);
        EXPECT_EQ(s.X, p.x) << "pass " << p.passo;
        EXPECT_EQ(s.Y, p.y) << "pass " << p.passo;
    }
}

TEST(Scostamento, Preset2) {
    verifica(preset(1, 2), {{0, 0, 0},
                            {1, 0, 1},
                            {2, 1, 2},
                            {3, 1, 3},
                            {4, 2, 4},
                            {5, 2, 5},
                            {100, 46, 87},
                            {471, 140, 0},
                            {1882, -1, -3},
                            {1883, -1, -2},
                            {1884, 0, -1}});
}

// At pass 100 T is about 1/3, so X is 140 * sin(2/3) = 86.6 and Y is 140 * sin(1) = 117.8. Pass
// 1885 exists for these frequencies because their closing time lies just above its time.
TEST(Scostamento, Preset4) { verifica(preset(2, 3), {{100, 87, 118}, {471, 0, -140}, {1885, 0, 0}}); }

TEST(Scostamento, Preset4WithTheVerticalPhaseMinusHalfPiStartsAtTheBottom) {
    verifica(preset(2, 3, MENO_PI_MEZZI), {{0, 0, -140}});
}

TEST(Scostamento, Preset1RunsAlongTheDiagonal) {
    const SISTEMA caso = preset(1, 1);
    // Starting both at 0 is enough, because the figure passes through the centre at T = 0.
    std::int32_t minimo = 0, massimo = 0;
    for (SINGLE t : tempi(1885)) {
        const CRET s = SCOSTAMENTO(caso, 140, t);
        ASSERT_EQ(s.X, s.Y) << "T = " << t;
        minimo = std::min(minimo, s.X);
        massimo = std::max(massimo, s.X);
    }
    EXPECT_EQ(minimo, -140);
    EXPECT_EQ(massimo, 140);
}

TEST(Scostamento, ScalesEachAmplitudeWithItsSign) {
    // sin(1 + 0.5) * 2 * 35 = 69.82 and sin(1 * 3 - 0.25) * -4 * 35 = -53.44
    const SISTEMA caso{{2, 0.5F, 1}, {-4, -0.25F, 3}};
    const CRET s = SCOSTAMENTO(caso, 35, 1);
    EXPECT_EQ(s.X, 70);
    EXPECT_EQ(s.Y, -53);
}

struct Fuori {
    SINGLE scala;
    std::int32_t x, y;
};

class ScostamentoFuori : public ::testing::TestWithParam<Fuori> {};

// With zero frequencies and T = 0 only the phase is left, and its sine is 1 as a SINGLE, so X
// equals the scale and Y its negative.
TEST_P(ScostamentoFuori, IsKeptIn32BitsAndSaturated) {
    // Both components at the top of their sine, the vertical one mirrored.
    const SISTEMA caso{{1, 1.5707963705062866F, 0}, {-1, 1.5707963705062866F, 0}};
    const Fuori& f = GetParam();
    const CRET s = SCOSTAMENTO(caso, f.scala, 0);
    EXPECT_EQ(s.X, f.x);
    EXPECT_EQ(s.Y, f.y);
}

INSTANTIATE_TEST_SUITE_P(Scale, ScostamentoFuori,
                         ::testing::Values(Fuori{32767, 32767, -32767},   // still 16 bits
                                           Fuori{65546, 65546, -65546},   // not wrapped to 10, -10
                                           Fuori{3e9F, MASSIMO, MINIMO},  // saturated
                                           Fuori{-3e9F, MINIMO, MASSIMO},
                                           Fuori{std::numeric_limits<SINGLE>::infinity(), MASSIMO, MINIMO},
                                           Fuori{std::numeric_limits<SINGLE>::quiet_NaN(), 0, 0}));

// An infinite frequency makes the angle NaN at T = 0 and infinite at T = 1, whose sine is NaN
// again. Either way the offset must be 0 and not an arbitrary integer.
TEST(Scostamento, ANaNAngleGivesTheCentre) {
    const SISTEMA caso{{1, 0, std::numeric_limits<SINGLE>::infinity()}, {1, 0, 1}};
    EXPECT_EQ(SCOSTAMENTO(caso, 140, 0).X, 0);  // inf * 0
    EXPECT_EQ(SCOSTAMENTO(caso, 140, 1).X, 0);  // sin(inf)
}

}  // namespace
