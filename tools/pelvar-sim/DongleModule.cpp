/*
 * Simulates the dongle's BLE module as a line-based AT command interpreter. Feed splits incoming
 * bytes into lines on CR or LF, keeping a partial line in pending_ between calls. It hands each
 * line to Execute, which answers with timed Outputs. Every command except AT+EX is refused until
 * the access code has been given. AT+CT switches to transparent mode, after which Feed ignores
 * bytes until LeaveTransparent is called.
 */
#include "DongleModule.h"

#include <boost/algorithm/string/predicate.hpp>

namespace pelvarsim {
namespace {

constexpr size_t kMaxLine = 512;
constexpr int kScanStepMs = 60;

}  // namespace

DongleModule::DongleModule(std::vector<BleSlave> slaves, std::string accessCode, bool scanEnded)
    : slaves_(std::move(slaves)), accessCode_(std::move(accessCode)), scanEnded_(scanEnded) {}

std::vector<DongleModule::Output> DongleModule::Feed(const uint8_t* bytes, size_t size) {
    std::vector<Output> out;
    // LastLines reports only the lines completed during this call.
    lines_.clear();
    // Once a connect turns the link transparent, the rest of this buffer is neither parsed nor
    // kept for later.
    for (size_t i = 0; i < size && !transparent_; ++i) {
        char ch = char(bytes[i]);
        if (ch != '\r' && ch != '\n') {
            // Binary noise never ends a line; do not let it grow without end.
            if (pending_.size() >= kMaxLine) pending_.clear();
            pending_.push_back(ch);
            continue;
        }
        // A CRLF pair ends the line at CR; the LF then finds nothing pending and is skipped, as
        // are blank lines.
        if (pending_.empty()) continue;
        lines_.push_back(pending_);
        for (auto& o : Execute(pending_)) out.push_back(std::move(o));
        pending_.clear();
    }
    return out;
}

std::string DongleModule::ResultLine(size_t i) const {
    // Numbering is one-based: the first slave, named PV at AA:BB with rssi -60, gives
    // SR=1:PV,AA:BB,-60 followed by CRLF.
    return "SR=" + std::to_string(i + 1) + ":" + slaves_[i].name + "," + slaves_[i].address + "," +
           std::to_string(slaves_[i].rssi) + "\r\n";
}

std::string DongleModule::ResultLines() const {
    std::string text;
    for (size_t i = 0; i < slaves_.size(); ++i) text += ResultLine(i);
    return text;
}

std::vector<DongleModule::Output> DongleModule::Scan() const {
    // With scanEnded_ set, the scan reports its end at once with no results.
    if (scanEnded_) return {{0, "+INQE\r\n"}};
    std::vector<Output> out{{0, "OK\r\n"}};
    // Each result and the final +INQE carry a 60 ms delay, while the OK goes out at once.
    for (size_t i = 0; i < slaves_.size(); ++i)
        out.push_back({kScanStepMs, ResultLine(i)});
    out.push_back({kScanStepMs, "+INQE\r\n"});
    return out;
}

std::vector<DongleModule::Output> DongleModule::Execute(const std::string& line) {
    auto eq = line.find('=');
    // Only the first '=' splits, so AT+MT=1 gives command AT+MT and argument 1; without '=' the
    // whole line is the command and the argument is empty.
    std::string command = line.substr(0, eq);
    std::string argument = eq == std::string::npos ? std::string() : line.substr(eq + 1);
    if (command == "AT+EX") {
        // Every AT+EX re-evaluates the lock, so a wrong code locks a module that was unlocked.
        unlocked_ = argument == accessCode_;
        return {{0, unlocked_ ? "BY=00\r\n" : "BY=01\r\n"}};
    }
    if (!unlocked_) return {{0, "ERROR\r\n"}};
    // A setting without argument reports its value.
    auto setting = [&](std::string& value, const char* key) -> std::vector<Output> {
        if (!argument.empty()) value = argument;
        return {{0, std::string(key) + "=" + value + "\r\n"}};
    };
    if (command == "AT+DC") {
        connected_.reset();
        return {{0, "+DISCONNECT\r\n"}};
    }
    if (command == "AT+MT") return setting(mode_, "MT");
    if (command == "AT+BY") return setting(rate_, "BY");
    if (command == "AT+EXL") return setting(exl_, "EXL");
    if (command == "AT+EXM") {
        // Unlike the other settings, AT+EXM only acknowledges and never echoes its value.
        if (!argument.empty()) exm_ = argument;
        return {{0, "OK\r\n"}};
    }
    if (command == "AT+SC") return Scan();
    if (command == "AT+SR") return {{0, ResultLines() + "OK\r\n"}};
    if (command == "AT+CT") {
        for (const auto& slave : slaves_) {
            // The address matches without regard to case, and the first matching slave is
            // connected.
            if (!boost::algorithm::iequals(slave.address, argument)) continue;
            connected_ = slave;
            transparent_ = true;
            // The connected banner follows the OK after 20 ms.
            return {{0, "OK\r\n"}, {20, "+CONNECTED>>\r\n"}};
        }
        return {{0, "ERROR\r\n"}};
    }
    return {{0, "ERROR\r\n"}};
}

}  // namespace pelvarsim
