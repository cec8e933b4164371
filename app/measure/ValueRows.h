#pragma once
// The rows of the measurement dialog's value table: one label and one value
// ("%.3f") per row, in the colour system of the settings.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/measure/Reading.h"

namespace measure {

using ValueRow = std::pair<std::string, std::string>;  // label, value

// Colour system 0: L*, a*, b*, C*, h*; 1: L*, a*, b*; 2: X*, Y*, Z*; 3: Hl*, Ha*,
// Hb* (Hunter Lab under the illuminant code). Nothing for any other system.
// A reading with L*, a* and b* all zero shows zeros everywhere.
std::optional<std::vector<ValueRow>> ValueRows(int colorSystem, const ReadingValues& reading, int illuminant);

}  // namespace measure
