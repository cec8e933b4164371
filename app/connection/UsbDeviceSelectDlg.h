#pragma once
// "Select USB Device": the user picks the serial port of a USB instrument.
#include <QDialog>

class ConnectionManager;
class QComboBox;

class CUsbDeviceSelectDlg : public QDialog {
    Q_OBJECT
public:
    explicit CUsbDeviceSelectDlg(ConnectionManager& connection, QWidget* parent = nullptr);

    // The chosen COM number after OK, 0 when none.
    int ChosenPort() const { return chosenPort_; }
    QComboBox* PortList() const { return ports_; }

public slots:
    void OnOK();

private:
    void FillPorts();

    ConnectionManager& connection_;
    QComboBox* ports_;
    int chosenPort_ = 0;
};
