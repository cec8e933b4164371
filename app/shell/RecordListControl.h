#pragma once
// Fills a list control with the names of a record list, in the order the
// operators know from the instrument: prefix groups by number, plain numbers by
// value, word-named samples by prefix.
#include "records/RecordFile.h"

class QListWidget;

// Role under which each item keeps the position of its record in the list.
inline constexpr int kRecordIndexRole = 0x0100 + 1;  // Qt::UserRole + 1

// Clears the control, adds every record's name, orders the entries and selects
// the first one. Sample lists (selector 1) use the sample ordering rule.
void FillRecordList(QListWidget* control, const records::RecordList& list, bool sampleList);
void FillRecordList(QListWidget* control, int selector);
