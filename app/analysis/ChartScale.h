#pragma once
// The arithmetic of the charts and drawn tables, free of any drawing library so
// that the windows, the printed reports and tavella-cli share it: autoscale,
// fit-square, the chart frame geometry and value-to-pixel mapping, and the cell
// layout of a table. Rectangles follow the drawing convention of the program:
// right and bottom are one past the last pixel.
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace analysis {

// Receives the English text of a drawing error (the caller translates it and
// shows it once, outside any paint handler).
using MessageSink = std::function<void(std::string_view)>;

inline constexpr int kMaxChartCells = 50;
inline constexpr int kMaxTableCells = 20;
inline constexpr std::string_view kChartCellsMessage = "line or col is wrong.(x or y must =<50)";
inline constexpr std::string_view kFitSquareMessage = "line or col is wrong.(line or col must =<50)";
// The text says 10 although a table holds up to 20 rows and columns.
inline constexpr std::string_view kTableCellsMessage = "line or col is wrong.(line or col must =<10)";
inline constexpr std::string_view kCellAddressMessage = "error,line or col.";
inline constexpr std::string_view kNoPainterMessage = "cdc is null.";
inline constexpr std::string_view kNoWindowMessage = "cwnd is null.";

struct IntPoint {
    int x = 0;
    int y = 0;
    bool operator==(const IntPoint&) const = default;
};

struct IntRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const IntRect&) const = default;
};

// The grid an autoscale chooses: the same whole unit per cell on both axes and
// even cell counts of at least 4, so a four-quadrant origin lies on a grid line.
struct AxisScale {
    double unit = 1;
    int columns = 4;
    int rows = 4;
    bool operator==(const AxisScale&) const = default;
};

// A value of 0 or more rounded half-up to a whole number through its six-decimal text
// ("%f" read as in the C locale, whatever the user's locale): 0.4999996 reads
// "0.500000" and gives 1. Not-a-number and infinities count as 0.
double RoundToWholeUnit(double value);

// The scale for the points (x[i], y[i]), i < min of the two sizes. Nothing for
// no points: the caller's own values stand. Non-finite values count as 0; a
// unit of 0 becomes 1.
std::optional<AxisScale> Autoscale(std::span<const double> x, std::span<const double> y);

// The largest square in the top-left corner of rect whose side is a multiple
// of n. False (rect unchanged, kFitSquareMessage to the sink) for n outside 1..50.
bool FitSquare(IntRect& rect, int n, const MessageSink& sink = {});

enum ChartMode : int { kFirstQuadrant = 0, kFourQuadrants = 1, kRightHalfPlane = 2, kPolar = 3 };

// Where an AxisChart draws, for a given rectangle, grid and mode.
struct ChartGeometry {
    IntRect inner;       // the rectangle less the margins
    int columns = 0;
    int rows = 0;
    int xUnit = 1;       // caller's units per cell
    int yUnit = 1;
    int columnStep = 0;  // pixels per column and per row
    int rowStep = 0;
    int halfWidth = 0;   // half the plot rectangle
    int halfHeight = 0;
    IntRect plot;        // 2 halfWidth by 2 halfHeight, centred in inner
    IntRect polar;       // fit-square of inner for the column count
    int radius = 0;
    IntPoint polarCentre;
    int mode = kFirstQuadrant;
    int xHalfRange = 0;  // xUnit * columns / 2
    int yHalfRange = 0;

    // The origin of the current mode: bottom-left corner (0), centre (1),
    // middle of the left edge (2), circle centre (3).
    IntPoint Origin() const;
    // A value given times 1000, as pixels: origin + step * (v / unit / 1000) in
    // single precision, truncated toward zero; y grows upward. Values outside
    // the range land outside the frame.
    IntPoint ToPixel(int xValue1000, int yValue1000) const;
    // Positions of the polar grid lines, one per column step across the square.
    std::vector<int> PolarGridX() const;
    std::vector<int> PolarGridY() const;
};

// The geometry of a chart frame; nothing when columns or rows are outside 1..50.
std::optional<ChartGeometry> LayoutChart(int columns, int rows, int xUnit, int yUnit, IntRect rect, int xMargin,
                                         int yMargin);
// Switches the mode; the polar mode steps by 2 radius / columns on both axes.
void SetChartMode(ChartGeometry& geometry, int mode);

// The cells of a drawn table: rows and columns counted from 1.
struct TableLayout {
    IntRect outer;
    int rows = 0;
    int columns = 0;
    int cellWidth = 0;
    int cellHeight = 0;

    // True for an address inside 1..20 (the table's own limit).
    static bool ValidAddress(int row, int column);
    IntPoint CellOrigin(int row, int column) const;
    IntRect Cell(int row, int column) const;
    // The block from (row, column) over rowSpan rows and columnSpan columns; a
    // block reaching the last row or column ends at the table's edge.
    IntRect Block(int row, int column, int rowSpan, int columnSpan) const;
    // The area a cell fill paints: inside the grid lines at top and left, two
    // pixels wider in the last column.
    IntRect CellFill(int row, int column) const;
    // The area a block fill paints: inside the block by one pixel on every side.
    IntRect BlockFill(int row, int column, int rowSpan, int columnSpan) const;
};

// A table layout; nothing for rows or columns outside 1..20.
std::optional<TableLayout> LayoutTable(int rows, int columns, IntRect outer);

// The top-left corner of a text of the given size centred in area.
IntPoint CentredText(IntRect area, int textWidth, int textHeight);

}  // namespace analysis
