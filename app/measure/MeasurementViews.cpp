#include "app/measure/MeasurementViews.h"

#include <QPainter>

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
    if (prompt_.isEmpty()) {
        painter.fillRect(rect(), colour_);
        return;
    }
    painter.fillRect(rect(), kPromptBackground);
    painter.setPen(Qt::black);
    painter.drawText(rect().adjusted(10, 10, -10, -10), Qt::AlignLeft | Qt::AlignTop, prompt_);
}

ValueTable::ValueTable(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("valueTable"));
    setMinimumSize(200, 120);
}

void ValueTable::SetRows(std::optional<std::vector<measure::ValueRow>> rows)
{
    rows_ = std::move(rows);
    update();
}

void ValueTable::paintEvent(QPaintEvent*)
{
    if (!rows_ || rows_->empty()) return;
    QPainter painter(this);
    const QRect area = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(area, Qt::white);
    painter.setPen(Qt::black);
    const int n = static_cast<int>(rows_->size());
    const int rowHeight = area.height() / n;
    const int half = area.width() / 2;
    // The grid first, then the texts centred in their cells.
    for (int i = 0; i <= n; ++i) painter.drawLine(area.left(), area.top() + i * rowHeight, area.right(), area.top() + i * rowHeight);
    painter.drawLine(area.left(), area.top(), area.left(), area.top() + n * rowHeight);
    painter.drawLine(area.left() + half, area.top(), area.left() + half, area.top() + n * rowHeight);
    painter.drawLine(area.right(), area.top(), area.right(), area.top() + n * rowHeight);
    for (int i = 0; i < n; ++i) {
        const auto& [label, value] = (*rows_)[static_cast<std::size_t>(i)];
        const QRect labelCell(area.left(), area.top() + i * rowHeight, half, rowHeight);
        const QRect valueCell(area.left() + half, area.top() + i * rowHeight, area.width() - half, rowHeight);
        painter.drawText(labelCell, Qt::AlignCenter, QString::fromStdString(label));
        painter.drawText(valueCell, Qt::AlignCenter, QString::fromStdString(value));
    }
}
