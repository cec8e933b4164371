#pragma once
// The first/previous/next/last buttons of a record name list with the caption
// field between them; each button takes the entry its step reaches, if any.
#include <QString>
#include <array>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

struct RecordArrows {
    std::array<QPushButton*, 4> buttons{};  // first, previous, next, last
    QLineEdit* caption = nullptr;
    QHBoxLayout* layout = nullptr;
};

// ids: the four buttons' object names, then the caption field's. Padded
// buttons read "  <<  " instead of "<<".
RecordArrows MakeRecordArrows(QWidget* parent, QComboBox* list, const std::array<const char*, 5>& ids,
                              bool padded = false);
