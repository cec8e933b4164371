#pragma once
// A right-aligned row of push buttons named by their command ids ("1" OK,
// "2" Cancel/Exit, ...), as tests and translators find them.
#include <QString>
#include <initializer_list>
#include <map>

class QBoxLayout;
class QDialog;
class QPushButton;

struct ButtonSpec {
    int id;
    const char* text;  // English; the dialog translates its window texts
};

// The first button is the default one; id 2 rejects the dialog.
std::map<int, QPushButton*> AddButtonRow(QDialog* dialog, QBoxLayout* layout, std::initializer_list<ButtonSpec> buttons);
