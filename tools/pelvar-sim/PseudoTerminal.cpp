/*
 * Creates and drives a pseudo-terminal pair. Open makes the master, unlocks it, opens the slave in
 * raw mode at 115200 baud, and then makes the master non-blocking. Read and Write work on the
 * master only, and Close releases both descriptors.
 */
#include "PseudoTerminal.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace pelvarsim {

PseudoTerminal::~PseudoTerminal() { Close(); }

void PseudoTerminal::Close() {
    // Both descriptors are reset to -1, so a second Close, or the destructor after Close, closes
    // nothing twice.
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
    slave_ = master_ = -1;
}

bool PseudoTerminal::Open(std::string& error) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // When a step fails, master_ stays stored, and Close or the destructor closes it later.
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        error = std::string("posix_openpt: ") + std::strerror(errno);
        return false;
    }
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0) {
        error = std::string("ptsname: ") + std::strerror(errno);
        return false;
    }
    path_ = name;
    slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) {
        error = path_ + ": " + std::strerror(errno);
        return false;
    }
    termios tio{};
    tcgetattr(slave_, &tio);
    cfmakeraw(&tio);
    cfsetispeed(&tio, B115200);
    cfsetospeed(&tio, B115200);
    tio.c_cflag |= CLOCAL | CREAD;
    tcsetattr(slave_, TCSANOW, &tio);
    // With the master non-blocking, Read returns 0 instead of waiting when nothing is queued, and
    // Write sees EAGAIN instead of stalling.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    return true;
}

long PseudoTerminal::Read(uint8_t* buffer, size_t size) {
    ssize_t n = read(master_, buffer, size);
    if (n >= 0) return n;
    // An interrupted read counts as nothing read, the same as an empty queue.
    return (errno == EAGAIN || errno == EINTR) ? 0 : -1;
}

bool PseudoTerminal::Write(const uint8_t* bytes, size_t size) {
    while (size > 0) {
        ssize_t n = write(master_, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN) return false;
            // The library's input queue is full: wait until it reads.
            pollfd p{master_, POLLOUT, 0};
            // Waits up to one second for room. On a timeout or a poll error the whole write gives
            // up, and bytes already written stay sent.
            if (poll(&p, 1, 1000) <= 0) return false;
            continue;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace pelvarsim
