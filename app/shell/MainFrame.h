#pragma once
// The program's main window: menu, toolbar, status bar, the commands, the data
// file choice and the connection notifications.
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/shell/Commands.h"
#include "records/FileNode.h"

class AnalysisCommands;
class COrbinApp;
class ConnectionCommands;
class DataCommands;
class MeasureCommands;
class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QTimer;
class Pelvar;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Returns the chosen path, or an empty text when the user cancels.
    using FileChooser = std::function<QString(QWidget* parent, const QString& title,
                                              const QString& initialPath, const QString& filter)>;

    explicit CMainFrame(COrbinApp& app);
    ~CMainFrame() override;

    // Every command has one action, also reachable as child "cmd<id>".
    QAction* Action(int id) const;
    void RunCommand(int id);

    void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    // The connection layer supplies the title text and the connected state.
    void SetConnectionTitleHook(std::function<QString()> hook) { titleHook_ = std::move(hook); }
    void SetConnectedHook(std::function<bool()> hook) { connectedHook_ = std::move(hook); }
    QString ConnectionTitle() const;
    void SetTitleFromConnection();
    bool IsInstrumentConnected() const;

    // Rebuilds and translates the menu, tool tips and status text (after a language switch).
    void ReloadMenu();
    void RefreshStatusText();
    void UpdateCommandStates();

    // Windows that want to hear about connection changes (they get onConnectionNotify(bool)).
    void AddNotifyWindow(QObject* window);
    void RemoveNotifyWindow(QObject* window);
    void NotifyConnection(bool connected);
    // The instrument connected or went away: title, stored device data, notifications.
    void ConnectionChange(bool was, bool now);

    QPrinter& Printer();
    int IndexKind() const { return indexKind_; }
    QLabel* StatusMessageLabel() const { return ready_; }
    // The record tables, the record and settings commands.
    DataCommands* Data() const { return data_; }
    // Calibration, measurement and the instrument's records.
    MeasureCommands* Measure() const { return measure_; }

    // The record a measurement stored last, and the flag the analysis dialogs
    // test (and reset) to pick it up.
    T_FILE_NODE lastStoredRecord{};
    int newRecordStored = 0;

signals:
    // Message 0x800: connected (true) or disconnected (false).
    void connectionNotify(bool connected);
    // Message 0x801 from the Bluetooth device selection.
    void bleConnectionChanged(bool was, bool now);

private:
    void CreateActions();
    void BuildMenu();
    void AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items);
    void CreateToolBar();
    void CreateStatusBar();
    void UpdateIndicators();
    void ChooseDataFile(int kind);

    COrbinApp& app_;
    std::map<int, QAction*> actions_;
    std::vector<QMenu*> menus_;
    QLabel* ready_ = nullptr;
    QLabel* indicators_[3] = {};
    QTimer* indicatorTimer_ = nullptr;
    std::vector<QPointer<QObject>> notifyList_;
    FileChooser chooser_;
    std::function<QString()> titleHook_;
    std::function<bool()> connectedHook_;
    std::unique_ptr<QPrinter> printer_;
    int indexKind_ = 0;
    // The connection commands, start-up connection and port watching.
    ConnectionCommands* connection_ = nullptr;
    DataCommands* data_ = nullptr;
    // Calibration, measurement and the instrument's records.
    MeasureCommands* measure_ = nullptr;
    // The analysis windows.
    AnalysisCommands* analysis_ = nullptr;
};
