/*
 * Tests the single-record indices (Hunter whiteness, brightness R457 and yellowness), the pair
 * ratings (grey scale and staining) and opacity. Reference cases check all five record-based
 * results against an independent calculation. Other tests trace worked values, where the two
 * grey-scale branches meet, the clamp at 0, and that staining uses the formula chosen in the
 * settings.
 */
#include "colour/Indices.h"

#include <gtest/gtest.h>

#include <cmath>

#include "colour/tests/TestRecords.h"

namespace colour {
namespace {

using test::MakeLab;
using test::MakeRecord;
using test::Near;
#include "colour/tests/ReferenceValues.inc"

class IndexReference : public ::testing::TestWithParam<IndexCase> {};

TEST_P(IndexReference, MatchesIndependentCalculation) {
    const IndexCase& c = GetParam();
    const T_FILE_NODE ref = MakeRecord(c.std), tested = MakeRecord(c.smp);
    EXPECT_TRUE(Near(HunterWhiteness(tested.L, tested.a, tested.b), c.wh, 1e-12));
    EXPECT_TRUE(Near(IsoBrightnessR457(tested.L, tested.a, tested.b), c.r457, 1e-12));
    EXPECT_TRUE(Near(Yellowness(tested.L, tested.a, tested.b), c.yi, 1e-12));
    EXPECT_TRUE(Near(GreyScaleRating(ref, tested), c.gs, 1e-6))
        << GreyScaleRating(ref, tested) << " expected " << c.gs;
    FixedColourSettings settings;  // dE*
    EXPECT_TRUE(Near(StainingRating(settings, ref, tested), c.ssr76, 1e-6));
}

INSTANTIATE_TEST_SUITE_P(Pairs, IndexReference, ::testing::ValuesIn(kIndexCases));

TEST(Indices, WorkedValues) {
    EXPECT_DOUBLE_EQ(HunterWhiteness(100, 0, 0), 100);
    EXPECT_DOUBLE_EQ(HunterWhiteness(90, 0, 0), 90);
    EXPECT_DOUBLE_EQ(HunterWhiteness(96, 3, 0), 95);  // 100 - sqrt(16 + 9)
    EXPECT_NEAR(IsoBrightnessR457(100, 0, 0), 100.4495, 1e-12);  // 0.925 x 107.34 + 1.16
    EXPECT_NEAR(Yellowness(100, 0, 0), 0.28605, 1e-12);
}

// With L = 0 the index is expected to be NaN, not 0 or infinity.
TEST(Indices, YellownessOfBlackIsNotANumber) {
    EXPECT_TRUE(std::isnan(Yellowness(0, 0, 0)));
}

TEST(Indices, IdenticalRecordsRateFiveAndJustBelowFive) {
    const T_FILE_NODE r = MakeLab(62, -8, 21);
    // A zero difference rates 5 on the grey scale. Staining computes 7.05 - 1.43 ln(dE + 4.4), so
    // dE 0 gives about 4.93.
    EXPECT_DOUBLE_EQ(GreyScaleRating(r, r), 5);
    FixedColourSettings settings;
    EXPECT_NEAR(StainingRating(settings, r, r), 4.931305506478372, 1e-12);  // 7.05 - 1.43 ln 4.4
}

TEST(Indices, GreyScaleBranchesMeetAtThree) {
    // Pure lightness differences: dEf = |dL|; both sides of 3.4 give about 3.
    const T_FILE_NODE ref = MakeRecord(50, 0, 0, 0, 0);
    // 53.4f is stored as 53.4000015 and still takes the linear branch 5 - dE / 1.7. 53.5 takes 5 -
    // log2(dE / 0.85), and both give about 3. For 56.8, 6.8 / 0.85 = 8 and log2 8 = 3, so the
    // rating is 2.
    EXPECT_NEAR(GreyScaleRating(ref, MakeRecord(53.4f, 0, 0, 0, 0)), 5 - 3.4000015 / 1.7, 1e-5);
    EXPECT_NEAR(GreyScaleRating(ref, MakeRecord(53.5f, 0, 0, 0, 0)), 5 - std::log2(3.5 / 0.85), 1e-9);
    EXPECT_NEAR(GreyScaleRating(ref, MakeRecord(56.8f, 0, 0, 0, 0)), 2, 1e-5);  // log2 8 = 3
}

TEST(Indices, LargeDifferencesStopAtZero) {
    const T_FILE_NODE ref = MakeRecord(5, 0, 0, 0, 0);
    // A negative rating is clamped to 0, while a NaN difference stays NaN.
    EXPECT_EQ(GreyScaleRating(ref, MakeRecord(95, 0, 0, 0, 0)), 0);  // 5 - log2(90/0.85) < 0
    EXPECT_EQ(StainingRating(200), 0);  // 7.05 - 1.43 ln 204.4 < 0
    EXPECT_NEAR(StainingRating(0), 4.931305506478372, 1e-12);
    EXPECT_TRUE(std::isnan(StainingRating(std::nan(""))));
}

TEST(Indices, StainingWithUnknownFormulaUsesZeroDifference) {
    FixedColourSettings settings;
    // With an unknown formula the difference stays 0, so the rating equals that of identical
    // records.
    settings.formulaText = "11";
    EXPECT_NEAR(StainingRating(settings, MakeLab(50, 0, 0), MakeLab(80, 0, 0)),
                4.931305506478372, 1e-12);
}

TEST(Opacity, RatioInPerCent) {
    EXPECT_DOUBLE_EQ(Opacity(42.5, 42.5), 100);
    EXPECT_DOUBLE_EQ(Opacity(20, 80), 25);
    // A zero denominator must give NaN rather than infinity.
    EXPECT_TRUE(std::isnan(Opacity(20, 0)));
}

}  // namespace
}  // namespace colour
