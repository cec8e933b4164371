// dE*FMCII: every weight comes from the sample.
#include <cmath>

#include "colour/Conversions.h"
#include "colour/FormulaTerms.h"
#include "colour/Formulas.h"

namespace colour {

using detail::Sq;

namespace {

struct Pqs {
    double P, Q, S, Y;
};

// P, Q and S come from X, Y, Z of the fixed-white conversion; Y is kept for the b weight and the K
// polynomials.
Pqs PqsOf(const T_FILE_NODE& r) {
    const Xyz x = LabToXyz(r.L, r.a, r.b);
    return {0.724 * x.X + 0.382 * x.Y - 0.098 * x.Z, -0.48 * x.X + 1.37 * x.Y + 0.1276 * x.Z,
            0.686 * x.Z, x.Y};
}

// Evaluates c0 + c1 y - c2 10^-3 y^2 + c3 10^-5 y^3 - c4 10^-7 y^4.
double Poly4(double y, double c0, double c1, double c2, double c3, double c4) {
    return c0 + c1 * y - c2 * std::pow(10.0, -3) * y * y + c3 * std::pow(10.0, -5) * y * y * y -
           c4 * std::pow(10.0, -7) * y * y * y * y;
}

}  // namespace

int DeltaEFmc2(const T_FILE_NODE* standard, const T_FILE_NODE* sample, float* dE) {
    if (!standard || !sample || !dE) return -1;
    const Pqs s1 = PqsOf(*standard);
    const Pqs s2 = PqsOf(*sample);
    const double dP = s2.P - s1.P, dQ = s2.Q - s1.Q, dS = s2.S - s1.S;
    // Only the sample's P, Q, S, Y enter the weights a, b, r, K1 and K2; the standard contributes
    // only through the differences.
    const double P2 = s2.P, Q2 = s2.Q, S2 = s2.S, Y2 = s2.Y;
    const double P2sq = Sq(P2), Q2sq = Sq(Q2);
    // When the sample's P and Q are both 0 this ratio is 0/0 and dE comes out not-a-number.
    const double a = std::sqrt(17.3 * std::pow(10.0, -6) * (P2sq + Q2sq) /
                               (1 + 2.73 * P2sq * Q2sq / (Sq(P2sq) + Sq(Q2sq))));
    const double b = std::sqrt(3.098 * std::pow(10.0, -4) * (Sq(S2) + 0.2015 * Sq(Y2)));
    const double r = std::sqrt(P2sq + Q2sq);
    // dL1 combines dP and dQ with the sample's P and Q, divided by the length r of (P, Q).
    const double dL1 = (P2 * dP - Q2 * dQ) / r;
    const double dCrg = (Q2 * dP - P2 * dQ) / (r * a);
    // The yellow-blue term reuses dL1, so dL1 must be computed first.
    const double dCyb = (S2 * dL1 / r - dS) / b;
    const double K1 = Poly4(Y2, 0.5569, 0.049434, 0.82575, 0.79172, 0.30087);
    const double K2 = Poly4(Y2, 0.17548, 0.027556, 0.57262, 0.63893, 0.2673);
    const double dC = K1 * std::sqrt(Sq(dCrg) + Sq(dCyb));
    // The lightness part is dL1 scaled by K2, 0.279 and the inverse of a.
    const double dL = K2 * 0.279 * dL1 / a;
    *dE = static_cast<float>(std::sqrt(Sq(dC) + Sq(dL)));
    return 0;
}

}  // namespace colour
