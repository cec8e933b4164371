/*
 * Turns a record list into list-widget items. Names are decoded from GBK and added in the order
 * records::ListControlOrder gives. Each item keeps its record's position under kRecordIndexRole,
 * so a selection maps back to the record despite the reordering.
 */
#include "app/shell/RecordListControl.h"

#include <QListWidget>
#include <QString>

#include "app/shell/AppRecords.h"
#include "platform/CodePage.h"
#include "records/ListOrder.h"
#include "records/RecordStore.h"

void FillRecordList(QListWidget* control, const records::RecordList& list, bool sampleList)
{
    if (!control) return;
    const std::vector<std::string> names = records::NamesOf(list);
    const std::vector<std::size_t> order = records::ListControlOrder(names, sampleList);
    control->setUpdatesEnabled(false);  // one repaint for the whole list, not one per name
    control->clear();
    for (std::size_t index : order) {
        auto* item = new QListWidgetItem(QString::fromStdString(platform::GbkToUtf8(names[index])));
        item->setData(kRecordIndexRole, static_cast<qulonglong>(index));
        control->addItem(item);
    }
    // An empty list leaves no row selected.
    if (control->count() > 0) control->setCurrentRow(0);
    control->setUpdatesEnabled(true);
}

void FillRecordList(QListWidget* control, int selector)
{
    FillRecordList(control, AppRecords().List(selector), selector == records::kSampleList);
}
