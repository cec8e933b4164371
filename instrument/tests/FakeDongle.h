#pragma once
// A scripted BLE dongle on a pseudo-terminal: answers each AT command line with the
// text its script gives for the command (the part before '=').
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pelvar::test {

class FakeDongle {
public:
    // command -> reply text (CR LF included by the script)
    using Script = std::map<std::string, std::string>;

    explicit FakeDongle(Script script) : script_(std::move(script)) {
        char name[128] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return;
        termios tio{};
        tcgetattr(master_, &tio);
        cfmakeraw(&tio);
        tcsetattr(master_, TCSANOW, &tio);
        device_ = name;
        thread_ = std::thread([this] { Run(); });
    }
    ~FakeDongle() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        close(master_);
        close(slave_);
    }
    const std::string& Device() const { return device_; }
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    void Run() {
        std::string text;
        char chunk[512];
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0 || !(p.revents & POLLIN)) continue;
            ssize_t n = read(master_, chunk, sizeof chunk);
            if (n <= 0) continue;
            text.append(chunk, size_t(n));
            for (size_t end; (end = text.find("\r\n")) != std::string::npos;) {
                std::string line = text.substr(0, end);
                text.erase(0, end + 2);
                {
                    std::lock_guard lock(mutex_);
                    lines_.push_back(line);
                }
                auto it = script_.find(line.substr(0, line.find('=')));
                if (it != script_.end()) (void)!write(master_, it->second.data(), it->second.size());
            }
        }
    }

    Script script_;
    int master_ = -1, slave_ = -1;
    std::string device_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Replies of a module that accepts the initialisation.
inline FakeDongle::Script ReadyModule() {
    return {{"AT+EX", "BY=00\r\n"},  {"AT+DC", "+DISCONNECT\r\n"}, {"AT+MT", "MT=1\r\n"},
            {"AT+BY", "BY=02\r\n"},  {"AT+EXM", "OK\r\n"},         {"AT+EXL", "EXL=16\r\n"},
            {"AT+CT", "OK\r\n+CONNECTED>>\r\n"}};
}

}  // namespace pelvar::test
