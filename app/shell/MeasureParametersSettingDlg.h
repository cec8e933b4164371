#pragma once
// "Measurement Parameters": illuminant, reference illuminants, aperture and
// specular mode, read from and written to the instrument and stored.
#include <QDialog>

class Pelvar;
class QComboBox;

class CMeasureParametersSettingDlg : public QDialog {
    Q_OBJECT
public:
    // Opening shows the defaults, then what a connected instrument holds.
    explicit CMeasureParametersSettingDlg(Pelvar* instrument, QWidget* parent = nullptr);

    // The list with this control id (1039 main light ... 1086 mode), or null.
    QComboBox* List(int id) const;

public slots:
    void OnSetDefault();
    void OnRead();
    void OnWrite();
    void OnOK();

private:
    QComboBox* AddList(class QFormLayout* form, int id, const char* caption);
    bool Connected() const;

    Pelvar* instrument_;
};
