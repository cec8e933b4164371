#pragma once
// A scripted BLE dongle on a pseudo-terminal: answers each AT command line with the
// text its script gives for the command (the part before '=').
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "PtyPeer.h"

namespace pelvar::test {

class FakeDongle {
public:
    // command -> reply text (CR LF included by the script)
    using Script = std::map<std::string, std::string>;

    explicit FakeDongle(Script script) : script_(std::move(script)) {}

    const std::string& Device() const { return pty_.Device(); }
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    // Runs on the pseudo-terminal's thread.
    void Receive(const uint8_t* data, size_t size) {
        text_.append(reinterpret_cast<const char*>(data), size);
        for (size_t end; (end = text_.find("\r\n")) != std::string::npos;) {
            std::string line = text_.substr(0, end);
            text_.erase(0, end + 2);
            {
                std::lock_guard lock(mutex_);
                lines_.push_back(line);
            }
            auto it = script_.find(line.substr(0, line.find('=')));
            if (it != script_.end()) pty_.Send(it->second.data(), it->second.size());
        }
    }

    Script script_;
    std::string text_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
    PtyPeer pty_{[this](const uint8_t* data, size_t size) { Receive(data, size); }};  // last: stops first
};

// Replies of a module that accepts the initialisation.
inline FakeDongle::Script ReadyModule() {
    return {{"AT+EX", "BY=00\r\n"},  {"AT+DC", "+DISCONNECT\r\n"}, {"AT+MT", "MT=1\r\n"},
            {"AT+BY", "BY=02\r\n"},  {"AT+EXM", "OK\r\n"},         {"AT+EXL", "EXL=16\r\n"},
            {"AT+CT", "OK\r\n+CONNECTED>>\r\n"}};
}

}  // namespace pelvar::test
