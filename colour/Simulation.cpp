/*
 * Turns L*a*b* into a display sRGB triple: Lab to XYZ against the white (96.4221, 100, 82.5211), a
 * fixed matrix to linear RGB, then companding, truncation and clamping per channel in Encode. The
 * overload taking a ColourSource may swap the given values for the last reading texts of the
 * settings before following the same path. SwatchValue packs the three channels into one integer.
 */
#include "colour/Simulation.h"

#include <cmath>
#include <cstdio>

namespace colour {
namespace {

double ToLinear(double f, double white) {
    // Cubes f above the threshold and uses the linear segment below it, each scaled by the white
    // component.
    return f > 0.206897 ? white * f * f * f : white * (f - 16.0 / 116) * 0.12841854934601665;
}

// sRGB companding, truncated to a whole number and clamped to 0..255.
float Encode(double v) {
    double c = 12.92 * v;
    // The switch to the power curve is tested on 12.92 v; v = 0.5 gives 1.055 x 0.749 - 0.055,
    // about 0.735, then 187 after scaling and truncation.
    if (c > 0.04045) c = 1.055 * std::pow(v, 0.4166666666666667) - 0.055;
    const double scaled = c * 255;
    // A not-a-number channel fails the comparison and becomes 0, as does any negative value.
    if (!(scaled > 0)) return 0;  // negative or not a number
    if (scaled >= 255) return 255;
    return static_cast<float>(std::trunc(scaled));
}

float ParseReading(const std::string& text) {
    float v = 0;
    // A failed parse leaves v set to 0, whatever sscanf wrote.
    if (std::sscanf(text.c_str(), "%f", &v) != 1) v = 0;
    return v;
}

}  // namespace

DisplayColour SimulateColour(double L, double a, double b) {
    const double fy = (L + 16) / 116;
    const double fx = fy + a / 500;
    const double fz = fy - b / 200;
    const double X = ToLinear(fx, 96.4221), Y = ToLinear(fy, 100), Z = ToLinear(fz, 82.5211);
    const double r = (3.13405134140307 * X - 1.61702771078607 * Y - 0.49065220978742 * Z) / 100;
    const double g = (-0.97876272987415 * X + 1.91614222843468 * Y + 0.03344962851486 * Z) / 100;
    const double bl = (0.07194257711719 * X - 0.22897117960925 * Y + 1.40521830532745 * Z) / 100;
    return {Encode(r), Encode(g), Encode(bl)};
}

DisplayColour SimulateColour(ColourSource source, double L, double a, double b,
                             const ColourSettings& settings) {
    if (source == ColourSource::kLastReading) {
        // Entries 0, 1 and 2 stand for L*, a* and b*, overriding the values passed in.
        const auto texts = settings.lastReading();
        L = ParseReading(texts[0]);
        a = ParseReading(texts[1]);
        b = ParseReading(texts[2]);
    }
    return SimulateColour(L, a, b);
}

std::uint32_t SwatchValue(const DisplayColour& colour) {
    // Channels are whole numbers up to 255, so the three bytes never overlap: pure red (255, 0, 0)
    // gives 255.
    return static_cast<std::uint32_t>(colour.R) + 256u * static_cast<std::uint32_t>(colour.G) +
           65536u * static_cast<std::uint32_t>(colour.B);
}

}  // namespace colour
