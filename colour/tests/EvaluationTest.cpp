/*
 * Tests the pass or fail verdict against a tolerance text, the word table that describes a
 * difference in hue, lightness and chroma, and the axis labels named from the standard's a* and b*
 * signs. The describing and labelling functions take an optional translator that is called with
 * English keys. Two tests use a recording or bracketing translator to show which keys are
 * requested and how an axis and its word are translated apart.
 */
#include "colour/Evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace colour {
namespace {

// One verdict case: dE, the tolerance text, and the words expected on screen and in print.
struct VerdictCase {
    double dE;
    const char* tolerance;
    const char* onScreen;
    const char* printed;
};

class Verdicts : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdicts, ScreenAllowsEqualityPrintIsStrict) {
    const VerdictCase& c = GetParam();
    EXPECT_EQ(Verdict(c.dE, c.tolerance, false), c.onScreen);
    EXPECT_EQ(Verdict(c.dE, c.tolerance, true), c.printed);
}

// Exactly at the tolerance, the screen passes and print fails, and one step above it both fail. A
// non-numeric tolerance reads as 0, so only dE 0 passes, and only on screen. An empty tolerance
// fails 0.1, and a NaN dE never passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Verdicts,
    ::testing::Values(VerdictCase{1.0, "1.0", "Pass", "Fail"},
                      VerdictCase{std::nextafter(1.0, 2.0), "1.0", "Fail", "Fail"},
                      VerdictCase{0.3, "0.50", "Pass", "Pass"},
                      VerdictCase{0.0, "abc", "Pass", "Fail"},  // tolerance reads as 0
                      VerdictCase{0.1, "", "Fail", "Fail"},
                      VerdictCase{std::numeric_limits<double>::quiet_NaN(), "100", "Fail", "Fail"}));

// Builds a ColourValue from L, a, b and C with its last member 0.
ColourValue V(float L, float a, float b, float C) { return {L, a, b, C, 0}; }

// One describing case: the standard, the sample and the three expected word strings.
struct DescribeCase {
    ColourValue standard, sample;
    const char* hue;
    const char* lightness;
    const char* chroma;
};

class Describe : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(Describe, PicksTheWordsOfTheTable) {
    const DescribeCase& c = GetParam();
    const DifferenceWords w = DescribeDifference(c.standard, c.sample);
    EXPECT_EQ(w.hue, c.hue);
    EXPECT_EQ(w.lightness, c.lightness);
    EXPECT_EQ(w.chroma, c.chroma);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Describe,
    ::testing::Values(
        // da exactly 0.25 has no word; just above it does.
        DescribeCase{V(50, 1, 1, 5), V(50, 1.25f, 1, 5), "Pass", "Pass", "Pass"},
        DescribeCase{V(50, 1, 1, 5), V(50, std::nextafter(1.25f, 2.f), 1, 5), "R+, ", "Pass", "Pass"},
        DescribeCase{V(50, -3, 1, 5), V(50, -2.4f, 1, 5), "G--, ", "Pass", "Pass"},
        DescribeCase{V(50, 3, 1, 5), V(50, 3.6f, 1, 5), "R++, ", "Pass", "Pass"},
        DescribeCase{V(50, 3, 1, 5), V(50, 2.4f, 1, 5), "R--, ", "Pass", "Pass"},
        DescribeCase{V(50, 3, 1, 5), V(50, 2.7f, 1, 5), "R-, ", "Pass", "Pass"},
        DescribeCase{V(50, -3, 1, 5), V(50, -3.3f, 1, 5), "G+, ", "Pass", "Pass"},
        DescribeCase{V(50, 0, 0, 0), V(50, -0.3f, -0.3f, 0), "G+, B+", "Pass", "Pass"},
        DescribeCase{V(50, 0, 0, 0), V(50, 0.6f, 0.6f, 0), "R++, Y++", "Pass", "Pass"},
        DescribeCase{V(50, 2, 1, 5), V(50, 2.4f, 1.1f, 5), "R+, ", "Pass", "Pass"},
        DescribeCase{V(50, 2, 1, 5), V(50, 2.1f, 1.4f, 5), "Y+", "Pass", "Pass"},
        DescribeCase{V(50, 2, -4, 5), V(50, 2.1f, -3.2f, 5), "B--", "Pass", "Pass"},
        DescribeCase{V(50, 2, -4, 5), V(50, 2.1f, -4.7f, 5), "B++", "Pass", "Pass"},
        DescribeCase{V(50, 2, 4, 5), V(50, 2.1f, 3.6f, 5), "Y-", "Pass", "Pass"},
        DescribeCase{V(50, 1, 1, 5), V(51, 1, 1, 5.01f), "Pass", "Light++", "Strong"},
        DescribeCase{V(50, 1, 1, 5), V(50.4f, 1, 1, 4.9f), "Pass", "Light+", "Gray"},
        DescribeCase{V(50, 1, 1, 5), V(49.6f, 1, 1, 5), "Pass", "Dark+", "Pass"},
        DescribeCase{V(50, 1, 1, 5), V(49, 1, 1, 5), "Pass", "Dark++", "Pass"}));

// The translator records each key and wraps it in angle brackets. The ", " separator stays outside
// the brackets, so only the word itself goes through the translator.
TEST(Describe, GoesThroughTheTranslatorWithEnglishKeys) {
    std::set<std::string> asked;
    const Translate tr = [&](std::string_view key) {
        asked.insert(std::string(key));
        return "<" + std::string(key) + ">";
    };
    const DifferenceWords w = DescribeDifference(V(50, 2, 1, 5), V(49, 2.4f, 1, 4), tr);
    EXPECT_EQ(w.hue, "<R+>, ");
    EXPECT_EQ(w.lightness, "<Dark++>");
    EXPECT_EQ(w.chroma, "<Gray>");
    // The whole word table is offered to the translator, not only the words used.
    for (const char* key : {"R++", "G--", "Y-", "B+", "Light+", "Dark+", "Pass"})
        EXPECT_TRUE(asked.count(key)) << key;
}

struct LabelCase {
    float a1, b1;
    bool hunter;
    DirectionLabels expected;
};

class Labels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(Labels, FollowTheStandardsSigns) {
    const LabelCase& c = GetParam();
    const DirectionLabels d = DirectionLabelsFor(c.a1, c.b1, c.hunter);
    EXPECT_EQ(d.negativeA, c.expected.negativeA);
    EXPECT_EQ(d.positiveA, c.expected.positiveA);
    EXPECT_EQ(d.positiveB, c.expected.positiveB);
    EXPECT_EQ(d.negativeB, c.expected.negativeB);
    EXPECT_EQ(d.positiveL, c.expected.positiveL);
    EXPECT_EQ(d.negativeL, c.expected.negativeL);
}

// For a positive a1, both a labels use R words, and for a negative one G words. A zero a1 takes G
// for -da and R for +da, and b follows the same pattern with Y and B. The Hunter flag renames the
// axes dHa, dHb and dHL.
INSTANTIATE_TEST_SUITE_P(
    Cases, Labels,
    ::testing::Values(
        LabelCase{2, 3, false,
                  {"-da*(R-)", "+da*(R+)", "+db*(Y+)", "-db*(Y-)", "+dL*(Light)", "-dL*(Dark)"}},
        LabelCase{-2, -3, false,
                  {"-da*(G+)", "+da*(G-)", "+db*(B-)", "-db*(B+)", "+dL*(Light)", "-dL*(Dark)"}},
        LabelCase{0, 0, false,
                  {"-da*(G+)", "+da*(R+)", "+db*(Y+)", "-db*(B+)", "+dL*(Light)", "-dL*(Dark)"}},
        LabelCase{2, -3, true,
                  {"-dHa*(R-)", "+dHa*(R+)", "+dHb*(B-)", "-dHb*(B+)", "+dHL*(Light)",
                   "-dHL*(Dark)"}}));

TEST(Labels, TranslatesAxisAndWordSeparately) {
    const Translate tr = [](std::string_view key) { return "[" + std::string(key) + "]"; };
    // The axis name and the bracketed word are translated as two separate keys and joined.
    EXPECT_EQ(DirectionLabelsFor(1, 1, false, tr).negativeA, "[-da*][(R-)]");
}

}  // namespace
}  // namespace colour
