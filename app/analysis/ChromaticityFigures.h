#pragma once
// The three coordinates the chromaticity index window shows for one sample in
// a chosen colour space, and their captions.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "records/FileNode.h"

namespace analysis {

// Spaces 0 "CIE L*a*b* C*h*" and 1 "CIE L*a*b*" show L*, a*, b*; 2 "CIE XYZ"
// shows X, Y, Z; 3 "Hunter Lab" shows Hunter L, a, b.
inline constexpr int kChromaticitySpaceCount = 4;

using Coordinates = std::array<double, 3>;

// The record's coordinates in the space (Hunter Lab under the illuminant code);
// nothing for a space outside 0..3.
std::optional<Coordinates> ChromaticityCoordinates(int space, const T_FILE_NODE& record, int illuminant);

// The English captions of the three coordinates; "L*:", "a*:", "b*:" for a
// space outside 0..3.
std::array<std::string_view, 3> CoordinateCaptions(int space);

// A value as the analysis windows show it: "%.3f" with the user's decimal point.
std::string ThreeDecimals(double value);

}  // namespace analysis
