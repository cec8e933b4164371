// The four dialogs over a fake instrument: what they list and preselect, what
// OK does, and every message they show.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <cstring>

#include "FakePelvar.h"
#include "app/tests/TestHome.h"
#include "app/connection/BleDeviceSelectDlg.h"
#include "app/connection/ConnectionManager.h"
#include "app/connection/DeviceStatusDlg.h"
#include "app/connection/SetCommDlg.h"
#include "app/connection/UsbDeviceSelectDlg.h"
#include "app/i18n/Translator.h"
#include "app/shell/MessageBox.h"
#include "platform/IniFile.h"

namespace {

// Fixture for the dialog tests. It shares one FakePelvar, a private settings home, the scan state
// and a ConnectionManager wired to all of them, plus an interceptor whose full list of shown texts
// the tests compare. Members are declared before connection, so everything its lambdas reach
// already exists when its constructor body calls LoadConnectionSettings.
class DialogTest : public ::testing::Test {
protected:
    // Gives the manager four callables: where the instrument comes from, where the settings file
    // lives, how a BLE scan runs (routed to Scan), and std::free to release the array that Scan
    // allocates with calloc.
    DialogTest()
        : connection([this] { return &fake; }, [this] { return home.SettingsPath(); },
                     [this](const char16_t* port, BleSlaveInfo** out) { return Scan(port, out); }, std::free)
    {
        // The English language file is loaded so that every message, header and title compared
        // below is English text.
        Translator::Instance().Load(TAVELLA_SOURCE_DIR "/lang/lang.en_US.xml");
        // Reads the still empty settings. Store calls this again after each write, so only dialogs
        // built afterwards see the new value.
        connection.LoadConnectionSettings();
    }

    // Records every port name it is asked to scan, then fails with PV_OPEN_DEVICE_FAILED for the
    // port the fake holds open or when dongleAnswers is false. On success it returns either no
    // list or a calloc'd array of inRange.size() + 1 entries, with the extra entry left all zero.
    ResultCode Scan(const char16_t* port, BleSlaveInfo** out)
    {
        // The name arrives in device-path form, for example "\\.\COM12". ComNumberOfPortName
        // reduces it to the number that is compared with fake.port.
        const std::string name = platform::Utf16ToUtf8(port);
        scanned.push_back(name);
        // A dongle that the fake reports open cannot be scanned, which is what the reconnect test
        // relies on when it expects the link closed during a scan.
        if (fake.open && ComNumberOfPortName(name) == fake.port) return PV_OPEN_DEVICE_FAILED;
        if (!dongleAnswers) return PV_OPEN_DEVICE_FAILED;
        *out = nullptr;
        // Success with a null list is the case the dialog answers with "No BLE instrument found".
        if (inRange.empty()) return PV_SUCCESS;
        *out = static_cast<BleSlaveInfo*>(std::calloc(inRange.size() + 1, sizeof(BleSlaveInfo)));
        for (std::size_t i = 0; i < inRange.size(); ++i) {
            const std::u16string n = platform::Utf8ToUtf16(inRange[i].name);
            const std::u16string a = platform::Utf8ToUtf16(inRange[i].address);
            // std::copy writes only the characters. The terminator comes from the zero fill above.
            std::copy(n.begin(), n.end(), (*out)[i].name);
            std::copy(a.begin(), a.end(), (*out)[i].address);
            (*out)[i].rssi = inRange[i].rssi;
        }
        return PV_SUCCESS;
    }

    // Texts of the intercepted message boxes in the order they appeared, so one comparison checks
    // both the content and the sequence.
    QStringList Shown() const
    {
        QStringList texts;
        for (const ShownMessage& m : messages.Shown()) texts << m.text;
        return texts;
    }
    static QStringList Items(QComboBox* list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        return items;
    }
    // Writes into the "Connection" section and reloads it, so the next dialog constructed picks up
    // the value.
    void Store(const char* key, const char* value)
    {
        platform::WriteProfileString(home.SettingsPath(), "Connection", key, value);
        connection.LoadConnectionSettings();
    }

    TestHome home;
    FakePelvar fake;
    // Set to false to make every scan fail as if the dongle did not reply.
    bool dongleAnswers = true;
    // Two entries tie at -55. The dialog preselects "Near Unit" (row 1) and not "Also Near" (row
    // 2), which shows that a tie goes to the earlier row.
    std::vector<ConnectionManager::BleSlave> inRange = {
        {"Far Unit", "C0A8F1000001", -70}, {"Near Unit", "C0A8F1000002", -55}, {"Also Near", "C0A8F1000003", -55}};
    std::vector<std::string> scanned;
    ConnectionManager connection;
    MessageBoxInterceptor messages;
};

// --- USB selection -------------------------------------------------------------

TEST_F(DialogTest, UsbSelectionPrefersTheOpenPortThenTheStoredOneThenTheFirst)
{
    // Preference chain traced. With COM7 open it wins over the stored 5. Once the port is closed,
    // the stored COM5 wins. A stored 9 that is not listed falls back to the first entry, COM3.
    fake.instrumentPorts = {3, 5, 7};
    Store("UsbPort", "5");
    fake.OpenOn(7);
    CUsbDeviceSelectDlg connected(connection);
    EXPECT_EQ(Items(connected.PortList()), (QStringList{"COM3", "COM5", "COM7"}));
    EXPECT_EQ(connected.PortList()->currentText(), "COM7");
    fake.CloseDevice();
    CUsbDeviceSelectDlg stored(connection);
    EXPECT_EQ(stored.PortList()->currentText(), "COM5");
    Store("UsbPort", "9");
    CUsbDeviceSelectDlg first(connection);
    EXPECT_EQ(first.PortList()->currentText(), "COM3");
    EXPECT_EQ(first.windowTitle(), "Select USB Device");
}

TEST_F(DialogTest, UsbSelectionOkNeedsAValidPort)
{
    fake.instrumentPorts = {3};
    CUsbDeviceSelectDlg dialog(connection);
    // An empty selection and an item carrying port 0 each give their own message, and the dialog
    // stays rejected after both.
    dialog.PortList()->setCurrentIndex(-1);
    dialog.OnOK();
    dialog.PortList()->addItem("COM0", 0);
    dialog.PortList()->setCurrentIndex(1);
    dialog.OnOK();
    EXPECT_EQ(Shown(), (QStringList{"Please select a serial port", "Invalid serial port selection"}));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Only a real port is accepted, and ChosenPort returns its number (3).
    dialog.PortList()->setCurrentIndex(0);
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenPort(), 3);
}

// --- Bluetooth selection ---------------------------------------------------------

TEST_F(DialogTest, BleScanListsTheInstrumentsAndPreselectsTheStrongest)
{
    // Stored dongle 12 is preselected over the first listed one, COM6.
    fake.donglePorts = {6, 12};
    Store("BleDonglePort", "12");
    CBleDeviceSelectDlg dialog(connection);
    EXPECT_EQ(Items(dialog.DongleList()), (QStringList{"COM6", "COM12"}));
    EXPECT_EQ(dialog.DongleList()->currentText(), "COM12");
    QHeaderView* header = dialog.DeviceList()->horizontalHeader();
    EXPECT_EQ(dialog.DeviceList()->horizontalHeaderItem(0)->text(), "BLE Name");
    EXPECT_EQ(dialog.DeviceList()->horizontalHeaderItem(1)->text(), "MAC");
    EXPECT_EQ(dialog.DeviceList()->horizontalHeaderItem(2)->text(), "Signal");
    EXPECT_GE(header->sectionSize(1), 120);

    // One click scans exactly once, through the selected dongle, passing the "\\.\COM12" path form
    // that is kept as scannedPortName.
    dialog.ScanButton()->click();
    EXPECT_EQ(scanned, (std::vector<std::string>{"\\\\.\\COM12"}));
    EXPECT_EQ(dialog.scannedPortName, "\\\\.\\COM12");
    ASSERT_EQ(dialog.DeviceList()->rowCount(), 3);
    EXPECT_EQ(dialog.DeviceList()->item(1, 0)->text(), "Near Unit");
    EXPECT_EQ(dialog.DeviceList()->item(1, 1)->text(), "C0A8F1000002");
    EXPECT_EQ(dialog.DeviceList()->item(1, 2)->text(), "-55");
    // No row was clicked, so OK takes the preselected strongest row. ConnectPortName reuses the
    // scanned path.
    dialog.OnOK();
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_TRUE(dialog.instrumentChosen);
    EXPECT_EQ(dialog.chosenAddress, "C0A8F1000002");
    EXPECT_EQ(dialog.chosenName, "Near Unit");
    EXPECT_EQ(dialog.donglePortText, "COM12");
    EXPECT_EQ(dialog.ConnectPortName(), "\\\\.\\COM12");
}

TEST_F(DialogTest, BleOkAfterChoosingAnotherDongleUsesThatPortsName)
{
    fake.donglePorts = {6, 7};
    CBleDeviceSelectDlg dialog(connection);
    // With nothing stored, the scan runs through the first dongle, COM6.
    dialog.OnScan();
    ASSERT_EQ(dialog.scannedDonglePort, 6);
    // Choosing another dongle after the scan clears scannedPortName, so ConnectPortName falls back
    // to the plain "COM7" form.
    dialog.DongleList()->setCurrentIndex(1);
    dialog.DeviceList()->selectRow(0);
    dialog.OnOK();
    EXPECT_EQ(dialog.chosenDonglePort, 7);
    EXPECT_TRUE(dialog.scannedPortName.empty());
    EXPECT_EQ(dialog.ConnectPortName(), "COM7");
    EXPECT_EQ(dialog.chosenName, "Far Unit");
}

TEST_F(DialogTest, BleMessagesAndTheDialogStaysOpen)
{
    fake.donglePorts = {7};
    CBleDeviceSelectDlg dialog(connection);
    // Each OnOK or OnScan below that fails adds one message, in the order listed at the end. The
    // scan that finds "Unit" adds none.
    dialog.OnOK();  // nothing scanned yet
    dongleAnswers = false;
    dialog.OnScan();
    dongleAnswers = true;
    inRange.clear();
    dialog.OnScan();
    inRange = {{"Unit", "C0A8F1000001", -60}};
    dialog.OnScan();
    // With no row selected, OK asks for an instrument. With a row but no dongle, both OK and scan
    // ask for a dongle port.
    dialog.DeviceList()->clearSelection();
    dialog.OnOK();
    dialog.DongleList()->setCurrentIndex(-1);
    dialog.DeviceList()->selectRow(0);
    dialog.OnOK();
    dialog.OnScan();
    EXPECT_EQ(Shown(), (QStringList{"Please scan and select a BLE instrument", "Open device failed\n(COM7)",
                                    "No BLE instrument found", "Please select a BLE instrument",
                                    "Please select a BLE dongle port", "Please select a BLE dongle port"}));
    EXPECT_FALSE(dialog.instrumentChosen);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(DialogTest, CancelAfterAScanClosedTheLinkReconnectsAndAnnouncesIt)
{
    // Stored BLE mode, address and dongle 6, with COM6 set to connect, let AutoConnect open the
    // link before the dialog exists.
    Store("Mode", "Ble");
    Store("BleAddress", "C0A8F1000002");
    Store("BleDonglePort", "6");
    fake.donglePorts = {6};
    fake.bleResults["COM6"] = PV_SUCCESS;
    ASSERT_TRUE(connection.AutoConnect());
    CBleDeviceSelectDlg dialog(connection);
    std::vector<std::pair<bool, bool>> changed;
    QObject::connect(&dialog, &CBleDeviceSelectDlg::connectionChanged,
                     [&](bool was, bool now) { changed.emplace_back(was, now); });
    // Scanning needs the dongle that the link holds, so the link is closed and the dialog
    // remembers this in closedForScan.
    dialog.OnScan();
    EXPECT_TRUE(dialog.closedForScan);
    EXPECT_FALSE(fake.open);
    EXPECT_EQ(dialog.DeviceList()->rowCount(), 3);
    // Cancel reopens the link and emits connectionChanged once, with true and true.
    dialog.reject();
    EXPECT_FALSE(dialog.closedForScan);
    EXPECT_TRUE(fake.open);
    EXPECT_EQ(changed, (std::vector<std::pair<bool, bool>>{{true, true}}));
    // A cancel with nothing closed announces nothing.
    CBleDeviceSelectDlg again(connection);
    int quiet = 0;
    QObject::connect(&again, &CBleDeviceSelectDlg::connectionChanged, [&] { ++quiet; });
    again.reject();
    EXPECT_EQ(quiet, 0);
}

// --- Instrument status -------------------------------------------------------------

DeviceInfo Info(const char* model, const char* code)
{
    // The value-initialized struct leaves short strings terminated. The counts and calibration
    // flags set here reappear as the texts expected in the status tests.
    DeviceInfo info{};
    std::strncpy(info.model, model, sizeof info.model);
    std::strncpy(info.modelCode, code, sizeof info.modelCode);
    std::strncpy(info.firmwareVersion, "SIM-1.0.0", sizeof info.firmwareVersion);
    info.capacity = 1000;
    info.storedStandards = 12;
    info.storedSamples = 345;
    info.whiteCalibrated = 1;
    info.blackCalibrated = 0;
    return info;
}

TEST_F(DialogTest, StatusShowsWhatTheInstrumentReports)
{
    fake.OpenOn(3);
    // A model text that fills its 40 bytes has no terminator.
    fake.deviceInfo = Info("PV-110 Colorimeter", "PV110");
    // Fills all 40 bytes. The expected text is exactly 40 'M', so the dialog reads no further than
    // the field.
    std::memset(fake.deviceInfo.model, 'M', sizeof fake.deviceInfo.model);
    CDeviceStatusDlg dialog(connection);
    const std::pair<int, QString> expected[] = {
        {1024, QString(40, 'M')}, {1034, "SIM-1.0.0"},  {1025, "Charging"}, {1026, "Normal"}, {1029, "Calibrated"},
        {1030, "Uncalibrated"},   {1031, "1000"},       {1032, "345"},      {1033, "12"}};
    for (const auto& [id, text] : expected) EXPECT_EQ(dialog.Value(id)->text(), text) << id;
    // The "PV110" model code selects this picture and a 165 by 203 pixmap.
    EXPECT_EQ(dialog.PictureId(), 179);
    EXPECT_EQ(dialog.findChild<QLabel*>("1220")->pixmap().size(), QSize(165, 203));
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(DialogTest, StatusPictureFollowsTheModelCode)
{
    fake.OpenOn(3);
    fake.deviceInfo = Info("Bench Unit", "PV200");
    CDeviceStatusDlg dialog(connection);
    // The "PV200" code gives a different picture id and a 150 by 150 pixmap.
    EXPECT_EQ(dialog.PictureId(), 170);
    EXPECT_EQ(dialog.findChild<QLabel*>("1220")->pixmap().size(), QSize(150, 150));
}

TEST_F(DialogTest, StatusFailureShowsTheResultAndEmptiesTheValues)
{
    fake.OpenOn(3);
    fake.deviceInfo = Info("PV-110 Colorimeter", "PV110");
    CDeviceStatusDlg dialog(connection);
    ASSERT_EQ(dialog.Value(1031)->text(), "1000");
    // A refresh while connected that gets PV_TIMEOUT shows "Overtime" once and empties every
    // value.
    fake.deviceInfoResult = PV_TIMEOUT;
    dialog.onConnectionNotify(true);
    EXPECT_EQ(Shown(), QStringList{"Overtime"});
    fake.CloseDevice();
    // A refresh while disconnected only empties the values, so the message count stays at one.
    dialog.onConnectionNotify(false);
    EXPECT_EQ(Shown().size(), 1);  // not connected: nothing to report, only emptied
    for (int id : {1024, 1025, 1026, 1029, 1030, 1031, 1032, 1033, 1034}) EXPECT_TRUE(dialog.Value(id)->text().isEmpty());
}

// --- Communication parameters --------------------------------------------------------

TEST_F(DialogTest, CommParametersShowTheFixedLineAndTheConnectedPort)
{
    fake.instrumentPorts = {3, 7};
    fake.OpenOn(7);
    CSetCommDlg dialog(connection);
    // The port list comes from instrumentPorts, and the open port COM7 is preselected.
    EXPECT_EQ(Items(dialog.List(1016)), (QStringList{"COM3", "COM7"}));
    EXPECT_EQ(dialog.List(1016)->currentText(), "COM7");
    const std::tuple<int, QStringList, QString> fixed[] = {
        {1012, {"9600", "38400", "57600", "115200"}, "115200"},
        {1013, {"None", "Odd", "Even", "Mark", "Space"}, "None"},
        {1014, {"8", "7", "6"}, "8"},
        {1015, {"1", "1.5", "2"}, "1"}};
    // Each fixed line setting shows its single value and is disabled. Only the port list can be
    // changed.
    for (const auto& [id, items, shown] : fixed) {
        EXPECT_EQ(Items(dialog.List(id)), items) << id;
        EXPECT_EQ(dialog.List(id)->currentText(), shown) << id;
        EXPECT_FALSE(dialog.List(id)->isEnabled()) << id;
    }
    EXPECT_TRUE(dialog.List(1016)->isEnabled());
    // English shows the source texts as they are.
    EXPECT_EQ(dialog.windowTitle(), QString("Communicaton Parameters"));
}

TEST_F(DialogTest, CommParametersOkMovesTheLinkOrSaysWhyNot)
{
    fake.instrumentPorts = {3, 7};
    fake.OpenOn(7);
    {
        // Confirming the port that is already open closes nothing and accepts.
        CSetCommDlg same(connection);
        same.OnOK();
        EXPECT_EQ(fake.closes, 0);
        EXPECT_EQ(same.result(), QDialog::Accepted);
    }
    {
        CSetCommDlg other(connection);
        // Picking COM3 moves the link there.
        other.List(1016)->setCurrentIndex(0);
        other.OnOK();
        EXPECT_TRUE(fake.open);
        EXPECT_EQ(fake.port, 3);
    }
    fake.instrumentPorts = {3, 9};
    // The list is built while COM9 is listed, and COM9 is gone before OK. The attempt fails,
    // leaves the fake closed, shows one message, and still accepts.
    CSetCommDlg gone(connection);
    fake.instrumentPorts = {3};
    gone.List(1016)->setCurrentIndex(1);
    gone.OnOK();
    EXPECT_FALSE(fake.open);
    EXPECT_EQ(Shown(), QStringList{"Connect device failed: Device not found"});
    EXPECT_EQ(gone.result(), QDialog::Accepted);
}

}  // namespace
