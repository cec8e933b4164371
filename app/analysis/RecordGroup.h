#pragma once
// The record part of an analysis window: file name, name list with its search
// button, the arrows and, where the window measures, its measure button.
#include <array>

#include "app/analysis/RecordArrows.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

struct RecordGroupIds {
    const char* file = nullptr;     // none: no file name field
    const char* list = nullptr;
    const char* search = nullptr;
    const char* measure = nullptr;  // none: no measure button
    std::array<const char*, 5> arrows{};
    bool paddedArrows = false;
    const char* nameLabel = "Name:";
    const char* measureText = "Measurement";
};

struct RecordGroup {
    QWidget* widget = nullptr;
    QGridLayout* layout = nullptr;  // three columns; rows from nextRow on are free
    QLineEdit* file = nullptr;
    QComboBox* list = nullptr;
    QPushButton* search = nullptr;
    QPushButton* measure = nullptr;
    RecordArrows arrows;
    int nextRow = 0;
};

// A group box with title, or a plain widget without one.
RecordGroup MakeRecordGroup(QWidget* parent, const char* title, const RecordGroupIds& ids);
