// dE*BFD(1.5:1).
#include <cmath>

#include "colour/Conversions.h"
#include "colour/FormulaTerms.h"
#include "colour/Formulas.h"

namespace colour {

using detail::CosDeg;
using detail::Sq;

namespace {

// Takes Y from the fixed-white Lab to XYZ conversion, not from an illuminant white.
double BfdLightness(double Y) { return 54.6 * std::log10(Y + 1.5) - 9.6; }

double BfdHueWeight(double hm) {
    return 0.627 + 0.055 * CosDeg(hm - 254) - 0.040 * CosDeg(2 * hm - 136) +
           0.070 * CosDeg(3 * hm - 32) + 0.049 * CosDeg(4 * hm - 114) -
           0.015 * CosDeg(5 * hm - 103);
}

double BfdRotation(double hm) {
    return -0.260 * CosDeg(hm - 308) - 0.379 * CosDeg(2 * hm - 160) -
           0.636 * CosDeg(3 * hm + 254) + 0.226 * CosDeg(4 * hm + 140) -
           0.194 * CosDeg(5 * hm + 280);
}

}  // namespace

int DeltaEBfd(const T_FILE_NODE* standard, const T_FILE_NODE* sample, float* dE) {
    if (!standard || !sample || !dE) return -1;
    const detail::Differences d = detail::DifferencesOf(*standard, *sample);
    const double Y1 = LabToXyz(standard->L, standard->a, standard->b).Y;
    const double Y2 = LabToXyz(sample->L, sample->a, sample->b).Y;
    // Dividing by 1.5 is the lightness weight of BFD(1.5:1).
    const double dLB = (BfdLightness(Y2) - BfdLightness(Y1)) / 1.5;
    const double Cm = (double(standard->C) + sample->C) / 2;
    // The mean hue does not wrap across 0/360: hues 350 and 10 give 180.
    const double hm = (double(standard->h) + sample->h) / 2;
    const double Cm4 = Sq(Sq(Cm));
    // G is 0 at zero mean chroma, so DH equals DC, and approaches 1 as chroma grows, so DH
    // approaches DC times the hue weight.
    const double G = std::sqrt(Cm4 / (Cm4 + 1400));
    const double DC = 0.035 * Cm / (1 + 0.00365 * Cm) + 0.521;
    const double DH = DC * (G * BfdHueWeight(hm) + 1 - G);
    const double Cm6 = Cm4 * Cm * Cm;
    // The rotation factor fades out at low chroma through the Cm^6 / (Cm^6 + 7e7) ratio.
    const double RT = BfdRotation(hm) * std::sqrt(Cm6 / (Cm6 + 70000000));
    const double tC = d.dC / DC;
    // The plain hue difference can be not-a-number, and it then carries into dE.
    const double tH = detail::PlainHueDifference(d) / DH;
    *dE = static_cast<float>(std::sqrt(Sq(dLB) + Sq(tC) + Sq(tH) + RT * tC * tH));
    return 0;
}

}  // namespace colour
