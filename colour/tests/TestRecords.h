#pragma once
// Records for the engine tests, zero-filled as the program builds them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "records/FileNode.h"

namespace colour::test {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

inline T_FILE_NODE MakeRecord(float L, float a, float b, float C, float h) {
    T_FILE_NODE r;
    std::memset(&r, 0, sizeof r);
    r.L = L;
    r.a = a;
    r.b = b;
    r.C = C;
    r.h = h;
    return r;
}

inline T_FILE_NODE MakeRecord(const float (&v)[5]) { return MakeRecord(v[0], v[1], v[2], v[3], v[4]); }

// C* and h worked out from a*, b* as the program does when it stores a value.
inline T_FILE_NODE MakeLab(double L, double a, double b) {
    double h = std::atan2(b, a) * 180 / 3.141592653589793;
    if (h < 0) h += 360;
    return MakeRecord(float(L), float(a), float(b), float(std::hypot(a, b)), float(h));
}

// Equal within a relative tolerance, or both not-a-number.
inline bool Near(double actual, double expected, double relative) {
    if (std::isnan(expected)) return std::isnan(actual);
    return std::fabs(actual - expected) <= relative * std::max(1.0, std::fabs(expected));
}

}  // namespace colour::test
