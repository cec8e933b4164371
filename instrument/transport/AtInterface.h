#pragma once
// AT command interface of the dongle's BLE module.
#include <memory>
#include <string>
#include <vector>

#include "instrument/transport/AtPort.h"

namespace Kestrin {

class EhMc17AtInterface {
public:
    struct SlaveDevice {
        std::string name;
        std::string address;  // hexadecimal digits
        int32_t rssi = 0;     // dBm, negative
    };
    using SlavePtr = std::shared_ptr<SlaveDevice>;

    explicit EhMc17AtInterface(std::string accessCode);

    bool Open(const std::string& portName) { return port_.Open(portName); }
    void Close() { port_.Close(); }

    // Sends "command[=argument]\r\n" and collects answer lines until at least
    // expectedLines complete lines arrived or the time limit passed.
    std::vector<std::string> Exchange(const std::string& command, const std::string& argument, size_t expectedLines,
                                      int timeoutMs);
    bool Initialise();
    std::vector<SlavePtr> Scan();
    bool Connect(const std::string& address);
    bool Disconnect();

    // A scan result line "SR=<n>:<name>,<hex address>,<-rssi>"; null when it is not one.
    static SlavePtr ParseScanLine(const std::string& line);
    // Splits received text into lines: runs of CR and LF separate; a piece that
    // continues an unfinished line is appended to it.
    static void AppendLines(std::vector<std::string>& lines, const std::string& chunk, bool lastLineOpen);

private:
    // Reads what arrives within waitMs into lines; false when nothing arrived.
    bool ReceiveLines(std::vector<std::string>& lines, int waitMs);

    pelvar::AtPort port_;
    std::string accessCode_;
    std::string received_;
};

}  // namespace Kestrin
