#pragma once
// The figures of the opacity window: each reading's values in the colour
// system and the opacity of the black-base over the white-base reading.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/analysis/DifferenceFigures.h"
#include "records/FileNode.h"

namespace analysis {

// The row labels of the result table (English), below its header row:
// "L*".."h*" (system 0), "L*", "a*", "b*" (1), "X", "Y", "Z", "x", "y" (2),
// "L", "a", "b" (3); none for a system outside 0..3.
std::vector<std::string_view> OpacityRowLabels(int system);

// The reading's values for those rows. System 2 adds the chromaticity
// coordinates x, y, both 0 for a black reading (X + Y + Z = 0).
Components OpacityRowValues(int system, const T_FILE_NODE& reading, int illuminant);

// The CIE Y of a reading.
double ReadingY(const T_FILE_NODE& reading);

// Opacity in per cent, only when both readings are chosen and it is a number
// (a white base of Y = 0 gives none).
std::optional<double> OpacityPercent(const std::optional<T_FILE_NODE>& white, const std::optional<T_FILE_NODE>& black);

// "%.1f%%" of the opacity, or the empty text when there is none.
std::string OpacityText(const std::optional<T_FILE_NODE>& white, const std::optional<T_FILE_NODE>& black);

}  // namespace analysis
