/*
 * Gives the opacity table its row labels, its values for each row and the opacity figure. Values
 * come from ValuesIn for the colour system. The XYZ system is widened to five rows with the
 * chromaticity coordinates. The opacity uses each reading's Y, derived from its stored L, a and b.
 */
#include "app/analysis/OpacityFigures.h"

#include <cmath>
#include <cstdio>

#include "colour/Conversions.h"
#include "colour/Indices.h"

namespace analysis {

std::vector<std::string_view> OpacityRowLabels(int system)
{
    switch (system) {
    case 0: return {"L*", "a*", "b*", "C*", "h*"};
    case 1: return {"L*", "a*", "b*"};
    case 2: return {"X", "Y", "Z", "x", "y"};
    case 3: return {"L", "a", "b"};
    default: return {};
    }
}

Components OpacityRowValues(int system, const T_FILE_NODE& reading, int illuminant)
{
    Components c = ValuesIn(system, reading, illuminant);
    // Only system 2 gets extra rows; every other system keeps the count ValuesIn gave.
    if (system != 2) return c;
    const colour::Xyz xyz{c.value[0], c.value[1], c.value[2]};
    // A zero sum would make the xy conversion divide by zero, so those two slots keep what
    // ValuesIn left in them.
    if (xyz.X + xyz.Y + xyz.Z != 0) {
        const colour::Chromaticity xy = colour::XyzToXy(xyz);
        c.value[3] = xy.x;
        c.value[4] = xy.y;
    }
    c.count = 5;
    return c;
}

double ReadingY(const T_FILE_NODE& reading) { return colour::LabToXyz(reading.L, reading.a, reading.b).Y; }

std::optional<double> OpacityPercent(const std::optional<T_FILE_NODE>& white, const std::optional<T_FILE_NODE>& black)
{
    if (!white || !black) return std::nullopt;
    // The black-base Y goes first and the white-base Y second; a non-finite result means there is
    // no opacity.
    const double opacity = colour::Opacity(ReadingY(*black), ReadingY(*white));
    if (!std::isfinite(opacity)) return std::nullopt;
    return opacity;
}

std::string OpacityText(const std::optional<T_FILE_NODE>& white, const std::optional<T_FILE_NODE>& black)
{
    const std::optional<double> opacity = OpacityPercent(white, black);
    if (!opacity) return {};
    char text[64];
    // For example, 87.254 becomes "87.3%".
    std::snprintf(text, sizeof text, "%.1f%%", *opacity);
    return text;
}

}  // namespace analysis
