/*
 * Tests the settings-driven colour-difference dispatcher. It checks how the formula setting text
 * is read as a code. It checks that ColourDifference runs the formula that code picks and leaves
 * the caller's value alone for unknown codes. It checks that the Hunter formula reads the
 * illuminant setting on every call, and how ClosenessOrder ranks references against a sample. The
 * fixture holds one settings object and a standard and sample 5 dE* apart, and each test edits the
 * settings before calling.
 */
#include "colour/ColourDifference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "colour/tests/TestRecords.h"

namespace colour {
namespace {

using test::MakeLab;
using test::MakeRecord;

// One row of the parse table: the setting text and the code expected from it.
struct ParseCase {
    std::string text;
    int code;
};

class FormulaSetting : public ::testing::TestWithParam<ParseCase> {};

TEST_P(FormulaSetting, ReadsAsDecimalInteger) {
    EXPECT_EQ(ParseFormulaCode(GetParam().text), GetParam().code) << GetParam().text;
}

// Traced from the cases: leading spaces and a single plus sign are accepted, and trailing letters
// are ignored ("7abc" gives 7). Empty, non-numeric and doubled-sign text gives 0. Both texts too
// large for an int give -1.
INSTANTIATE_TEST_SUITE_P(
    Texts, FormulaSetting,
    ::testing::Values(ParseCase{"10", 10}, ParseCase{"  3", 3}, ParseCase{"+4", 4},
                      ParseCase{"7abc", 7}, ParseCase{"-1", -1}, ParseCase{"", 0},
                      ParseCase{"\xA1\xF7" "E*", 0},  // the default text of the setting
                      ParseCase{"dE*", 0}, ParseCase{"+-2", 0},
                      ParseCase{"99999999999999999999", -1}, ParseCase{"4294967306", -1}));

class Dispatcher : public ::testing::Test {
protected:
    FixedColourSettings settings;
    T_FILE_NODE standard = MakeLab(50, 10, 10);
    // The pair differs by dL 3, da -4 and db 0, so plain dE* is sqrt(9 + 16) = 5.
    T_FILE_NODE sample = MakeLab(53, 6, 10);  // dE* = 5
};

TEST_F(Dispatcher, RunsTheFormulaOfTheSetting) {
    float dE = 0;
    // Code 0 gives plain dE*. Text that is not a number parses to 0 and so must pick the same
    // formula.
    settings.formulaText = "0";
    ASSERT_TRUE(ColourDifference(settings, standard, sample, dE));
    EXPECT_FLOAT_EQ(dE, 5);
    settings.formulaText = "not a number";  // reads as 0
    dE = 0;
    ASSERT_TRUE(ColourDifference(settings, standard, sample, dE));
    EXPECT_FLOAT_EQ(dE, 5);
}

// For codes the dispatcher does not know, it must return false and not write dE. 0.125 is exact in
// float, so EXPECT_EQ can compare it bit for bit.
TEST_F(Dispatcher, UnknownFormulaLeavesTheCallersValue) {
    for (const char* text : {"11", "-1", "255"}) {
        settings.formulaText = text;
        float dE = 0.125f;
        EXPECT_FALSE(ColourDifference(settings, standard, sample, dE)) << text;
        EXPECT_EQ(dE, 0.125f) << text;
    }
}

// Changing illuminantText between calls must change the Hunter result. Setting "A" must match the
// direct overload called with illuminant 2. An unknown illuminant name still reports success, but
// the value is NaN.
TEST_F(Dispatcher, HunterReadsTheIlluminantAtEachCall) {
    settings.formulaText = "2";
    float d65 = 0, a = 0;
    ASSERT_TRUE(ColourDifference(settings, standard, sample, d65));
    settings.illuminantText = "A";
    ASSERT_TRUE(ColourDifference(settings, standard, sample, a));
    EXPECT_NE(d65, a);
    float direct = 0;
    ASSERT_TRUE(ColourDifference(2, 2, standard, sample, direct));
    EXPECT_EQ(a, direct);
    settings.illuminantText = "nowhere";
    float none = 0;
    ASSERT_TRUE(ColourDifference(settings, standard, sample, none));
    EXPECT_TRUE(std::isnan(none));
}

// The second reference's stored chroma is one float step above hypot(3, 4) = 5, so its plain hue
// term is NaN. The expected order traces as index 2 (dE 2), then its equal twin 4 (ties keep list
// order), then 3 (5), then 0 (10), and the NaN last.
TEST_F(Dispatcher, ClosenessOrderSortsByDifferenceWithNotANumberLast) {
    settings.formulaText = "5";  // dE*ISO, whose plain hue term can fail
    const T_FILE_NODE grey = MakeRecord(50, 0, 0, 0, 0);
    std::vector<T_FILE_NODE> refs{
        MakeRecord(60, 0, 0, 0, 0),                                  // 10
        MakeRecord(50, 3, 4, std::nextafter(5.0f, 6.0f), 53.13f),   // not a number
        MakeRecord(52, 0, 0, 0, 0),                                  // 2
        MakeRecord(45, 0, 0, 0, 0),                                  // 5
        MakeRecord(52, 0, 0, 0, 0),                                  // 2, after its twin
    };
    const std::vector<std::size_t> order = ClosenessOrder(refs, grey, settings);
    EXPECT_EQ(order, (std::vector<std::size_t>{2, 4, 3, 0, 1}));
}

// With code 12 nothing can be computed, so the indices stay in list order. An empty list gives an
// empty order.
TEST_F(Dispatcher, ClosenessOrderKeepsListOrderForAnUnknownFormula) {
    settings.formulaText = "12";
    std::vector<T_FILE_NODE> refs{MakeLab(90, 0, 0), MakeLab(10, 0, 0), MakeLab(50, 0, 0)};
    EXPECT_EQ(ClosenessOrder(refs, MakeLab(50, 0, 0), settings),
              (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_TRUE(ClosenessOrder({}, MakeLab(50, 0, 0), settings).empty());
}

TEST_F(Dispatcher, ClosenessOrderTakesEachReferenceAsTheStandard) {
    // dE*CMC weights come from the standard: a dark and a light reference at the
    // same dE* distance from the sample differ in CMC because SL follows L1.
    settings.formulaText = "4";
    std::vector<T_FILE_NODE> refs{MakeLab(70, 0, 0), MakeLab(30, 0, 0)};
    const T_FILE_NODE sample50 = MakeLab(50, 0, 0);
    // SL(70) = 2.868.../2.2355 ~ 1.283 > SL(30) ~ 0.800, so the light one is closer.
    EXPECT_EQ(ClosenessOrder(refs, sample50, settings), (std::vector<std::size_t>{0, 1}));
    // Swapping the list swaps the indices, so the ranking follows the records and not their
    // positions.
    std::vector<T_FILE_NODE> swapped{refs[1], refs[0]};
    EXPECT_EQ(ClosenessOrder(swapped, sample50, settings), (std::vector<std::size_t>{1, 0}));
}

}  // namespace
}  // namespace colour
