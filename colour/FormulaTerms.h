#pragma once
// Terms shared by the difference formulas (internal to the engine).
#include <cmath>

#include "records/FileNode.h"

namespace colour::detail {

// The difference formulas turn degrees into radians with this seven-decimal pi.
inline double CosDeg(double degrees) { return std::cos(degrees * 3.1415926 / 180); }

inline double Sq(double v) { return v * v; }

// Sample minus standard, from the stored values widened to double.
struct Differences {
    double dL, da, db, dC;
};

inline Differences DifferencesOf(const T_FILE_NODE& s1, const T_FILE_NODE& s2) {
    return {double(s2.L) - s1.L, double(s2.a) - s1.a, double(s2.b) - s1.b, double(s2.C) - s1.C};
}

// Unsigned hue difference: "plain" goes not-a-number when rounding leaves the
// chroma-plane difference below |dC|; "guarded" takes the magnitude instead.
inline double PlainHueDifference(const Differences& d) {
    return std::sqrt(d.da * d.da + d.db * d.db - d.dC * d.dC);
}
inline double GuardedHueDifference(const Differences& d) {
    return std::sqrt(std::fabs(d.da * d.da + d.db * d.db - d.dC * d.dC));
}

// Offset of the mean hue from 280 degrees in the ISO fastness term D: the mean
// is taken across 0/360 when the hues lie more than 180 degrees apart.
inline double IsoHueOffset(double h1, double h2) {
    double hm = (h1 + h2) / 2;
    if (std::fabs(h2 - h1) > 180) hm += std::fabs(h1 + h2) < 360 ? 180 : -180;
    double u = hm - 280;
    if (std::fabs(u) > 180) u = 360 - std::fabs(u);
    return u;
}

// The weighting term T of CMC and JPC79 for a standard hue h1.
inline double CmcHueTerm(double h1) {
    return (164 < h1 && h1 < 345) ? 0.56 + std::fabs(0.2 * CosDeg(h1 + 168))
                                  : 0.36 + std::fabs(0.4 * CosDeg(h1 + 35));
}

}  // namespace colour::detail
