#pragma once
// A reading of the instrument as the measurement dialog keeps it: five texts
// "%.6f" (the settings "m_l" ... "m_h"), scanned back with "%f" before it is
// shown or stored, so what is shown is what is stored. Both follow the user's
// locale, as the settings always did.
#include <array>
#include <optional>
#include <span>
#include <string>

#include "instrument/api/Pelvar.h"

namespace measure {

using ReadingTexts = std::array<std::string, 5>;  // L*, a*, b*, C*, h
using ReadingValues = std::array<float, 5>;

ReadingTexts FormatReading(const MeasureResult& reading);
// A text that does not scan counts as 0.
ReadingValues ScanReading(const ReadingTexts& texts);
float ScanFloat(const std::string& text);

// The mean of each value over the readings (single-precision sums divided by
// the count); nothing without readings.
std::optional<MeasureResult> AverageReadings(std::span<const MeasureResult> readings);

}  // namespace measure
