// The connection manager over a fake instrument object and a real settings file.
#include <gtest/gtest.h>

#include <cstring>

#include "FakePelvar.h"
#include "app/tests/TestHome.h"
#include "app/connection/ConnectionManager.h"
#include "app/connection/PortNames.h"
#include "app/connection/ResultCodeText.h"
#include "platform/IniFile.h"
#include "platform/PortName.h"

namespace {

// A scan block as the library hands it out: devices, then one all-zero element.
BleSlaveInfo* MakeBlock(const std::vector<ConnectionManager::BleSlave>& slaves)
{
    // calloc zeroes every byte, so a name or address shorter than its array ends in a NUL, and the
    // extra element stays all zero.
    auto* block = static_cast<BleSlaveInfo*>(std::calloc(slaves.size() + 1, sizeof(BleSlaveInfo)));
    for (std::size_t i = 0; i < slaves.size(); ++i) {
        const std::u16string name = platform::Utf8ToUtf16(slaves[i].name);
        const std::u16string address = platform::Utf8ToUtf16(slaves[i].address);
        std::copy(name.begin(), name.end(), block[i].name);
        std::copy(address.begin(), address.end(), block[i].address);
        block[i].rssi = slaves[i].rssi;
    }
    return block;
}

// The manager gets four hooks. The instrument getter returns the fake only while present is true,
// and the settings path is the test home's. Scans go to Scan, and every freed block is counted in
// freed before it is released.
class ConnectionManagerTest : public ::testing::Test {
protected:
    ConnectionManagerTest()
        : manager([this] { return present ? &fake : nullptr; }, [this] { return home.SettingsPath(); },
                  [this](const char16_t* port, BleSlaveInfo** out) { return Scan(port, out); },
                  [this](void* block) {
                      ++freed;
                      std::free(block);
                  })
    {
    }

    ResultCode Scan(const char16_t* port, BleSlaveInfo** out)
    {
        const std::string name = platform::Utf16ToUtf8(port);
        scannedNames.push_back(name);
        auto found = scanResults.find(name);
        // A name with no entry fails to open. A block is handed out only on success with devices
        // in range, so freed counts only real blocks.
        const ResultCode rc = found == scanResults.end() ? PV_OPEN_DEVICE_FAILED : found->second;
        // The port of our own open link cannot be opened for a scan.
        if (fake.open && ComNumberOfPortName(name) == fake.port) return PV_OPEN_DEVICE_FAILED;
        *out = rc == PV_SUCCESS && !inRange.empty() ? MakeBlock(inRange) : nullptr;
        return rc;
    }

    void Write(const char* key, const std::string& value)
    {
        // Writes go straight to the Connection section of the settings file, which the manager
        // reads when it loads.
        platform::WriteProfileString(home.SettingsPath(), "Connection", key, value);
    }
    std::string Read(const char* key)
    {
        // A missing key reads as "<missing>", which lets a test tell an unwritten key from an
        // empty one.
        return platform::ReadProfileString(home.SettingsPath(), "Connection", key, "<missing>");
    }
    // Settings with a mode and the automatic connection enabled.
    void Load(const std::vector<std::pair<const char*, std::string>>& keys)
    {
        // Keys written earlier in a test stay in the file, so each later Load adds to them rather
        // than replacing them.
        for (const auto& [key, value] : keys) Write(key, value);
        manager.LoadConnectionSettings();
    }

    TestHome home;
    FakePelvar fake;
    bool present = true;
    std::map<std::string, ResultCode> scanResults;
    std::vector<ConnectionManager::BleSlave> inRange;
    std::vector<std::string> scannedNames;
    int freed = 0;
    // Declared last, so it is built after the members its hooks reach and destroyed before them.
    ConnectionManager manager;
};

struct CodeCase {
    int code;
    const char* text;
};

class ResultCodeTextTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ResultCodeTextTest, MapsEveryCodeAndAnythingElseToUnknownError)
{
    EXPECT_STREQ(ResultCodeSource(GetParam().code), GetParam().text);
    // The test expects translation to leave these English texts unchanged.
    EXPECT_EQ(ResultCodeText(GetParam().code), GetParam().text);
}

// Codes 12, 42 and -1 check both ends of the table's range.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultCodeTextTest,
    ::testing::Values(CodeCase{0, "The operation is successful"}, CodeCase{1, "Device not found"},
                      CodeCase{2, "Device has opened"}, CodeCase{3, "Open device failed"},
                      CodeCase{4, "Invalid device handle"}, CodeCase{5, "Overtime"}, CodeCase{6, "Device is busy"},
                      CodeCase{7, "Invalid command"}, CodeCase{8, "Execute command failed"},
                      CodeCase{9, "Get result failed"}, CodeCase{10, "Invalid parameters"},
                      CodeCase{11, "System call error"}, CodeCase{12, "Unknown error"},
                      CodeCase{42, "Unknown error"}, CodeCase{-1, "Unknown error"}));

TEST(PortNames, DeviceNameAndNumberBothWays)
{
    // 9 is the last plain name and 10 the first one with the device prefix. Each name must parse
    // back to its own number.
    const std::pair<int, const char*> names[] = {{1, "COM1"}, {9, "COM9"}, {10, "\\\\.\\COM10"}, {254, "\\\\.\\COM254"}};
    for (const auto& [n, name] : names) {
        EXPECT_EQ(PortDeviceName(n), name);
        EXPECT_EQ(ComNumberOfPortName(name), n);
    }
    // Lowercase names parse. A bare prefix, a missing number, trailing letters or a non-COM path
    // all give 0.
    const std::pair<const char*, int> parsed[] = {{"com7", 7}, {"\\\\.\\com12", 12}, {"COM", 0}, {"COMX", 0},
                                                  {"/dev/ttyUSB0", 0}, {"\\\\.\\", 0}, {"COM12abc", 0}};
    for (const auto& [name, n] : parsed) EXPECT_EQ(ComNumberOfPortName(name), n) << name;
    EXPECT_EQ(platform::WithoutDevicePrefix("\\\\.\\COM3"), "COM3");
}

TEST_F(ConnectionManagerTest, SettingsDefaultsAndModeWords)
{
    // With no settings written, the mode is USB, there is no stored port and automatic connection
    // is on.
    manager.LoadConnectionSettings();
    EXPECT_EQ(manager.ConnectionMode(), ConnectionManager::Usb);
    EXPECT_EQ(manager.UsbPort(), 0);
    EXPECT_TRUE(manager.AutoConnectEnabled());

    // Only "Ble" in any case selects BLE; any other word, the empty one included, gives USB.
    const std::pair<const char*, ConnectionManager::Mode> words[] = {
        {"Ble", ConnectionManager::Ble}, {"BLE", ConnectionManager::Ble}, {"ble", ConnectionManager::Ble},
        {"Usb", ConnectionManager::Usb}, {"Bluetooth", ConnectionManager::Usb}, {"", ConnectionManager::Usb}};
    for (const auto& [word, mode] : words) {
        Write("Mode", word);
        manager.LoadConnectionSettings();
        EXPECT_EQ(manager.ConnectionMode(), mode) << word;
    }
}

TEST_F(ConnectionManagerTest, SettingsTextsKeepAtMost63Characters)
{
    // The 80-character address is cut to 63 characters.
    Load({{"UsbPort", "7"}, {"BleDonglePort", "12"}, {"BleAddress", std::string(80, 'A')}, {"BleName", "Unit"}});
    EXPECT_EQ(manager.UsbPort(), 7);
    EXPECT_EQ(manager.BleDonglePort(), 12);
    EXPECT_EQ(manager.BleAddress(), std::string(63, 'A'));
    EXPECT_EQ(manager.BleName(), "Unit");
    // 62 bytes, then a three-byte character that would end at byte 65: never half of it.
    Load({{"BleName", std::string(62, 'n') + "黑体"}});
    EXPECT_EQ(manager.BleName(), std::string(62, 'n'));
    // With 60 bytes first, the three-byte character ends exactly at byte 63 and is kept whole,
    // while the next one is dropped.
    Load({{"BleName", std::string(60, 'n') + "黑体"}});
    EXPECT_EQ(manager.BleName(), std::string(60, 'n') + "黑");
}

TEST_F(ConnectionManagerTest, ListsFollowTheFindNextChain)
{
    // The ports come back sorted rather than in the fake's order, and only while the instrument
    // object exists.
    fake.instrumentPorts = {12, 4};
    fake.donglePorts = {6};
    EXPECT_EQ(manager.ListUsbInstrumentPorts(), (std::vector<int>{4, 12}));
    EXPECT_EQ(manager.ListBleDonglePorts(), std::vector<int>{6});
    present = false;
    EXPECT_TRUE(manager.ListUsbInstrumentPorts().empty());
}

TEST_F(ConnectionManagerTest, SwitchingModeClosesTheLinkAndWritesTheMode)
{
    manager.LoadConnectionSettings();
    fake.OpenOn(3);
    // Choosing the mode already in effect leaves the link open. Switching to BLE closes it, and
    // both calls write the mode word.
    manager.SetConnectionMode(ConnectionManager::Usb);
    EXPECT_TRUE(fake.open);
    EXPECT_EQ(Read("Mode"), "Usb");
    manager.SetConnectionMode(ConnectionManager::Ble);
    EXPECT_FALSE(fake.open);
    EXPECT_EQ(Read("Mode"), "Ble");
}

TEST_F(ConnectionManagerTest, ConnectUsbRemembersModeAndPort)
{
    Load({{"Mode", "Ble"}});
    fake.instrumentPorts = {3, 5};
    fake.OpenOn(3);
    EXPECT_FALSE(manager.ConnectUsb(0));
    ASSERT_TRUE(manager.ConnectUsb(5));
    EXPECT_EQ(fake.port, 5);
    EXPECT_EQ(Read("Mode"), "Usb");
    EXPECT_EQ(Read("UsbPort"), "5");
    EXPECT_EQ(manager.ConnectionMode(), ConnectionManager::Usb);
    // Port 9 is not an instrument port. The failed attempt leaves nothing open and the stored port
    // still 5.
    EXPECT_FALSE(manager.ConnectUsb(9));  // closes the old link first
    EXPECT_FALSE(fake.open);
    EXPECT_EQ(Read("UsbPort"), "5");
    present = false;
    // Without an instrument object nothing connects, even on a known instrument port.
    EXPECT_FALSE(manager.ConnectUsb(5));
}

TEST_F(ConnectionManagerTest, StoredPortWithoutInstrumentFallsBackToTheSearch)
{
    Load({{"UsbPort", "5"}});
    fake.instrumentPorts = {7};
    // The stored port 5 is not an instrument port, so the connection goes through one search. That
    // search finds 7, and 7 is written back as the stored port.
    fake.answering = {7};
    ASSERT_TRUE(manager.AutoConnectUsb());
    EXPECT_EQ(fake.port, 7);
    EXPECT_EQ(fake.searches, 1);
    EXPECT_EQ(Read("UsbPort"), "7");
}

TEST_F(ConnectionManagerTest, StoredPortNowHoldingAnotherDeviceIsNotOpenedBlindly)
{
    // Port 6 now belongs to a dongle, so it must not be opened directly; the search finds the
    // instrument on 7 instead.
    Load({{"UsbPort", "6"}});
    fake.donglePorts = {6};
    fake.instrumentPorts = {7};
    fake.answering = {7};
    ASSERT_TRUE(manager.AutoConnectUsb());
    EXPECT_EQ(fake.port, 7);
    EXPECT_TRUE(fake.directOpens.empty());
}

TEST_F(ConnectionManagerTest, StoredInstrumentPortOpensDirectly)
{
    // A stored port that is listed among the instrument ports opens with no search at all.
    Load({{"UsbPort", "5"}});
    fake.instrumentPorts = {3, 5};
    ASSERT_TRUE(manager.AutoConnectUsb());
    EXPECT_EQ(fake.port, 5);
    EXPECT_EQ(fake.searches, 0);
}

TEST_F(ConnectionManagerTest, AutomaticUsbConnectionNeedsItsConditions)
{
    fake.instrumentPorts = fake.answering = {3};
    // Automatic USB connection needs loaded settings, USB mode and no open link. Once all three
    // hold, AutoConnect opens port 3.
    EXPECT_FALSE(manager.AutoConnectUsb()) << "settings not loaded";
    Load({{"Mode", "Ble"}});
    EXPECT_FALSE(manager.AutoConnectUsb()) << "BLE mode";
    Load({{"Mode", "Usb"}});
    fake.OpenOn(4);
    EXPECT_FALSE(manager.AutoConnectUsb()) << "already open";
    fake.open = false;
    EXPECT_TRUE(manager.AutoConnect());
    EXPECT_TRUE(fake.open);
    EXPECT_EQ(fake.port, 3);
}

struct BleNameCase {
    const char* given;
    std::vector<std::string> tried;
    int storedPort;
};

class ConnectBleNames : public ConnectionManagerTest, public ::testing::WithParamInterface<BleNameCase> {};

TEST_P(ConnectBleNames, TriesTheOtherFormOfLongNamesAndClosesBetween)
{
    manager.LoadConnectionSettings();
    const BleNameCase& c = GetParam();
    // Every name but the last times out. The manager must try the names in this order with the
    // same address, closing the old link and then each failed try.
    for (const std::string& name : c.tried) fake.bleResults[name] = PV_TIMEOUT;
    fake.bleResults[c.tried.back()] = PV_SUCCESS;
    fake.OpenOn(3);
    ASSERT_EQ(manager.ConnectBle(c.given, "C0A8F1000002", "Near Unit"), PV_SUCCESS);
    std::vector<std::string> tried;
    for (const auto& [name, address] : fake.bleOpens) {
        tried.push_back(name);
        EXPECT_EQ(address, "C0A8F1000002");
    }
    EXPECT_EQ(tried, c.tried);
    EXPECT_EQ(fake.closes, int(c.tried.size()));  // the old link, then each failed try
    EXPECT_EQ(Read("Mode"), "Ble");
    // The dongle is stored by its COM number; a name with no COM number stores no port.
    EXPECT_EQ(Read("BleDonglePort"), c.storedPort ? std::to_string(c.storedPort) : "<missing>");
    EXPECT_EQ(Read("BleAddress"), "C0A8F1000002");
    EXPECT_EQ(Read("BleName"), "Near Unit");
}

// Below 10 only the plain name is tried. From 10 up the given form comes first and the other form
// second. A path that is not a COM name is tried once.
INSTANTIATE_TEST_SUITE_P(
    Names, ConnectBleNames,
    ::testing::Values(BleNameCase{"COM6", {"COM6"}, 6}, BleNameCase{"COM12", {"COM12", "\\\\.\\COM12"}, 12},
                      BleNameCase{"\\\\.\\COM12", {"\\\\.\\COM12", "COM12"}, 12},
                      BleNameCase{"/dev/ttyUSB0", {"/dev/ttyUSB0"}, 0}));

TEST_F(ConnectionManagerTest, ConnectBleReportsTheLastFailureAndWritesNothing)
{
    manager.LoadConnectionSettings();
    // When both forms fail, the result is the last try's code, the link stays closed and no
    // setting is written.
    fake.bleResults = {{"COM12", PV_TIMEOUT}, {"\\\\.\\COM12", PV_OPEN_DEVICE_FAILED}};
    EXPECT_EQ(manager.ConnectBle("COM12", "C0A8F1000002", ""), PV_OPEN_DEVICE_FAILED);
    EXPECT_FALSE(fake.open);
    EXPECT_EQ(Read("Mode"), "<missing>");
    // An empty address, an empty port name or a missing instrument object each give invalid
    // parameters.
    EXPECT_EQ(manager.ConnectBle("COM12", "", "x"), PV_INVALID_PARAMETERS);
    EXPECT_EQ(manager.ConnectBle("", "C0A8F1000002", "x"), PV_INVALID_PARAMETERS);
    present = false;
    EXPECT_EQ(manager.ConnectBle("COM6", "C0A8F1000002", "x"), PV_INVALID_PARAMETERS);
}

TEST_F(ConnectionManagerTest, ConnectBleKeepsTheOldNameWhenNoneIsGiven)
{
    // An empty name in ConnectBle leaves the stored name as it was.
    Load({{"BleName", "Old Unit"}});
    fake.bleResults["COM6"] = PV_SUCCESS;
    ASSERT_EQ(manager.ConnectBle("COM6", "C0A8F1000001", ""), PV_SUCCESS);
    EXPECT_EQ(Read("BleName"), "Old Unit");
}

TEST_F(ConnectionManagerTest, AutomaticBleConnectionChoosesTheDongle)
{
    // Both dongles would answer, so only the manager's choice of port decides what is opened.
    fake.bleResults["COM6"] = PV_SUCCESS;
    fake.bleResults["COM7"] = PV_SUCCESS;
    // No address: nothing is tried and nothing is said.
    Load({{"Mode", "Ble"}});
    EXPECT_FALSE(manager.AutoConnectBle());
    EXPECT_TRUE(fake.bleOpens.empty());
    // Two dongles and none remembered: no guess.
    Load({{"BleAddress", "C0A8F1000001"}});
    fake.donglePorts = {6, 7};
    EXPECT_FALSE(manager.AutoConnect());
    EXPECT_TRUE(fake.bleOpens.empty());
    // Exactly one dongle is used.
    fake.donglePorts = {7};
    ASSERT_TRUE(manager.AutoConnect());
    EXPECT_EQ(fake.bleOpens.back().first, "COM7");
    // A remembered dongle is used without listing.
    fake.CloseDevice();
    fake.donglePorts = {};
    // BleAddress from the earlier Load is still in the file, so only the dongle port is new here.
    Load({{"BleDonglePort", "6"}});
    ASSERT_TRUE(manager.AutoConnectBle());
    EXPECT_EQ(fake.bleOpens.back().first, "COM6");
}

TEST_F(ConnectionManagerTest, DongleOnCom12TriesThePlainNameThenTheDeviceForm)
{
    Load({{"Mode", "Ble"}, {"BleDonglePort", "12"}, {"BleAddress", "C0A8F1000001"}});
    // Only the device form is set to succeed, so the plain name is tried first and fails.
    fake.bleResults["\\\\.\\COM12"] = PV_SUCCESS;
    ASSERT_TRUE(manager.AutoConnectBle());
    ASSERT_EQ(fake.bleOpens.size(), 2u);
    EXPECT_EQ(fake.bleOpens[0].first, "COM12");
    EXPECT_EQ(fake.bleOpens[1].first, "\\\\.\\COM12");
}

TEST_F(ConnectionManagerTest, DisconnectStopsAutomaticReconnection)
{
    // Disconnect turns automatic connection off, so a port arrival connects again only after
    // SetAutoConnect(true).
    Load({{"UsbPort", "3"}});
    fake.instrumentPorts = fake.answering = {3};
    ASSERT_TRUE(manager.AutoConnect());
    manager.Disconnect();
    EXPECT_FALSE(fake.open);
    EXPECT_FALSE(manager.AutoConnectEnabled());
    EXPECT_FALSE(manager.OnPortArrived());
    EXPECT_FALSE(fake.open);
    manager.SetAutoConnect(true);
    EXPECT_TRUE(manager.OnPortArrived());
}

TEST_F(ConnectionManagerTest, PortArrivalConnectsOnlyInUsbModeOutsideAScan)
{
    // Load({}) only loads, so the mode is the default USB. A raised scan depth or BLE mode each
    // block connecting on arrival.
    Load({});
    fake.instrumentPorts = fake.answering = {3};
    manager.RaiseScanDepth();
    EXPECT_FALSE(manager.OnPortArrived());
    manager.LowerScanDepth();
    manager.SetConnectionMode(ConnectionManager::Ble);
    EXPECT_FALSE(manager.OnPortArrived());
    manager.SetConnectionMode(ConnectionManager::Usb);
    EXPECT_TRUE(manager.OnPortArrived());
    EXPECT_FALSE(manager.OnPortArrived()) << "already open";
}

TEST_F(ConnectionManagerTest, RemovalOfTheOpenPortClosesAndLooksForAnotherInstrument)
{
    Load({{"UsbPort", "12"}});
    fake.instrumentPorts = fake.answering = {12};
    ASSERT_TRUE(manager.AutoConnect());
    // Removing a port other than the open one changes nothing and returns false.
    EXPECT_FALSE(manager.OnPortRemoved("COM3"));
    EXPECT_TRUE(fake.open);
    // The instrument on COM12 goes, the one on COM4 stays.
    fake.instrumentPorts = fake.answering = {4};
    // The removed name matches the open port whatever its case and with the device prefix.
    EXPECT_TRUE(manager.OnPortRemoved("\\\\.\\com12"));
    EXPECT_TRUE(fake.open);
    EXPECT_EQ(fake.port, 4);
    EXPECT_EQ(Read("UsbPort"), "4");
    // Nothing else attached: stays closed.
    fake.instrumentPorts = fake.answering = {};
    EXPECT_TRUE(manager.OnPortRemoved("COM4"));
    EXPECT_FALSE(fake.open);
    // A second removal with nothing open returns false.
    EXPECT_FALSE(manager.OnPortRemoved("COM4"));
}

TEST_F(ConnectionManagerTest, TitleShowsTheLinkInTheCurrentMode)
{
    // The title follows the link and the mode of the last connection. It shows USB after a direct
    // open, BLE after ConnectBle, and disconnected once the instrument object is gone.
    manager.LoadConnectionSettings();
    EXPECT_EQ(manager.ConnectionTitle(), "Tavella - [DISCONNECTED]");
    fake.OpenOn(3);
    EXPECT_EQ(manager.ConnectionTitle(), "Tavella - [USB CONNECTED]");
    fake.bleResults["COM6"] = PV_SUCCESS;
    ASSERT_EQ(manager.ConnectBle("COM6", "C0A8F1000001", ""), PV_SUCCESS);
    EXPECT_EQ(manager.ConnectionTitle(), "Tavella - [BLE CONNECTED]");
    EXPECT_TRUE(manager.IsInstrumentConnected());
    present = false;
    EXPECT_EQ(manager.ConnectionTitle(), "Tavella - [DISCONNECTED]");
    EXPECT_FALSE(manager.IsInstrumentConnected());
}

TEST_F(ConnectionManagerTest, ScanTriesTheDeviceNameFirstForLongNumbersAndFreesTheBlock)
{
    // Only the plain name succeeds. For port 12 the device form is tried first and fails, and the
    // plain name is the one reported.
    scanResults = {{"COM12", PV_SUCCESS}};
    inRange = {{"Far Unit", "C0A8F1000001", -70}, {"Near Unit", "C0A8F1000002", -55}};
    const auto outcome = manager.ScanBleDevices(12);
    ASSERT_EQ(outcome.result, PV_SUCCESS);
    EXPECT_EQ(scannedNames, (std::vector<std::string>{"\\\\.\\COM12", "COM12"}));
    EXPECT_EQ(outcome.portName, "COM12");
    ASSERT_EQ(outcome.slaves.size(), 2u);
    EXPECT_EQ(outcome.slaves[1].name, "Near Unit");
    EXPECT_EQ(outcome.slaves[1].address, "C0A8F1000002");
    EXPECT_EQ(outcome.slaves[1].rssi, -55);
    // The single block the scan returned is given back through the free hook exactly once.
    EXPECT_EQ(freed, 1);
    EXPECT_FALSE(outcome.closedConnection);
}

TEST_F(ConnectionManagerTest, ScanWithNothingInRangeAndBadPorts)
{
    // With nothing in range no block is returned, so the scan succeeds with no devices and nothing
    // is freed.
    scanResults = {{"COM6", PV_SUCCESS}};
    auto outcome = manager.ScanBleDevices(6);
    EXPECT_EQ(outcome.result, PV_SUCCESS);
    EXPECT_TRUE(outcome.slaves.empty());
    EXPECT_EQ(freed, 0);
    // Port 0 is refused outright. Port 7 has no scan result and fails without closing any link.
    EXPECT_EQ(manager.ScanBleDevices(0).result, PV_INVALID_PARAMETERS);
    outcome = manager.ScanBleDevices(7);
    EXPECT_EQ(outcome.result, PV_OPEN_DEVICE_FAILED);
    EXPECT_FALSE(outcome.closedConnection);
}

TEST_F(ConnectionManagerTest, ScanThroughTheDongleOfTheOpenLinkClosesItOnce)
{
    scanResults = {{"COM6", PV_SUCCESS}};
    inRange = {{"Near Unit", "C0A8F1000002", -55}};
    // The open link holds dongle 6, so the first scan is refused. The manager then closes the link
    // and scans again, which makes two names tried.
    fake.OpenOn(6);
    const auto outcome = manager.ScanBleDevices(6);
    EXPECT_EQ(outcome.result, PV_SUCCESS);
    EXPECT_TRUE(outcome.closedConnection);
    EXPECT_FALSE(fake.open);
    EXPECT_EQ(scannedNames.size(), 2u);
    // A link on another port is left alone when the dongle fails.
    fake.OpenOn(3);
    scanResults = {};
    EXPECT_FALSE(manager.ScanBleDevices(7).closedConnection);
    EXPECT_TRUE(fake.open);
}

}  // namespace
