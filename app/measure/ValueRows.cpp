/*
 * Turns a reading's five values into label and value rows for the chosen colour system, converting
 * L*a*b* to XYZ or to Hunter Lab where needed. Two helpers print each value with three decimals
 * and pair labels with values in order.
 */
#include "app/measure/ValueRows.h"

#include <array>
#include <cstdio>

#include "colour/Conversions.h"

namespace measure {
namespace {

std::string Fixed3(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::vector<ValueRow> Rows(std::initializer_list<const char*> labels, std::initializer_list<double> values)
{
    std::vector<ValueRow> rows;
    auto v = values.begin();
    // Each label takes the next value, so there must be at least as many values as labels; every
    // call here passes equal counts.
    for (const char* label : labels) rows.emplace_back(label, Fixed3(*v++));
    return rows;
}

}  // namespace

std::optional<std::vector<ValueRow>> ValueRows(int colorSystem, const ReadingValues& r, int illuminant)
{
    // With L*, a* and b* all zero, the conversions are skipped and every row shows zeros.
    const bool black = r[0] == 0 && r[1] == 0 && r[2] == 0;
    switch (colorSystem) {
    case 0:
        return Rows({"L*", "a*", "b*", "C*", "h*"}, {r[0], r[1], r[2], r[3], r[4]});
    case 1:
        return Rows({"L*", "a*", "b*"}, {r[0], r[1], r[2]});
    case 2: {
        const colour::XyzF xyz = black ? colour::XyzF{0, 0, 0} : colour::LabToXyzF(r[0], r[1], r[2]);
        return Rows({"X*", "Y*", "Z*"}, {xyz.X, xyz.Y, xyz.Z});
    }
    case 3: {
        const colour::HunterLabF hunter =
            black ? colour::HunterLabF{0, 0, 0} : colour::LabToHunterF(r[0], r[1], r[2], illuminant);
        return Rows({"Hl*", "Ha*", "Hb*"}, {hunter.L, hunter.a, hunter.b});
    }
    default:
        return std::nullopt;
    }
}

}  // namespace measure
