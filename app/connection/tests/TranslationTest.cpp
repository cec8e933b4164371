// Every text the dialogs and messages of the instrument link look up has a
// translation in both Chinese files.
#include <gtest/gtest.h>

#include <QComboBox>
#include <set>

#include "FakePelvar.h"
#include "app/tests/TestHome.h"
#include "app/connection/BleDeviceSelectDlg.h"
#include "app/connection/ConnectionManager.h"
#include "app/connection/DeviceStatusDlg.h"
#include "app/connection/ResultCodeText.h"
#include "app/connection/SetCommDlg.h"
#include "app/connection/UsbDeviceSelectDlg.h"
#include "app/i18n/Translator.h"
#include "app/shell/MessageBox.h"

namespace {

using Text = std::pair<std::string, std::string>;  // scope, source

// Loads one file into a separate Translator and lists, as "scope / source", each pair whose scope
// is missing, whose entry is missing or whose translation is empty.
std::vector<std::string> Untranslated(const std::string& file, const std::set<Text>& texts)
{
    Translator t;
    EXPECT_TRUE(t.Load(file));
    std::vector<std::string> missing;
    for (const auto& [scope, source] : texts) {
        const auto s = t.Scopes().find(scope);
        if (s == t.Scopes().end() || !s->second->messages.count(source) || s->second->messages.at(source).empty())
            missing.push_back(scope + " / " + source);
    }
    return missing;
}

// Drives the connection dialogs and messages through their branches with a fake instrument.
// Meanwhile the global translator's observer records every scope and source looked up, and each of
// these must then be translated in both Chinese files.
TEST(Translation, EveryTextOfTheDialogsAndMessagesIsTranslated)
{
    TestHome home;
    FakePelvar fake;
    // The fake offers the instrument on port 3 and a BLE dongle on port 6, and it starts open on
    // port 3.
    fake.instrumentPorts = {3};
    fake.donglePorts = {6};
    fake.OpenOn(3);
    fake.deviceInfo.whiteCalibrated = 1;
    int scans = 0;
    ConnectionManager connection([&] { return &fake; }, [&] { return home.SettingsPath(); },
                                 [&](const char16_t*, BleSlaveInfo** out) {
                                     *out = nullptr;
                                     // The first scan fails with PV_OPEN_DEVICE_FAILED and later
                                     // ones succeed with no result, so the first OnScan reaches
                                     // the failure text and the second the empty-result text.
                                     return ++scans == 1 ? PV_OPEN_DEVICE_FAILED : PV_SUCCESS;
                                 },
                                 std::free);
    Translator::Instance().Load(TAVELLA_SOURCE_DIR "/lang/lang.zh_CN.xml");
    std::set<Text> met;
    Translator::Instance().SetLookupObserver(
        [&](const std::string& scope, const std::string& source, bool) { met.insert({scope, source}); });
    {
        MessageBoxInterceptor messages;
        CUsbDeviceSelectDlg usb(connection);
        usb.OnOK();
        CDeviceStatusDlg status(connection);
        // Flipping the calibration flags before Refresh makes the status dialog look up its other
        // texts.
        fake.deviceInfo.whiteCalibrated = 0;
        fake.deviceInfo.blackCalibrated = 1;
        status.Refresh();
        CSetCommDlg comm(connection);
        // comm.OnOK then meets no instrument port.
        fake.instrumentPorts = {};
        comm.OnOK();
        CBleDeviceSelectDlg ble(connection);
        ble.OnOK();
        ble.OnScan();  // fails
        ble.OnScan();  // finds nothing
        // Index -1 leaves no dongle selected for the third scan.
        ble.DongleList()->setCurrentIndex(-1);
        ble.OnScan();
        // Looks up the text of every result code from 0 to 12.
        for (int code = 0; code <= 12; ++code) ResultCodeText(code);
        // The title is looked up while connected over USB, while disconnected and while connected
        // over BLE on port 6.
        connection.ConnectionTitle();
        fake.CloseDevice();
        connection.ConnectionTitle();
        connection.SetConnectionMode(ConnectionManager::Ble);
        fake.OpenOn(6);
        connection.ConnectionTitle();
        EXPECT_GE(messages.Shown().size(), 4u);
    }
    Translator::Instance().SetLookupObserver({});
    // Messages the flows above do not reach.
    for (const char* text : {"Please select a BLE instrument", "Invalid selection", "Invalid serial port selection",
                             "Please scan and select a BLE instrument", "Connect device failed: %s",
                             "No USB instrument found", "No BLE dongle found", "Connect device failed",
                             "Instrument is not connected"})
        met.insert({"Global", text});
    // Guards against an observer that recorded little or nothing, which would make the check below
    // pass emptily.
    EXPECT_GT(met.size(), 60u);
    for (const char* file : {"lang.zh_CN.xml", "lang.tw_CN.xml"})
        EXPECT_EQ(Untranslated(TAVELLA_SOURCE_DIR "/lang/" + std::string(file), met), std::vector<std::string>{})
            << file;
}

}  // namespace
