/*
 * Turns a standard and a sample into a pass or fail verdict, words for the shade difference and
 * labels for difference charts. Verdict reads the tolerance text with strtod and compares it
 * through Passes. DescribeDifference translates the whole word table first, picks a row by the
 * sign of the standard's a* or b* and a column by the size of the sample-minus-standard
 * difference, and falls back to the translated "Pass" where no word applies. DirectionLabelsFor
 * joins a translated axis name to a translated direction word.
 */
#include "colour/Evaluation.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace colour {
namespace {

// Words of one axis, by column: dx > 0.5, 0.25 < dx <= 0.5, dx < -0.5, -0.5 <= dx < -0.25.
using AxisWords = std::array<std::string_view, 4>;

// Rows 0 to 2 serve da* and are chosen by the standard's a* being positive, negative or zero; rows
// 3 to 5 do the same for db*, and the lightness row serves dL*. On a negative a* standard a
// positive difference gives the minus words: da = 0.6 gives "G--".
constexpr AxisWords kRedStandard{"R++", "R+", "R--", "R-"};
constexpr AxisWords kGreenStandard{"G--", "G-", "G++", "G+"};
constexpr AxisWords kNeutralA{"R++", "R+", "G++", "G+"};
constexpr AxisWords kYellowStandard{"Y++", "Y+", "Y--", "Y-"};
constexpr AxisWords kBlueStandard{"B--", "B-", "B++", "B+"};
constexpr AxisWords kNeutralB{"Y++", "Y+", "B++", "B+"};
constexpr AxisWords kLightness{"Light++", "Light+", "Dark++", "Dark+"};

// An empty translator gives the English key back as the word.
std::string Tr(const Translate& translate, std::string_view key) {
    return translate ? translate(key) : std::string(key);
}

// Column of a difference, or -1 for none (|dx| <= 0.25).
int Column(float dx) {
    // Boundaries fall inward: 0.5 exactly gives column 1, 0.25 exactly gives no word, and dx =
    // -0.3 gives column 3.
    if (dx > 0.5f) return 0;
    if (dx > 0.25f) return 1;
    if (dx < -0.5f) return 2;
    if (dx < -0.25f) return 3;
    return -1;
}

// Every word goes through the translator once per call, so the translator
// learns all the keys even when some are not needed.
struct TranslatedTable {
    // Rows keep the order of the pointer array in TranslateAll, which is the order
    // DescribeDifference indexes.
    std::array<std::array<std::string, 4>, 7> rows;
};

TranslatedTable TranslateAll(const Translate& translate) {
    // Row index is fixed by this order: aRow uses 0 to 2, bRow 3 to 5 and lightness 6.
    const std::array<const AxisWords*, 7> rows{&kRedStandard,   &kGreenStandard, &kNeutralA,
                                               &kYellowStandard, &kBlueStandard, &kNeutralB,
                                               &kLightness};
    TranslatedTable t;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < 4; ++c) t.rows[r][c] = Tr(translate, (*rows[r])[c]);
    return t;
}

std::string Pick(const std::array<std::string, 4>& row, float dx) {
    const int c = Column(dx);
    // An empty string means no word for this axis, which the caller replaces or joins.
    return c < 0 ? std::string() : row[c];
}

}  // namespace

double ParseTolerance(std::string_view text) {
    // strtod needs a null-terminated string, which a string_view does not promise.
    const std::string copy(text);
    return std::strtod(copy.c_str(), nullptr);
}

bool Passes(double dE, double tolerance, bool strict) {
    if (std::isnan(dE)) return false;
    // With dE = 1.0 and tolerance 1.0 the screen verdict passes and the strict printed one fails.
    return strict ? tolerance > dE : tolerance >= dE;
}

std::string_view Verdict(double dE, std::string_view tolerance, bool strict) {
    return Passes(dE, ParseTolerance(tolerance), strict) ? "Pass" : "Fail";
}

DifferenceWords DescribeDifference(const ColourValue& standard, const ColourValue& sample,
                                   const Translate& translate) {
    const TranslatedTable t = TranslateAll(translate);
    const float dL = sample.L - standard.L;
    const float da = sample.a - standard.a;
    const float db = sample.b - standard.b;
    const float dC = sample.C - standard.C;
    // A standard a* of exactly 0 takes the neutral row, whose words depend only on the sign of da.
    const int aRow = standard.a > 0 ? 0 : standard.a < 0 ? 1 : 2;
    const int bRow = standard.b > 0 ? 3 : standard.b < 0 ? 4 : 5;
    const std::string aWord = Pick(t.rows[aRow], da);
    const std::string bWord = Pick(t.rows[bRow], db);
    const std::string lWord = Pick(t.rows[6], dL);
    const std::string pass = Tr(translate, "Pass");

    DifferenceWords w;
    // For a standard with a* > 0 and b* > 0, da = 0.6 and db = -0.3 give "R++, Y-".
    w.hue = aWord.empty() ? bWord : aWord + ", " + bWord;
    if (w.hue.empty()) w.hue = pass;
    w.lightness = lWord.empty() ? pass : lWord;
    // Any nonzero chroma difference gives a word; there is no 0.25 dead band as on the other axes.
    w.chroma = dC > 0 ? Tr(translate, "Strong") : dC < 0 ? Tr(translate, "Gray") : pass;
    return w;
}

DirectionLabels DirectionLabelsFor(float standardA, float standardB, bool hunter,
                                   const Translate& translate) {
    const auto label = [&](std::string_view axis, std::string_view hunterAxis,
                           std::string_view word) {
        // Both parts are translated separately, so untranslated "-da*" and "(R-)" give "-da*(R-)".
        return Tr(translate, hunter ? hunterAxis : axis) + Tr(translate, word);
    };
    const bool aPos = standardA > 0, aNeg = standardA < 0;
    const bool bPos = standardB > 0, bNeg = standardB < 0;
    DirectionLabels d;
    // A standard a* of 0 gets "(G+)" on the negative side and "(R+)" on the positive side.
    d.negativeA = label("-da*", "-dHa*", aPos ? "(R-)" : "(G+)");
    d.positiveA = label("+da*", "+dHa*", aPos ? "(R+)" : aNeg ? "(G-)" : "(R+)");
    // A standard b* of 0 gets "(Y+)" and "(B+)".
    d.positiveB = label("+db*", "+dHb*", bNeg ? "(B-)" : "(Y+)");
    d.negativeB = label("-db*", "-dHb*", bPos ? "(Y-)" : "(B+)");
    d.positiveL = label("+dL*", "+dHL*", "(Light)");
    d.negativeL = label("-dL*", "-dHL*", "(Dark)");
    return d;
}

}  // namespace colour
