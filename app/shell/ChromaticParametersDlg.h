#pragma once
// "Color Space, Color Diff Formula and Tolerance Setting Setting": colour
// system, difference formula and tolerance, stored and sent to the instrument.
#include <QDialog>

class Pelvar;
class QComboBox;
class QLineEdit;

class CChromaticParametersDlg : public QDialog {
    Q_OBJECT
public:
    explicit CChromaticParametersDlg(Pelvar* instrument, QWidget* parent = nullptr);

    QComboBox* ColourSystems() const { return systems_; }
    QComboBox* Formulas() const { return formulas_; }
    QLineEdit* Tolerance() const { return tolerance_; }

public slots:
    void OnSetDefault();
    void OnRead();
    // "Write" and "OK" alike: store, then send; the dialog stays open.
    void OnWrite();

private:
    Pelvar* instrument_;
    QComboBox* systems_;
    QComboBox* formulas_;
    QLineEdit* tolerance_;
};
