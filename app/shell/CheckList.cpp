/*
 * Turns a record list control into check boxes, then sets and reads their ticks. Entries are
 * matched by the record position stored in each item, not by their row. FillCheckList must run
 * first, because the other calls only walk the items it created.
 */
#include "app/shell/CheckList.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>

#include "app/shell/RecordListControl.h"

void FillCheckList(QListWidget* control, int selector)
{
    // Blocks the control's signals while it is refilled and unticked, so listeners see no per-item
    // changes during setup.
    const QSignalBlocker block(control);
    FillRecordList(control, selector);
    for (int i = 0; i < control->count(); ++i) {
        QListWidgetItem* item = control->item(i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TickPositions(QListWidget* control, const std::vector<std::size_t>& positions)
{
    for (int i = 0; i < control->count(); ++i) {
        QListWidgetItem* item = control->item(i);
        // Uses the record position stored under kRecordIndexRole, so positions refer to the record
        // list even if rows are ordered differently. Entries whose position is not listed keep
        // their current state; this never unticks anything.
        const auto position = static_cast<std::size_t>(item->data(kRecordIndexRole).toULongLong());
        if (std::find(positions.begin(), positions.end(), position) != positions.end())
            item->setCheckState(Qt::Checked);
    }
}

void TickAll(QListWidget* control, bool ticked)
{
    // One change per entry would re-enter whoever listens to them.
    {
        const QSignalBlocker block(control);
        for (int i = 0; i < control->count(); ++i) control->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    // The ticks were changed with signals blocked, so one repaint is requested after the whole
    // batch.
    control->viewport()->update();
}

bool AllTicked(const QListWidget* control)
{
    for (int i = 0; i < control->count(); ++i)
        if (control->item(i)->checkState() != Qt::Checked) return false;
    // An empty list reports false, so "all ticked" needs at least one entry.
    return control->count() > 0;
}

QStringList TickedNames(const QListWidget* control)
{
    QStringList names;
    for (int i = 0; i < control->count(); ++i)
        if (control->item(i)->checkState() == Qt::Checked) names << control->item(i)->text();
    return names;
}
