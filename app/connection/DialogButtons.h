#pragma once
// The OK and Cancel buttons every dialog of the instrument link has, named by
// their command ids ("1", "2") as tests and translators find them.
class QBoxLayout;
class QDialog;
class QPushButton;

struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// Adds the buttons in a right-aligned row at the end of layout; without
// withCancel only OK is added.
DialogButtons AddDialogButtons(QDialog* dialog, QBoxLayout* layout, bool withCancel = true);
