/*
 * Maps a colour space code to a record's three coordinates, taken from ValuesIn, and to their
 * captions, and formats a value with three decimals.
 */
#include "app/analysis/ChromaticityFigures.h"

#include <cstdio>

#include "app/analysis/DifferenceFigures.h"

namespace analysis {

std::optional<Coordinates> ChromaticityCoordinates(int space, const T_FILE_NODE& record, int illuminant)
{
    if (space < 0 || space >= kChromaticitySpaceCount) return std::nullopt;
    // Both CIE L*a*b* spaces show the same three values.
    const Components c = ValuesIn(space == 0 ? 1 : space, record, illuminant);
    return Coordinates{c.value[0], c.value[1], c.value[2]};
}

std::array<std::string_view, 3> CoordinateCaptions(int space)
{
    switch (space) {
    case 2: return {"X*:", "Y*:", "Z*:"};
    case 3: return {"HL*:", "Ha*:", "Hb*:"};
    default: return {"L*:", "a*:", "b*:"};
    }
}

std::string ThreeDecimals(double value)
{
    char text[64];
    // snprintf never writes past the 64-byte buffer and always ends the text.
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

}  // namespace analysis
