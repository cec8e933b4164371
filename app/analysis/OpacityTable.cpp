/*
 * Paints the opacity result grid from the system, illuminant and two optional readings it is
 * given. Each setter only stores its value and asks for a repaint, and paintEvent recomputes every
 * text from the stored state. Drawing errors from CellTable go through the PaintMessages member,
 * so they are shown after painting.
 */
#include "app/analysis/OpacityTable.h"

#include <QPainter>

#include "app/analysis/CellTable.h"
#include "app/analysis/IndexDialogParts.h"
#include "app/analysis/ChromaticityFigures.h"
#include "app/analysis/OpacityFigures.h"
#include "app/i18n/QtTranslate.h"

OpacityTable::OpacityTable(QWidget* parent) : QWidget(parent), messages_(this)
{
    setObjectName(QStringLiteral("1250"));
    setMinimumSize(420, 180);
}

void OpacityTable::SetSystem(int system)
{
    system_ = system;
    // A new system changes what is drawn, so a message already shown may be posted once more.
    messages_.Reset();
    update();
}

void OpacityTable::SetWhite(std::optional<T_FILE_NODE> white)
{
    white_ = white;
    update();
}

void OpacityTable::SetBlack(std::optional<T_FILE_NODE> black)
{
    black_ = black;
    update();
}

QString OpacityTable::OpacityText() const { return QString::fromStdString(analysis::OpacityText(white_, black_)); }

QStringList OpacityTable::ColumnTexts(const std::optional<T_FILE_NODE>& reading) const
{
    QStringList texts;
    // A reading that is not chosen is computed on a default record only to get the row count; each
    // of its texts stays empty.
    const analysis::Components values = analysis::OpacityRowValues(system_, reading.value_or(T_FILE_NODE{}), illuminant_);
    for (std::size_t i = 0; i < values.count; ++i)
        texts << (reading ? QString::fromStdString(analysis::ThreeDecimals(values.value[i])) : QString());
    return texts;
}

void OpacityTable::paintEvent(QPaintEvent*)
{
    const std::vector<std::string_view> labels = analysis::OpacityRowLabels(system_);
    // A system outside 0..3 has no labels and draws nothing.
    if (labels.empty()) return;
    // One header row plus one row per label: system 2 has five labels and gives 6 rows by 4
    // columns.
    const int rows = static_cast<int>(labels.size()) + 1;
    QPainter painter(this);
    painter.setFont(ArialFont(16));
    CellTable table(messages_.Sink());
    if (!table.Init(rows, 4, rect().adjusted(0, 0, -1, -1)) || !table.SetPainter(&painter)) return;
    table.SetWindow(this);
    table.SetColours(Qt::white, Qt::black);
    table.DrawGrid();
    // Cells are addressed from 1: row 1 is the header and column 1 holds the labels.
    for (int c = 1; c <= 4; ++c) table.FillCell(1, c, QColor(192, 192, 192));
    const char* heads[] = {"White Base Sample", "Black Base Sample", "Opacity"};
    for (int c = 0; c < 3; ++c) table.WriteText(1, c + 2, TrQ(heads[c]), Qt::black);
    const QStringList white = ColumnTexts(white_), black = ColumnTexts(black_);
    for (int r = 0; r < rows - 1; ++r) {
        table.WriteText(r + 2, 1, QString::fromUtf8(labels[std::size_t(r)].data(), qsizetype(labels[std::size_t(r)].size())),
                        Qt::black);
        table.WriteText(r + 2, 2, white.value(r), Qt::black);
        table.WriteText(r + 2, 3, black.value(r), Qt::black);
    }
    // The opacity column is one merged block over the rows-1 value rows starting at row 2, so the
    // single value is written across it.
    table.FillBlock(2, 4, rows - 1, 1, Qt::white);
    table.WriteBlockText(2, 4, rows - 1, 1, OpacityText(), Qt::black);
}
