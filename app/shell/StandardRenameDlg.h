#pragma once
// "Rename Standard Record on PC": pick a standard and give it a new name.
#include <QDialog>

class QComboBox;
class QLineEdit;

class CStandardRenameDlg : public QDialog {
    Q_OBJECT
public:
    explicit CStandardRenameDlg(QWidget* parent = nullptr);

    QComboBox* Names() const { return names_; }
    QLineEdit* NewName() const { return newName_; }
    // Selects the entry of this list position (a row chosen elsewhere).
    void SelectRecord(std::size_t position);

public slots:
    void OnOK();

private:
    QComboBox* names_;
    QLineEdit* newName_;
};
