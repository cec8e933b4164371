#pragma once
// "Select Bluetooth Device": scans through a BLE dongle and lets the user pick
// the instrument to connect.
#include <QDialog>
#include <string>
#include <vector>

#include "app/connection/ConnectionManager.h"

class QComboBox;
class QPushButton;
class QTableWidget;

class CBleDeviceSelectDlg : public QDialog {
    Q_OBJECT
public:
    explicit CBleDeviceSelectDlg(ConnectionManager& connection, QWidget* parent = nullptr);

    int chosenDonglePort = 0;
    int scannedDonglePort = 0;
    std::string donglePortText;    // "COM%d" of chosenDonglePort
    std::string scannedPortName;   // the name the last scan worked with
    std::string chosenAddress;
    std::string chosenName;
    bool instrumentChosen = false;
    bool closedForScan = false;
    std::vector<ConnectionManager::BleSlave> scanResults;

    // The port name to connect with after OK: the one the scan used when the
    // scanned dongle was chosen, else the usual name of the chosen port.
    std::string ConnectPortName() const;

    QComboBox* DongleList() const { return dongles_; }
    QPushButton* ScanButton() const { return scan_; }
    QTableWidget* DeviceList() const { return devices_; }

public slots:
    void OnScan();
    void OnOK();
    void reject() override;

signals:
    // The link changed behind the main window's back (message 0x801).
    void connectionChanged(bool was, bool now);

private:
    void SetUpColumns();
    void FillDongles();
    void ShowResults();

    ConnectionManager& connection_;
    QComboBox* dongles_;
    QPushButton* scan_;
    QTableWidget* devices_;
};
