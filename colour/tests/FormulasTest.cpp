/*
 * Tests each numbered colour-difference formula through the dispatcher against independently
 * computed reference values. It also checks properties across formulas: zero for identical
 * records, symmetry only where weights come from neither side alone, the CMC 2:1 ratio, the ISO
 * mean hue across 0 degrees, NaN from an unguarded hue term, Hunter's illuminant, and null
 * handling of the raw functions. CIEDE2000 is checked against a reference pair table, both in
 * double precision and through stored float records.
 */
#include "colour/Formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "colour/CodeTables.h"
#include "colour/ColourDifference.h"
#include "colour/tests/TestRecords.h"

namespace colour {
namespace {

using test::MakeLab;
using test::MakeRecord;
using test::Near;
#include "colour/tests/ReferenceValues.inc"

// dE starts at -999, so a call that reports success without writing shows as a mismatch. A false
// return from the dispatcher also fails the test.
float DeltaE(int code, const T_FILE_NODE& s1, const T_FILE_NODE& s2, int illuminant = 0) {
    float dE = -999;
    EXPECT_TRUE(ColourDifference(code, illuminant, s1, s2, dE));
    return dE;
}

// Every formula against the independent calculation, case by case.
struct FormulaPoint {
    int caseIndex;
    int code;
};

class FormulaReference : public ::testing::TestWithParam<FormulaPoint> {};

TEST_P(FormulaReference, MatchesIndependentCalculation) {
    const FormulaCase& c = kFormulaCases[GetParam().caseIndex];
    // Each case stores one expected value per formula, indexed by code.
    const double expected = c.dE[GetParam().code];
    const float actual = DeltaE(GetParam().code, MakeRecord(c.std), MakeRecord(c.smp));
    // Single-precision steps differ from the reference's by a few units of the last place.
    EXPECT_TRUE(Near(actual, expected, 2e-6)) << FormulaName(GetParam().code) << ": " << actual
                                               << " expected " << expected;
}

// Every reference case paired with every code from 0 to kFormulaCount - 1, each run as its own
// test named caseN_codeM.
std::vector<FormulaPoint> AllPoints() {
    std::vector<FormulaPoint> points;
    for (int i = 0; i < static_cast<int>(std::size(kFormulaCases)); ++i)
        for (int code = 0; code < kFormulaCount; ++code) points.push_back({i, code});
    return points;
}

INSTANTIATE_TEST_SUITE_P(AllFormulas, FormulaReference, ::testing::ValuesIn(AllPoints()),
                         [](const auto& info) {
                             return "case" + std::to_string(info.param.caseIndex) + "_code" +
                                    std::to_string(info.param.code);
                         });

TEST(Ciede2000, SharmaWuDalalPairs) {
    for (const SharmaPair& p : kSharmaPairs) {
        // The double-precision entry point, held to 5e-5.
        const double dE = Ciede2000(p.L1, p.a1, p.b1, p.L2, p.a2, p.b2);
        EXPECT_NEAR(dE, p.dE, 5e-5) << p.L1 << " " << p.a1 << " " << p.b1 << " / " << p.L2
                                    << " " << p.a2 << " " << p.b2;
    }
}

TEST(Ciede2000, SharmaWuDalalPairsFromStoredRecords) {
    int index = 0;
    for (const SharmaPair& p : kSharmaPairs) {
        ++index;
        // Pair 10 puts the two hues exactly 180 degrees apart; rounding the inputs
        // to 32-bit floats tips it to the other side of that boundary.
        if (index == 10) continue;
        float dE = 0;
        const T_FILE_NODE s1 = MakeLab(p.L1, p.a1, p.b1);
        const T_FILE_NODE s2 = MakeLab(p.L2, p.a2, p.b2);
        // The inputs are rounded to float here, hence the looser 1e-4. A return of 0 means
        // success.
        ASSERT_EQ(DeltaE2000(&s1, &s2, &dE), 0);
        EXPECT_NEAR(dE, p.dE, 1e-4) << "pair " << index;
    }
}

TEST(Formulas, IdenticalRecordsGiveZero) {
    const T_FILE_NODE r = MakeLab(52.5, 18.25, -33.75);
    // Every formula must give exactly 0, not merely a small value.
    for (int code = 0; code < kFormulaCount; ++code) EXPECT_EQ(DeltaE(code, r, r), 0) << code;
}

TEST(Formulas, OrderOfArgumentsMattersOnlyWhereWeightsComeFromOneSide) {
    const T_FILE_NODE s1 = MakeLab(48.0, 22.0, -14.0);
    const T_FILE_NODE s2 = MakeLab(53.0, 15.0, -21.0);
    // These codes must agree within 1e-5 when the records are swapped. The second group must
    // differ by more than 1e-3, because their weights come from one side.
    for (int code : {0, 1, 2, 5, 9, 10})
        EXPECT_NEAR(DeltaE(code, s1, s2), DeltaE(code, s2, s1), 1e-5) << FormulaName(code);
    for (int code : {3, 4, 6, 7, 8})
        EXPECT_GT(std::fabs(DeltaE(code, s1, s2) - DeltaE(code, s2, s1)), 1e-3) << FormulaName(code);
}

TEST(Formulas, CmcTwoToOneHalvesAPureLightnessDifference) {
    const T_FILE_NODE s1 = MakeLab(40, 12, 30);
    const T_FILE_NODE s2 = MakeLab(43, 12, 30);
    // For a pure lightness difference, the 2:1 variant must give exactly half the 1:1 value.
    EXPECT_FLOAT_EQ(DeltaE(kDeltaECmc21, s1, s2) * 2, DeltaE(kDeltaECmc11, s1, s2));
}

TEST(Formulas, IsoMeanHueAcrossZeroDegrees) {
    // h1 = 350, h2 = 10: the mean 180 turns to 0, so u = -280 -> 80 and X = (80/30)^2.
    // Equal chroma, so dC = D = 0 and dE is the chord 2 C sin(10 deg) between the hues.
    const double C = 20;
    const double r = 3.141592653589793 / 180;
    const T_FILE_NODE s1 = MakeRecord(50, float(C * std::cos(350 * r)), float(C * std::sin(350 * r)), 20, 350);
    const T_FILE_NODE s2 = MakeRecord(50, float(C * std::cos(10 * r)), float(C * std::sin(10 * r)), 20, 10);
    EXPECT_NEAR(DeltaE(kDeltaEIso, s1, s2), 2 * C * std::sin(10 * r), 1e-4);
}

TEST(Formulas, PlainHueDifferenceOfANegativeSquareIsNotANumber) {
    // The sample's stored chroma is a hair above its chroma-plane distance from grey.
    const T_FILE_NODE grey = MakeRecord(50, 0, 0, 0, 0);
    const T_FILE_NODE sample = MakeRecord(50, 3, 4, std::nextafter(5.0f, 6.0f), 53.130102f);
    // Here da^2 + db^2 = 25 is below the stored dC^2, so the hue difference squared is negative.
    // These three must give NaN, while the guarded three must still give a number.
    for (int code : {kDeltaEIso, kDeltaEJpc79, kDeltaEBfd})
        EXPECT_TRUE(std::isnan(DeltaE(code, grey, sample))) << FormulaName(code);
    for (int code : {kDeltaE1994, kDeltaECmc21, kDeltaECmc11})  // guarded: a number
        EXPECT_FALSE(std::isnan(DeltaE(code, grey, sample))) << FormulaName(code);
}

TEST(Formulas, HunterFollowsTheIlluminant) {
    const FormulaCase& c = kFormulaCases[7];
    // Reference case 7 under every illuminant index, compared with a table holding one value per
    // illuminant.
    for (int ill = 0; ill < kIlluminantCount; ++ill) {
        const float dE = DeltaE(kDeltaEHunter, MakeRecord(c.std), MakeRecord(c.smp), ill);
        EXPECT_TRUE(Near(dE, kHunterByIlluminant[ill], 2e-6)) << IlluminantName(ill);
    }
}

// Each raw function must return -1 when either record or the output pointer is null, and must
// leave the output untouched. Hunter and CMC take an extra int and are checked on their own.
TEST(Formulas, MissingRecordReturnsFailureAndWritesNothing) {
    const T_FILE_NODE r = MakeLab(50, 1, 2);
    using Fn = int (*)(const T_FILE_NODE*, const T_FILE_NODE*, float*);
    const Fn plain[] = {DeltaE76,    DeltaE1994, DeltaEIso,     DeltaEJpc79,
                        DeltaEBfd,   DeltaEFmc2, DeltaELuv1976, DeltaE2000};
    for (Fn fn : plain) {
        float dE = 42;
        EXPECT_EQ(fn(nullptr, &r, &dE), -1);
        EXPECT_EQ(fn(&r, nullptr, &dE), -1);
        EXPECT_EQ(fn(&r, &r, nullptr), -1);
        EXPECT_EQ(dE, 42);
    }
    float dE = 42;
    EXPECT_EQ(DeltaEHunter(nullptr, &r, 0, &dE), -1);
    EXPECT_EQ(DeltaECmc(&r, nullptr, 2, &dE), -1);
    EXPECT_EQ(dE, 42);
}

}  // namespace
}  // namespace colour
