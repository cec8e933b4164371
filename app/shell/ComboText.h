#pragma once
// Selecting list entries by their text, as the settings dialogs do.
#include <QString>

class QComboBox;

// Selects the first entry that begins with text (case ignored); none when no
// entry does or the text is empty.
void SelectStartingWith(QComboBox* list, const QString& text);
