#pragma once
// Conversions between colour spaces: plain functions of numbers, no state, no
// failure path. Lab to XYZ uses a fixed white (94.81, 100, 107.34) whatever the
// illuminant; Hunter Lab uses the white point and Ka, Kb of an illuminant code.
#include "colour/ColourSettings.h"

namespace colour {

struct Xyz {
    double X, Y, Z;
};
struct XyzF {
    float X, Y, Z;
};
// Hunter L, a, b.
struct HunterLab {
    double L, a, b;
};
struct HunterLabF {
    float L, a, b;
};
struct Luv {
    double L, u, v;
};
struct Chromaticity {
    double x, y;
};
struct ChromaHue {
    double C, h;  // h in degrees, 0 <= h < 360
};

inline constexpr double kFixedWhiteX = 94.81;
inline constexpr double kFixedWhiteY = 100.0;
inline constexpr double kFixedWhiteZ = 107.34;

Xyz LabToXyz(double L, double a, double b);
XyzF LabToXyzF(float L, float a, float b);

// Illuminant code of the main light setting, 255 when it names no illuminant.
int CurrentIlluminant(const ColourSettings& settings);

// With an illuminant code outside 0..10 every result is not-a-number.
HunterLab XyzToHunter(const Xyz& xyz, int illuminant);
Xyz HunterToXyz(const HunterLab& hunter, int illuminant);
HunterLabF LabToHunterF(float L, float a, float b, int illuminant);

// The same with the current illuminant of the settings.
HunterLab XyzToHunter(const Xyz& xyz, const ColourSettings& settings);
Xyz HunterToXyz(const HunterLab& hunter, const ColourSettings& settings);
HunterLabF LabToHunterF(float L, float a, float b, const ColourSettings& settings);

// Black (X + 15Y + 3Z = 0) gives L*u*v* (0, 0, 0).
Luv XyzToLuv(const Xyz& xyz);
Chromaticity XyzToXy(const Xyz& xyz);
ChromaHue ChromaAndHue(double a, double b);
// Hue angle of (a, b) in degrees, 0 <= h < 360.
double HueAngle(double a, double b);

}  // namespace colour
