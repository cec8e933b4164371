#pragma once
// A grid of equal cells with texts, colours and strike-throughs, drawn on any
// QPainter (window, image, printer or PDF page).
//
// Usage: build a fresh table for every paint, in logical units (see AxisChart.h
// for mapping them onto a printer or PDF page):
//
//   CellTable table(messages.Sink());
//   table.Init(3, 4, QRect(10, 10, 400, 90));   // rows, columns (each 1..20)
//   table.SetPainter(&painter);                 // painter.setFont(analysis::ChartFont(14)) first
//   table.SetColours(Qt::white, Qt::black);
//   table.DrawGrid();
//   table.WriteText(1, 1, "L*", Qt::black);     // rows and columns counted from 1
//   table.FillCell(2, 4, swatch);
//   table.WriteBlockText(3, 1, 1, 4, "Pass", Qt::darkGreen);
//
// Errors (too many rows or columns, a cell outside 1..20, no painter) go to the
// message sink and the call draws nothing; hand the sink a PaintMessages so the
// message is shown after the paint, once.
#include <QColor>
#include <QRect>
#include <QString>
#include <optional>

#include "app/analysis/ChartScale.h"

class QPainter;
class QWidget;

class CellTable {
public:
    explicit CellTable(analysis::MessageSink sink = {});

    // False (and the table stays unusable) for rows or columns outside 1..20.
    bool Init(int rows, int columns, const QRect& rect);
    bool SetPainter(QPainter* painter);
    // The window a screen table is drawn into; printed tables have none.
    bool SetWindow(QWidget* window);
    void SetColours(const QColor& background, const QColor& line);

    const std::optional<analysis::TableLayout>& Layout() const { return layout_; }
    QWidget* Window() const { return window_; }

    // Background, a line at the top of every row and the left of every
    // column, then the right and bottom edges.
    bool DrawGrid();
    // Text centred in the cell.
    bool WriteText(int row, int column, const QString& text, const QColor& colour);
    // Text centred on one line across a block of cells.
    bool WriteBlockText(int row, int column, int rowSpan, int columnSpan, const QString& text, const QColor& colour);
    // Lines separated by '\n', left-aligned one average character width into
    // the cell and centred vertically as a block.
    bool WriteLines(int row, int column, const QString& text, const QColor& colour);
    // Text centred across the cell, its top offset from the cell's top.
    bool WriteTextAt(int row, int column, int offset, const QString& text, const QColor& colour);
    // The same, one text height and one pixel further down.
    bool WriteTextBelow(int row, int column, int offset, const QString& text, const QColor& colour);
    bool FillCell(int row, int column, const QColor& colour);
    bool FillBlock(int row, int column, int rowSpan, int columnSpan, const QColor& colour);
    // One diagonal from the cell's bottom-left to its top-right corner.
    bool StrikeCell(int row, int column);

private:
    // True when the table can draw at these cells; reports why not otherwise.
    bool Ready(int row, int column, int rowSpan = 1, int columnSpan = 1) const;
    void Report(std::string_view message) const;

    analysis::MessageSink sink_;
    std::optional<analysis::TableLayout> layout_;
    QPainter* painter_ = nullptr;
    QWidget* window_ = nullptr;
    QColor background_ = Qt::white;
    QColor line_ = Qt::black;
};
