/*
 * Converts readings between MeasureResult values and their five-text form, and averages readings.
 * FormatReading prints each value with six decimals, and ScanReading reads the values back with
 * %f.
 */
#include "app/measure/Reading.h"

#include <cstdio>

namespace measure {

ReadingTexts FormatReading(const MeasureResult& reading)
{
    const float values[5] = {reading.L, reading.a, reading.b, reading.C, reading.h};
    ReadingTexts texts;
    for (int i = 0; i < 5; ++i) {
        char text[64];
        std::snprintf(text, sizeof text, "%.6f", static_cast<double>(values[i]));
        texts[static_cast<std::size_t>(i)] = text;
    }
    return texts;
}

float ScanFloat(const std::string& text)
{
    float value = 0;
    // On failure, 0 is returned explicitly, whatever sscanf left in value.
    if (std::sscanf(text.c_str(), "%f", &value) != 1) return 0;
    return value;
}

ReadingValues ScanReading(const ReadingTexts& texts)
{
    ReadingValues values{};
    for (std::size_t i = 0; i < 5; ++i) values[i] = ScanFloat(texts[i]);
    return values;
}

std::optional<MeasureResult> AverageReadings(std::span<const MeasureResult> readings)
{
    if (readings.empty()) return std::nullopt;
    MeasureResult sum{};
    for (const MeasureResult& r : readings) {
        sum.L += r.L;
        sum.a += r.a;
        sum.b += r.b;
        sum.C += r.C;
        sum.h += r.h;
    }
    // The sums are divided by the count as a float; three readings with L 50, 51 and 52 give 153 /
    // 3 = 51.
    const float n = static_cast<float>(readings.size());
    return MeasureResult{sum.L / n, sum.a / n, sum.b / n, sum.C / n, sum.h / n};
}

}  // namespace measure
