/*
 * Checks the difference figures worked out from a standard and a sample: per-component differences
 * taken as sample minus standard in each colour system, the total dE, and the pass verdict against
 * a tolerance under the screen and the document rule. It also checks rules that are built once
 * from the settings and then applied to many samples. Expected values are either worked by hand or
 * taken from the colour engine's own ColourDifference.
 */
#include "app/analysis/DifferenceFigures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "colour/ColourDifference.h"
#include "colour/tests/TestRecords.h"

using analysis::FigureRules;
using analysis::VerdictRule;
using colour::test::MakeLab;
using colour::test::MakeRecord;

namespace {

// Every rule set built here uses illuminant index 0. By default it also uses formula 0, tolerance
// 1 and the screen verdict, so a test names only what it changes.
FigureRules Rules(int system, int formula = 0, double tolerance = 1, VerdictRule rule = VerdictRule::Screen) {
    return {system, formula, /*D65*/ 0, tolerance, rule};
}

}  // namespace

// Standard (50, 10, -5) against sample (52, 7, -1) gives dL, da and db of 2, -3 and 4. dE is
// sqrt(29), about 5.385, and dC* is the sample's chroma 7.071 minus the standard's 11.180.
TEST(DifferenceFigures, CieDifferencesAreSampleMinusStandard) {
    const T_FILE_NODE standard = MakeRecord(50, 10, -5, 11.18034f, 333.43494f);
    const T_FILE_NODE sample = MakeRecord(52, 7, -1, 7.0710678f, 351.8699f);
    const auto f = analysis::FiguresOf(Rules(0), standard, sample);
    ASSERT_EQ(f.differences.count, 5u);
    EXPECT_NEAR(f.differences.value[0], 2, 1e-6);
    EXPECT_NEAR(f.differences.value[1], -3, 1e-6);
    EXPECT_NEAR(f.differences.value[2], 4, 1e-6);
    EXPECT_NEAR(f.differences.value[3], 7.0710678 - 11.18034, 1e-5);
    // dH* = sqrt(9 + 16 - dC*^2)
    EXPECT_NEAR(f.differences.value[4], std::sqrt(25 - std::pow(7.0710678 - 11.18034, 2)), 1e-5);
    EXPECT_NEAR(f.dE, std::sqrt(4.0 + 9 + 16), 1e-5);
    // System 1 gives three components where system 0 gives five.
    EXPECT_EQ(analysis::FiguresOf(Rules(1), standard, sample).differences.count, 3u);
}

TEST(DifferenceFigures, HueDifferenceIsNeverNegativeOrNotANumber) {
    // Rounded stored chroma makes da^2 + db^2 - dC^2 slightly negative.
    const T_FILE_NODE standard = MakeRecord(50, 3, 4, 5, 53.13f);
    // The sample's a and b are twice the standard's, so da² + db² = 25. The stored chroma 10.0001
    // makes dC about 5.0001, and dC² then exceeds 25, so a plain square root would be NaN.
    const T_FILE_NODE sample = MakeRecord(50, 6, 8, 10.0001f, 53.13f);
    const auto d = analysis::DifferencesIn(0, standard, sample, 0);
    EXPECT_FALSE(std::isnan(d.value[4]));
    EXPECT_GE(d.value[4], 0);
}

TEST(DifferenceFigures, XyzAndHunterUseTheConvertedValues) {
    // L* 50 under the fixed white: Y = 100 * ((50 + 16) / 116)^3.
    const double y50 = 100 * std::pow(66.0 / 116, 3);
    const T_FILE_NODE grey = MakeLab(50, 0, 0);
    const auto xyz = analysis::ValuesIn(2, grey, 0);
    ASSERT_EQ(xyz.count, 3u);
    EXPECT_NEAR(xyz.value[1], y50, 1e-4);
    // For a neutral grey, X and Z are Y scaled by 0.9481 and 1.0734.
    EXPECT_NEAR(xyz.value[0], 0.9481 * y50, 1e-4);
    EXPECT_NEAR(xyz.value[2], 1.0734 * y50, 1e-4);
    // Hunter L = 10 sqrt(Y).
    EXPECT_NEAR(analysis::ValuesIn(3, grey, 0).value[0], 10 * std::sqrt(y50), 1e-3);
    // The Hunter dL is the difference of 10·sqrt(Y) for L* 60 and L* 50, not the plain 10 of the
    // L* step.
    const auto d = analysis::DifferencesIn(3, grey, MakeLab(60, 0, 0), 0);
    EXPECT_NEAR(d.value[0], 10 * std::sqrt(100 * std::pow(76.0 / 116, 3)) - 10 * std::sqrt(y50), 1e-3);
}

TEST(DifferenceFigures, UnknownSystemHasNoComponentsAndUnknownFormulaGivesZero) {
    // System 4 yields no components, and formula 11 yields dE 0, which is within the tolerance of
    // 1.
    const auto f = analysis::FiguresOf(Rules(4, /*formula*/ 11), MakeLab(50, 0, 0), MakeLab(60, 0, 0));
    EXPECT_EQ(f.differences.count, 0u);
    EXPECT_EQ(f.dE, 0);
    EXPECT_TRUE(f.passes);
}

// One verdict case: the tolerance, the rule and the expected pass.
struct VerdictCase {
    double tolerance;
    VerdictRule rule;
    bool passes;
};

class VerdictAtTheTolerance : public testing::TestWithParam<VerdictCase> {};

TEST_P(VerdictAtTheTolerance, ScreenPassesAtEqualityDocumentsDoNot) {
    // dE*76 of a 3-4-0 step is exactly 5.
    const auto& c = GetParam();
    // Tolerance 5 passes on screen but fails in the document, and 4.999 and 5.001 fail and pass
    // either side of the step. So the screen rule admits equality and the document rule does not.
    const auto f = analysis::FiguresOf(Rules(0, 0, c.tolerance, c.rule), MakeLab(50, 0, 0), MakeLab(53, 4, 0));
    ASSERT_EQ(f.dE, 5);
    EXPECT_EQ(f.passes, c.passes);
}

INSTANTIATE_TEST_SUITE_P(Cases, VerdictAtTheTolerance,
                         testing::Values(VerdictCase{5, VerdictRule::Screen, true},
                                         VerdictCase{5, VerdictRule::Document, false},
                                         VerdictCase{4.999, VerdictRule::Screen, false},
                                         VerdictCase{5.001, VerdictRule::Document, true}));

// The formula text "10" becomes 10 and illuminant "A" becomes index 2. FiguresOfAll returns one
// figure per sample, in order, and the second dE equals ColourDifference called with that formula
// and illuminant.
TEST(DifferenceFigures, RulesComeFromTheSettingsOnce) {
    colour::FixedColourSettings settings;
    settings.formulaText = "10";
    settings.illuminantText = "A";
    const auto rules = analysis::RulesFrom(3, settings, 0.8, VerdictRule::Document);
    EXPECT_EQ(rules.formula, 10);
    EXPECT_EQ(rules.illuminant, 2);
    const T_FILE_NODE samples[] = {MakeLab(50, 1, 1), MakeLab(51, 0, 2)};
    const auto all = analysis::FiguresOfAll(rules, MakeLab(50, 0, 0), samples);
    ASSERT_EQ(all.size(), 2u);
    float expected = -1;
    colour::ColourDifference(10, 2, MakeLab(50, 0, 0), samples[1], expected);
    EXPECT_FLOAT_EQ(float(all[1].dE), expected);
}
