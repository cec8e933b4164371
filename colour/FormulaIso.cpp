// dE*ISO: the fastness difference with its hue-dependent D term.
#include <cmath>

#include "colour/FormulaTerms.h"
#include "colour/Formulas.h"

namespace colour {

using detail::Sq;

int DeltaEIso(const T_FILE_NODE* standard, const T_FILE_NODE* sample, float* dE) {
    if (!standard || !sample || !dE) return -1;
    const detail::Differences d = detail::DifferencesOf(*standard, *sample);
    const double C1 = standard->C, C2 = sample->C, h1 = standard->h, h2 = sample->h;
    const double Cm = (C1 + C2) / 2;
    // D peaks when the mean hue is near 280 degrees and falls off with the square of the offset
    // over 30.
    const double X = Sq(detail::IsoHueOffset(h1, h2) / 30);
    const double D = d.dC * Cm * std::pow(2.7182818, -X) / 100;
    double dH = detail::PlainHueDifference(d);
    // The sign follows h2 - h1 without wrapping, so h1 = 350, h2 = 10 counts as a negative hue
    // difference.
    if (h2 - h1 < 0) dH = -dH;
    const double dHk = dH - D;
    const double dCf = (d.dC - D) / (1 + Sq(20 * Cm / 1000));
    *dE = static_cast<float>(std::sqrt(Sq(dHk) + Sq(dCf) + Sq(d.dL)));
    return 0;
}

}  // namespace colour
