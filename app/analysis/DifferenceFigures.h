#pragma once
// The figures of one sample against one standard as the analysis windows, the
// reports and tavella-cli show them: the differences in the chosen colour
// system, the colour difference with the chosen formula and the verdict.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "colour/ColourSettings.h"
#include "records/FileNode.h"

namespace analysis {

// Colour systems 0 "CIE L*a*b* C*h*", 1 "CIE L*a*b*", 2 "CIE XYZ", 3 "Hunter Lab".
inline constexpr int kColourSystemCount = 4;
inline constexpr bool KnownColourSystem(int system) { return system >= 0 && system < kColourSystemCount; }

// Up to five components: L*, a*, b*, C*, h (system 0); L*, a*, b* (1); X, Y, Z
// (2); Hunter L, a, b (3).
struct Components {
    std::array<double, 5> value{};
    std::size_t count = 0;

    std::span<const double> view() const { return {value.data(), count}; }
};

// How many components a colour system shows; 0 for a system outside 0..3.
std::size_t ComponentCount(int system);
// The heads of the differences in the colour system ("dL*", "da*", …, as the
// translation keys); none for a system outside 0..3.
std::vector<std::string> DifferenceHeads(int system);

// The record's values in the colour system (Hunter Lab under the illuminant code).
Components ValuesIn(int system, const T_FILE_NODE& record, int illuminant);

// Sample minus standard in the colour system. In system 0 the hue column holds
// the unsigned hue difference dH* = sqrt|da*^2 + db*^2 - dC*^2|, never negative.
Components DifferencesIn(int system, const T_FILE_NODE& standard, const T_FILE_NODE& sample, int illuminant);

struct SampleFigures {
    Components differences;
    double dE = 0;  // 0 when the formula setting names no formula
    bool passes = false;
};

// Judging rule of the verdict: the screen passes at dE equal to the tolerance,
// documents and printouts only below it.
enum class VerdictRule { Screen, Document };

// What the figures are computed with, read from the settings once.
struct FigureRules {
    int system = 0;
    int formula = 0;     // formula code; outside 0..10 the difference stays 0
    int illuminant = 0;  // for Hunter Lab values and dE*Hunter
    double tolerance = 0;
    VerdictRule rule = VerdictRule::Screen;
};

FigureRules RulesFrom(int system, const colour::ColourSettings& settings, double tolerance, VerdictRule rule);

SampleFigures FiguresOf(const FigureRules& rules, const T_FILE_NODE& standard, const T_FILE_NODE& sample);

// FiguresOf for every sample, in the order given.
std::vector<SampleFigures> FiguresOfAll(const FigureRules& rules, const T_FILE_NODE& standard,
                                        std::span<const T_FILE_NODE> samples);

}  // namespace analysis
