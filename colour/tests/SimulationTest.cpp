/*
 * Tests the conversion of Lab values to displayable whole-number RGB, with exact comparisons. It
 * covers the reference cases, edges where channels truncate or clamp on their own, reading the Lab
 * value from the last-reading texts in the settings, and packing the result into a swatch value.
 */
#include "colour/Simulation.h"

#include <gtest/gtest.h>

#include "colour/tests/TestRecords.h"

namespace colour {
namespace {

#include "colour/tests/ReferenceValues.inc"

class SimulationReference : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(SimulationReference, MatchesIndependentCalculation) {
    const ConversionCase& c = GetParam();
    const DisplayColour d = SimulateColour(c.L, c.a, c.b);
    // Exact comparison, so each channel must already be a whole number.
    EXPECT_EQ(d.R, c.R);
    EXPECT_EQ(d.G, c.G);
    EXPECT_EQ(d.B, c.B);
}

INSTANTIATE_TEST_SUITE_P(Lab, SimulationReference, ::testing::ValuesIn(kConversionCases));

struct RgbCase {
    double L, a, b;
    float R, G, B;
};

class Simulation : public ::testing::TestWithParam<RgbCase> {};

TEST_P(Simulation, GivesTheExpectedWholeNumbers) {
    const RgbCase& c = GetParam();
    const DisplayColour d = SimulateColour(c.L, c.a, c.b);
    EXPECT_EQ(d.R, c.R);
    EXPECT_EQ(d.G, c.G);
    EXPECT_EQ(d.B, c.B);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, Simulation,
    ::testing::Values(RgbCase{100, 0, 0, 254, 255, 254},  // white truncates just below 255
                      RgbCase{0, 0, 0, 0, 0, 0},
                      // out of gamut: each channel clamps on its own
                      RgbCase{50, 120, 0, 255, 0, 125}, RgbCase{60, -120, 90, 0, 182, 0},
                      RgbCase{30, 0, -128, 0, 85, 255}));

TEST(Simulation, LastReadingComesFromTheSettings) {
    FixedColourSettings settings;
    // The three texts are read as L, a and b. With kGiven the settings are ignored and the passed
    // values are used.
    settings.lastReadingTexts = {"60.000000", "-20.500000", "15.250000"};
    const DisplayColour fromSettings = SimulateColour(ColourSource::kLastReading, 0, 0, 0, settings);
    const DisplayColour given = SimulateColour(60, -20.5, 15.25);
    EXPECT_EQ(fromSettings.R, given.R);
    EXPECT_EQ(fromSettings.G, given.G);
    EXPECT_EQ(fromSettings.B, given.B);
    const DisplayColour passed = SimulateColour(ColourSource::kGiven, 100, 0, 0, settings);
    EXPECT_EQ(passed.R, 254);
}

TEST(Simulation, EmptyLastReadingIsBlack) {
    FixedColourSettings settings;  // "m_l", "m_a", "m_b" empty
    const DisplayColour d = SimulateColour(ColourSource::kLastReading, 80, 10, 10, settings);
    // Empty texts read as 0, so the passed 80, 10, 10 must be ignored.
    EXPECT_EQ(SwatchValue(d), 0u);
}

TEST(Simulation, SwatchValuePacksRedLowest) {
    // Red goes in the low byte, then green, then blue: 1 + 512 + 196608.
    EXPECT_EQ(SwatchValue(DisplayColour{1, 2, 3}), 1u + 2u * 256u + 3u * 65536u);
    EXPECT_EQ(SwatchValue(SimulateColour(100, 0, 0)), 254u + 255u * 256u + 254u * 65536u);
}

}  // namespace
}  // namespace colour
