#pragma once
// The master side of a pseudo-terminal served by its own thread: every chunk the
// library writes to the slave device is handed to a callback, and Send writes back.
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace pelvar::test {

class PtyPeer {
public:
    using Receive = std::function<void(const uint8_t* data, size_t size)>;

    explicit PtyPeer(Receive receive) : receive_(std::move(receive)) {
        char name[128] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return;
        termios tio{};
        tcgetattr(master_, &tio);
        cfmakeraw(&tio);
        tcsetattr(master_, TCSANOW, &tio);
        device_ = name;
        // The slave stays open here too, so the master never sees a hang-up between
        // the library's opens.
        thread_ = std::thread([this] { Run(); });
    }
    ~PtyPeer() { HangUp(); }
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    const std::string& Device() const { return device_; }
    void Send(const void* data, size_t size) {
        std::lock_guard lock(writeMutex_);
        if (master_ >= 0) (void)!write(master_, data, size);
    }
    // Closes both ends held here: whoever has the device open sees a hang-up.
    void HangUp() {
        stop_ = true;
        if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
        std::lock_guard lock(writeMutex_);
        if (master_ >= 0) close(master_);
        if (slave_ >= 0) close(slave_);
        master_ = slave_ = -1;
    }

private:
    void Run() {
        uint8_t chunk[4096];
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0 || !(p.revents & POLLIN)) continue;
            ssize_t n = read(master_, chunk, sizeof chunk);
            if (n > 0) receive_(chunk, size_t(n));
        }
    }

    Receive receive_;
    int master_ = -1;
    int slave_ = -1;
    std::string device_;
    std::atomic<bool> stop_{false};
    std::mutex writeMutex_;
    std::thread thread_;
};

}  // namespace pelvar::test
