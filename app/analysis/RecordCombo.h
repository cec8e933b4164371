#pragma once
// The record name lists of the analysis windows: drop lists filled with the
// names of one record list in the order the operators know (as the record
// tables show them), each entry keeping its record's position, so the window
// works with the record's own name bytes and never with a display text.
#include <QString>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "colour/ColourSettings.h"
#include "records/FileNode.h"

class CFindDlg;
class QComboBox;
class QWidget;

namespace analysis {

enum class RecordStep { First, Previous, Next, Last };

// Empties combo, adds every name of the list (0 standards, 1 samples, 2
// database) and selects the first entry when there is one.
void FillRecordCombo(QComboBox* combo, int selector);

// The name of the record behind entry row as the record stores it (code page
// 936); empty for no entry.
std::string EntryRecordName(const QComboBox* combo, int row, int selector);
std::string CurrentRecordName(const QComboBox* combo, int selector);

// Selects the first entry of the record named name; false (selection kept)
// when there is none.
bool SelectRecordName(QComboBox* combo, int selector, std::string_view name);

// Selects the entry of a record just measured and stored: the one with
// exactly its name, else the first beginning with it (letters without case).
bool SelectJustStored(QComboBox* combo, int selector, std::string_view storedName);

// The entry a navigation arrow takes, or -1 when the arrow does nothing.
int StepRow(const QComboBox* combo, RecordStep step);

// Puts the entries in ascending order of the colour difference between sample
// and each entry's record (the record taken as standard); differences that are
// not a number go last. The selected entry stays selected.
void OrderByCloseness(QComboBox* combo, int selector, const T_FILE_NODE& sample,
                      const colour::ColourSettings& settings);

// Runs the search on the list; the name of the record chosen, or nothing when
// the search was cancelled or the name has no record (which window is told).
std::optional<std::string> SearchRecordName(CFindDlg* find, QWidget* window, int selector);

// The record of that name in the list, or an all-zero record.
T_FILE_NODE RecordNamed(int selector, std::string_view name);

// A record name (code page 936) as shown.
QString ShownName(std::string_view recordName);

}  // namespace analysis
