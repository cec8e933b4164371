#pragma once
// The program's side of the instrument link: how the instrument was last reached
// (kept in section "Connection" of the settings file), the connect and disconnect
// paths, port arrival and removal, and the window title of the connection state.
// Plain C++ over the Pelvar interface; runs on the user-interface thread only.
#include <functional>
#include <string>
#include <vector>

#include "instrument/api/Pelvar.h"

class ConnectionManager {
public:
    enum Mode { Usb = 0, Ble = 1 };

    // The interface object, null while there is none.
    using InstrumentSource = std::function<Pelvar*()>;
    // The settings file to read and write.
    using SettingsPathSource = std::function<std::string()>;
    // The library's BLE scan and the matching free (PV_ScanBleSlaves, PV_Free).
    using BleScan = std::function<ResultCode(const char16_t* port, BleSlaveInfo** slaves)>;
    using BlockFree = std::function<void(void*)>;

    struct BleSlave {
        std::string name;
        std::string address;
        int rssi = 0;
    };
    struct ScanOutcome {
        ResultCode result = PV_INVALID_PARAMETERS;
        std::vector<BleSlave> slaves;  // in scan order
        std::string portName;          // the name the scan worked with
        bool closedConnection = false; // the open instrument link had to be closed
    };

    ConnectionManager(InstrumentSource instrument, SettingsPathSource settingsPath, BleScan scan, BlockFree free);
    // Over the library's flat BLE exports.
    ConnectionManager(InstrumentSource instrument, SettingsPathSource settingsPath);

    // Reads the five keys and enables automatic connection.
    void LoadConnectionSettings();
    // Closes an open link when the mode changes; writes "Mode".
    void SetConnectionMode(Mode mode);

    std::vector<int> ListUsbInstrumentPorts();
    std::vector<int> ListBleDonglePorts();

    bool ConnectUsb(int port);
    bool AutoConnectUsb();
    ResultCode ConnectBle(const std::string& portName, const std::string& address, const std::string& bleName);
    bool AutoConnectBle();
    bool AutoConnect();
    void Disconnect();
    // A serial port was added or removed (name "COMn" or "\\.\COMn").
    bool OnPortArrived();
    bool OnPortRemoved(const std::string& portName);
    // A scan through the dongle on COM `port`; the block of the library is freed here.
    ScanOutcome ScanBleDevices(int port);

    // "Tavella - [...]" in the current language.
    std::string ConnectionTitle();
    bool IsInstrumentConnected();

    Pelvar* Instrument() const { return instrument_(); }
    Mode ConnectionMode() const { return mode_; }
    int UsbPort() const { return usbPort_; }
    int BleDonglePort() const { return bleDonglePort_; }
    const std::string& BleAddress() const { return bleAddress_; }
    const std::string& BleName() const { return bleName_; }
    bool AutoConnectEnabled() const { return autoConnect_; }
    void SetAutoConnect(bool on) { autoConnect_ = on; }
    // Raised while the Bluetooth selection is open: no automatic connection then.
    int ScanDepth() const { return scanDepth_; }
    void RaiseScanDepth() { ++scanDepth_; }
    void LowerScanDepth();

private:
    std::vector<int> ListPorts(int (Pelvar::*findNext)(int));
    void WriteKey(const char* key, const std::string& value);
    void WriteMode(Mode mode);
    void WriteUsbPort(int port);
    bool IsOpen();

    InstrumentSource instrument_;
    SettingsPathSource settingsPath_;
    BleScan scan_;
    BlockFree free_;

    Mode mode_ = Usb;
    int usbPort_ = 0;
    int bleDonglePort_ = 0;
    std::string bleAddress_;
    std::string bleName_;
    bool autoConnect_ = false;
    int scanDepth_ = 0;
};
