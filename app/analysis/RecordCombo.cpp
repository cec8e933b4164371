/*
 * Ties a combo box of record names to the application's record lists. Each entry shows the
 * converted name and carries as data the record's position in the list it came from. The other
 * functions read names back through that position, falling back to the shown text when no record
 * is there. They use those names to select, step through, search and reorder entries by colour
 * closeness.
 */
#include "app/analysis/RecordCombo.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <vector>

#include "app/analysis/AnalysisTexts.h"
#include "app/analysis/FindDlg.h"
#include "app/analysis/JustStored.h"
#include "app/shell/MessageBox.h"
#include "app/shell/AppRecords.h"
#include "app/shell/RecordListControl.h"
#include "colour/ColourDifference.h"
#include "platform/CodePage.h"
#include "records/ListOrder.h"
#include "records/RecordLookup.h"

namespace analysis {
namespace {

std::vector<std::string> EntryNames(const QComboBox* combo, int selector)
{
    std::vector<std::string> names;
    for (int row = 0; row < combo->count(); ++row) names.push_back(EntryRecordName(combo, row, selector));
    return names;
}

}  // namespace

void FillRecordCombo(QComboBox* combo, int selector)
{
    // Signals are blocked while refilling, so listeners see neither the clear nor the first
    // selection.
    const QSignalBlocker quiet(combo);
    combo->clear();
    const std::vector<std::string> names = records::NamesOf(AppRecords().List(selector));
    // The entry data is the record's index in the list, not its row, so a row still maps to its
    // record after sorting or reordering.
    for (std::size_t index : records::ListControlOrder(names, selector == records::kSampleList))
        combo->addItem(ShownName(names[index]), static_cast<qulonglong>(index));
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

std::string EntryRecordName(const QComboBox* combo, int row, int selector)
{
    if (row < 0 || row >= combo->count()) return {};
    const T_FILE_NODE* record = AppRecords().At(selector, combo->itemData(row).toULongLong());
    // When the stored index no longer reaches a record, the shown text converted back to GBK
    // stands in for the name.
    return record ? RecordNameOf(*record) : platform::Utf8ToGbk(combo->itemText(row).toStdString());
}

std::string CurrentRecordName(const QComboBox* combo, int selector)
{
    return EntryRecordName(combo, combo->currentIndex(), selector);
}

bool SelectRecordName(QComboBox* combo, int selector, std::string_view name)
{
    for (int row = 0; row < combo->count(); ++row)
        if (EntryRecordName(combo, row, selector) == name) {
            combo->setCurrentIndex(row);
            return true;
        }
    return false;
}

bool SelectJustStored(QComboBox* combo, int selector, std::string_view storedName)
{
    const std::vector<std::string> names = EntryNames(combo, selector);
    const auto row = JustStoredEntry(names, storedName);
    if (!row) return false;
    // The positions in names are rows of the combo, because EntryNames walks the entries in order.
    combo->setCurrentIndex(static_cast<int>(*row));
    return true;
}

int StepRow(const QComboBox* combo, RecordStep step)
{
    const int count = combo->count(), row = combo->currentIndex();
    switch (step) {
    // Example with 3 entries and row 0 selected: First gives 0, Previous -1, Next 1, Last 2; with
    // no selection only First and Last give a row.
    case RecordStep::First: return count > 0 ? 0 : -1;
    case RecordStep::Previous: return row > 0 ? row - 1 : -1;
    case RecordStep::Next: return row >= 0 && row + 1 < count ? row + 1 : -1;
    case RecordStep::Last: return count > 0 ? count - 1 : -1;
    }
    return -1;
}

void OrderByCloseness(QComboBox* combo, int selector, const T_FILE_NODE& sample,
                      const colour::ColourSettings& settings)
{
    std::vector<T_FILE_NODE> references;
    std::vector<std::pair<QString, QVariant>> entries;
    for (int row = 0; row < combo->count(); ++row) {
        // The entry's own record: no search by name per entry, which long lists would feel.
        const T_FILE_NODE* record = AppRecords().At(selector, combo->itemData(row).toULongLong());
        // The name lookup is the fallback for an entry whose index no longer reaches a record.
        references.push_back(record ? *record : RecordNamed(selector, EntryRecordName(combo, row, selector)));
        entries.emplace_back(combo->itemText(row), combo->itemData(row));
    }
    // The selection follows its entry: if old row 2 comes first in the new order, newSelected
    // becomes 0; entries keep their text and data, and only their order changes.
    const int selected = combo->currentIndex();
    const QSignalBlocker quiet(combo);
    combo->clear();
    int newSelected = -1;
    // The positions index references, and through them entries, in the order ClosenessOrder gives.
    for (std::size_t position : colour::ClosenessOrder(references, sample, settings)) {
        if (static_cast<int>(position) == selected) newSelected = combo->count();
        combo->addItem(entries[position].first, entries[position].second);
    }
    // The blocker is still in scope, so restoring the selection emits no signal.
    combo->setCurrentIndex(newSelected);
}

std::optional<std::string> SearchRecordName(CFindDlg* find, QWidget* window, int selector)
{
    find->SetListSelector(selector);
    if (find->exec() != QDialog::Accepted) return std::nullopt;
    const T_FILE_NODE found = RecordNamed(selector, find->ResultRecordName());
    // The name from the find window is looked up again, and a result without a name counts as no
    // match.
    if (found.name[0] == '\0') {
        ShowTrMessage(window, "There is no matching record!");
        return std::nullopt;
    }
    return RecordNameOf(found);
}

T_FILE_NODE RecordNamed(int selector, std::string_view name)
{
    // Copied so the lookup gets a terminated C string, which a string_view need not supply.
    const std::string text(name);
    return records::GetRecordByName(&AppRecords().List(selector), text.c_str(), false);
}

QString ShownName(std::string_view recordName)
{
    return QString::fromStdString(platform::GbkToUtf8(recordName));
}

}  // namespace analysis
