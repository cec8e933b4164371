/*
 * Routes the connection commands to ConnectionManager and tells the main frame when the link
 * changed. Most commands note whether the instrument was connected, do their work under a wait
 * cursor, and pass the old and new state to Change. Change runs the frame's connection change,
 * then refreshes the title and command states. The constructor hooks the frame's title and
 * connected queries to the manager and connects the port watcher's arrival and removal signals.
 * StartUp loads the settings, tries an auto connect and only then starts the watcher.
 */
#include "app/connection/ConnectionCommands.h"

#include "app/connection/BleDeviceSelectDlg.h"
#include "app/connection/ConnectionManager.h"
#include "app/connection/DeviceStatusDlg.h"
#include "app/connection/PortWatcher.h"
#include "app/connection/ResultCodeText.h"
#include "app/connection/SetCommDlg.h"
#include "app/connection/UsbDeviceSelectDlg.h"
#include "app/connection/WaitCursor.h"
#include "app/shell/Commands.h"
#include "app/shell/MainFrame.h"
#include "app/shell/MessageBox.h"

ConnectionCommands::ConnectionCommands(CMainFrame& frame, ConnectionManager& connection)
    : QObject(&frame), frame_(frame), connection_(connection), watcher_(new PortWatcher(this))
{
    frame_.SetConnectionTitleHook([this] { return QString::fromStdString(connection_.ConnectionTitle()); });
    frame_.SetConnectedHook([this] { return connection_.IsInstrumentConnected(); });
    connect(watcher_, &PortWatcher::portArrived, this, &ConnectionCommands::OnPortArrived);
    connect(watcher_, &PortWatcher::portRemoved, this, &ConnectionCommands::OnPortRemoved);
}

bool ConnectionCommands::IsOpen() const { return connection_.IsInstrumentConnected(); }

void ConnectionCommands::Change(bool was, bool now)
{
    {
        WaitCursor wait;  // the change reads from the instrument
        frame_.ConnectionChange(was, now);
    }
    frame_.SetTitleFromConnection();
    frame_.UpdateCommandStates();
}

void ConnectionCommands::StartUp()
{
    // Without an instrument object, nothing connects. The title and command states are refreshed
    // either way.
    if (connection_.Instrument()) {
        connection_.LoadConnectionSettings();
        bool connected = false;
        {
            WaitCursor wait;
            connected = connection_.AutoConnect();
        }
        if (connected) Change(false, true);
    }
    frame_.SetTitleFromConnection();
    frame_.UpdateCommandStates();
    // The watcher starts after the start-up connect, so port events are handled only from then on.
    watcher_->Start();
}

// Returns false for ids this object does not handle, leaving them to the caller.
bool ConnectionCommands::Run(int id)
{
    switch (id) {
    case cmd::UsbConnect: UsbConnect(); return true;
    case cmd::UsbSelectDevice: UsbSelectDevice(); return true;
    case cmd::BleConnect: BleConnect(); return true;
    case cmd::BleSelectDevice: BleSelectDevice(); return true;
    case cmd::InstrumentStatus: InstrumentStatus(); return true;
    case cmd::Disconnect: Disconnect(); return true;
    case cmd::CommunicationParameters: CommunicationParameters(); return true;
    default: return false;
    }
}

void ConnectionCommands::UsbConnect()
{
    const bool was = IsOpen();
    {
        WaitCursor wait;
        connection_.SetConnectionMode(ConnectionManager::Usb);
        connection_.SetAutoConnect(true);
        connection_.AutoConnectUsb();
    }
    // Connecting while already connected keeps the link: "now" is the link as it is.
    Change(was, IsOpen());
}

void ConnectionCommands::BleConnect()
{
    const bool was = IsOpen();
    {
        WaitCursor wait;
        connection_.SetConnectionMode(ConnectionManager::Ble);
        connection_.SetAutoConnect(true);
        connection_.AutoConnectBle();
    }
    Change(was, IsOpen());
}

void ConnectionCommands::UsbSelectDevice()
{
    const bool was = IsOpen();
    // With no USB instrument port, only a message is shown and no dialog opens.
    if (connection_.ListUsbInstrumentPorts().empty()) {
        ShowTrMessage(&frame_, "No USB instrument found");
        return;
    }
    CUsbDeviceSelectDlg dialog(connection_, &frame_);
    // A cancel, or a port of 0 or less, changes nothing, not even the auto connect setting.
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenPort() <= 0) return;
    connection_.SetAutoConnect(true);
    bool connected = false;
    {
        WaitCursor wait;
        connected = connection_.ConnectUsb(dialog.ChosenPort());
    }
    // A failed connect is still passed on to Change as not connected.
    if (!connected) ShowTrMessage(&frame_, "Connect device failed");
    Change(was, connected);
}

void ConnectionCommands::BleSelectDevice()
{
    const bool was = IsOpen();
    if (connection_.ListBleDonglePorts().empty()) {
        ShowTrMessage(&frame_, "No BLE dongle found");
        return;
    }
    // Paired with LowerScanDepth below, which runs whether the dialog is accepted or cancelled.
    // The early return above comes before the raise.
    connection_.RaiseScanDepth();
    CBleDeviceSelectDlg dialog(connection_, &frame_);
    // The dialog's own link change, made in its reject, reaches the frame through
    // bleConnectionChanged.
    connect(&dialog, &CBleDeviceSelectDlg::connectionChanged, &frame_, &CMainFrame::bleConnectionChanged);
    if (dialog.exec() == QDialog::Accepted && dialog.instrumentChosen) {
        ResultCode result;
        {
            WaitCursor wait;
            connection_.SetConnectionMode(ConnectionManager::Ble);
            connection_.SetAutoConnect(true);
            result = connection_.ConnectBle(dialog.ConnectPortName(), dialog.chosenAddress, dialog.chosenName);
        }
        if (result != PV_SUCCESS) ShowMessage(&frame_, QString::fromStdString(ResultCodeText(result)));
        Change(was, result == PV_SUCCESS);
    }
    connection_.LowerScanDepth();
    // The title is refreshed even after a cancel, since the dialog may have reconnected.
    frame_.SetTitleFromConnection();
}

void ConnectionCommands::InstrumentStatus()
{
    if (!IsOpen()) {
        ShowTrMessage(&frame_, "Instrument is not connected");
        return;
    }
    CDeviceStatusDlg dialog(connection_, &frame_);
    // The dialog is registered as a notify window only while it runs.
    frame_.AddNotifyWindow(&dialog);
    dialog.exec();
    frame_.RemoveNotifyWindow(&dialog);
}

void ConnectionCommands::Disconnect()
{
    const bool was = IsOpen();
    connection_.Disconnect();
    Change(was, false);
}

void ConnectionCommands::CommunicationParameters()
{
    Pelvar* instrument = connection_.Instrument();
    const bool was = IsOpen();
    // The port is read only when connected and is compared only when still connected.
    const int wasPort = was ? instrument->GetPort() : 0;
    CSetCommDlg dialog(connection_, &frame_);
    if (dialog.exec() != QDialog::Accepted) return;
    const bool now = IsOpen();
    // Change runs when the link opened or closed, or when it stayed open but moved, e.g. from port
    // 3 to port 4.
    if (was != now || (now && instrument->GetPort() != wasPort)) Change(was, now);
}

void ConnectionCommands::OnPortArrived(const QString&)
{
    const bool was = IsOpen();
    bool connected = false;
    {
        WaitCursor wait;
        connected = connection_.OnPortArrived();
    }
    // Only a newly made link counts. An arrival while already connected changes nothing on screen.
    if (connected && !was) Change(false, true);
}

void ConnectionCommands::OnPortRemoved(const QString& name)
{
    const bool was = IsOpen();
    bool closed = false;
    {
        WaitCursor wait;
        closed = connection_.OnPortRemoved(name.toStdString());
    }
    const bool now = IsOpen();
    // A link closed and made again to another instrument is a change too.
    if (was != now || (closed && now)) Change(was, now);
}
