#include "app/shell/ComboText.h"

#include <QComboBox>

void SelectStartingWith(QComboBox* list, const QString& text)
{
    // An empty text (a code without a name) selects nothing.
    for (int i = 0; i < list->count(); ++i) {
        if (!text.isEmpty() && list->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
            list->setCurrentIndex(i);
            return;
        }
    }
    list->setCurrentIndex(-1);
}
