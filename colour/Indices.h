#pragma once
// Single-number indices: whiteness, yellowness, the two fastness ratings and
// opacity. X, Y, Z always come from the fixed-white Lab to XYZ conversion.
// A value that cannot be computed is not-a-number; callers show "---" for it.
#include "colour/ColourSettings.h"
#include "records/FileNode.h"

namespace colour {

// "Whiteness Index (Hunter)": 100 - sqrt((100 - L*)^2 + a*^2 + b*^2).
double HunterWhiteness(double L, double a, double b);
// "Whiteness Index (ISOR457)": 0.925 Z + 1.16.
double IsoBrightnessR457(double L, double a, double b);
// "Yellowness Index (YI)": not-a-number when Y is 0.
double Yellowness(double L, double a, double b);
// "Color Fastness Index (Gs)", grey scale for change in colour; never below 0.
double GreyScaleRating(const T_FILE_NODE& reference, const T_FILE_NODE& tested);
// "Color Fastness Index (SSR)" from the colour difference dE; never below 0.
double StainingRating(double dE);
// The same with the current formula of the settings, the reference as standard.
double StainingRating(const ColourSettings& settings, const T_FILE_NODE& reference,
                      const T_FILE_NODE& tested);
// "Opacity" in per cent: blackY / whiteY x 100; not-a-number when whiteY is 0.
double Opacity(double blackY, double whiteY);

}  // namespace colour
