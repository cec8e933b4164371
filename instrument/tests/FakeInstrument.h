#pragma once
// A scripted instrument on the master side of a pseudo-terminal: every request frame
// the library writes is handed to a handler, whose answer chunks are written back.
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <poll.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "instrument/protocol/Frame.h"
#include "instrument/transport/PortTable.h"

namespace pelvar::test {

class FakeInstrument {
public:
    // Returns the chunks to write back (each written separately).
    using Handler = std::function<std::vector<Bytes>(const Frame& request)>;

    explicit FakeInstrument(Handler handler) : handler_(std::move(handler)) {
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
    ~FakeInstrument() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (master_ >= 0) close(master_);
        if (slave_ >= 0) close(slave_);
    }
    FakeInstrument(const FakeInstrument&) = delete;
    FakeInstrument& operator=(const FakeInstrument&) = delete;

    const std::string& Device() const { return device_; }
    bool Register(int com, const std::string& name = "SCI USB2Serial") {
        return RegisterPort({com, device_, name});
    }
    std::vector<Frame> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    void Send(const Bytes& bytes) {
        std::lock_guard lock(writeMutex_);
        (void)!write(master_, bytes.data(), bytes.size());
    }

    // An instrument answer frame: status byte for every command but 0xAA.
    static Bytes Answer(uint8_t command, const Bytes& payload, uint8_t status = 0) {
        return BuildFrame(command, payload, command == 0xAA ? -1 : status);
    }

private:
    void Run() {
        Bytes buffer;
        uint8_t chunk[4096];
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0 || !(p.revents & POLLIN)) continue;
            ssize_t n = read(master_, chunk, sizeof chunk);
            if (n <= 0) continue;
            buffer.insert(buffer.end(), chunk, chunk + n);
            while (auto frame = CutFrame(buffer, FrameSource::Host)) {
                {
                    std::lock_guard lock(mutex_);
                    requests_.push_back(*frame);
                }
                for (const Bytes& out : handler_(*frame)) Send(out);
            }
        }
    }

    Handler handler_;
    int master_ = -1;
    int slave_ = -1;
    std::string device_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_, writeMutex_;
    std::vector<Frame> requests_;
};

}  // namespace pelvar::test
