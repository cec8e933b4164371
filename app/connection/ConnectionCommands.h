#pragma once
// The main window's side of the instrument link: its connection commands, the
// start-up connection, port arrival and removal, and the title in every state.
#include <QObject>
#include <QString>

class CMainFrame;
class ConnectionManager;
class PortWatcher;

class ConnectionCommands : public QObject {
    Q_OBJECT
public:
    ConnectionCommands(CMainFrame& frame, ConnectionManager& connection);

    // Reads the settings, connects when it can, sets the title and starts
    // watching the serial ports.
    void StartUp();
    // Runs one of the connection commands; false for any other id.
    bool Run(int id);
    PortWatcher* Watcher() const { return watcher_; }

public slots:
    void OnPortArrived(const QString& name);
    void OnPortRemoved(const QString& name);

private:
    void UsbConnect();
    void UsbSelectDevice();
    void BleConnect();
    void BleSelectDevice();
    void InstrumentStatus();
    void Disconnect();
    void CommunicationParameters();
    // The connection change of the main window, then the title.
    void Change(bool was, bool now);
    bool IsOpen() const;

    CMainFrame& frame_;
    ConnectionManager& connection_;
    PortWatcher* watcher_;
};
