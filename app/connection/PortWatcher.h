#pragma once
// Serial port arrival and removal: USB serial devices coming and going (kernel
// events of the tty class) and changes of the port table, where simulators and
// fixed lines register. Each change of the set of present ports is reported on
// the thread of the watcher, with the port's "COMn" name, within a second or two.
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <string>

class QFileSystemWatcher;
class QSocketNotifier;
class QTimer;

class PortWatcher : public QObject {
    Q_OBJECT
public:
    // Present ports: COM number -> device path.
    using PortLister = std::function<std::map<int, std::string>()>;

    explicit PortWatcher(QObject* parent = nullptr, PortLister lister = PresentPorts);
    ~PortWatcher() override;

    // Takes the present ports as the starting point and starts watching.
    void Start();
    // Compares the present ports with the last known ones now.
    void Rescan();

    static std::map<int, std::string> PresentPorts();

signals:
    void portArrived(const QString& name);
    void portRemoved(const QString& name);

private:
    void Poll();
    void ScheduleRescan(int delayMs);
    void WatchConfigFolder();
    void OpenKernelEvents();
    void ReadKernelEvents();

    PortLister lister_;
    std::map<int, std::string> known_;
    QFileSystemWatcher* files_ = nullptr;
    QTimer* poll_ = nullptr;
    QTimer* soon_ = nullptr;
    QSocketNotifier* kernel_ = nullptr;
    int kernelFd_ = -1;
};
