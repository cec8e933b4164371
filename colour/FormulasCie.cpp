// dE* (1976), dE*1994, dE*Hunter and dE*Luv1976.
#include <cmath>

#include "colour/Conversions.h"
#include "colour/FormulaTerms.h"
#include "colour/Formulas.h"

namespace colour {

// Plain Euclidean distance of the stored L*, a*, b* in float.
int DeltaE76(const T_FILE_NODE* standard, const T_FILE_NODE* sample, float* dE) {
    if (!standard || !sample || !dE) return -1;
    const float dL = sample->L - standard->L;
    const float da = sample->a - standard->a;
    const float db = sample->b - standard->b;
    *dE = std::sqrt(dL * dL + da * da + db * db);
    return 0;
}

int DeltaE1994(const T_FILE_NODE* standard, const T_FILE_NODE* sample, float* dE) {
    if (!standard || !sample || !dE) return -1;
    const float dL = sample->L - standard->L;
    const float da = sample->a - standard->a;
    const float db = sample->b - standard->b;
    const float dC = sample->C - standard->C;
    // Geometric mean of the chromas, so a zero chroma on either side makes Cm = 0 and SC = SH = 1.
    const float Cm = std::sqrt(standard->C * sample->C);
    // The absolute value keeps rounding from turning the hue term into not-a-number.
    const float dH = std::sqrt(std::fabs(da * da + db * db - dC * dC));
    const float SC = 1 + 0.045f * Cm;
    const float SH = 1 + 0.015f * Cm;
    const float tC = dC / SC;
    const float tH = dH / SH;
    // Lightness counts half: dL = 2 contributes 1 before squaring.
    const float tL = 0.5f * dL;
    *dE = static_cast<float>(std::sqrt(static_cast<double>(std::fabs(tC * tC + tH * tH + tL * tL))));
    return 0;
}

int DeltaEHunter(const T_FILE_NODE* standard, const T_FILE_NODE* sample, int illuminant,
                 float* dE) {
    if (!standard || !sample || !dE) return -1;
    // Both records go through the same illuminant code, so any illuminant change moves both Hunter
    // values together.
    const HunterLabF h1 = LabToHunterF(standard->L, standard->a, standard->b, illuminant);
    const HunterLabF h2 = LabToHunterF(sample->L, sample->a, sample->b, illuminant);
    const float dL = h2.L - h1.L;
    const float da = h2.a - h1.a;
    const float db = h2.b - h1.b;
    *dE = std::sqrt(dL * dL + da * da + db * db);
    return 0;
}

int DeltaELuv1976(const T_FILE_NODE* standard, const T_FILE_NODE* sample, float* dE) {
    if (!standard || !sample || !dE) return -1;
    // L*u*v* is reached through the fixed-white XYZ, so the illuminant setting has no effect here.
    const Luv l1 = XyzToLuv(LabToXyz(standard->L, standard->a, standard->b));
    const Luv l2 = XyzToLuv(LabToXyz(sample->L, sample->a, sample->b));
    using detail::Sq;
    *dE = static_cast<float>(std::sqrt(Sq(l2.L - l1.L) + Sq(l2.u - l1.u) + Sq(l2.v - l1.v)));
    return 0;
}

}  // namespace colour
