#pragma once
// A small writer of word-processor documents (.docx) made from our own OOXML
// report templates: tables and cells addressed from 1, splits, inserted rows,
// merges, typed header lines, red marks over the template's diagrams. Single
// calls never fail loudly: an address the template does not have is skipped.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
}

// Paragraph alignment flags of an entry or a typed text.
enum WordAlign : int { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };

// Packs a cell address: the row in the low 16 bits, the column in the high 16 bits.
constexpr std::uint32_t CellAddress(int row, int column)
{
    return (static_cast<std::uint32_t>(column) << 16) | (static_cast<std::uint32_t>(row) & 0xFFFFu);
}

struct WordEntry {
    std::uint32_t address = 0;
    std::string text;  // UTF-8; "\n" starts a new line in the cell
    int align = kAlignCenter;
};

struct WordFont {
    std::string face;
    double points = 12;  // Word sizes are points
    bool bold = false;
    std::uint32_t rgb = 0x000000;
};

// A floating shape's box on the page, in points.
struct ShapeBox {
    double left = 0, top = 0, width = 0, height = 0;
};

enum class TemplateStatus { Ok, Missing, Unreadable };

class WordReport {
public:
    WordReport();
    ~WordReport();
    WordReport(const WordReport&) = delete;
    WordReport& operator=(const WordReport&) = delete;

    // Reads the template package; the saved document is a document, not a template.
    TemplateStatus Open(const std::string& templatePath);

    void WriteEntries(int table, const std::vector<WordEntry>& entries);
    void WriteCell(int table, int row, int column, const std::string& text, int align);
    bool SplitCell(int table, int row, int column, int rows, int columns);
    bool InsertRows(int table, int row, int count);
    bool MergeCells(int table, int firstRow, int firstColumn, int lastRow, int lastColumn);
    // Types into body paragraph n (from 1; -1 the last one) and returns n + 1,
    // or n when the text is empty.
    int TypeText(int paragraph, const std::string& text, const WordFont& font, int align);
    // The i-th floating shape (from 1) in document order.
    std::optional<ShapeBox> ShapePosition(int shape) const;
    // A small cross of two lines centred at (x, y) points on the page.
    void Mark(double x, double y, std::uint32_t rgb);

    // Writes the package through a temporary file renamed into place.
    bool SaveAs(const std::string& path) const;

    // The main part as text (for inspection).
    std::string DocumentXml() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};
