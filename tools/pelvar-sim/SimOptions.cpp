/*
 * Parses the simulator's command line into SimOptions. Each argument is checked against the
 * boolean flags, then the two fault flags, and otherwise treated as a value option. A value
 * option's handler parses its text and range-checks it. The value comes after '=' in the same
 * argument or from the next argument. Helpers parse decimal or hexadecimal numbers, command codes,
 * CMD=VALUE pairs and slave triples. After the loop, defaults that depend on the mode are filled
 * in.
 */
#include "SimOptions.h"

#include <charconv>
#include <functional>
#include <sstream>

namespace pelvarsim {
namespace {

// from_chars must consume the whole text, so empty text, trailing characters or overflow give
// nothing. A leading '-' is accepted and '+' is not. In base 16 a 0x or 0X prefix is skipped, so
// "A6" and "0xA6" both give 166.
std::optional<long> ParseNumber(const std::string& text, int base = 10) {
    std::string_view view = text;
    if (base == 16 && (view.starts_with("0x") || view.starts_with("0X"))) view.remove_prefix(2);
    long value = 0;
    auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), value, base);
    if (ec != std::errc() || end != view.data() + view.size() || view.empty()) return std::nullopt;
    return value;
}

// "A6", "0xA6" or "all".
std::optional<int> ParseCommand(const std::string& text) {
    // "all" becomes kAllCommands (-1), a value the 0..0xFF check below would refuse.
    if (text == "all") return kAllCommands;
    auto value = ParseNumber(text, 16);
    if (!value || *value < 0 || *value > 0xFF) return std::nullopt;
    return static_cast<int>(*value);
}

// "CMD=VALUE" with a decimal value.
std::optional<std::pair<int, long>> ParseCommandValue(const std::string& text) {
    // Splits at the first '='. "A6=3" gives {0xA6, 3}, and "all=200" gives {-1, 200}.
    auto eq = text.find('=');
    if (eq == std::string::npos) return std::nullopt;
    auto command = ParseCommand(text.substr(0, eq));
    auto value = ParseNumber(text.substr(eq + 1));
    if (!command || !value) return std::nullopt;
    return std::pair{*command, *value};
}

// "NAME,ADDRESS,RSSI"; the name may hold commas, so split from the right.
std::optional<BleSlave> ParseSlave(const std::string& text) {
    // When the only comma sits at position 0, returning here also keeps last - 1 below from
    // wrapping around to the whole string.
    auto last = text.rfind(',');
    if (last == std::string::npos || last == 0) return std::nullopt;
    auto middle = text.rfind(',', last - 1);
    if (middle == std::string::npos) return std::nullopt;
    // Because the split runs from the right, "Lab A,B,C0A8,-60" gives the name "Lab A,B", the
    // address "C0A8" and RSSI -60.
    BleSlave slave{text.substr(0, middle), text.substr(middle + 1, last - middle - 1), 0};
    auto rssi = ParseNumber(text.substr(last + 1));
    if (!rssi || slave.name.empty() || slave.address.empty()) return std::nullopt;
    // The address must be hex digits only, of any length.
    if (slave.address.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    slave.rssi = static_cast<int>(*rssi);
    return slave;
}

using Handler = std::function<bool(SimOptions&, const std::string&)>;

// Accepts only a decimal number in [low, high], and leaves field unchanged when it refuses.
bool SetInt(int& field, const std::string& text, long low, long high) {
    auto value = ParseNumber(text);
    if (!value || *value < low || *value > high) return false;
    field = static_cast<int>(*value);
    return true;
}

// CMD or CMD:N (only the first N answers to CMD; 0 in the map means every one).
bool SetCommandTimes(std::map<int, int>& map, const std::string& text) {
    auto colon = text.find(':');
    auto command = ParseCommand(text.substr(0, colon));
    long times = 0;
    if (colon != std::string::npos) {
        auto n = ParseNumber(text.substr(colon + 1));
        if (!n || *n <= 0) return false;
        times = *n;
    }
    if (!command) return false;
    map[*command] = static_cast<int>(times);
    return true;
}

// The table is built once, on first call. Text options store their value before checking it. A
// refused value is never used, because ParseOptions stops and returns no options.
const std::map<std::string, Handler>& ValueOptions() {
    static const std::map<std::string, Handler> handlers = {
        {"--com", [](SimOptions& o, const std::string& v) { return SetInt(o.com, v, 1, 254); }},
        {"--name", [](SimOptions& o, const std::string& v) { o.friendlyName = v; return !v.empty(); }},
        {"--model", [](SimOptions& o, const std::string& v) { o.model = v; return v.size() < 256; }},
        {"--model-code", [](SimOptions& o, const std::string& v) { o.modelCode = v; return v.size() < 256; }},
        {"--firmware", [](SimOptions& o, const std::string& v) { o.firmware = v; return v.size() < 256; }},
        {"--capacity", [](SimOptions& o, const std::string& v) { return SetInt(o.capacity, v, 0, 65535); }},
        {"--standards", [](SimOptions& o, const std::string& v) { return SetInt(o.standards, v, 0, 65535); }},
        {"--samples", [](SimOptions& o, const std::string& v) { return SetInt(o.samples, v, 0, 65535); }},
        {"--measurements", [](SimOptions& o, const std::string& v) { o.measurementFile = v; return true; }},
        {"--seed", [](SimOptions& o, const std::string& v) {
             // Any non-negative decimal is taken as the seed.
             auto n = ParseNumber(v);
             if (!n || *n < 0) return false;
             o.seed = static_cast<uint32_t>(*n);
             return true;
         }},
        {"--drop", [](SimOptions& o, const std::string& v) { return SetCommandTimes(o.faults.drop, v); }},
        {"--late-answer", [](SimOptions& o, const std::string& v) { return SetCommandTimes(o.faults.lateAnswer, v); }},
        {"--unplug-after-data-frames", [](SimOptions& o, const std::string& v) {
             // The range starts at 1, so the default 0 (never) cannot be given explicitly.
             return SetInt(o.faults.unplugAfterDataFrames, v, 1, 65535);
         }},
        {"--status", [](SimOptions& o, const std::string& v) {
             // "A1=2" answers 0xA1 with status byte 2, and "all=4" stores key -1. Only values
             // 1..255 are accepted.
             auto cv = ParseCommandValue(v);
             if (!cv || cv->second < 1 || cv->second > 255) return false;
             o.faults.status[cv->first] = static_cast<uint8_t>(cv->second);
             return true;
         }},
        {"--delay", [](SimOptions& o, const std::string& v) {
             // Takes either CMD=MS or a bare MS, and the bare form applies to every command. "250"
             // sets delayMs[-1] = 250, and "A6=250" sets delayMs[0xA6] = 250. In both forms the
             // delay must be 0..60000 ms.
             auto cv = ParseCommandValue(v);
             if (!cv) {
                 auto ms = ParseNumber(v);
                 if (!ms) return false;
                 cv = std::pair{kAllCommands, *ms};
             }
             if (cv->second < 0 || cv->second > 60000) return false;
             o.faults.delayMs[cv->first] = static_cast<int>(cv->second);
             return true;
         }},
        {"--corrupt", [](SimOptions& o, const std::string& v) {
             // Each use appends, so a command may appear more than once.
             auto command = ParseCommand(v);
             if (!command) return false;
             o.faults.corrupt.push_back(*command);
             return true;
         }},
        {"--split", [](SimOptions& o, const std::string& v) { return SetInt(o.faults.splitBytes, v, 1, 4096); }},
        {"--end-transfer-after", [](SimOptions& o, const std::string& v) {
             return SetInt(o.faults.endTransferAfter, v, 1, 65535);
         }},
        {"--slave", [](SimOptions& o, const std::string& v) {
             // Slaves accumulate across repeats. Any slave given here means ParseOptions adds no
             // default slaves.
             auto slave = ParseSlave(v);
             if (!slave) return false;
             o.slaves.push_back(*slave);
             return true;
         }},
        {"--access-code", [](SimOptions& o, const std::string& v) { o.accessCode = v; return !v.empty(); }},
        {"--log", [](SimOptions& o, const std::string& v) { o.logFile = v; return !v.empty(); }},
        {"--state", [](SimOptions& o, const std::string& v) { o.stateFile = v; return !v.empty(); }},
    };
    return handlers;
}

// Flags point at bool members of SimOptions, so one lookup sets any of them.
const std::map<std::string, bool SimOptions::*>& FlagOptions() {
    static const std::map<std::string, bool SimOptions::*> flags = {
        {"--dongle", &SimOptions::dongle},
        {"--require-calibration", &SimOptions::requireCalibration},
        {"--scan-ended", &SimOptions::scanEnded},
        {"--no-slaves", &SimOptions::noSlaves},
    };
    return flags;
}

}  // namespace

std::string Usage() {
    return R"(usage: pelvar-sim [options]
Simulates the colorimeter on a pseudo-terminal registered in the port table
($XDG_CONFIG_HOME/Pelvar/ports.ini) and prints "ready COMn <device>" when it answers.

Instrument:
  --com N                 COM number of the port table entry (1-254, default 3)
  --name TEXT             friendly name (default "SCI USB2Serial", dongle "USB-SERIAL CH340")
  --model TEXT --model-code TEXT --firmware TEXT   device information texts
  --capacity N            records the instrument can hold (default 1000)
  --standards N           standards stored at start
  --samples N             samples stored at start under standard 1
  --measurements FILE     lines of "L* a* b*" measured in turn (default: generator)
  --seed N                seed of the measurement generator (default 1)
  --require-calibration   refuse measurements until black and white are calibrated
Faults (CMD is a hexadecimal command code such as A1, or "all"):
  --drop CMD[:N]          never answer CMD (or only its first N requests)
  --status CMD=VALUE      answer CMD with a non-zero status byte
  --delay [CMD=]MS        answer late
  --corrupt CMD           answer CMD with a wrong checksum
  --garbage               send noise bytes before every frame
  --false-start           send a frame start with an impossible length before every frame
  --split N               write answers in chunks of N bytes
  --late-answer CMD[:N]   hold back the answer to CMD (or only to its first N requests)
                          and write it together with the next answer, in one write:
                          the late answer to a command the library gave up on
  --unplug-after-data-frames N
                          pull the cable in a record transfer: right after writing the
                          N-th data frame (0xAA, counted over the run) the port leaves
                          the port table and the pseudo-terminal closes, as on exit;
                          prints "unplugged COMn" and exits. Starting pelvar-sim again
                          on the same COM (with the same --state) plugs it in again
  --end-transfer-after N  mark the data frame holding the Nth record of a transfer
                          as the last one, although more were asked for
BLE dongle:
  --dongle                answer the module's AT commands first, then the instrument frames
  --slave NAME,ADDR,RSSI  an instrument in range (repeatable; default two)
  --no-slaves             no instrument in range
  --access-code HEX       access code the module accepts
  --scan-ended            "AT+SC" reports the inquiry ended; results come with "AT+SR"
Other:
  --log FILE              append every request, answer and AT line to FILE
  --state FILE            keep parameters, calibration and stored records in FILE
                          (read at start when present; --standards/--samples then unused;
                          written at start when absent)
  --help
)";
}

ParseResult ParseOptions(int argc, char** argv) {
    SimOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // --help or -h ends parsing at once with the usage text, even after other options.
        if (arg == "--help" || arg == "-h") return {std::nullopt, Usage(), true};
        if (auto flag = FlagOptions().find(arg); flag != FlagOptions().end()) {
            options.*(flag->second) = true;
            continue;
        }
        // These two flags live inside faults, and a bool SimOptions::* pointer cannot name a
        // nested member, so they are handled here.
        if (arg == "--garbage" || arg == "--false-start") {
            (arg == "--garbage" ? options.faults.garbage : options.faults.falseStart) = true;
            continue;
        }
        std::string value;
        // "--com=5" splits into "--com" and "5". Without '=', the next argument becomes the value
        // even when it starts with "--", so "--com --dongle" fails as a bad value for --com.
        auto eq = arg.find('=');
        if (arg.starts_with("--") && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else if (ValueOptions().contains(arg)) {
            return {std::nullopt, "pelvar-sim: option " + arg + " needs a value"};
        }
        auto handler = ValueOptions().find(arg);
        if (handler == ValueOptions().end())
            return {std::nullopt, "pelvar-sim: unknown option " + arg + "\n" + Usage()};
        if (!handler->second(options, value))
            return {std::nullopt, "pelvar-sim: bad value for " + arg + ": " + value};
    }
    // Set after the loop, so --dongle anywhere on the line picks the dongle name.
    if (options.friendlyName.empty())
        options.friendlyName = options.dongle ? "USB-SERIAL CH340" : "SCI USB2Serial";
    // --no-slaves wins over any --slave.
    if (options.noSlaves) options.slaves.clear();
    // The !noSlaves test keeps the list just cleared from being refilled with the two defaults.
    if (options.dongle && options.slaves.empty() && !options.noSlaves) {
        options.slaves = {{"PV-110 A", "C0A8F1000001", -62}, {"PV-110 B", "C0A8F1000002", -48}};
    }
    return {options, {}};
}

}  // namespace pelvarsim
