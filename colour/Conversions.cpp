/*
 * Converts between CIELAB, XYZ, Hunter Lab, CIELUV, xy chromaticity and chroma with hue. Lab to
 * XYZ uses the fixed white kFixedWhite*, while Hunter conversions take the white point and
 * coefficients of an illuminant code from the code tables. The settings overloads turn the
 * illuminant text into a code through IlluminantCode at each call, so a text naming no illuminant
 * gives 255 and the Hunter results become not-a-number. Float versions compute in double and
 * narrow at the end.
 */
#include "colour/Conversions.h"

#include <cmath>
#include <limits>

#include "colour/CodeTables.h"

namespace colour {
namespace {

constexpr double kThreshold = 0.206897;
constexpr double kLinearSlope = 0.12841854934601665;
constexpr double kUn = 0.1978474877793023;
constexpr double kVn = 0.46952520567812484;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Cube(double v) { return v * v * v; }

}  // namespace

// Inverts each channel separately: the cube when its f value exceeds kThreshold, else the linear
// branch scaled by kLinearSlope.
Xyz LabToXyz(double L, double a, double b) {
    const double fy = (L + 16) / 116;
    const double fx = a / 500 + fy;
    const double fz = fy - b / 200;
    Xyz r;
    r.X = fx > kThreshold ? kFixedWhiteX * Cube(fx) : kFixedWhiteX * (L / 116 + a / 500) * kLinearSlope;
    r.Y = fy > kThreshold ? kFixedWhiteY * Cube(fy) : kFixedWhiteY * (L / 116) * kLinearSlope;
    r.Z = fz > kThreshold ? kFixedWhiteZ * Cube(fz) : kFixedWhiteZ * (L / 116 - b / 200) * kLinearSlope;
    return r;
}

// Computes in double and narrows each component to float.
XyzF LabToXyzF(float L, float a, float b) {
    const Xyz r = LabToXyz(L, a, b);
    return {static_cast<float>(r.X), static_cast<float>(r.Y), static_cast<float>(r.Z)};
}

int CurrentIlluminant(const ColourSettings& settings) {
    return IlluminantCode(settings.illuminant());
}

// An illuminant code outside the table gives a triple of not-a-number values.
HunterLab XyzToHunter(const Xyz& xyz, int illuminant) {
    const auto white = IlluminantWhite(illuminant);
    const auto k = IlluminantHunterCoefficients(illuminant);
    if (!white || !k) return {kNaN, kNaN, kNaN};
    // Black returns zeros here, before s would be 0 as a divisor in a and b.
    if (xyz.Y == 0) return {0, 0, 0};
    const double y = xyz.Y / white->Y;
    const double s = std::sqrt(y);
    return {100 * s, k->Ka * (xyz.X / white->X - y) / s, k->Kb * (y - xyz.Z / white->Z) / s};
}

// Inverse of XyzToHunter: Y from the square of L/100, X and Z from a and b rescaled by the same
// coefficients and white point.
Xyz HunterToXyz(const HunterLab& hunter, int illuminant) {
    const auto white = IlluminantWhite(illuminant);
    const auto k = IlluminantHunterCoefficients(illuminant);
    if (!white || !k) return {kNaN, kNaN, kNaN};
    const double l = hunter.L / 100;
    return {(hunter.a * l / k->Ka + l * l) * white->X, l * l * white->Y,
            (l * l - hunter.b * l / k->Kb) * white->Z};
}

// Goes Lab to XYZ through the fixed white, then XYZ to Hunter with the illuminant's table values.
HunterLabF LabToHunterF(float L, float a, float b, int illuminant) {
    const XyzF x = LabToXyzF(L, a, b);
    const HunterLab h = XyzToHunter(Xyz{x.X, x.Y, x.Z}, illuminant);
    return {static_cast<float>(h.L), static_cast<float>(h.a), static_cast<float>(h.b)};
}

HunterLab XyzToHunter(const Xyz& xyz, const ColourSettings& settings) {
    return XyzToHunter(xyz, CurrentIlluminant(settings));
}
Xyz HunterToXyz(const HunterLab& hunter, const ColourSettings& settings) {
    return HunterToXyz(hunter, CurrentIlluminant(settings));
}
HunterLabF LabToHunterF(float L, float a, float b, const ColourSettings& settings) {
    return LabToHunterF(L, a, b, CurrentIlluminant(settings));
}

// L is a cube root above 0.008856 of Y/100 and linear below; u* and v* measure the chromaticity
// from kUn and kVn.
Luv XyzToLuv(const Xyz& xyz) {
    const double t = xyz.Y / 100;
    const double L = t > 0.008856 ? 116 * std::cbrt(t) - 16 : 903.296292 * t;
    const double d = xyz.X + 15 * xyz.Y + 3 * xyz.Z;
    // A zero denominator, as for black, gives u* and v* of 0 instead of dividing.
    if (d == 0) return {L, 0, 0};
    return {L, 13 * L * (4 * xyz.X / d - kUn), 13 * L * (9 * xyz.Y / d - kVn)};
}

// x and y are X and Y over X + Y + Z.
Chromaticity XyzToXy(const Xyz& xyz) {
    const double sum = xyz.X + xyz.Y + xyz.Z;
    return {xyz.X / sum, xyz.Y / sum};
}

double HueAngle(double a, double b) {
    // atan2 of a negative zero a* gives 180; a grey has hue 0 whatever the signs of its zeros.
    if (a == 0 && b == 0) return 0.0;
    double h = std::atan2(b, a) * 180 / 3.141592653589793;
    // Lifts atan2's -180..180 range into 0..360.
    if (h < 0) h += 360;
    // A tiny negative angle rounds to 360 when lifted, and -0 would print as "-0".
    return h >= 360 ? 0.0 : h + 0.0;
}

// Chroma is the length of (a, b); hue follows HueAngle's rules, so a grey gets 0.
ChromaHue ChromaAndHue(double a, double b) { return {std::sqrt(a * a + b * b), HueAngle(a, b)}; }

}  // namespace colour
