/*
 * Keeps how the instrument was last reached (mode, USB port, dongle port, BLE address and name)
 * both in members and in the settings file. It opens, closes and reopens the link through the
 * Pelvar object from the instrument source, which is fetched again on every call and may be null.
 * LoadConnectionSettings reads the settings once. Each successful connect writes back the keys it
 * used, so the next start-up can reconnect the same way. Automatic connection needs autoConnect_,
 * which loading sets and Disconnect clears, and port arrival and removal hold it off while
 * scanDepth_ is above zero.
 */
#include "app/connection/ConnectionManager.h"

#include <algorithm>
#include <cstdio>

#include "app/connection/PortNames.h"
#include "app/i18n/TrFormat.h"
#include "instrument/api/PelvarExports.h"
#include "platform/IniFile.h"
#include "platform/PortName.h"
#include "platform/Utf16.h"

namespace {

constexpr const char* kSection = "Connection";
constexpr const char* kProgramName = "Tavella";
constexpr std::size_t kMaxBleText = 63;  // the longest address or name kept

std::string Decimal(int n) { return std::to_string(n); }

// Shortens text to at most kMaxBleText bytes, ending on a character boundary. Example: a 70-byte
// name whose two-byte character has its lead byte at index 62 and its continuation byte at index
// 63 is cut to 62 bytes, which drops that character whole.
std::string Cut(std::string text)
{
    if (text.size() <= kMaxBleText) return text;
    // Never half a character: back off over the continuation bytes of a UTF-8 sequence.
    std::size_t end = kMaxBleText;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

// Stops at the first zero or after capacity units, whichever comes first, so a field filled to the
// end without a zero is still read within its array.
std::u16string Terminated(const char16_t* text, std::size_t capacity)
{
    return std::u16string(text, std::find(text, text + capacity, u'\0'));
}

}  // namespace

// The scan and free functions are injected so the BLE scan can be replaced; the two-argument
// constructor binds them to the library exports.
ConnectionManager::ConnectionManager(InstrumentSource instrument, SettingsPathSource settingsPath, BleScan scan,
                                     BlockFree free)
    : instrument_(std::move(instrument)),
      settingsPath_(std::move(settingsPath)),
      scan_(std::move(scan)),
      free_(std::move(free))
{
}

ConnectionManager::ConnectionManager(InstrumentSource instrument, SettingsPathSource settingsPath)
    : ConnectionManager(std::move(instrument), std::move(settingsPath), PV_ScanBleSlaves, PV_Free)
{
}

void ConnectionManager::LoadConnectionSettings()
{
    // One read of the settings file for the five keys.
    const platform::IniFile file = platform::IniFile::LoadOrEmpty(settingsPath_());
    // A missing key, or any value other than Ble (case ignored), gives Usb.
    mode_ = EqualNoCase(file.Find(kSection, "Mode").value_or("Usb"), "Ble") ? Ble : Usb;
    usbPort_ = platform::ProfileInt(file.Find(kSection, "UsbPort"), 0);
    bleDonglePort_ = platform::ProfileInt(file.Find(kSection, "BleDonglePort"), 0);
    // The stored address and name are held to the same 63-byte limit as anything written later.
    bleAddress_ = Cut(file.Find(kSection, "BleAddress").value_or(""));
    bleName_ = Cut(file.Find(kSection, "BleName").value_or(""));
    // Loading turns automatic connection back on even after Disconnect turned it off; nothing is
    // connected here.
    autoConnect_ = true;
}

void ConnectionManager::WriteKey(const char* key, const std::string& value)
{
    // The path is fetched again and the file is written on every call, with no batching.
    platform::WriteProfileString(settingsPath_(), kSection, key, value);
}

void ConnectionManager::WriteMode(Mode mode)
{
    mode_ = mode;
    WriteKey("Mode", mode == Ble ? "Ble" : "Usb");
}

void ConnectionManager::WriteUsbPort(int port)
{
    usbPort_ = port;
    WriteKey("UsbPort", Decimal(port));
}

bool ConnectionManager::IsOpen()
{
    Pelvar* p = instrument_();
    return p && p->IsOpen();
}

bool ConnectionManager::IsInstrumentConnected() { return IsOpen(); }

void ConnectionManager::LowerScanDepth()
{
    if (scanDepth_ > 0) --scanDepth_;
}

// Only a real change of mode closes an open link; choosing the current mode again keeps the link
// but still rewrites the key.
void ConnectionManager::SetConnectionMode(Mode mode)
{
    Pelvar* p = instrument_();
    if (mode != mode_ && p && p->IsOpen()) p->CloseDevice();
    WriteMode(mode);
}

// Calls the library's find-next search, starting from 0 and each time passing the last number
// found. The walk stops at the first result that is not positive or not above the previous one.
// Example: results 3, 7, 7 give {3, 7}.
std::vector<int> ConnectionManager::ListPorts(int (Pelvar::*findNext)(int))
{
    std::vector<int> ports;
    Pelvar* p = instrument_();
    if (!p) return ports;
    // Numbers only grow; the bound guards against a search that does not end.
    for (int n = (p->*findNext)(0); n > 0 && (ports.empty() || n > ports.back()); n = (p->*findNext)(n))
        ports.push_back(n);
    return ports;
}

std::vector<int> ConnectionManager::ListUsbInstrumentPorts() { return ListPorts(&Pelvar::FindNextDevicePort); }

std::vector<int> ConnectionManager::ListBleDonglePorts() { return ListPorts(&Pelvar::FindNextBleDonglePort); }

bool ConnectionManager::ConnectUsb(int port)
{
    Pelvar* p = instrument_();
    if (!p || port <= 0) return false;
    // The old link is closed before the open is tried, so a failed open leaves no link at all; the
    // settings are written only after success.
    if (p->IsOpen()) p->CloseDevice();
    if (p->OpenDevice(port) != PV_SUCCESS) return false;
    WriteMode(Usb);
    WriteUsbPort(port);
    return true;
}

bool ConnectionManager::AutoConnectUsb()
{
    Pelvar* p = instrument_();
    if (!p || !autoConnect_ || p->IsOpen() || mode_ != Usb) return false;
    // The remembered number may now belong to another kind of device: it is
    // opened without a probe only while it is listed as an instrument port.
    if (usbPort_ > 0) {
        const auto ports = ListUsbInstrumentPorts();
        if (std::find(ports.begin(), ports.end(), usbPort_) != ports.end() && p->OpenDevice(usbPort_) == PV_SUCCESS) {
            WriteUsbPort(usbPort_);
            return true;
        }
    }
    // When no remembered port works, OpenDevice is given 0, and the port that GetPort then reports
    // is saved.
    if (p->OpenDevice(0) != PV_SUCCESS) return false;
    WriteUsbPort(p->GetPort());
    return true;
}

ResultCode ConnectionManager::ConnectBle(const std::string& portName, const std::string& address,
                                         const std::string& bleName)
{
    Pelvar* p = instrument_();
    if (!p || portName.empty() || address.empty()) return PV_INVALID_PARAMETERS;
    if (p->IsOpen()) p->CloseDevice();

    const int n = ComNumberOfPortName(portName);
    std::vector<std::string> candidates = {portName};
    // For COM 10 and above, the other spelling of the same port, with or without the device
    // prefix, is also tried. Example: "COM12" is followed by the name from PortDeviceName(12). The
    // code returned is that of the last name tried.
    if (n >= 10) {
        std::string other = platform::HasDevicePrefix(portName) ? ComName(n) : PortDeviceName(n);
        if (!EqualNoCase(other, portName)) candidates.push_back(other);
    }

    const std::u16string wideAddress = platform::Utf8ToUtf16(address);
    ResultCode result = PV_DEVICE_NOT_FOUND;
    for (const std::string& candidate : candidates) {
        result = p->OpenDeviceByBleDongle(platform::Utf8ToUtf16(candidate).c_str(), wideAddress.c_str());
        if (result == PV_SUCCESS) {
            WriteMode(Ble);
            // The dongle port is saved only when the name held a COM number; an empty bleName
            // keeps the name already stored.
            if (n > 0) {
                bleDonglePort_ = n;
                WriteKey("BleDonglePort", Decimal(n));
            }
            bleAddress_ = address;
            WriteKey("BleAddress", address);
            if (!bleName.empty()) {
                bleName_ = bleName;
                WriteKey("BleName", bleName);
            }
            return PV_SUCCESS;
        }
        // A half-made link must not stay behind before the next name is tried.
        p->CloseDevice();
    }
    return result;
}

bool ConnectionManager::AutoConnectBle()
{
    Pelvar* p = instrument_();
    if (!p || !autoConnect_ || p->IsOpen() || mode_ != Ble) return false;
    if (bleAddress_.empty()) return false;
    // A saved dongle port is used first. Otherwise the code goes ahead only when exactly one
    // dongle is listed, since with none or several it cannot pick one.
    int port = bleDonglePort_;
    if (port < 1) {
        const auto dongles = ListBleDonglePorts();
        if (dongles.size() != 1) return false;
        port = dongles.front();
    }
    return ConnectBle(ComName(port), bleAddress_, bleName_) == PV_SUCCESS;
}

// Each path checks the mode and autoConnect_ again itself.
bool ConnectionManager::AutoConnect() { return mode_ == Ble ? AutoConnectBle() : AutoConnectUsb(); }

void ConnectionManager::Disconnect()
{
    if (Pelvar* p = instrument_(); p && p->IsOpen()) p->CloseDevice();
    // After this, port arrival and removal do not reopen the link until settings are loaded again
    // or SetAutoConnect turns it back on.
    autoConnect_ = false;
}

bool ConnectionManager::OnPortArrived()
{
    Pelvar* p = instrument_();
    // A new port leads to a USB reconnect only when no Bluetooth selection is open, the mode is
    // USB, automatic connection is on and no link is open.
    if (scanDepth_ > 0 || !p || mode_ != Usb || !autoConnect_) return false;
    return !p->IsOpen() && AutoConnectUsb();
}

bool ConnectionManager::OnPortRemoved(const std::string& portName)
{
    Pelvar* p = instrument_();
    if (!p || !p->IsOpen()) return false;
    // Both sides are compared as COM names without the device prefix and ignoring case. Example:
    // removing "\\.\COM12" while port 12 is open matches "COM12". It returns true only when the
    // open link was closed.
    if (!EqualNoCase(ComName(p->GetPort()), platform::WithoutDevicePrefix(portName))) return false;
    p->CloseDevice();
    // Another instrument may still be attached.
    if (scanDepth_ == 0 && autoConnect_ && mode_ == Usb) AutoConnectUsb();
    return true;
}

ConnectionManager::ScanOutcome ConnectionManager::ScanBleDevices(int port)
{
    ScanOutcome out;
    if (port <= 0) return out;
    std::vector<std::string> names;
    // For COM 10 and above, the device-prefixed name is tried before the plain COM name; the first
    // name whose scan succeeds becomes portName.
    if (port >= 10) names.push_back(PortDeviceName(port));
    names.push_back(ComName(port));

    auto tryAll = [&] {
        for (const std::string& name : names) {
            BleSlaveInfo* block = nullptr;
            out.result = scan_(platform::Utf8ToUtf16(name).c_str(), &block);
            if (out.result != PV_SUCCESS) continue;
            out.portName = name;
            // The library block ends at the first entry whose name, address and rssi are all zero;
            // a null block yields no slaves.
            for (const BleSlaveInfo* s = block; s && (s->name[0] || s->address[0] || s->rssi); ++s)
                out.slaves.push_back({platform::Utf16ToUtf8(Terminated(s->name, 16)),
                                      platform::Utf16ToUtf8(Terminated(s->address, 16)),
                                      s->rssi});
            if (block) free_(block);
            return true;
        }
        return false;
    };
    // On failure, out.result holds the code of the last name tried.
    if (tryAll()) return out;

    // The dongle may be held by our own link to the instrument: the library then
    // reports busy, already open, or (for a port it cannot open) open failed.
    Pelvar* p = instrument_();
    const bool heldByUs = out.result == PV_DEVICE_ALREADY_OPEN || out.result == PV_DEVICE_BUSY ||
                          (out.result == PV_OPEN_DEVICE_FAILED && p && p->IsOpen() && p->GetPort() == port);
    // The open link is closed only when the failure points at it. The second pass then overwrites
    // the result, and closedConnection tells the caller the link is gone.
    if (p && p->IsOpen() && heldByUs) {
        p->CloseDevice();
        out.closedConnection = true;
        tryAll();
    }
    return out;
}

std::string ConnectionManager::ConnectionTitle()
{
    // The format follows the link state and, when the link is open, the mode; i18n::trf fills in
    // the program name.
    const char* format = !IsOpen() ? "%s - [DISCONNECTED]"
                         : mode_ == Ble ? "%s - [BLE CONNECTED]"
                                        : "%s - [USB CONNECTED]";
    return i18n::trf(format, kProgramName);
}
