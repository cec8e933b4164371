// The connection paths of the running program against pelvar-sim: start-up,
// unplug and plug, Disconnect, the device selections and the status dialog.
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "ProgramFixture.h"
#include "app/connection/BleDeviceSelectDlg.h"
#include "app/connection/ConnectionCommands.h"
#include "app/connection/PortWatcher.h"
#include "app/connection/DeviceStatusDlg.h"
#include "app/connection/SetCommDlg.h"
#include "app/connection/UsbDeviceSelectDlg.h"
#include "app/shell/Commands.h"
#include "app/shell/Instrument.h"
#include "instrument/api/Pelvar.h"

namespace {

// Window titles for each link state. The tests compare or wait for these exact strings.
const QString kUsbConnected = "Tavella - [USB CONNECTED]";
const QString kBleConnected = "Tavella - [BLE CONNECTED]";
const QString kDisconnected = "Tavella - [DISCONNECTED]";

TEST_F(ProgramTest, StartsConnectedWithAnEmptyHomeAndStoresWhatTheInstrumentReports)
{
    // No settings file exists yet, so everything checked below was written during start-up.
    ASSERT_FALSE(std::filesystem::exists(home.SettingsPath()));
    StartSim(3, {"--model", "PV-110 Colorimeter", "--standards", "4", "--samples", "6", "--capacity", "800"});
    CMainFrame& frame = Start();
    EXPECT_EQ(frame.windowTitle(), kUsbConnected);
    EXPECT_TRUE(frame.Action(cmd::Disconnect)->isEnabled());
    EXPECT_TRUE(Shown().isEmpty());
    // The port found is stored. The "DEV Status" values match the simulator arguments (800, 4, 6).
    EXPECT_EQ(Setting("Connection", "UsbPort"), "3");
    const std::pair<const char*, const char*> reported[] = {
        {"m_name", "PV-110 Colorimeter"}, {"m_kccnum", "800"}, {"m_yccbynum", "4"}, {"m_yccsynum", "6"},
        {"m_bbjz", "0"}, {"m_lwjz", "0"}};
    for (const auto& [key, value] : reported) EXPECT_EQ(Setting("DEV Status", key), value) << key;
    // The simulator's parameters (D65, D50, A, aperture 0, SCI), not the built-in defaults.
    EXPECT_EQ(Setting("CLCS Parameter", "main_source"), "D65");
    EXPECT_EQ(Setting("CLCS Parameter", "ck1_source"), "D50");
    EXPECT_EQ(Setting("CLCS Parameter", "ck2_source"), "A");
    EXPECT_EQ(Setting("CLCS Parameter", "biaozhunguancha"), "\u03A68mm");
    EXPECT_EQ(Setting("CLCS Parameter", "hg_mode"), "SCI");
}

TEST_F(ProgramTest, UnplugTurnsTheTitleAndPlugReconnectsUnlessDisconnectWasChosen)
{
    auto sim = std::make_unique<SimProcess>("", 3);
    ASSERT_TRUE(sim->Ready());
    CMainFrame& frame = Start();
    ASSERT_EQ(frame.windowTitle(), kUsbConnected);
    std::vector<bool> notified;
    QObject::connect(&frame, &CMainFrame::connectionNotify, [&](bool c) { notified.push_back(c); });

    QElapsedTimer clock;
    clock.start();
    // Stopping the simulator is the unplug. The title must change within 2 s.
    sim->Stop();
    ASSERT_TRUE(TitleBecomes(kDisconnected, 2000)) << "after " << clock.elapsed() << " ms";
    EXPECT_FALSE(frame.Action(cmd::Disconnect)->isEnabled());

    sim = std::make_unique<SimProcess>("", 3);
    ASSERT_TRUE(sim->Ready());
    // Restarting it is the plug-in. The reconnect must happen within 4 s and notify false, then
    // true.
    ASSERT_TRUE(TitleBecomes(kUsbConnected, 4000));
    EXPECT_EQ(notified, (std::vector<bool>{false, true}));

    frame.RunCommand(cmd::Disconnect);
    EXPECT_EQ(frame.windowTitle(), kDisconnected);
    EXPECT_FALSE(frame.Action(cmd::Disconnect)->isEnabled());
    // Unplugging and plugging in are seen but no longer acted on.
    int removed = 0, arrived = 0;
    PortWatcher* watcher = frame.findChild<ConnectionCommands*>()->Watcher();
    QObject::connect(watcher, &PortWatcher::portRemoved, [&] { ++removed; });
    QObject::connect(watcher, &PortWatcher::portArrived, [&] { ++arrived; });
    sim->Stop();
    ASSERT_TRUE(WaitUntil([&] { return removed > 0; }, 3000));
    sim = std::make_unique<SimProcess>("", 3);
    ASSERT_TRUE(sim->Ready());
    ASSERT_TRUE(WaitUntil([&] { return arrived > 0; }, 3000));
    // Lets any handler queued by the arrival run before the title is checked, so a reconnect could
    // not slip in later.
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.windowTitle(), kDisconnected);
    EXPECT_TRUE(Shown().isEmpty());
    // Connecting again brings the automatic paths back.
    frame.RunCommand(cmd::UsbConnect);
    EXPECT_EQ(frame.windowTitle(), kUsbConnected);
}

TEST_F(ProgramTest, UnplugDuringARecordTransferIsNoticedAndPluggingInAgainReconnects)
{
    const std::string state = home.Root() + "/instrument.state";
    // The simulator drops out after the first data frame of a transfer. The state file keeps its
    // 60 records across the restart below.
    auto sim = std::make_unique<SimProcess>(
        "", 3, std::vector<std::string>{"--standards", "60", "--state", state, "--unplug-after-data-frames", "1"});
    ASSERT_TRUE(sim->Ready());
    CMainFrame& frame = Start();
    ASSERT_EQ(frame.windowTitle(), kUsbConnected);

    std::vector<InstrumentRecord> records(60);
    TransferRequest request{0, 0, 0, 1, 60, records.data()};
    QElapsedTimer clock;
    clock.start();
    // The transfer ends with PV_INVALID_HANDLE well before its time limit, and the title follows.
    EXPECT_EQ(TheInstrument()->TransferData(&request), PV_INVALID_HANDLE);
    EXPECT_LT(clock.elapsed(), 5000) << "the transfer waited for its time limit";
    ASSERT_TRUE(TitleBecomes(kDisconnected, 3000));
    EXPECT_FALSE(frame.Action(cmd::Disconnect)->isEnabled());

    sim->Stop();
    sim = std::make_unique<SimProcess>("", 3, std::vector<std::string>{"--state", state});
    ASSERT_TRUE(sim->Ready());
    ASSERT_TRUE(TitleBecomes(kUsbConnected, 4000));
    records.assign(60, InstrumentRecord{});
    // After reconnecting, the same request returns every record, the last numbered 60.
    ASSERT_EQ(TheInstrument()->TransferData(&request), PV_SUCCESS);
    EXPECT_EQ(records[59].number, 60);
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(ProgramTest, StoredPortWithoutInstrumentFallsBackToTheSearch)
{
    // Stored port 5 has no simulator, so the search finds COM7 and overwrites the stored port.
    Store("Connection", "UsbPort", "5");
    StartSim(7);
    CMainFrame& frame = Start();
    EXPECT_EQ(frame.windowTitle(), kUsbConnected);
    EXPECT_EQ(Setting("Connection", "UsbPort"), "7");
    EXPECT_EQ(TheConnection().Instrument()->GetPort(), 7);
}

TEST_F(ProgramTest, EmptyBleAddressLeavesTheProgramDisconnectedWithoutAWord)
{
    // BLE mode with no stored address makes no connection attempt, even with a USB instrument
    // present.
    Store("Connection", "Mode", "Ble");
    SimProcess& dongle = StartSim(6, Dongle());
    StartSim(3);  // a USB instrument is not used in BLE mode
    CMainFrame& frame = Start();
    EXPECT_EQ(frame.windowTitle(), kDisconnected);
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(dongle.Count("at "), 0);
    EXPECT_FALSE(frame.Action(cmd::Disconnect)->isEnabled());
}

TEST_F(ProgramTest, BluetoothSelectionConnectsToTheStrongestAndRemembersIt)
{
    Store("Connection", "Mode", "Ble");
    Store("Connection", "UsbPort", "3");
    SimProcess& dongle = StartSim(6, Dongle());
    CMainFrame& frame = Start();
    ASSERT_EQ(frame.windowTitle(), kDisconnected);
    int scanDepthInside = -1;
    // Runs when the dialog becomes modal. ScanDepth is 1 while the dialog is open and back to 0
    // after it closes.
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<CBleDeviceSelectDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        scanDepthInside = TheConnection().ScanDepth();
        dialog->ScanButton()->click();
        dialog->findChild<QPushButton*>("1")->click();
    });
    frame.RunCommand(cmd::BleSelectDevice);
    EXPECT_EQ(scanDepthInside, 1);
    EXPECT_EQ(TheConnection().ScanDepth(), 0);
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(frame.windowTitle(), kBleConnected);
    EXPECT_EQ(dongle.Count("connected C0A8F1000002"), 1);
    // The BLE keys are written while the stored UsbPort 3 is left unchanged.
    const std::pair<const char*, const char*> keys[] = {{"Mode", "Ble"}, {"UsbPort", "3"}, {"BleDonglePort", "6"},
                                                        {"BleAddress", "C0A8F1000002"}, {"BleName", "Near Unit"}};
    for (const auto& [key, value] : keys) EXPECT_EQ(Setting("Connection", key), value) << key;
    // The instrument behind the link answers: its name is stored.
    EXPECT_EQ(Setting("DEV Status", "m_name"), "Near Unit");
}

TEST_F(ProgramTest, SelectionCommandsWithNothingAttachedSaySo)
{
    CMainFrame& frame = Start();
    frame.RunCommand(cmd::UsbSelectDevice);
    frame.RunCommand(cmd::BleSelectDevice);
    frame.RunCommand(cmd::InstrumentStatus);
    // Each command shows exactly one message, in the order the commands ran.
    EXPECT_EQ(Shown(), (QStringList{"No USB instrument found", "No BLE dongle found", "Instrument is not connected"}));
}

TEST_F(ProgramTest, UsbSelectionMovesTheLinkToTheChosenInstrument)
{
    StartSim(3);
    StartSim(7, {"--model", "Second Unit"});
    CMainFrame& frame = Start();
    ASSERT_EQ(TheConnection().Instrument()->GetPort(), 3);
    QString preselected;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<CUsbDeviceSelectDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        preselected = dialog->PortList()->currentText();
        dialog->PortList()->setCurrentIndex(dialog->PortList()->findText("COM7"));
        dialog->findChild<QPushButton*>("1")->click();
    });
    frame.RunCommand(cmd::UsbSelectDevice);
    // The open port, COM3, is preselected before COM7 is chosen.
    EXPECT_EQ(preselected, "COM3");
    EXPECT_EQ(TheConnection().Instrument()->GetPort(), 7);
    EXPECT_EQ(Setting("Connection", "UsbPort"), "7");
    // The name stored is the second simulator's model, so status was read again after the move.
    EXPECT_EQ(Setting("DEV Status", "m_name"), "Second Unit");
    EXPECT_EQ(frame.windowTitle(), kUsbConnected);
}

TEST_F(ProgramTest, StatusCommandShowsTheConnectedInstrument)
{
    StartSim(3, {"--model", "PV-110 Colorimeter", "--firmware", "SIM-2.1", "--standards", "4"});
    CMainFrame& frame = Start();
    QString model, firmware, standards;
    int picture = 0;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<CDeviceStatusDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        model = dialog->Value(1024)->text();
        firmware = dialog->Value(1034)->text();
        standards = dialog->Value(1033)->text();
        picture = dialog->PictureId();
        dialog->accept();
    });
    frame.RunCommand(cmd::InstrumentStatus);
    EXPECT_EQ(model, "PV-110 Colorimeter");
    EXPECT_EQ(firmware, "SIM-2.1");
    EXPECT_EQ(standards, "4");
    EXPECT_EQ(picture, 179);
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(ProgramTest, CommParametersReachedByCtrlXMoveTheLink)
{
    StartSim(3);
    StartSim(8);
    CMainFrame& frame = Start();
    ASSERT_EQ(TheConnection().Instrument()->GetPort(), 3);
    // The action carries Ctrl+X, and triggering it opens the same dialog that the tests drive.
    EXPECT_TRUE(frame.Action(cmd::CommunicationParameters)->shortcuts().contains(QKeySequence("Ctrl+X")));
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<CSetCommDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->List(1016)->setCurrentIndex(dialog->List(1016)->findText("COM8"));
        dialog->findChild<QPushButton*>("1")->click();
    });
    frame.Action(cmd::CommunicationParameters)->trigger();
    EXPECT_EQ(TheConnection().Instrument()->GetPort(), 8);
    EXPECT_EQ(frame.windowTitle(), kUsbConnected);
}

}  // namespace
