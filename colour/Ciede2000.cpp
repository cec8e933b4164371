// dE*DE2000, all in double precision with the full-length pi.
#include <cmath>

#include "colour/Conversions.h"
#include "colour/FormulaTerms.h"
#include "colour/Formulas.h"

namespace colour {
namespace {

constexpr double kRad = 3.141592653589793 / 180;
constexpr double k25Pow7 = 6103515625.0;  // 25^7

// v to the seventh power in four multiplications.
double Pow7(double v) {
    const double v2 = v * v;
    return v2 * v2 * v2 * v;
}
using detail::Sq;

}  // namespace

// Follows the CIEDE2000 steps with all three weighting factors at 1: G widens a* by the mean
// chroma, hues come from the primed a*, then the weighted lightness, chroma and hue differences
// are combined with the rotation term RT.
double Ciede2000(double L1, double a1, double b1, double L2, double a2, double b2) {
    const double Cab = (std::sqrt(a1 * a1 + b1 * b1) + std::sqrt(a2 * a2 + b2 * b2)) / 2;
    const double Cab7 = Pow7(Cab);
    const double G = 0.5 * (1 - std::sqrt(Cab7 / (Cab7 + k25Pow7)));
    const double a1p = (1 + G) * a1, a2p = (1 + G) * a2;
    const double C1p = std::sqrt(a1p * a1p + b1 * b1), C2p = std::sqrt(a2p * a2p + b2 * b2);
    const double h1p = HueAngle(a1p, b1), h2p = HueAngle(a2p, b2);
    // When either primed chroma is zero the hue difference stays 0 and the mean hue is the plain
    // sum, without halving or wrapping.
    const bool achromatic = C1p * C2p == 0;

    double dhp = 0;
    if (!achromatic) {
        dhp = h2p - h1p;
        // Brings the difference into -180..180, e.g. h1 350 and h2 10 give -340, lifted to 20.
        if (dhp > 180) dhp -= 360;
        else if (dhp < -180) dhp += 360;
    }
    const double dHp = 2 * std::sqrt(C1p * C2p) * std::sin(dhp / 2 * kRad);

    double Hp = h1p + h2p;
    if (!achromatic) {
        Hp /= 2;
        // Example: hues 350 and 10 average to 180; they lie over 180 apart, so 180 is added and
        // the 360 is wrapped to 0.
        if (std::fabs(h1p - h2p) > 180) Hp += 180;
        if (Hp >= 360) Hp -= 360;
    }

    const double Lm = (L1 + L2) / 2;
    const double SL = 1 + 0.015 * Sq(Lm - 50) / std::sqrt(20 + Sq(Lm - 50));
    const double Cpm = (C1p + C2p) / 2;
    const double SC = 1 + 0.045 * Cpm;
    const double T = 1 - 0.17 * std::cos((Hp - 30) * kRad) + 0.24 * std::cos(2 * Hp * kRad) +
                     0.32 * std::cos((3 * Hp + 6) * kRad) - 0.20 * std::cos((4 * Hp - 63) * kRad);
    const double SH = 1 + 0.015 * Cpm * T;
    const double dTheta = 30 * std::exp(-Sq((Hp - 275) / 25));
    const double Cpm7 = Pow7(Cpm);
    // RT peaks near a mean hue of 275 and is weighted by the mean chroma just as G is.
    const double RT = -std::sin(2 * dTheta * kRad) * 2 * std::sqrt(Cpm7 / (Cpm7 + k25Pow7));

    const double tL = (L2 - L1) / SL, tC = (C2p - C1p) / SC, tH = dHp / SH;
    return std::sqrt(tL * tL + tC * tC + tH * tH + RT * tC * tH);
}

// Returns -1 when any pointer is null and leaves dE alone, otherwise 0 after writing the double
// result narrowed to float.
int DeltaE2000(const T_FILE_NODE* standard, const T_FILE_NODE* sample, float* dE) {
    if (!standard || !sample || !dE) return -1;
    *dE = static_cast<float>(
        Ciede2000(standard->L, standard->a, standard->b, sample->L, sample->a, sample->b));
    return 0;
}

}  // namespace colour
