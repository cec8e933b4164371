/*
 * Integer geometry behind the charts and tables. Autoscale turns data extents into one whole unit
 * per cell and even grid counts. LayoutChart turns grid counts and a rectangle into a
 * ChartGeometry, whose Origin and ToPixel depend on the mode that SetChartMode sets. LayoutTable
 * splits a rectangle into equal cells, which Cell, Block and the fill helpers address from 1.
 * Out-of-range counts yield an empty optional instead of a geometry.
 */
#include "app/analysis/ChartScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace analysis {
namespace {

// Non-finite inputs count as 0, so NaN or infinity never reaches the scale.
double FiniteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

// int(2 extent / unit + 1), then made even and at least 4.
int GridCount(double extent, double unit)
{
    // raw is capped at four times kMaxChartCells before the cast so a huge extent cannot overflow
    // int. Example: extent 7.52 with unit 8 gives raw 2.88, count 2, result 4; raw 5.5 gives count
    // 5, result 8.
    const double raw = 2.0 * extent / unit + 1.0;
    const int count = raw < static_cast<double>(kMaxChartCells * 4) ? static_cast<int>(raw) : kMaxChartCells * 4;
    return count % 2 == 0 ? count + 2 : count + 3;
}

// Pixel coordinates stay far inside int even for absurd values.
int TruncatePixel(float v)
{
    // NaN becomes 0, and every other value is clamped to ±2^28 before the cast.
    constexpr float kLimit = 1 << 28;
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

}  // namespace

double RoundToWholeUnit(double value)
{
    value = FiniteOrZero(value);
    // std::to_chars writes the same digits as "%f" in the C locale, never a decimal comma.
    char text[400];
    // Fixed notation with six decimals; the 400-byte buffer is wide enough for any finite double
    // in that form.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    if (ec != std::errc{}) return 0;
    const char* dot = std::find(text, end, '.');
    double whole = 0;
    std::from_chars(text, dot, whole);
    // Rounds half up on the first decimal only: 7.52 gives "7.520000", whole 7, then 8; 7.49 stays
    // 7.
    if (dot != end && dot + 1 != end && dot[1] >= '5') whole += 1;
    return whole;
}

std::optional<AxisScale> Autoscale(std::span<const double> x, std::span<const double> y)
{
    // Only index pairs present in both spans count; an empty input gives no scale.
    const std::size_t count = std::min(x.size(), y.size());
    if (count == 0) return std::nullopt;
    double a = 0, b = 0;
    for (std::size_t i = 0; i < count; ++i) {
        a = std::max(a, std::fabs(FiniteOrZero(x[i])));
        b = std::max(b, std::fabs(FiniteOrZero(y[i])));
    }
    AxisScale scale;
    // Both axes share one unit, taken from the larger absolute extent; a unit that rounds to 0
    // becomes 1, so GridCount never divides by zero. Example: x up to 7.52 and y up to 3.1 give
    // unit 8, 4 columns and 4 rows.
    scale.unit = RoundToWholeUnit(std::max(a, b));
    if (scale.unit == 0) scale.unit = 1;
    scale.columns = GridCount(a, scale.unit);
    scale.rows = GridCount(b, scale.unit);
    return scale;
}

bool FitSquare(IntRect& rect, int n, const MessageSink& sink)
{
    if (n < 1 || n > kMaxChartCells) {
        if (sink) sink(kFitSquareMessage);
        return false;
    }
    // The side is the shorter edge rounded down to a multiple of n: 360 by 260 with n = 6 gives
    // 258. A negative extent becomes 0.
    const int side = std::max(0, std::min(rect.Width(), rect.Height())) / n * n;
    rect.right = rect.left + side;
    rect.bottom = rect.top + side;
    return true;
}

IntPoint ChartGeometry::Origin() const
{
    switch (mode) {
    // Four quadrants: the plot centre. Right half plane: the left edge at mid height. Polar: the
    // circle centre. Any other mode: the bottom-left corner.
    case kFourQuadrants: return {(plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2};
    case kRightHalfPlane: return {plot.left, (plot.top + plot.bottom) / 2};
    case kPolar: return polarCentre;
    default: return {plot.left, plot.bottom};
    }
}

IntPoint ChartGeometry::ToPixel(int xValue1000, int yValue1000) const
{
    const IntPoint origin = Origin();
    // Values are divided by 1000 and by the unit per cell, then scaled by the cell step; y is
    // subtracted so that larger values move up.
    const float x = static_cast<float>(origin.x) +
                    static_cast<float>(columnStep) *
                        (static_cast<float>(xValue1000) / static_cast<float>(xUnit) / 1000.0f);
    const float y = static_cast<float>(origin.y) -
                    static_cast<float>(rowStep) * (static_cast<float>(yValue1000) / static_cast<float>(yUnit) / 1000.0f);
    return {TruncatePixel(x), TruncatePixel(y)};
}

std::vector<int> ChartGeometry::PolarGridX() const
{
    std::vector<int> lines;
    // An empty list results when the step is 0, as for a circle too small for its column count.
    for (int i = 0; i <= columns && columnStep > 0; ++i) lines.push_back(polar.left + i * columnStep);
    return lines;
}

std::vector<int> ChartGeometry::PolarGridY() const
{
    std::vector<int> lines;
    for (int i = 0; i <= columns && rowStep > 0; ++i) lines.push_back(polar.top + i * rowStep);
    return lines;
}

std::optional<ChartGeometry> LayoutChart(int columns, int rows, int xUnit, int yUnit, IntRect rect, int xMargin,
                                         int yMargin)
{
    if (columns < 1 || columns > kMaxChartCells || rows < 1 || rows > kMaxChartCells) return std::nullopt;
    ChartGeometry g;
    g.columns = columns;
    g.rows = rows;
    g.xUnit = xUnit;
    g.yUnit = yUnit;
    g.inner = {rect.left + xMargin, rect.top + yMargin, rect.right - xMargin, rect.bottom - yMargin};
    // Example: rect (0,0,400,300) with margins 20 gives an inner area of 360 by 260; six columns
    // and four rows give steps 60 and 65, half sizes 180 and 130, and a plot centred at (200,150).
    g.columnStep = g.inner.Width() / columns;
    g.rowStep = g.inner.Height() / rows;
    g.halfWidth = g.inner.Width() / 2;
    g.halfHeight = g.inner.Height() / 2;
    const int cx = (g.inner.left + g.inner.right) / 2;
    const int cy = (g.inner.top + g.inner.bottom) / 2;
    g.plot = {cx - g.halfWidth, cy - g.halfHeight, cx + g.halfWidth, cy + g.halfHeight};
    g.polar = g.inner;
    // columns is already in range, so FitSquare succeeds here; the 360 by 260 area gives a 258
    // square with radius 129 and centre (149,149).
    FitSquare(g.polar, columns);
    g.radius = g.polar.Width() / 2;
    g.polarCentre = {g.polar.left + g.radius, g.polar.top + g.radius};
    g.xHalfRange = xUnit * columns / 2;
    g.yHalfRange = yUnit * rows / 2;
    return g;
}

void SetChartMode(ChartGeometry& g, int mode)
{
    g.mode = mode;
    if (mode != kPolar) return;
    // Polar steps are equal and divide the circle's diameter: radius 129 with six columns gives
    // 43.
    g.columnStep = g.rowStep = 2 * g.radius / g.columns;
    g.xHalfRange = g.xUnit * g.columns / 2;
}

bool TableLayout::ValidAddress(int row, int column)
{
    return row >= 1 && row <= kMaxTableCells && column >= 1 && column <= kMaxTableCells;
}

IntPoint TableLayout::CellOrigin(int row, int column) const
{
    // Rows and columns count from 1, so cell (1,1) starts at the outer top-left corner.
    return {outer.left + (column - 1) * cellWidth, outer.top + (row - 1) * cellHeight};
}

IntRect TableLayout::Cell(int row, int column) const
{
    const IntPoint o = CellOrigin(row, column);
    return {o.x, o.y, o.x + cellWidth, o.y + cellHeight};
}

IntRect TableLayout::Block(int row, int column, int rowSpan, int columnSpan) const
{
    const IntPoint o = CellOrigin(row, column);
    const int lastColumn = column + columnSpan - 1;
    const int lastRow = row + rowSpan - 1;
    // A block reaching the last row or column ends at the outer edge, which takes up the remainder
    // of integer cell sizes: 400 wide with 3 columns gives 133-wide cells, yet a block through
    // column 3 ends at outer.right rather than one unit short.
    const int right = lastColumn >= columns ? outer.right : outer.left + lastColumn * cellWidth;
    const int bottom = lastRow >= rows ? outer.bottom : outer.top + lastRow * cellHeight;
    return {o.x, o.y, right, bottom};
}

IntRect TableLayout::CellFill(int row, int column) const
{
    IntRect r = Cell(row, column);
    // Insetting top and left by 1 keeps the grid lines visible; a cell in the last column widens
    // by 2 toward the right edge.
    r.left += 1;
    r.top += 1;
    if (column == columns) r.right += 2;
    return r;
}

IntRect TableLayout::BlockFill(int row, int column, int rowSpan, int columnSpan) const
{
    IntRect r = Block(row, column, rowSpan, columnSpan);
    // A block fill is inset by 1 on every side, so it also clears the block's right and bottom
    // lines.
    return {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}

std::optional<TableLayout> LayoutTable(int rows, int columns, IntRect outer)
{
    if (rows < 1 || rows > kMaxTableCells || columns < 1 || columns > kMaxTableCells) return std::nullopt;
    TableLayout t;
    t.outer = outer;
    t.rows = rows;
    t.columns = columns;
    // Integer division can leave the cells short of the outer edge; Block and the grid's own right
    // and bottom edges cover that gap.
    t.cellWidth = outer.Width() / columns;
    t.cellHeight = outer.Height() / rows;
    return t;
}

IntPoint CentredText(IntRect area, int textWidth, int textHeight)
{
    // Example: a 100-wide area and 40-wide text start at left + 30.
    return {area.left + (area.Width() - textWidth) / 2, area.top + (area.Height() - textHeight) / 2};
}

}  // namespace analysis
