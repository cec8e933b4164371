/*
 * Opens serial devices exclusively, sets raw 115200 8N1 lines and writes whole buffers on
 * non-blocking descriptors. ComPort ties these together: Open maps a COM number to a device path
 * through port discovery, OpenDevicePath configures the line and starts ReadComThread. That thread
 * polls the port and an eventfd, passing data to OnReceive and a hang-up to OnLineLost. Close
 * stops and joins the thread before closing the descriptor.
 */
#include "instrument/transport/ComPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "instrument/transport/PortDiscovery.h"

namespace pelvar {
namespace {

constexpr size_t kReadBufferSize = 3072;
// WriteAll gives up when the line takes nothing for this long.
constexpr int kWriteStallMs = 1000;

}  // namespace

bool ConfigureSerialLine(int fd, bool dtr, bool rts) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return false;
    cfmakeraw(&tio);
    cfsetispeed(&tio, B115200);
    cfsetospeed(&tio, B115200);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // Reads still never block, because OpenSerialDevice opens with O_NONBLOCK.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &tio) != 0) return false;
    // Pseudo-terminals have no modem lines; the error is expected there.
    int lines = TIOCM_DTR;
    ioctl(fd, dtr ? TIOCMBIS : TIOCMBIC, &lines);
    lines = TIOCM_RTS;
    ioctl(fd, rts ? TIOCMBIS : TIOCMBIC, &lines);
    // Drops anything received or queued before the new settings took effect.
    tcflush(fd, TCIOFLUSH);
    return true;
}

int OpenSerialDevice(const std::string& device) {
    int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {  // no sharing, like an exclusive open
        int err = errno;
        close(fd);
        // close may change errno, and callers map errno to a failure reason.
        errno = err;
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = write(fd, data + done, size - done);
        if (n > 0) {
            done += size_t(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, kWriteStallMs) <= 0) return false;
        } else {
            return false;
        }
    }
    return true;
}

ComPort::ComPort() = default;

ComPort::~ComPort() { Close(); }

void ComPort::OnReceive(const uint8_t*, size_t) {}

void ComPort::OnLineLost() {}

bool ComPort::Open(int port, int& reason) {
    // The unsigned wrap tests the range once: port 0 becomes 65535 and port 255 becomes 254, both
    // above 253, while ports 1-254 give 0-253.
    if (uint16_t(port - 1) > 253) {
        reason = kNoSuchPort;
        return false;
    }
    std::string device = DevicePathOfCom(port);
    if (device.empty()) {
        reason = kNoSuchPort;
        return false;
    }
    return OpenDevicePath(device, port, reason);
}

bool ComPort::OpenDevicePath(const std::string& device, int port, int& reason) {
    int fd = OpenSerialDevice(device);
    if (fd < 0) {
        // Only EEXIST maps to kAlreadyExists; every other open error counts as a missing port.
        reason = errno == EEXIST ? kAlreadyExists : kNoSuchPort;
        return false;
    }
    if (!ConfigureSerialLine(fd, true, true)) {
        close(fd);
        reason = kNoSuchPort;
        return false;
    }
    if (!reader_.Start(fd)) {
        close(fd);
        reason = kOtherFailure;
        return false;
    }
    // The number and descriptor are set only after the thread started, so PortIsOpen never reports
    // a port without a reader.
    port_ = port;
    fd_ = fd;
    reason = kOpenOk;
    return true;
}

void ComPort::Close() {
    int fd = fd_.load();
    if (fd >= 0) {
        // The thread is joined before close, so it never polls or reads a closed or reused
        // descriptor number.
        StopThread();
        fd_ = -1;
        close(fd);
    }
    port_ = 0;
}

void ComPort::StopThread() { reader_.Stop(); }

// A failed or stalled write needs no report: the answer will time out.
void ComPort::Write(const uint8_t* data, size_t size) { WriteAll(fd_.load(), data, size); }

bool ComPort::ReadComThread::Start(int fd) {
    Stop();
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) return false;
    try {
        thread_ = std::thread(&ReadComThread::Run, this, fd, wakeFd_);
    } catch (const std::system_error&) {  // no thread resources: the port cannot work
        close(wakeFd_);
        wakeFd_ = -1;
        return false;
    }
    return true;
}

void ComPort::ReadComThread::Stop() {
    if (!thread_.joinable()) return;
    uint64_t one = 1;
    (void)!write(wakeFd_, &one, sizeof one);
    thread_.join();
    close(wakeFd_);
    wakeFd_ = -1;
}

void ComPort::ReadComThread::Run(int fd, int wakeFd) {
    uint8_t buffer[kReadBufferSize];
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    for (;;) {
        // No timeout: the thread sleeps until data, a hang-up or the wake eventfd.
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // A stop request wins over pending data.
        if (fds[1].revents) return;
        if (fds[0].revents & POLLIN) {
            ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0) {
                owner_.OnReceive(buffer, size_t(n));
                continue;
            }
            // A read of 0 with POLLIN set (end of file) or a hard error falls through to the
            // hang-up branch below.
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        }
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL | POLLIN)) {
            // The device went away (or the other end of a pseudo-terminal closed):
            // wait only for the stop request from now on.
            fds[0].fd = -1;
            owner_.OnLineLost();
        }
    }
}

}  // namespace pelvar
