/*
 * Maps each index kind to the names its windows list, and turns one chosen name into a value text
 * with three decimals. IndexValueText checks the item against IndexNames, then checks that the
 * records it needs carry names, then computes through IndexValue and drops any result that is not
 * finite, so callers get either a number text or empty text.
 */
#include "app/analysis/IndexFigures.h"

#include <array>
#include <cmath>

#include "app/analysis/ChromaticityFigures.h"
#include "colour/Indices.h"

namespace analysis {
namespace {

constexpr std::array<std::string_view, 2> kFastness{"Color Fastness Index (Gs)", "Color Fastness Index (SSR)"};
constexpr std::array<std::string_view, 1> kYellowness{"Yellowness Index (YI)"};
constexpr std::array<std::string_view, 2> kWhiteness{"Whiteness Index (Hunter)", "Whiteness Index (ISOR457)"};

// A record counts as present only when its name has at least one character.
bool Named(const T_FILE_NODE& r) { return r.name[0] != '\0'; }

double IndexValue(int kind, int item, const T_FILE_NODE& standard, const T_FILE_NODE& sample,
                  const colour::ColourSettings& settings)
{
    // The item is the name's position in the IndexNames list; within a kind, item 0 takes the
    // first formula and any other item the second.
    switch (kind) {
    case kFastnessIndex:
        return item == 0 ? colour::GreyScaleRating(standard, sample)
                         : colour::StainingRating(settings, standard, sample);
    case kYellownessIndex: return colour::Yellowness(sample.L, sample.a, sample.b);
    case kWhitenessIndex:
        return item == 0 ? colour::HunterWhiteness(sample.L, sample.a, sample.b)
                         : colour::IsoBrightnessR457(sample.L, sample.a, sample.b);
    // Never reached through IndexValueText: an unknown kind has no names, so its range check
    // already returns empty text.
    default: return NAN;
    }
}

}  // namespace

std::span<const std::string_view> IndexNames(int kind)
{
    switch (kind) {
    case kFastnessIndex: return kFastness;
    case kYellownessIndex: return kYellowness;
    case kWhitenessIndex: return kWhiteness;
    default: return {};
    }
}

std::string IndexValueText(int kind, int item, const T_FILE_NODE& standard, const T_FILE_NODE& sample,
                           const colour::ColourSettings& settings)
{
    // For example, yellowness has one name, so item 1 gives empty text, as does any item of an
    // unknown kind.
    if (item < 0 || item >= static_cast<int>(IndexNames(kind).size())) return {};
    // Yellowness and whiteness read only the sample, so only fastness needs the standard to be
    // named.
    if (!Named(sample) || (kind == kFastnessIndex && !Named(standard))) return {};
    const double value = IndexValue(kind, item, standard, sample, settings);
    if (!std::isfinite(value)) return {};
    return ThreeDecimals(value);
}

}  // namespace analysis
