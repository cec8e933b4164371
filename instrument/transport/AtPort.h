#pragma once
// The dongle's serial port while it is driven with AT text commands: no receive
// thread, the exchange reads synchronously on the caller's thread. RTS on, DTR off.
#include <cstddef>
#include <string>

namespace pelvar {

class AtPort {
public:
    AtPort() = default;
    ~AtPort() { Close(); }
    AtPort(const AtPort&) = delete;
    AtPort& operator=(const AtPort&) = delete;

    // "COMn" (optionally with the "\\.\" prefix) is a COM number of port discovery;
    // any other name is a device path.
    bool Open(const std::string& name);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // Discards what is queued in both directions.
    void Purge();
    bool WriteText(const std::string& text);
    // Waits up to timeoutMs for received characters.
    bool WaitReadable(int timeoutMs);
    // Everything received so far, without waiting.
    std::string ReadAvailable();
    size_t InputQueued();

private:
    int fd_ = -1;
};

// The device path of a port name, empty when a COM name has no present port.
std::string AtPortDevicePath(const std::string& name);

}  // namespace pelvar
