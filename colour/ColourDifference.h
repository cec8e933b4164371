#pragma once
// The one colour difference the system shows, exports, prints and sorts by:
// the current formula of the settings, standard first, sample second.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "colour/ColourSettings.h"
#include "records/FileNode.h"

namespace colour {

// The formula setting read as a decimal integer the way the C runtime's atoi
// does: leading blanks and a sign are skipped, text that is not a number reads
// as 0 ("dE*"). A number too large for an int reads as -1, which is no formula.
int ParseFormulaCode(std::string_view text);

// Runs formula `code` (illuminant: the code dE*Hunter converts with). For a
// code outside 0..10 it writes nothing and returns false, so dE keeps the
// caller's initial value.
bool ColourDifference(int code, int illuminant, const T_FILE_NODE& standard,
                      const T_FILE_NODE& sample, float& dE);
// The same with the formula and illuminant of the settings, read at each call.
bool ColourDifference(const ColourSettings& settings, const T_FILE_NODE& standard,
                      const T_FILE_NODE& sample, float& dE);

// The hue difference the difference tables show: sqrt|da*^2 + db*^2 - dC*^2|,
// sample minus standard, never negative and never not-a-number.
double TableHueDifference(const T_FILE_NODE& standard, const T_FILE_NODE& sample);

// Positions of `references` ordered by ascending difference from `sample`, each
// reference taken as the standard. Equal differences keep list order; a
// difference that is not a number sorts last. An unknown formula leaves list order.
std::vector<std::size_t> ClosenessOrder(std::span<const T_FILE_NODE> references,
                                        const T_FILE_NODE& sample,
                                        const ColourSettings& settings);

}  // namespace colour
