#pragma once
// Record changes as the user starts them, from the dialogs or from the record
// tables: the operation, then its message. A failed rewrite has already been
// reported by the record store; it is followed by no success text.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

#include "records/RecordEdits.h"

class QWidget;

// Deletes the first record of each name in turn (the delete dialog's ticks).
bool DeleteNamedRecords(QWidget* owner, int selector, const QStringList& names);
// Deletes exactly the records at these list positions (rows chosen in a table).
bool DeleteRecordsAt(QWidget* owner, int selector, const std::vector<std::size_t>& positions);
// Renames a standard; "Same name record has existed!" or "Record does not exist!"
// when refused, "Rename record successfully!" when stored.
records::RenameResult RenameStandard(QWidget* owner, const QString& oldName, const QString& newName);
