/*
 * Presents one record list as a table model. order_ holds record positions in list-control order,
 * rows_ the subset containing the filter text, and names_ caches decoded names for filtering.
 * Every view row is translated through rows_ to a record position, and the record is fetched fresh
 * from AppRecords on each data call. Reload and SetFilter rebuild rows_ inside a model reset, so
 * views query everything again.
 */
#include "app/shell/RecordTableModel.h"

#include <QColor>
#include <cstdio>

#include "app/i18n/QtTranslate.h"
#include "app/shell/AppRecords.h"
#include "colour/CodeTables.h"
#include "colour/Simulation.h"
#include "records/ListOrder.h"
#include "records/RecordNames.h"
#include "records/RecordStamp.h"

namespace {

constexpr const char* kTitles[RecordTableModel::ColumnCount] = {
    "Name", "No.", "Date and Time", "L*", "a*", "b*", "C*", "h", "Illuminant", "Aperture", "SCI/SCE", "Color"};

QString Decimal3(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));  // the user's decimal point
    return QString::fromLatin1(text);
}

QString Stamp(const T_FILE_NODE& r)
{
    // Records without a calendar stamp show an empty date cell.
    if (!records::IsCalendarStamp(r)) return {};
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", r.year, r.month, r.day, r.hour, r.minute, r.second);
}

QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace

RecordTableModel::RecordTableModel(int selector, QObject* parent) : QAbstractTableModel(parent), selector_(selector)
{
    Reload();
}

void RecordTableModel::Reload()
{
    beginResetModel();
    // selector 1 is the sample list and gets the sample ordering rule.
    order_ = records::ListControlOrder(records::NamesOf(AppRecords().List(selector_)), selector_ == 1);
    names_.clear();  // decoded again when a filter needs them
    ApplyFilter();
    endResetModel();
}

void RecordTableModel::SetFilter(const QString& text)
{
    // An unchanged filter returns early, so no reset or view refresh happens.
    if (text == filter_) return;
    beginResetModel();
    filter_ = text;
    ApplyFilter();
    endResetModel();
}

void RecordTableModel::ApplyFilter()
{
    // Decoded names are searched: a code page 936 trail byte can look like a letter.
    const std::string part = filter_.toStdString();
    // An empty filter shows every record in list order without decoding any names.
    if (part.empty()) {
        rows_ = order_;
        return;
    }
    const records::RecordList& list = AppRecords().List(selector_);
    // The cache is rebuilt when it is empty or its size differs from the list, which is the state
    // Reload leaves it in.
    if (names_.size() != list.size()) {
        names_.clear();
        names_.reserve(list.size());
        for (const T_FILE_NODE& r : list) names_.push_back(records::RecordNameUtf8(r));
    }
    rows_.clear();
    for (std::size_t index : order_)
        if (names_[index].find(part) != std::string::npos) rows_.push_back(index);
}

long long RecordTableModel::RecordIndex(int row) const
{
    // Rows outside rows_ give -1, which NameAt and data turn into an empty result.
    return row >= 0 && static_cast<std::size_t>(row) < rows_.size() ? static_cast<long long>(rows_[row]) : -1;
}

QString RecordTableModel::NameAt(int row) const
{
    const long long index = RecordIndex(row);
    const T_FILE_NODE* r = index < 0 ? nullptr : AppRecords().At(selector_, static_cast<std::size_t>(index));
    return r ? Text(records::RecordNameUtf8(*r)) : QString();
}

// Titles are translated each time headerData is called, so signalling a change is enough for views
// to fetch them in the new language.
void RecordTableModel::Retranslate() { emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1); }

int RecordTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant RecordTableModel::data(const QModelIndex& index, int role) const
{
    const long long position = RecordIndex(index.row());
    const T_FILE_NODE* r = position < 0 ? nullptr : AppRecords().At(selector_, static_cast<std::size_t>(position));
    if (!r) return {};
    const int column = index.column();
    // The numeric columns, from Number through H, are right-aligned; the rest are left-aligned.
    if (role == Qt::TextAlignmentRole)
        return column >= Number && column <= H ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                               : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::BackgroundRole && column == Swatch) {
        // The swatch cell's background is the colour simulated from the record's L*, a* and b*.
        const colour::DisplayColour c = colour::SimulateColour(r->L, r->a, r->b);
        return QColor(static_cast<int>(c.R), static_cast<int>(c.G), static_cast<int>(c.B));
    }
    // Display and tool tip show the same text; other roles get nothing.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (column) {
    case Name: return Text(records::RecordNameUtf8(*r));
    case Number: return QString::number(r->number);
    case DateTime: return Stamp(*r);
    case L: return Decimal3(r->L);
    case A: return Decimal3(r->a);
    case B: return Decimal3(r->b);
    case C: return Decimal3(r->C);
    case H: return Decimal3(r->h);
    case Illuminant: return Text(colour::IlluminantName(r->illuminant));
    case Aperture: return Text(colour::ApertureName(r->aperture));
    case Specular: return Text(colour::SpecularName(r->specular));
    default: return {};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    // Row headers count from 1, so view row 0 shows 1.
    if (orientation == Qt::Vertical) return section + 1;
    return section >= 0 && section < ColumnCount ? TrQ(kTitles[section]) : QVariant();
}
