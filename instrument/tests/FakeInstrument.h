#pragma once
// A scripted instrument on the master side of a pseudo-terminal: every request frame
// the library writes is handed to a handler, whose answer chunks are written back.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "PtyPeer.h"
#include "instrument/protocol/Frame.h"
#include "instrument/transport/PortTable.h"

namespace pelvar::test {

class FakeInstrument {
public:
    // Returns the chunks to write back (each written separately).
    using Handler = std::function<std::vector<Bytes>(const Frame& request)>;

    explicit FakeInstrument(Handler handler) : handler_(std::move(handler)) {}

    const std::string& Device() const { return pty_.Device(); }
    bool Register(int com, const std::string& name = "SCI USB2Serial") {
        return RegisterPort({com, Device(), name});
    }
    std::vector<Frame> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    void Send(const Bytes& bytes) { pty_.Send(bytes.data(), bytes.size()); }
    // Pulls the cable: the library's end of the line hangs up.
    void HangUp() { pty_.HangUp(); }

    // An instrument answer frame: status byte for every command but 0xAA.
    static Bytes Answer(uint8_t command, const Bytes& payload, uint8_t status = 0) {
        return BuildFrame(command, payload, command == 0xAA ? -1 : status);
    }

private:
    // Runs on the pseudo-terminal's thread.
    void Receive(const uint8_t* data, size_t size) {
        buffer_.insert(buffer_.end(), data, data + size);
        while (auto frame = CutFrame(buffer_, FrameSource::Host)) {
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(*frame);
            }
            for (const Bytes& out : handler_(*frame)) Send(out);
        }
    }

    Handler handler_;
    Bytes buffer_;
    std::mutex mutex_;
    std::vector<Frame> requests_;
    PtyPeer pty_{[this](const uint8_t* data, size_t size) { Receive(data, size); }};  // last: stops first
};

}  // namespace pelvar::test
