#pragma once
// "Communicaton Parameters": moves the instrument link to another serial port.
// The line settings are fixed and only shown.
#include <QDialog>

class ConnectionManager;
class QComboBox;

class CSetCommDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSetCommDlg(ConnectionManager& connection, QWidget* parent = nullptr);

    // The list with this control id (1012 ... 1016), or null.
    QComboBox* List(int id) const;

public slots:
    void OnOK();

private:
    QComboBox* AddList(class QFormLayout* form, int id, const char* caption, bool enabled);

    ConnectionManager& connection_;
};
