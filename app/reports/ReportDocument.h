#pragma once
// A printed report as plain content: lines of text, tables and the difference
// diagram, top to bottom, in 1/96-inch units. Built without Qt by the report
// builders and drawn page by page by the report painter.
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace reports {

enum class Face { Hei, Arial };

struct TextStyle {
    Face face = Face::Hei;
    int height = 14;  // logical units (1/96 inch)
    bool bold = false;
};

// One line: a text at the left margin, one centred and one ending at the right margin.
struct LineBlock {
    std::string left, centre, right;
    TextStyle style;
    int gapBefore = 0;
    std::optional<TextStyle> rightStyle;  // when the right text has its own font
    // Further texts starting at a share (0..1) of the width between the margins.
    std::vector<std::pair<double, std::string>> at;
};

struct Cell {
    std::string text;
    bool red = false;
    bool struck = false;     // a diagonal from bottom left to top right
    bool lines = false;      // "\n" separated lines, left-aligned
    bool silver = false;     // silver background
};

// A run of equal columns drawn as one table piece; weight shares the width.
struct Segment {
    int weight = 1;
    int columns = 1;
};

// Rows that do not fit on a page continue on the next one under the repeated head.
struct TableBlock {
    std::vector<Segment> segments;
    std::vector<std::vector<Cell>> head;
    std::vector<std::vector<Cell>> rows;
    int rowHeight = 22;
    TextStyle style{Face::Arial, 13, false};
    int gapBefore = 8;
    // A white block over body rows and columns (from 1) with its text centred;
    // drawn only when the table is a single piece on one page.
    struct Merge {
        int row = 1, column = 1, rows = 1, columns = 1;
        std::string text;
    };
    std::vector<Merge> merges;
};

// The a*b* difference diagram with its lightness strip.
struct DiagramBlock {
    double da = 0, db = 0, dL = 0;
    std::string right, left, top, bottom;       // a*b* axis-end captions
    std::string lightTop, lightBottom;          // lightness strip captions
    int height = 300;
    int gapBefore = 8;
};

using Block = std::variant<LineBlock, TableBlock, DiagramBlock>;

// Page margins in logical units, measured from the printable rectangle.
struct Margins {
    int left = 60, top = 0, right = 60, bottom = 0;
};

struct ReportDocument {
    std::string name;                   // the print job's name
    Margins margins;
    std::vector<Block> blocks;
    std::vector<std::string> messages;  // translated errors to show; the page stops where they arose
};

}  // namespace reports
