/*
 * Turns the formula setting into a code, runs the one formula function that code names, and sorts
 * references by their difference from a sample. The settings overloads read the formula text and,
 * where needed, the illuminant text at each call, so a changed setting takes effect at once. Every
 * formula function reports success as 0; an unknown code writes nothing to dE and yields false,
 * which ClosenessOrder turns into list order through its preset keys.
 */
#include "colour/ColourDifference.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <utility>

#include "colour/CodeTables.h"
#include "colour/Conversions.h"
#include "colour/FormulaTerms.h"
#include "colour/Formulas.h"

namespace colour {

// Examples: "  -3" gives -3, "dE*" and a bare "+" give 0, "12abc" gives 12 since trailing text is
// ignored, and any digit string beyond INT_MAX gives -1 whatever its sign.
int ParseFormulaCode(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    unsigned long long value = 0;
    const auto ec = std::from_chars(text.data() + i, text.data() + text.size(), value).ec;
    // No digits after the blanks and sign, read as 0 like atoi.
    if (ec == std::errc::invalid_argument) return 0;
    // An out-of-range value is mapped to -1, which ColourDifference rejects as no formula.
    if (ec == std::errc::result_out_of_range || value > static_cast<unsigned long long>(INT_MAX)) return -1;
    const int v = static_cast<int>(value);
    return negative ? -v : v;
}

// Only dE*Hunter uses illuminant; the two CMC cases pass 2 and 1 as the numeric argument of the
// same function.
bool ColourDifference(int code, int illuminant, const T_FILE_NODE& standard,
                      const T_FILE_NODE& sample, float& dE) {
    const T_FILE_NODE* s1 = &standard;
    const T_FILE_NODE* s2 = &sample;
    switch (code) {
        case kDeltaE76: return DeltaE76(s1, s2, &dE) == 0;
        case kDeltaE1994: return DeltaE1994(s1, s2, &dE) == 0;
        case kDeltaEHunter: return DeltaEHunter(s1, s2, illuminant, &dE) == 0;
        case kDeltaECmc21: return DeltaECmc(s1, s2, 2, &dE) == 0;
        case kDeltaECmc11: return DeltaECmc(s1, s2, 1, &dE) == 0;
        case kDeltaEIso: return DeltaEIso(s1, s2, &dE) == 0;
        case kDeltaEJpc79: return DeltaEJpc79(s1, s2, &dE) == 0;
        case kDeltaEBfd: return DeltaEBfd(s1, s2, &dE) == 0;
        case kDeltaEFmc2: return DeltaEFmc2(s1, s2, &dE) == 0;
        case kDeltaELuv1976: return DeltaELuv1976(s1, s2, &dE) == 0;
        case kDeltaE2000: return DeltaE2000(s1, s2, &dE) == 0;
        default: return false;
    }
}

bool ColourDifference(const ColourSettings& settings, const T_FILE_NODE& standard,
                      const T_FILE_NODE& sample, float& dE) {
    const int code = ParseFormulaCode(settings.formula());
    // The illuminant text is read only for dE*Hunter; 0 is passed for the others, which ignore it.
    const int illuminant = code == kDeltaEHunter ? CurrentIlluminant(settings) : 0;
    return ColourDifference(code, illuminant, standard, sample, dE);
}

double TableHueDifference(const T_FILE_NODE& standard, const T_FILE_NODE& sample) {
    return detail::GuardedHueDifference(detail::DifferencesOf(standard, sample));
}

std::vector<std::size_t> ClosenessOrder(std::span<const T_FILE_NODE> references,
                                        const T_FILE_NODE& sample,
                                        const ColourSettings& settings) {
    const int code = ParseFormulaCode(settings.formula());
    // Read once for the whole list, even when the formula ignores it.
    const int illuminant = CurrentIlluminant(settings);
    // Keys beside their positions keep the sort on one contiguous array; the
    // position breaks ties, so equal differences keep list order.
    std::vector<std::pair<float, std::size_t>> keyed(references.size());
    for (std::size_t i = 0; i < references.size(); ++i) {
        // Each key starts at 0, so when the formula fails every key stays 0 and the sort leaves
        // positions in list order.
        keyed[i] = {0.0f, i};
        ColourDifference(code, illuminant, references[i], sample, keyed[i].first);
    }
    // Not-a-number has no place in a strict weak order: those go last, in list order.
    const auto firstNaN = std::stable_partition(
        keyed.begin(), keyed.end(), [](const auto& k) { return !std::isnan(k.first); });
    // Pairs compare by key, then by position; positions are unique, so an unstable sort still
    // gives one fixed order for ties.
    std::sort(keyed.begin(), firstNaN);
    std::vector<std::size_t> order(keyed.size());
    std::transform(keyed.begin(), keyed.end(), order.begin(), [](const auto& k) { return k.second; });
    return order;
}

}  // namespace colour
