/*
 * Drives a BLE serial dongle with AT command lines. Exchange writes one command and collects reply
 * lines until enough complete lines arrive or a timeout passes. ReceiveLines and AppendLines turn
 * raw chunks into lines, while received_ keeps the raw text of the current exchange, so a line
 * split across reads is joined and an unfinished last line can be told apart. Initialise runs a
 * fixed sequence of setup commands, Connect and Disconnect check the link replies, and Scan
 * gathers advertised devices from result lines until the inquiry ends.
 */
#include "instrument/transport/AtInterface.h"

#include <algorithm>
#include <boost/algorithm/string.hpp>
#include <chrono>
#include <cstdlib>
#include <regex>

namespace Kestrin {
namespace {

using Clock = std::chrono::steady_clock;

// steady_clock keeps timeouts unaffected by changes to the wall clock.
int ElapsedMs(Clock::time_point since) {
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// The part of a line after its first '='.
std::string Value(const std::string& line) {
    auto eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

bool FirstLineStartsWith(const std::vector<std::string>& lines, const char* text) {
    return !lines.empty() && boost::algorithm::starts_with(lines[0], text);
}

}  // namespace

EhMc17AtInterface::EhMc17AtInterface(std::string accessCode) : accessCode_(std::move(accessCode)) {}

void EhMc17AtInterface::AppendLines(std::vector<std::string>& lines, const std::string& chunk, bool lastLineOpen) {
    std::vector<std::string> pieces;
    // token_compress_on treats a CR LF pair, or any run of breaks, as one separator; a chunk
    // ending in a break leaves one empty trailing piece, dropped next.
    boost::algorithm::split(pieces, chunk, boost::algorithm::is_any_of("\r\n"), boost::algorithm::token_compress_on);
    if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
    for (size_t i = 0; i < pieces.size(); ++i) {
        // When the previous chunk stopped mid-line, the first piece continues that line, so "BY=0"
        // then "2\r\n" give the single line "BY=02".
        if (i == 0 && lastLineOpen && !lines.empty())
            lines.back() += pieces[0];
        else if (!pieces[i].empty())  // a line break at the start of a chunk carries no line
            lines.push_back(pieces[i]);
    }
}

bool EhMc17AtInterface::ReceiveLines(std::vector<std::string>& lines, int waitMs) {
    if (!port_.WaitReadable(waitMs)) return false;
    do {
        std::string chunk = port_.ReadAvailable();
        // Judged on the raw text before this chunk is added, since the line list alone cannot show
        // whether its last line was closed.
        const bool lastLineOpen = !received_.empty() && !boost::algorithm::ends_with(received_, "\r\n");
        AppendLines(lines, chunk, lastLineOpen);
        received_ += chunk;
    } while (port_.InputQueued() > 0);
    return true;
}

std::vector<std::string> EhMc17AtInterface::Exchange(const std::string& command, const std::string& argument,
                                                     size_t expectedLines, int timeoutMs) {
    // Purging and clearing received_ keeps leftovers from an earlier command out of this reply.
    port_.Purge();
    received_.clear();
    std::vector<std::string> lines;
    // On a failed write the empty list returns at once, which callers treat as no reply.
    if (!port_.WriteText(command + (argument.empty() ? "" : "=" + argument) + "\r\n")) return lines;
    const auto start = Clock::now();
    for (;;) {
        int left = timeoutMs - ElapsedMs(start);
        if (left <= 0 || !ReceiveLines(lines, left)) break;
        // Stops only at a line end with at least expectedLines lines, so "OK\r\n" alone does not
        // end AT+CT, which waits for "+CONNECTED>>". Otherwise the loop runs to the timeout and
        // returns whatever lines came.
        if (boost::algorithm::ends_with(received_, "\r\n") && lines.size() >= expectedLines) break;
    }
    return lines;
}

bool EhMc17AtInterface::Initialise() {
    auto access = Exchange("AT+EX", accessCode_, 1, 1000);
    // Access counts as granted if any reply line starts with "BY=00"; a refusal does not stop the
    // setup.
    bool granted = std::any_of(access.begin(), access.end(),
                               [](const std::string& l) { return boost::algorithm::starts_with(l, "BY=00"); });
    if (granted) Disconnect();  // drops a link left from an earlier run

    auto mt = Exchange("AT+MT", "1", 1, 3000);
    // Value is empty for a line without '=', so a bare "OK" fails this check.
    if (mt.empty() || !boost::algorithm::starts_with(Value(mt[0]), "1")) return false;
    auto by = Exchange("AT+BY", "02", 1, 1000);
    // atoi reads "02" as 2, so either spelling of the value passes.
    if (by.empty() || std::atoi(Value(by[0]).c_str()) != 2) return false;
    if (!FirstLineStartsWith(Exchange("AT+EXM", "0", 1, 1000), "OK")) return false;
    // This step allows only 100 ms, and a line starting with "ER" is rejected outright.
    auto exl = Exchange("AT+EXL", "16", 1, 100);
    return !exl.empty() && !boost::algorithm::starts_with(exl[0], "ER") &&
           boost::algorithm::starts_with(Value(exl[0]), "16");
}

bool EhMc17AtInterface::Disconnect() { return FirstLineStartsWith(Exchange("AT+DC", "", 1, 1000), "+DISCONNECT"); }

bool EhMc17AtInterface::Connect(const std::string& address) {
    auto lines = Exchange("AT+CT", address, 2, 1000);
    return lines.size() >= 2 && boost::algorithm::starts_with(lines[0], "OK") && lines[1] == "+CONNECTED>>";
}

EhMc17AtInterface::SlavePtr EhMc17AtInterface::ParseScanLine(const std::string& line) {
    // Matches "SR=", an index, a name of non-space characters or spaces, a hex address and a
    // negative RSSI. For "SR=1:Meter A,0A1B2C,-61" this gives name "Meter A", address "0A1B2C" and
    // RSSI -61; a positive RSSI yields nullptr.
    static const std::regex kResult(R"(^SR=(\d+):([\S\x20]+),([0-9a-fA-F]+),(-\d+))");
    std::smatch m;
    if (!std::regex_search(line, m, kResult)) return nullptr;
    auto slave = std::make_shared<SlaveDevice>();
    slave->name = m[2].str();
    slave->address = m[3].str();
    slave->rssi = int32_t(std::strtol(m[4].str().c_str(), nullptr, 10));
    return slave;
}

std::vector<EhMc17AtInterface::SlavePtr> EhMc17AtInterface::Scan() {
    std::vector<SlavePtr> found;
    auto take = [&found](const std::vector<std::string>& lines, size_t from) {
        bool ended = false;
        for (size_t i = from; i < lines.size(); ++i) {
            if (boost::algorithm::starts_with(lines[i], "+INQE")) ended = true;
            else if (auto s = ParseScanLine(lines[i])) found.push_back(s);
        }
        return ended;
    };

    auto lines = Exchange("AT+SC", "", 1, 2000);
    // An inquiry-end line as the first reply means results are fetched with AT+SR, waiting for up
    // to ten lines within 500 ms.
    if (FirstLineStartsWith(lines, "+INQE")) {
        take(Exchange("AT+SR", "", 10, 500), 0);
        return found;
    }
    if (!FirstLineStartsWith(lines, "OK")) return found;

    // Results follow the "OK" until the inquiry-end line; only complete lines are parsed.
    size_t seen = 1;
    bool ended = false;
    const auto start = Clock::now();
    for (;;) {
        // The last line is left out until received_ ends with CR LF, so a half-received result is
        // never parsed.
        size_t complete = boost::algorithm::ends_with(received_, "\r\n") ? lines.size() : lines.size() - 1;
        if (complete > seen) {
            ended = take(std::vector<std::string>(lines.begin() + long(seen), lines.begin() + long(complete)), 0);
            seen = complete;
        }
        if (ended) break;
        // This 2000 ms budget runs from after the "OK", apart from the first exchange's timeout.
        int left = 2000 - ElapsedMs(start);
        if (left <= 0 || !ReceiveLines(lines, left)) break;
    }
    // Without an inquiry-end line, AT+SC is sent once more before the results found so far are
    // returned.
    if (!ended) Exchange("AT+SC", "", 1, 1000);
    return found;
}

}  // namespace Kestrin
