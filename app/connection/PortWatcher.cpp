#include "app/connection/PortWatcher.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <QTimer>

#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "instrument/transport/ConfigPaths.h"
#include "instrument/transport/PortDiscovery.h"

namespace {

// A device that vanishes without the table changing (a simulator killed hard)
// is still noticed by this light poll.
constexpr int kPollMs = 1000;
// Kernel events come before the device is fully set up.
constexpr int kAfterKernelEventMs = 200;
constexpr int kAfterFileChangeMs = 50;

}  // namespace

PortWatcher::PortWatcher(QObject* parent, PortLister lister) : QObject(parent), lister_(std::move(lister))
{
    soon_ = new QTimer(this);
    soon_->setSingleShot(true);
    connect(soon_, &QTimer::timeout, this, &PortWatcher::Rescan);
    poll_ = new QTimer(this);
    connect(poll_, &QTimer::timeout, this, &PortWatcher::Poll);
    files_ = new QFileSystemWatcher(this);
    connect(files_, &QFileSystemWatcher::directoryChanged, this, [this] { ScheduleRescan(kAfterFileChangeMs); });
    connect(files_, &QFileSystemWatcher::fileChanged, this, [this] { ScheduleRescan(kAfterFileChangeMs); });
}

PortWatcher::~PortWatcher()
{
    if (kernelFd_ >= 0) close(kernelFd_);
}

std::map<int, std::string> PortWatcher::PresentPorts()
{
    std::map<int, std::string> ports;
    for (const pelvar::SerialPortInfo& p : pelvar::ListPresentPorts()) ports[p.com] = p.device;
    return ports;
}

void PortWatcher::Start()
{
    known_ = lister_();
    WatchConfigFolder();
    OpenKernelEvents();
    poll_->start(kPollMs);
}

void PortWatcher::Poll()
{
    // Kernel events report USB ports and the file watcher the table: what neither
    // sees is a known device vanishing, which a look at each device finds. Without
    // both of them, only the full search finds every change.
    const bool watching = kernelFd_ >= 0 && !(files_->files().isEmpty() && files_->directories().isEmpty());
    const auto present = [](const auto& port) { return access(port.second.c_str(), F_OK) == 0; };
    if (watching && std::all_of(known_.begin(), known_.end(), present)) return;
    Rescan();
}

void PortWatcher::ScheduleRescan(int delayMs)
{
    if (!soon_->isActive() || soon_->remainingTime() > delayMs) soon_->start(delayMs);
}

void PortWatcher::WatchConfigFolder()
{
    // The folder may appear only when the first port is registered.
    const QString folder = QString::fromStdString(pelvar::ConfigFolder());
    if (folder.isEmpty()) return;
    const QString table = QString::fromStdString(pelvar::PortTablePath());
    // Until the folder exists, its parent tells when it is made.
    const QString parent = QFileInfo(QDir::cleanPath(folder)).path();
    for (const QString& path : {parent, folder, table})
        if (QFileInfo::exists(path) && !files_->files().contains(path) && !files_->directories().contains(path))
            files_->addPath(path);
}

void PortWatcher::OpenKernelEvents()
{
    if (kernelFd_ >= 0) return;
    kernelFd_ = socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT);
    if (kernelFd_ < 0) return;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = 1;  // kernel events
    if (bind(kernelFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(kernelFd_);
        kernelFd_ = -1;
        return;  // the poll alone still finds every change
    }
    kernel_ = new QSocketNotifier(kernelFd_, QSocketNotifier::Read, this);
    connect(kernel_, &QSocketNotifier::activated, this, &PortWatcher::ReadKernelEvents);
}

void PortWatcher::ReadKernelEvents()
{
    char buffer[8192];
    bool ttyChanged = false;
    for (;;) {
        const ssize_t n = recv(kernelFd_, buffer, sizeof buffer - 1, 0);
        if (n <= 0) break;
        buffer[n] = '\0';
        // "action@devpath" then NUL-separated KEY=value fields.
        for (const char* field = buffer; field < buffer + n; field += std::strlen(field) + 1)
            if (std::strcmp(field, "SUBSYSTEM=tty") == 0) ttyChanged = true;
    }
    if (ttyChanged) ScheduleRescan(kAfterKernelEventMs);
}

void PortWatcher::Rescan()
{
    WatchConfigFolder();
    std::map<int, std::string> now = lister_();
    const std::map<int, std::string> before = std::exchange(known_, now);
    // A number that now names another device went away and came back.
    for (const auto& [com, device] : before) {
        auto found = now.find(com);
        if (found == now.end() || found->second != device) emit portRemoved(QStringLiteral("COM%1").arg(com));
    }
    for (const auto& [com, device] : now) {
        auto found = before.find(com);
        if (found == before.end() || found->second != device) emit portArrived(QStringLiteral("COM%1").arg(com));
    }
}
