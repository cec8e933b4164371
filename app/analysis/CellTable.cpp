/*
 * Draws a table of equal cells on a caller's QPainter, with the layout computed by LayoutTable in
 * Init. Init must succeed and a painter must be set before any drawing call. Each drawing call
 * goes through Ready, which checks the layout, painter and cell addresses and reports a problem
 * through the sink, after which nothing is drawn. Texts are placed in the painter's current font,
 * and fills stay inside the grid lines. The window pointer is only stored and handed back.
 */
#include "app/analysis/CellTable.h"

#include <QPainter>

#include "app/analysis/ChartPainting.h"

using namespace analysis;

CellTable::CellTable(MessageSink sink) : sink_(std::move(sink)) {}

void CellTable::Report(std::string_view message) const
{
    // A table built without a sink drops its messages.
    if (sink_) sink_(message);
}

bool CellTable::Init(int rows, int columns, const QRect& rect)
{
    layout_ = LayoutTable(rows, columns, FromQRect(rect));
    // A failed Init leaves the layout empty, which later calls treat as not ready without
    // repeating the message.
    if (!layout_) Report(kTableCellsMessage);
    return layout_.has_value();
}

bool CellTable::SetPainter(QPainter* painter)
{
    painter_ = painter;
    if (!painter) Report(kNoPainterMessage);
    return painter != nullptr;
}

bool CellTable::SetWindow(QWidget* window)
{
    window_ = window;
    if (!window) Report(kNoWindowMessage);
    return window != nullptr;
}

void CellTable::SetColours(const QColor& background, const QColor& line)
{
    background_ = background;
    line_ = line;
}

bool CellTable::Ready(int row, int column, int rowSpan, int columnSpan) const
{
    // No message here, because Init already reported why the layout is missing.
    if (!layout_) return false;
    if (!painter_) {
        Report(kNoPainterMessage);
        return false;
    }
    // The first and last cell of the span must both lie within 1..kMaxTableCells; the test uses
    // that fixed limit, not this table's own row and column counts.
    if (rowSpan < 1 || columnSpan < 1 || !TableLayout::ValidAddress(row, column) ||
        !TableLayout::ValidAddress(row + rowSpan - 1, column + columnSpan - 1)) {
        Report(kCellAddressMessage);
        return false;
    }
    return true;
}

bool CellTable::DrawGrid()
{
    // Cell (1,1) always passes the address test, so this checks only the layout and painter.
    if (!Ready(1, 1)) return false;
    const TableLayout& t = *layout_;
    QPainter& p = *painter_;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(ToQRect(t.outer), background_);
    p.setPen(QPen(line_, 1));
    // One horizontal line at the top of each row and one vertical line at the left of each column,
    // all reaching the outer edges; the right and bottom edges are drawn separately, because
    // integer cell sizes can leave the last cell short of them.
    for (int r = 1; r <= t.rows; ++r) {
        const int y = t.CellOrigin(r, 1).y;
        p.drawLine(t.outer.left, y, t.outer.right, y);
    }
    for (int c = 1; c <= t.columns; ++c) {
        const int x = t.CellOrigin(1, c).x;
        p.drawLine(x, t.outer.top, x, t.outer.bottom);
    }
    p.drawLine(t.outer.right, t.outer.top, t.outer.right, t.outer.bottom);
    p.drawLine(t.outer.left, t.outer.bottom, t.outer.right, t.outer.bottom);
    p.restore();
    return true;
}

bool CellTable::WriteText(int row, int column, const QString& text, const QColor& colour)
{
    return WriteBlockText(row, column, 1, 1, text, colour);
}

bool CellTable::WriteBlockText(int row, int column, int rowSpan, int columnSpan, const QString& text,
                               const QColor& colour)
{
    if (!Ready(row, column, rowSpan, columnSpan)) return false;
    QPainter& p = *painter_;
    // A single cell uses Cell; a span uses Block, whose last row and column stretch to the outer
    // edges.
    const IntRect area = rowSpan == 1 && columnSpan == 1 ? layout_->Cell(row, column)
                                                         : layout_->Block(row, column, rowSpan, columnSpan);
    const IntPoint at = CentredText(area, TextWidth(p, text), TextHeight(p));
    p.save();
    DrawTextAt(p, at.x, at.y, text, colour);
    p.restore();
    return true;
}

bool CellTable::WriteLines(int row, int column, const QString& text, const QColor& colour)
{
    if (!Ready(row, column)) return false;
    QPainter& p = *painter_;
    const IntRect cell = layout_->Cell(row, column);
    const QStringList lines = text.split(QLatin1Char('\n'));
    const int height = TextHeight(p);
    const int x = cell.left + p.fontMetrics().averageCharWidth();
    // The lines are centred as one block: a 60-unit cell holding two 16-unit lines starts drawing
    // at top + 14.
    int y = cell.top + (cell.Height() - height * static_cast<int>(lines.size())) / 2;
    p.save();
    for (const QString& line : lines) {
        DrawTextAt(p, x, y, line, colour);
        y += height;
    }
    p.restore();
    return true;
}

bool CellTable::WriteTextAt(int row, int column, int offset, const QString& text, const QColor& colour)
{
    if (!Ready(row, column)) return false;
    QPainter& p = *painter_;
    const IntRect cell = layout_->Cell(row, column);
    p.save();
    // A text height of 0 centres only horizontally, leaving the vertical position to offset.
    DrawTextAt(p, CentredText(cell, TextWidth(p, text), 0).x, cell.top + offset, text, colour);
    p.restore();
    return true;
}

bool CellTable::WriteTextBelow(int row, int column, int offset, const QString& text, const QColor& colour)
{
    // Without a painter the text height is unknown, so the call passes through unchanged and
    // WriteTextAt reports the missing painter.
    return painter_ ? WriteTextAt(row, column, offset + TextHeight(*painter_) + 1, text, colour)
                    : WriteTextAt(row, column, offset, text, colour);
}

bool CellTable::FillCell(int row, int column, const QColor& colour)
{
    if (!Ready(row, column)) return false;
    // The fill starts one unit in, so the cell's top and left grid lines stay visible.
    painter_->fillRect(ToQRect(layout_->CellFill(row, column)), colour);
    return true;
}

bool CellTable::FillBlock(int row, int column, int rowSpan, int columnSpan, const QColor& colour)
{
    if (!Ready(row, column, rowSpan, columnSpan)) return false;
    painter_->fillRect(ToQRect(layout_->BlockFill(row, column, rowSpan, columnSpan)), colour);
    return true;
}

bool CellTable::StrikeCell(int row, int column)
{
    if (!Ready(row, column)) return false;
    const IntRect cell = layout_->Cell(row, column);
    QPainter& p = *painter_;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(line_, 1));
    p.drawLine(cell.left, cell.bottom, cell.right, cell.top);
    p.restore();
    return true;
}
