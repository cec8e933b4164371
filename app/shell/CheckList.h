#pragma once
// Record names as a list of check boxes, in the order every list shows them.
#include <QStringList>
#include <cstddef>
#include <vector>

class QListWidget;

// Fills the control from the record list, each entry keeping its list
// position, every entry unticked.
void FillCheckList(QListWidget* control, int selector);
// Ticks the entries of these list positions.
void TickPositions(QListWidget* control, const std::vector<std::size_t>& positions);
void TickAll(QListWidget* control, bool ticked);
bool AllTicked(const QListWidget* control);
// The texts of the ticked entries, top to bottom.
QStringList TickedNames(const QListWidget* control);
