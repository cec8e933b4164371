/*
 * Draws a ReportDocument onto a QPrinter. PaintReport opens a PageWriter, which scales the painter
 * to 1/96-inch units and keeps a running y position. Each block is passed by type to a Draw
 * overload that advances y and starts a new page when the next piece does not fit. Tables are
 * drawn row by row through CellTable pieces, with the head rows repeated on each new page, and the
 * diagram uses two AxisChart objects. Errors reported by those helpers are collected once each
 * into the PaintResult, which also counts the pages.
 */
#include "app/reports/ReportPainter.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "app/analysis/AxisChart.h"
#include "app/analysis/CellTable.h"
#include "app/analysis/ChartPainting.h"

namespace reports {
namespace {

const QColor kHeadShade(230, 230, 230);
const QColor kSilver(192, 192, 192);
const QColor kChartBackground(112, 168, 148);

// Latin text of a Chinese face comes from a Latin font when the face itself is
// missing: the digits of the CJK fallback fonts lose their text in PDF files.
QStringList LatinFallback() { return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}; }

QFont FontOf(const TextStyle& style)
{
    // The Arial face puts Arial and the Latin fallbacks ahead of the chart families; the Hei face
    // keeps the first two chart families first and inserts the Latin fallbacks before the rest.
    QFont font = analysis::ChartFont(style.height, style.bold ? QFont::Bold : QFont::Normal);
    QStringList families = analysis::ChartFontFamilies();
    if (style.face == Face::Arial) {
        families = QStringList{QStringLiteral("Arial")} + LatinFallback() + families;
    } else {
        families = families.mid(0, 2) + LatinFallback() + families.mid(2);
    }
    font.setFamilies(families);
    return font;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

class PageWriter {
public:
    PageWriter(QPrinter& printer, const ReportDocument& doc, PaintResult& result)
        : printer_(printer), margins_(doc.margins), result_(result)
    {
    }

    bool Begin()
    {
        if (!painter_.begin(&printer_)) return false;
        // Scaling by dpi/96 lets every later coordinate be in 1/96 inch; at 1200 dpi the scale is
        // 12.5, so a page 9921 device pixels wide becomes 793 units.
        const double sx = printer_.logicalDpiX() / 96.0, sy = printer_.logicalDpiY() / 96.0;
        painter_.scale(sx, sy);
        width_ = static_cast<int>(printer_.width() / sx);
        height_ = static_cast<int>(printer_.height() / sy);
        y_ = margins_.top;
        // A painter that has begun already holds one page, so the count starts at 1 and NewPage
        // adds to it.
        result_.pages = 1;
        return true;
    }
    void End() { painter_.end(); }

    void Draw(const LineBlock& line);
    void Draw(const TableBlock& table);
    void Draw(const DiagramBlock& diagram);

private:
    int Left() const { return margins_.left; }
    int Right() const { return width_ - margins_.right; }
    int Bottom() const { return height_ - margins_.bottom; }
    analysis::MessageSink Sink()
    {
        return [this](std::string_view text) {
            // Each distinct message is kept once, in the order it was first seen.
            if (std::find(result_.errors.begin(), result_.errors.end(), text) == result_.errors.end())
                result_.errors.emplace_back(text);
        };
    }
    void NewPage()
    {
        printer_.newPage();
        ++result_.pages;
        y_ = margins_.top;
    }
    // Starts a new page unless h more units fit on this one (or the page is still empty).
    void Ensure(int h)
    {
        // The y_ > top test makes an item taller than the page draw once on the empty page,
        // running past the bottom, instead of leaving a blank page before it.
        if (y_ + h > Bottom() && y_ > margins_.top) NewPage();
    }
    int TextHeight(const TextStyle& style)
    {
        painter_.setFont(FontOf(style));
        return analysis::TextHeight(painter_);
    }
    void Text(int x, const std::string& text, const TextStyle& style, int align, int lineHeight);
    std::vector<int> ColumnEdges(const TableBlock& table) const;
    void DrawRow(const TableBlock& table, const std::vector<Cell>& row, bool head);
    void DrawWhole(const TableBlock& table);

    QPrinter& printer_;
    QPainter painter_;
    Margins margins_;
    PaintResult& result_;
    // Begin sets width_ and height_ from the printer; y_ is the top of the next item, in page
    // units.
    int width_ = 800, height_ = 560, y_ = 0;
};

// align: 0 from x, 1 centred on the page, 2 ending at the right margin.
void PageWriter::Text(int x, const std::string& text, const TextStyle& style, int align, int lineHeight)
{
    if (text.empty()) return;
    painter_.setFont(FontOf(style));
    const QString q = Q(text);
    const int w = analysis::TextWidth(painter_, q);
    // Centring ignores x and uses the margins: with edges 60 and 733 and a text 100 units wide, x
    // becomes 346.
    if (align == 1) x = (Left() + Right() - w) / 2;
    if (align == 2) x = Right() - w;
    // The text is centred vertically in the line height; with a line height of 20 and a text 16
    // high, it starts 2 units below y_.
    const int top = y_ + (lineHeight - analysis::TextHeight(painter_)) / 2;
    analysis::DrawTextAt(painter_, x, top, q, Qt::black);
}

void PageWriter::Draw(const LineBlock& line)
{
    const TextStyle rightStyle = line.rightStyle.value_or(line.style);
    // A line is as tall as its taller font, so a larger right-hand style sets the height of the
    // whole line.
    const int h = std::max(TextHeight(line.style), TextHeight(rightStyle));
    y_ += line.gapBefore;
    // The gap is added before Ensure, so a gap can push the line to a new page, where it restarts
    // at the top margin and the gap is lost.
    Ensure(h);
    Text(Left(), line.left, line.style, 0, h);
    Text(Left(), line.centre, line.style, 1, h);
    Text(Left(), line.right, rightStyle, 2, h);
    for (const auto& [share, text] : line.at)
        Text(Left() + static_cast<int>(share * (Right() - Left())), text, line.style, 0, h);
    // Two units of spacing follow each line.
    y_ += h + 2;
}

std::vector<int> PageWriter::ColumnEdges(const TableBlock& table) const
{
    int total = 0;
    for (const auto& s : table.segments) total += s.weight;
    std::vector<int> edges{Left()};
    int used = 0;
    for (const auto& s : table.segments) {
        used += s.weight;
        // Edges are integer shares of the running weight sum: weights 1 and 2 over 600 units give
        // Left, Left+200 and Left+600. A zero total is divided as 1, so every edge then stays at
        // Left.
        edges.push_back(Left() + (Right() - Left()) * used / std::max(total, 1));
    }
    return edges;
}

void PageWriter::DrawRow(const TableBlock& table, const std::vector<Cell>& row, bool head)
{
    painter_.setFont(FontOf(table.style));
    const auto edges = ColumnEdges(table);
    // cell runs across all segments, so a row's cells fill the pieces left to right; missing cells
    // leave empty grid squares.
    std::size_t cell = 0;
    for (std::size_t s = 0; s < table.segments.size(); ++s) {
        const int columns = table.segments[s].columns;
        CellTable piece(Sink());
        // When a piece fails to initialise, the rest of the row is skipped and y_ does not
        // advance.
        if (!piece.Init(1, columns, QRect(edges[s], y_, edges[s + 1] - edges[s], table.rowHeight))) return;
        piece.SetPainter(&painter_);
        piece.SetColours(head ? kHeadShade : Qt::white, Qt::black);
        piece.DrawGrid();
        for (int c = 1; c <= columns; ++c, ++cell) {
            if (cell >= row.size()) continue;
            const Cell& x = row[cell];
            if (x.silver) piece.FillCell(1, c, kSilver);
            const QColor colour = x.red ? Qt::red : Qt::black;
            if (x.lines)
                piece.WriteLines(1, c, Q(x.text), colour);
            else if (!x.text.empty())
                piece.WriteText(1, c, Q(x.text), colour);
            // The diagonal is drawn after the text, so it lies over it.
            if (x.struck) piece.StrikeCell(1, c);
        }
    }
    y_ += table.rowHeight;
}

// A single-piece table in one CellTable, so blocks can span rows.
void PageWriter::DrawWhole(const TableBlock& table)
{
    const auto& rows = table.rows;
    const int n = static_cast<int>(rows.size());
    // front() needs one segment, which Draw has checked before choosing this path.
    const int columns = table.segments.front().columns;
    painter_.setFont(FontOf(table.style));
    CellTable t(Sink());
    // On failure nothing is drawn and y_ does not advance.
    if (!t.Init(n, columns, QRect(Left(), y_, Right() - Left(), n * table.rowHeight))) return;
    t.SetPainter(&painter_);
    t.SetColours(Qt::white, Qt::black);
    t.DrawGrid();
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= columns && c <= static_cast<int>(rows[r - 1].size()); ++c) {
            const Cell& x = rows[r - 1][c - 1];
            if (x.silver) t.FillCell(r, c, kSilver);
            if (!x.text.empty()) t.WriteText(r, c, Q(x.text), x.red ? Qt::red : Qt::black);
        }
    for (const auto& m : table.merges) {
        // Up to the middle of the surrounding lines, which are a unit wide on paper.
        const analysis::IntRect b = t.Layout()->Block(m.row, m.column, m.rows, m.columns);
        // The half-unit inset leaves half of each border showing: a block spanning 100 to 160 is
        // filled from 100.5 to 159.5.
        painter_.fillRect(QRectF(b.left + 0.5, b.top + 0.5, b.Width() - 1.0, b.Height() - 1.0), Qt::white);
        // The text is written after the fill, so it sits on the white block.
        if (!m.text.empty()) t.WriteBlockText(m.row, m.column, m.rows, m.columns, Q(m.text), Qt::black);
    }
    y_ += n * table.rowHeight;
}

void PageWriter::Draw(const TableBlock& table)
{
    y_ += table.gapBefore;
    const int headHeight = static_cast<int>(table.head.size()) * table.rowHeight;
    const int rows = static_cast<int>(table.rows.size());
    // Only a table with merges, no head, a single segment and at most 20 rows goes whole; it is
    // never split, so Ensure moves it entirely to a new page when it does not fit.
    if (!table.merges.empty() && table.head.empty() && table.segments.size() == 1 && rows <= 20) {
        Ensure(rows * table.rowHeight);
        DrawWhole(table);
        return;
    }
    // The head and the first body row must fit together, so a head never stands alone at a page
    // foot; with no rows, min gives 0 and only the head must fit.
    Ensure(headHeight + std::min(rows, 1) * table.rowHeight);
    for (const auto& h : table.head) DrawRow(table, h, true);
    for (const auto& row : table.rows) {
        // Each body row that would cross the bottom starts a new page, and every head row is
        // redrawn before it.
        if (y_ + table.rowHeight > Bottom()) {
            NewPage();
            for (const auto& h : table.head) DrawRow(table, h, true);
        }
        DrawRow(table, row, false);
    }
}

void PageWriter::Draw(const DiagramBlock& d)
{
    y_ += d.gapBefore;
    Ensure(d.height);
    painter_.setFont(FontOf({Face::Arial, 14, false}));
    const double das[] = {d.da}, dbs[] = {d.db}, dls[] = {d.dL};
    // Each one-element array gives Autoscale a single point; a failed scale falls back to a
    // default AxisScale.
    const auto ab = analysis::Autoscale(das, dbs).value_or(analysis::AxisScale{});
    // The square starts as the left two thirds less 10 units, at the block's height, and FitSquare
    // then adjusts it.
    analysis::IntRect square{Left(), y_, Left() + (Right() - Left()) * 2 / 3 - 10, y_ + d.height};
    analysis::FitSquare(square, ab.columns, Sink());
    // The square sits in the middle of the left two thirds.
    const int shift = ((Right() - Left()) * 2 / 3 - 10 - square.Width()) / 2;
    square.left += shift;
    square.right += shift;
    AxisChart chart(0, ab.columns, ab.rows, static_cast<int>(ab.unit), static_cast<int>(ab.unit),
                    analysis::ToQRect(square), 60, 60, Sink());
    chart.SetPainter(&painter_);
    chart.SetMode(analysis::kFourQuadrants);
    chart.SetBackground(kChartBackground);
    chart.SetAxisColours(Qt::red, Qt::green, Qt::blue, Qt::yellow);
    chart.SetCaptions(Q(d.right), Q(d.left), Q(d.top), Q(d.bottom));
    chart.SetLabelHeight(12);
    chart.SetShadedLabels(true);
    // Differences are plotted in thousandths: da 1.2345 becomes 1235, because lround rounds halves
    // away from zero.
    if (chart.Draw()) chart.PlotPoint(static_cast<int>(std::lround(d.da * 1000)), static_cast<int>(std::lround(d.db * 1000)));

    const auto light = analysis::Autoscale(das, dls).value_or(analysis::AxisScale{});
    // The lightness strip is 30 units wide, sits 100 units right of the square and has the
    // square's height.
    const QRect strip(square.right + 100, square.top, 30, square.Height());
    AxisChart bar(1, light.columns, light.rows, static_cast<int>(light.unit), static_cast<int>(light.unit), strip, 0,
                  60, Sink());
    bar.SetPainter(&painter_);
    bar.SetMode(analysis::kFourQuadrants);
    bar.SetBackground(kChartBackground);
    bar.SetAxisColours(Qt::green, Qt::green, Qt::blue, Qt::yellow);
    bar.SetCaptions({}, {}, Q(d.lightTop), Q(d.lightBottom));
    if (bar.Draw()) bar.PlotPoint(0, static_cast<int>(std::lround(d.dL * 1000)));
    // y_ advances by the larger of the block height and the fitted square, so a taller square does
    // not overlap the next block.
    y_ += std::max(d.height, square.Height());
}

}  // namespace

PaintResult PaintReport(QPrinter& printer, const ReportDocument& document)
{
    PaintResult result;
    // With no blocks the printer is left untouched and started stays false.
    if (document.blocks.empty()) return result;
    printer.setDocName(Q(document.name));
    PageWriter writer(printer, document, result);
    if (!writer.Begin()) return result;
    result.started = true;
    // std::visit calls the Draw overload matching each block's type, in document order.
    for (const Block& block : document.blocks) std::visit([&](const auto& b) { writer.Draw(b); }, block);
    writer.End();
    return result;
}

}  // namespace reports

namespace reports {

PaintResult PrintToPdf(const ReportDocument& document, const std::string& path)
{
    // HighResolution gives the printer a high dpi, which Begin scales back to 1/96-inch units.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setOutputFileName(QString::fromStdString(path));
    return PaintReport(pdf, document);
}

}  // namespace reports
