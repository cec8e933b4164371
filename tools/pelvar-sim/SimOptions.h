#pragma once
// Command-line options of the simulator: identity, stored data, faults, dongle mode.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pelvarsim {

// A command selector on the command line: one command code, or every command.
constexpr int kAllCommands = -1;

struct BleSlave {
    std::string name;
    std::string address;
    int rssi = 0;
};

struct FaultOptions {
    // Command -> how many answers to swallow (0 = every one).
    std::map<int, int> drop;
    // Command -> status byte to answer with.
    std::map<int, uint8_t> status;
    // Command -> delay in milliseconds before the answer is written.
    std::map<int, int> delayMs;
    std::vector<int> corrupt;  // commands whose answers get a wrong checksum
    bool garbage = false;      // noise bytes before every frame
    bool falseStart = false;   // a frame start with an impossible length before every frame
    int splitBytes = 0;        // write answers in chunks of this size (0 = whole)
    // Command -> how many answers to hold back (0 = every one); a held-back answer
    // is written together with the next answer, in one write.
    std::map<int, int> lateAnswer;
    int unplugAfterDataFrames = 0;  // pull the cable after this many data frames (0 = never)
    int endTransferAfter = 0;  // end every record transfer after this many records (0 = never early)
};

struct SimOptions {
    int com = 3;
    std::string friendlyName;  // empty: chosen by mode
    std::string model = "PV-110 Colorimeter";
    std::string modelCode = "PV110";
    std::string firmware = "SIM-1.0.0";
    int capacity = 1000;
    int standards = 0;  // generated standards stored at start
    int samples = 0;    // generated samples stored under standard 1 at start
    std::string measurementFile;
    uint32_t seed = 1;
    bool requireCalibration = false;
    FaultOptions faults;
    bool dongle = false;
    std::vector<BleSlave> slaves;
    bool noSlaves = false;  // nothing in range
    std::string accessCode;  // empty: the library's default code
    bool scanEnded = false;  // "AT+SC" reports the inquiry as already ended
    std::string logFile;
    std::string stateFile;  // kept across runs when given
};

struct ParseResult {
    std::optional<SimOptions> options;  // empty on error or --help
    std::string message;                // error text or usage
    bool help = false;
};

ParseResult ParseOptions(int argc, char** argv);
std::string Usage();

}  // namespace pelvarsim
