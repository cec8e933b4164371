#pragma once
// Judging a colour difference: the pass/fail verdict, the words describing the
// shade difference and the direction labels of difference charts. Words are
// returned through a translate callback that receives the English texts as keys
// (the program passes its translator; without one the English texts come back).
#include <functional>
#include <string>
#include <string_view>

#include "colour/ColourValue.h"

namespace colour {

using Translate = std::function<std::string(std::string_view)>;

// The tolerance setting read as a decimal number (C runtime rules, locale in
// force); text that is not a number reads as 0.
double ParseTolerance(std::string_view text);

// On screen a difference passes when tolerance >= dE; printed reports are
// strict (tolerance > dE). A dE that is not a number never passes.
bool Passes(double dE, double tolerance, bool strict);
// "Pass" or "Fail" (untranslated keys).
std::string_view Verdict(double dE, std::string_view tolerance, bool strict);

struct DifferenceWords {
    std::string hue;        // a* word, ", ", b* word; or the b* word alone
    std::string lightness;  // "Light+" ... or "Pass"
    std::string chroma;     // "Strong", "Gray" or "Pass"
};

// Hue angles are accepted and not used.
DifferenceWords DescribeDifference(const ColourValue& standard, const ColourValue& sample,
                                   const Translate& translate = {});

struct DirectionLabels {
    std::string negativeA, positiveA, positiveB, negativeB, positiveL, negativeL;
};

// Labels such as "-da*(R-)" from the standard's a*, b*; hunter selects the
// Hunter axis names ("-dHa*" ...).
DirectionLabels DirectionLabelsFor(float standardA, float standardB, bool hunter,
                                   const Translate& translate = {});

}  // namespace colour
