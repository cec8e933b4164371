/*
 * Paints the two display areas. The swatch fills itself with its colour, or, while a prompt is
 * set, draws the prompt at the top left on a fixed background. The value table lays its rows out
 * as a two-column CellTable, with labels in column 1 and values in column 2. The setters store the
 * new content and call update(), so the painting happens later, from the stored state.
 */
#include "app/measure/MeasurementViews.h"

#include <QPainter>

#include "app/analysis/CellTable.h"
#include "app/analysis/ChartPainting.h"

namespace {

const QColor kPromptBackground(236, 233, 216);

}  // namespace

ColourSwatch::ColourSwatch(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("1058"));
    setMinimumSize(160, 120);
}

void ColourSwatch::SetColour(const QColor& colour)
{
    colour_ = colour;
    update();
}

void ColourSwatch::SetPrompt(const QString& prompt)
{
    prompt_ = prompt;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // An empty prompt means colour mode; any text switches the whole area to the prompt.
    if (prompt_.isEmpty()) {
        painter.fillRect(rect(), colour_);
        return;
    }
    painter.fillRect(rect(), kPromptBackground);
    painter.setPen(Qt::black);
    painter.drawText(rect().adjusted(10, 10, -10, -10), Qt::AlignLeft | Qt::AlignTop, prompt_);
}

ValueTable::ValueTable(QWidget* parent) : QWidget(parent), messages_(this)
{
    setObjectName(QStringLiteral("valueTable"));
    setMinimumSize(200, 120);
}

void ValueTable::SetRows(std::optional<std::vector<measure::ValueRow>> rows)
{
    rows_ = std::move(rows);
    messages_.Reset();
    update();
}

void ValueTable::paintEvent(QPaintEvent*)
{
    // Without rows, or with an empty list, nothing is painted at all, not even the grid.
    if (!rows_ || rows_->empty()) return;
    QPainter painter(this);
    painter.setFont(analysis::ChartFont(14));
    CellTable table(messages_.Sink());
    const int n = static_cast<int>(rows_->size());
    // The table covers the widget with one pixel taken off at the right and bottom; if Init
    // refuses that layout, nothing is drawn.
    if (!table.Init(n, 2, rect().adjusted(0, 0, -1, -1))) return;
    table.SetPainter(&painter);
    table.SetWindow(this);
    table.SetColours(Qt::white, Qt::black);
    table.DrawGrid();
    for (int i = 0; i < n; ++i) {
        // CellTable rows and columns are counted from 1 here, so list entry i goes to table row i
        // + 1.
        const auto& [label, value] = (*rows_)[static_cast<std::size_t>(i)];
        table.WriteText(i + 1, 1, QString::fromStdString(label), Qt::black);
        table.WriteText(i + 1, 2, QString::fromStdString(value), Qt::black);
    }
}
