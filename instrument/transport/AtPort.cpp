/*
 * Gives AT text exchanges a serial port without a receive thread. Open resolves the name, opens
 * the device non-blocking and exclusive, and sets the line with DTR low and RTS high. The caller
 * then writes, waits with WaitReadable and drains with ReadAvailable on its own thread.
 */
#include "instrument/transport/AtPort.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "instrument/transport/ComPort.h"
#include "instrument/transport/PortDiscovery.h"
#include "platform/PortName.h"

namespace pelvar {

// Example: "\\.\COM5" loses its prefix and names COM 5, giving that port's device path, or empty
// when COM 5 is not present. "/dev/ttyUSB0" is returned unchanged.
std::string AtPortDevicePath(const std::string& name) {
    // A COM name is never taken for a file path, whatever its case.
    if (auto n = platform::ComNumberOfName(platform::WithoutDevicePrefix(name))) return DevicePathOfCom(*n);
    return name;
}

bool AtPort::Open(const std::string& name) {
    Close();
    std::string device = AtPortDevicePath(name);
    if (device.empty()) return false;
    fd_ = OpenSerialDevice(device);
    if (fd_ < 0) return false;
    // DTR low, RTS high.
    if (!ConfigureSerialLine(fd_, false, true)) {
        Close();
        return false;
    }
    return true;
}

void AtPort::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

void AtPort::Purge() {
    if (fd_ >= 0) tcflush(fd_, TCIOFLUSH);
}

bool AtPort::WriteText(const std::string& text) {
    return WriteAll(fd_, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool AtPort::WaitReadable(int timeoutMs) {
    if (fd_ < 0 || timeoutMs <= 0) return false;
    pollfd p{fd_, POLLIN, 0};
    int n;
    do {
        // An interrupted poll starts again with the full timeout.
        n = poll(&p, 1, timeoutMs);
    } while (n < 0 && errno == EINTR);
    return n > 0 && (p.revents & POLLIN);
}

std::string AtPort::ReadAvailable() {
    std::string text;
    char buffer[1024];
    while (fd_ >= 0) {
        // The descriptor is non-blocking, so the loop ends once read reports no more data or an
        // error instead of waiting.
        ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, size_t(n));
    }
    return text;
}

size_t AtPort::InputQueued() {
    int n = 0;
    if (fd_ < 0 || ioctl(fd_, FIONREAD, &n) != 0 || n < 0) return 0;
    return size_t(n);
}

}  // namespace pelvar
