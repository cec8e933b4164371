#pragma once
// The BLE module of the dongle as its AT commands show it: locked until the access
// code arrives, a few settings, a scan over a fixed list of instruments in range,
// and a connect that makes the line transparent.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SimOptions.h"

namespace pelvarsim {

class DongleModule {
public:
    // Text to write, after waiting delayMs.
    struct Output {
        int delayMs = 0;
        std::string text;
    };

    DongleModule(std::vector<BleSlave> slaves, std::string accessCode, bool scanEnded);

    // Bytes received while in command mode; returns the replies in order.
    std::vector<Output> Feed(const uint8_t* bytes, size_t size);
    // Each complete command line, for the traffic log.
    const std::vector<std::string>& LastLines() const { return lines_; }

    bool Transparent() const { return transparent_; }
    // Back to command mode (the link stays up until "AT+DC").
    void LeaveTransparent() { transparent_ = false; }
    const std::optional<BleSlave>& Connected() const { return connected_; }

private:
    std::vector<Output> Execute(const std::string& line);
    std::vector<Output> Scan() const;
    std::string ResultLine(size_t index) const;
    std::string ResultLines() const;

    std::vector<BleSlave> slaves_;
    std::string accessCode_;
    bool scanEnded_;
    std::string pending_;
    std::vector<std::string> lines_;
    bool unlocked_ = false;
    bool transparent_ = false;
    std::optional<BleSlave> connected_;
    std::string mode_ = "0", rate_ = "00", exm_ = "1", exl_ = "20";
};

}  // namespace pelvarsim
