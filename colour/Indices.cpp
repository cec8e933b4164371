/*
 * Computes single-number indices from L*a*b* values or record pairs, each function standing alone
 * with no shared state. Brightness and yellowness go through the fixed-white Lab to XYZ
 * conversion. The grey scale rating recomputes the ISO fastness difference inline from a reference
 * and a tested record and maps it onto a scale from 5 down to 0. The settings overload of the
 * staining rating asks the difference dispatcher for dE under the current formula, with the
 * reference as standard, and passes it to the numeric overload.
 */
#include "colour/Indices.h"

#include <cmath>
#include <limits>

#include "colour/ColourDifference.h"
#include "colour/Conversions.h"
#include "colour/FormulaTerms.h"

namespace colour {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
using detail::Sq;

}  // namespace

double HunterWhiteness(double L, double a, double b) {
    return 100 - std::sqrt(Sq(100 - L) + Sq(a) + Sq(b));
}

double IsoBrightnessR457(double L, double a, double b) {
    return 0.925 * LabToXyz(L, a, b).Z + 1.16;
}

double Yellowness(double L, double a, double b) {
    const Xyz x = LabToXyz(L, a, b);
    if (x.Y == 0) return kNaN;
    return 100 * (1.305 * x.X - 1.15 * x.Z) / x.Y;
}

double GreyScaleRating(const T_FILE_NODE& reference, const T_FILE_NODE& tested) {
    const T_FILE_NODE& r1 = reference;
    const T_FILE_NODE& r2 = tested;
    const double dL = double(r2.L) - r1.L;
    const float dCf32 = r2.C - r1.C;
    const float da = r2.a - r1.a;
    const float db = r2.b - r1.b;
    // The hue term is formed in float with an absolute value, then widened, so it never becomes
    // not-a-number.
    const float dHf32 = std::sqrt(std::fabs(da * da + db * db - dCf32 * dCf32));
    const double dC = dCf32;
    const double Cm = (double(r1.C) + r2.C) / 2;
    const double h1 = r1.h, h2 = r2.h;
    const double D = dC * Cm * std::exp(-Sq(detail::IsoHueOffset(h1, h2) / 30)) / 100;
    // The sign comes from h2 - h1 without wrapping, as in DeltaEIso.
    const double dH = h2 - h1 >= 0 ? double(dHf32) : -double(dHf32);
    const double dHk = dH - D;
    const double dCf = (dC - D) / (1 + Sq(20 * Cm / 1000));
    const double dEf = std::sqrt(Sq(dCf) + Sq(dL) + Sq(dHk));
    // Both branches meet at 3.4: 5 - 3.4/1.7 = 3 and 5 - log2(4) = 3; dEf = 1.7 gives 4 and dEf =
    // 6.8 gives 2.
    const double gs = dEf <= 3.4 ? 5 - dEf / 1.7 : 5 - std::log10(dEf / 0.85) / std::log10(2.0);
    return gs < 0 ? 0 : gs;
}

double StainingRating(double dE) {
    // dE = 0 gives 7.05 - 1.43 ln 4.4, about 4.93; the rating falls as dE grows.
    const double ssr = 7.05 - 1.43 * std::log(dE + 4.4);
    return ssr < 0 ? 0 : ssr;
}

double StainingRating(const ColourSettings& settings, const T_FILE_NODE& reference,
                      const T_FILE_NODE& tested) {
    float dE = 0;
    ColourDifference(settings, reference, tested, dE);
    return StainingRating(dE);
}

double Opacity(double blackY, double whiteY) {
    if (whiteY == 0) return kNaN;
    return blackY / whiteY * 100;
}

}  // namespace colour
