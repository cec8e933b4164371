/*
 * Turns a standard and a sample record into the figures shown for the sample. The components come
 * in the chosen colour system, and the differences are sample minus standard. The colour
 * difference dE uses the chosen formula, and a pass verdict follows against the tolerance.
 * RulesFrom reads the formula and illuminant from the settings once, and FiguresOf and
 * FiguresOfAll then apply those rules to each sample.
 */
#include "app/analysis/DifferenceFigures.h"

#include "colour/ColourDifference.h"
#include "colour/Conversions.h"
#include "colour/Evaluation.h"

namespace analysis {

// System 0 has five components and systems 1 to 3 have three. Any other system gives 0, so loops
// bounded by the count do nothing.
std::size_t ComponentCount(int system) {
    if (system == 0) return 5;
    return system >= 1 && system < kColourSystemCount ? 3 : 0;
}

std::vector<std::string> DifferenceHeads(int system) {
    switch (system) {
    case 0: return {"dL*", "da*", "db*", "dc*", "dh*"};
    case 1: return {"dL*", "da*", "db*"};
    case 2: return {"dX*", "dY*", "dZ*"};
    case 3: return {"dHL*", "dHa*", "dHb*"};
    default: return {};
    }
}

// XYZ is converted from the stored L*a*b*, and Hunter Lab from that XYZ under the illuminant. An
// unknown system leaves all values 0 with count 0.
Components ValuesIn(int system, const T_FILE_NODE& r, int illuminant) {
    Components c;
    c.count = ComponentCount(system);
    switch (system) {
        case 0: c.value = {r.L, r.a, r.b, r.C, r.h}; break;
        case 1: c.value = {r.L, r.a, r.b}; break;
        case 2: {
            const colour::Xyz xyz = colour::LabToXyz(r.L, r.a, r.b);
            c.value = {xyz.X, xyz.Y, xyz.Z};
            break;
        }
        case 3: {
            const colour::HunterLab h = colour::XyzToHunter(colour::LabToXyz(r.L, r.a, r.b), illuminant);
            c.value = {h.L, h.a, h.b};
            break;
        }
        default: break;
    }
    return c;
}

// Only the first count entries are subtracted. In system 0, the plain difference of the hue angles
// at index 4 is then replaced by TableHueDifference.
Components DifferencesIn(int system, const T_FILE_NODE& standard, const T_FILE_NODE& sample, int illuminant) {
    const Components s1 = ValuesIn(system, standard, illuminant);
    Components d = ValuesIn(system, sample, illuminant);
    for (std::size_t i = 0; i < d.count; ++i) d.value[i] -= s1.value[i];
    if (system == 0) d.value[4] = colour::TableHueDifference(standard, sample);
    return d;
}

FigureRules RulesFrom(int system, const colour::ColourSettings& settings, double tolerance, VerdictRule rule) {
    return {system, colour::ParseFormulaCode(settings.formula()), colour::CurrentIlluminant(settings), tolerance,
            rule};
}

SampleFigures FiguresOf(const FigureRules& rules, const T_FILE_NODE& standard, const T_FILE_NODE& sample) {
    SampleFigures f;
    f.differences = DifferencesIn(rules.system, standard, sample, rules.illuminant);
    float dE = 0;  // an unknown formula writes nothing: the difference stays 0
    // The result is written into dE through its last argument.
    colour::ColourDifference(rules.formula, rules.illuminant, standard, sample, dE);
    f.dE = dE;
    // The document rule is passed as true, which selects the stricter pass rule.
    f.passes = colour::Passes(f.dE, rules.tolerance, rules.rule == VerdictRule::Document);
    return f;
}

std::vector<SampleFigures> FiguresOfAll(const FigureRules& rules, const T_FILE_NODE& standard,
                                        std::span<const T_FILE_NODE> samples) {
    std::vector<SampleFigures> figures;
    figures.reserve(samples.size());
    for (const T_FILE_NODE& sample : samples) figures.push_back(FiguresOf(rules, standard, sample));
    return figures;
}

}  // namespace analysis
