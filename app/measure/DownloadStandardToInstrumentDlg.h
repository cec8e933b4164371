#pragma once
// A standard typed by its L*, a*, b* and conditions, or imported from a PC
// standard, written into the instrument ("Download") or saved as a PC standard.
#include <QDialog>
#include <QString>

#include "app/measure/StandardDownload.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class CDownloadStandardToInstrumentDlg : public QDialog {
    Q_OBJECT
public:
    explicit CDownloadStandardToInstrumentDlg(QWidget* parent = nullptr);

    QString apertureText, mainLightText, modeText, aText, bText, lText, nameText;

    int exec() override;
    void UpdateData(bool save);
    void OnImport();
    void OnDownload();
    void OnSave();

    QListWidget* StoredList() const { return stored_; }
    QComboBox* LightCombo() const { return light_; }
    QComboBox* ApertureCombo() const { return aperture_; }
    QComboBox* ModeCombo() const { return mode_; }
    QLineEdit* LEdit() const { return l_; }
    QLineEdit* AEdit() const { return a_; }
    QLineEdit* BEdit() const { return b_; }
    QLineEdit* NameEdit() const { return name_; }
    QPushButton* Button(int id) const;

private:
    void Build();
    // The conditions as codes: the positions in the three lists.
    measure::TypedStandard Typed(float L, float a, float b) const;

    QListWidget* stored_ = nullptr;
    QComboBox* light_ = nullptr;
    QComboBox* aperture_ = nullptr;
    QComboBox* mode_ = nullptr;
    QLineEdit* l_ = nullptr;
    QLineEdit* a_ = nullptr;
    QLineEdit* b_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLabel* status_ = nullptr;
};
