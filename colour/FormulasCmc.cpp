// dE*CMC(l:1) and dE*JPC79: weights taken from the standard.
#include <cmath>

#include "colour/FormulaTerms.h"
#include "colour/Formulas.h"

namespace colour {

using detail::Sq;

int DeltaECmc(const T_FILE_NODE* standard, const T_FILE_NODE* sample, double l, float* dE) {
    if (!standard || !sample || !dE) return -1;
    const detail::Differences d = detail::DifferencesOf(*standard, *sample);
    const double L1 = standard->L, C1 = standard->C, h1 = standard->h;
    // Lightness weight from the standard's L*: L1 = 50 gives 2.04875 / 1.8825, about 1.088.
    const double SL = 0.040975 * L1 / (1 + 0.01765 * L1);
    const double SC = 0.0639 * C1 / (1 + 0.0131 * C1) + 0.639;
    const double C4 = Sq(Sq(C1));
    // F is near 0 for low chroma, so SH falls back to SC, and near 1 for high chroma, so SH
    // approaches SC times T.
    const double F = std::sqrt(C4 / (C4 + 1900));
    const double SH = SC * (F * detail::CmcHueTerm(h1) + 1 - F);
    // The guarded form keeps CMC from producing not-a-number when rounding makes the hue square
    // negative.
    const double dH = detail::GuardedHueDifference(d);
    *dE = static_cast<float>(std::sqrt(Sq(d.dL / (l * SL)) + Sq(d.dC / SC) + Sq(dH / SH)));
    return 0;
}

int DeltaEJpc79(const T_FILE_NODE* standard, const T_FILE_NODE* sample, float* dE) {
    if (!standard || !sample || !dE) return -1;
    const detail::Differences d = detail::DifferencesOf(*standard, *sample);
    const double L1 = standard->L, C1 = standard->C, h1 = standard->h;
    // Unlike CMC, JPC79 uses the plain form, so dE can be not-a-number.
    const double dH = detail::PlainHueDifference(d);
    // The lightness coefficient is exactly twice the CMC one.
    const double SL = 0.08195 * L1 / (1 + 0.01765 * L1);
    const double SC = 0.0638 * C1 / (1 + 0.0131 * C1) + 0.638;
    // Below chroma 0.638 the hue weight is 1; T multiplies SC in the hue divisor.
    const double T = C1 < 0.638 ? 1.0 : detail::CmcHueTerm(h1);
    *dE = static_cast<float>(std::sqrt(Sq(dH / (SC * T)) + Sq(d.dL / SL) + Sq(d.dC / SC)));
    return 0;
}

}  // namespace colour
