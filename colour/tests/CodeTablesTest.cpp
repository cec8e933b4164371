/*
 * Checks the name and code tables through their public lookups. Prefix lookups return the code of
 * the first name beginning with the text, whole-name lookups ignore case and accept no prefix, and
 * ApertureSize strips only a leading phi. Code-to-name lookups give empty names for invalid codes,
 * and the illuminant white and Hunter coefficient lookups find nothing outside codes 0 to 10.
 * Not-found results are 255 for codes and -1 for indices.
 */
#include "colour/CodeTables.h"

#include <gtest/gtest.h>

#include <string>

namespace colour {
namespace {

// One text to look up and the code CodeOfName must return for it.
struct LookupCase {
    std::string text;
    int code;
};

class NameLookup : public ::testing::TestWithParam<LookupCase> {};

// The text is streamed into the failure message so a failing case names itself.
TEST_P(NameLookup, FindsFirstNameStartingWithText) {
    EXPECT_EQ(CodeOfName(GetParam().text), GetParam().code) << GetParam().text;
}

// Empty text, lower-case "d65", an overlong "D655" and an unknown "X" all expect 255, so empty
// text does not match every name.
INSTANTIATE_TEST_SUITE_P(
    Tables, NameLookup,
    ::testing::Values(LookupCase{"D65", 0}, LookupCase{"D", 0}, LookupCase{"F12", 10},
                      LookupCase{"F1", 8},  // "F10" is the first name beginning with it
                      LookupCase{"F", 4}, LookupCase{"SCE", 1}, LookupCase{"SC", 0},
                      LookupCase{"\xCE\xA6" "20mm", 3}, LookupCase{"\xCE\xA6" "8mm+", 2},
                      LookupCase{"8", 255},  // aperture names begin with the phi
                      LookupCase{"", 255}, LookupCase{"d65", 255}, LookupCase{"D655", 255},
                      LookupCase{"X", 255}));

// IlluminantCode searches illuminant names only: "SCE" gives 255 here though CodeOfName gives 1.
TEST(NameLookup, IlluminantLookupIgnoresOtherTables) {
    EXPECT_EQ(IlluminantCode("SCE"), 255);
    EXPECT_EQ(IlluminantCode("F1"), 8);
    EXPECT_EQ(IlluminantCode(""), 255);
    EXPECT_EQ(IlluminantCode("C"), 3);
}

TEST(NameLookup, WholeNamesWithoutRegardToCase) {
    EXPECT_EQ(IlluminantIndex("d65"), 0);
    EXPECT_EQ(IlluminantIndex("F12"), 10);
    // "F1" finds nothing here while the prefix lookup IlluminantCode gives 8 for it.
    EXPECT_EQ(IlluminantIndex("F1"), -1);  // a prefix is not a name here
    EXPECT_EQ(IlluminantIndex("SCI"), -1);
    EXPECT_EQ(IlluminantIndex(""), -1);
    // Case is ignored in the "mm" part of an aperture name as well.
    EXPECT_EQ(ApertureIndex("\xCE\xA6" "20MM"), 3);
    EXPECT_EQ(ApertureIndex("8"), -1);
    EXPECT_EQ(SpecularIndex("sce"), 1);
    EXPECT_EQ(SpecularIndex("SC"), -1);
}

// Captions print their own "Φ": a stored "Φ8mm" must not give "ΦΦ8mm".
TEST(CodeNames, ApertureSizeDropsOnlyALeadingPhi) {
    EXPECT_EQ(ApertureSize("\xCE\xA6" "8mm"), "8mm");
    EXPECT_EQ(ApertureSize("\xCE\xA6" "8mm+"), "8mm+");
    EXPECT_EQ(ApertureSize("8"), "8");
    EXPECT_EQ(ApertureSize(""), "");
    // A phi anywhere but the start is kept.
    EXPECT_EQ(ApertureSize("8\xCE\xA6"), "8\xCE\xA6");
}

TEST(CodeNames, ValidCodesHaveNamesAndOthersAreEmpty) {
    EXPECT_EQ(IlluminantName(0), "D65");
    EXPECT_EQ(IlluminantName(10), "F12");
    EXPECT_EQ(ApertureName(0), "\xCE\xA6" "8mm");
    EXPECT_EQ(SpecularName(1), "SCE");
    EXPECT_EQ(ColourSystemName(3), "Hunter Lab");
    EXPECT_EQ(FormulaName(0), "dE*");
    EXPECT_EQ(FormulaName(7), "dE*BFD(1.5:1)");
    EXPECT_EQ(FormulaName(10), "dE*DE2000");
    // Both -1 and the not-found code 255 give empty names in every table.
    for (int bad : {-1, 255}) {
        EXPECT_EQ(IlluminantName(bad), "");
        EXPECT_EQ(ApertureName(bad), "");
        EXPECT_EQ(SpecularName(bad), "");
        EXPECT_EQ(ColourSystemName(bad), "");
        EXPECT_EQ(FormulaName(bad), "");
    }
    // One past each table's last code is also empty: illuminant 11, aperture 4, specular 2,
    // formula 11.
    EXPECT_EQ(IlluminantName(11), "");
    EXPECT_EQ(ApertureName(4), "");
    EXPECT_EQ(SpecularName(2), "");
    EXPECT_EQ(FormulaName(11), "");
}

TEST(IlluminantTables, FixedAndComputedHunterCoefficients) {
    // Code 10 has fixed coefficients compared exactly; code 6 has computed ones, compared within
    // 1e-9.
    auto f12 = IlluminantHunterCoefficients(10);
    ASSERT_TRUE(f12);
    EXPECT_DOUBLE_EQ(f12->Ka, 186.3);  // the same as "A"
    EXPECT_DOUBLE_EQ(f12->Kb, 38.2);
    auto f7 = IlluminantHunterCoefficients(6);
    ASSERT_TRUE(f7);
    EXPECT_NEAR(f7->Ka, 173.0144162795395, 1e-9);
    EXPECT_NEAR(f7->Kb, 66.65517399477326, 1e-9);
    auto d65 = IlluminantWhite(0);
    ASSERT_TRUE(d65);
    // The D65 white Z of 107.32 differs from the fixed white Z of 107.34 that Lab to XYZ uses.
    EXPECT_DOUBLE_EQ(d65->Z, 107.32);
}

TEST(IlluminantTables, CodesOutsideTheTableFindNothing) {
    // Codes below 0, just past the table and the not-found code all give empty results.
    for (int bad : {-1, 11, 255}) {
        EXPECT_FALSE(IlluminantWhite(bad)) << bad;
        EXPECT_FALSE(IlluminantHunterCoefficients(bad)) << bad;
    }
}

}  // namespace
}  // namespace colour
