/*
 * Tests the colour-space conversions: Lab to XYZ, XYZ to Hunter Lab under a numbered illuminant,
 * XYZ to L*u*v* and xy chromaticity, and chroma and hue from a*, b*. A parameterised suite runs
 * each reference case's whole chain from one computed XYZ. Single tests pin edge behaviour: black,
 * the fixed white, Hunter round trips, NaN for unknown illuminants, illuminant lookup from the
 * settings, and hue angles kept in [0, 360).
 */
#include "colour/Conversions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "colour/tests/TestRecords.h"

namespace colour {
namespace {

using test::Near;
#include "colour/tests/ReferenceValues.inc"

class ConversionReference : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionReference, MatchesIndependentCalculation) {
    const ConversionCase& c = GetParam();
    // Every later check in the case starts from this XYZ, so an error in LabToXyz shows in all of
    // them.
    const Xyz xyz = LabToXyz(c.L, c.a, c.b);
    EXPECT_TRUE(Near(xyz.X, c.X, 1e-12) && Near(xyz.Y, c.Y, 1e-12) && Near(xyz.Z, c.Z, 1e-12));
    const HunterLab h = XyzToHunter(xyz, 0);
    EXPECT_TRUE(Near(h.L, c.HL, 1e-12) && Near(h.a, c.Ha, 1e-12) && Near(h.b, c.Hb, 1e-12))
        << h.L << " " << h.a << " " << h.b;
    const Luv luv = XyzToLuv(xyz);
    EXPECT_TRUE(Near(luv.L, c.Lu, 1e-12) && Near(luv.u, c.u, 1e-12) && Near(luv.v, c.v, 1e-12))
        << luv.L << " " << luv.u << " " << luv.v;
    const Chromaticity xy = XyzToXy(xyz);
    EXPECT_TRUE(Near(xy.x, c.x, 1e-12) && Near(xy.y, c.y, 1e-12));
}

INSTANTIATE_TEST_SUITE_P(Lab, ConversionReference, ::testing::ValuesIn(kConversionCases));

TEST(LabToXyz, EdgeValues) {
    const Xyz black = LabToXyz(0, 0, 0);  // every component on the linear branch
    EXPECT_EQ(black.X, 0);
    EXPECT_EQ(black.Y, 0);
    EXPECT_EQ(black.Z, 0);
    const Xyz white = LabToXyz(100, 0, 0);  // the fixed white, not the D65 table entry
    EXPECT_DOUBLE_EQ(white.X, 94.81);
    EXPECT_DOUBLE_EQ(white.Y, 100);
    EXPECT_DOUBLE_EQ(white.Z, 107.34);
    // The single-precision variant must reach the same fixed white.
    const XyzF f = LabToXyzF(100, 0, 0);
    EXPECT_FLOAT_EQ(f.Z, 107.34f);
}

// With Y = 0 all three outputs must be exactly 0 even though X and Z are not.
TEST(Hunter, BlackGivesZeroWithoutDividing) {
    const HunterLab h = XyzToHunter(Xyz{5, 0, 3}, 0);
    EXPECT_EQ(h.L, 0);
    EXPECT_EQ(h.a, 0);
    EXPECT_EQ(h.b, 0);
}

// Indices 0 to 10 are the ones the tests treat as valid. Converting forward and back must return
// the input within 1e-9.
TEST(Hunter, RoundTripsUnderEveryIlluminant) {
    const Xyz xyz{41.2, 35.7, 20.9};
    for (int ill = 0; ill < 11; ++ill) {
        const Xyz back = HunterToXyz(XyzToHunter(xyz, ill), ill);
        EXPECT_NEAR(back.X, xyz.X, 1e-9) << ill;
        EXPECT_NEAR(back.Y, xyz.Y, 1e-9) << ill;
        EXPECT_NEAR(back.Z, xyz.Z, 1e-9) << ill;
    }
}

TEST(Hunter, WorkedExampleUnderF12UsesFixedCoefficients) {
    // Y = 25: s = 0.5; a = 186.3 (X/111.482775 - 0.25) / 0.5, b = 38.2 (0.25 - Z/40.367662) / 0.5
    const HunterLab h = XyzToHunter(Xyz{30, 25, 8}, 10);
    // Illuminant 10 is what the settings test maps "F12" to. L = 100 sqrt(25 / 100) = 50.
    EXPECT_DOUBLE_EQ(h.L, 50);
    EXPECT_NEAR(h.a, 186.3 * (30 / 111.482775 - 0.25) / 0.5, 1e-12);
    EXPECT_NEAR(h.b, 38.2 * (0.25 - 8 / 40.367662) / 0.5, 1e-12);
}

// Indices -1, 11 and 255 lie outside 0..10. All three Hunter entry points give NaN rather than a
// failure code, and 255 is what CurrentIlluminant returns for an unknown name.
TEST(Hunter, UnknownIlluminantGivesNotANumber) {
    for (int bad : {-1, 11, 255}) {
        EXPECT_TRUE(std::isnan(XyzToHunter(Xyz{30, 25, 8}, bad).L));
        EXPECT_TRUE(std::isnan(HunterToXyz(HunterLab{50, 1, 1}, bad).Y));
        EXPECT_TRUE(std::isnan(LabToHunterF(50, 1, 1, bad).a));
    }
}

TEST(Hunter, CurrentIlluminantComesFromTheSettings) {
    FixedColourSettings settings;
    settings.illuminantText = "F12";
    EXPECT_EQ(CurrentIlluminant(settings), 10);
    // The settings overload must match the index overload bit for bit.
    const HunterLab viaSettings = XyzToHunter(Xyz{30, 25, 8}, settings);
    EXPECT_EQ(viaSettings.a, XyzToHunter(Xyz{30, 25, 8}, 10).a);
    settings.illuminantText = "SCI";  // a specular name is no illuminant
    EXPECT_EQ(CurrentIlluminant(settings), 255);
    EXPECT_TRUE(std::isnan(XyzToHunter(Xyz{30, 25, 8}, settings).L));
}

TEST(Luv, BlackGivesZero) {
    const Luv luv = XyzToLuv(Xyz{0, 0, 0});
    EXPECT_EQ(luv.L, 0);
    EXPECT_EQ(luv.u, 0);
    EXPECT_EQ(luv.v, 0);
}

// The fixed white of LabToXyz(100, 0, 0) is the white point itself, so u* and v* vanish.
TEST(Luv, FixedWhiteHasNoChromaticity) {
    const Luv luv = XyzToLuv(Xyz{94.81, 100, 107.34});
    EXPECT_NEAR(luv.L, 100, 1e-12);
    EXPECT_NEAR(luv.u, 0, 1e-9);
    EXPECT_NEAR(luv.v, 0, 1e-9);
}

struct HueCase {
    double a, b, h;
};

class HueAngles : public ::testing::TestWithParam<HueCase> {};

// signbit rules out a -0 hue. The cases traced: atan2(-0.0, 1) is -0 and must become 0. A b of
// -1e-300 must give 0, not 360. atan2(0, -0.0) is 180, yet a grey stored with a negative zero must
// still give 0.
TEST_P(HueAngles, StayWithinZeroTo360) {
    const ChromaHue ch = ChromaAndHue(GetParam().a, GetParam().b);
    EXPECT_NEAR(ch.h, GetParam().h, 1e-12);
    EXPECT_FALSE(std::signbit(ch.h));
    EXPECT_NEAR(ch.C, std::hypot(GetParam().a, GetParam().b), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Quadrants, HueAngles,
                         ::testing::Values(HueCase{0, -1, 270}, HueCase{-1, 0, 180},
                                           HueCase{0, 0, 0}, HueCase{1, 1, 45},
                                           HueCase{3, -4, 360 - 53.13010235415598},
                                           HueCase{1, -0.0, 0}, HueCase{1, -1e-300, 0},
                                           // a grey stored with a negative zero is still grey
                                           HueCase{-0.0, 0, 0}, HueCase{-0.0, -0.0, 0}));

}  // namespace
}  // namespace colour
