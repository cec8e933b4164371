#pragma once
// A pelvar-sim process on its own pseudo-terminal, registered in the port table of
// the current XDG_CONFIG_HOME: starting it plugs an instrument in, stopping it
// pulls the cable.
#include <sys/types.h>

#include <string>
#include <vector>

namespace simtest {

class SimProcess {
public:
    // Starts the simulator with its traffic log in `folder` (no log when empty) and
    // waits for its "ready" line; Ready() tells whether it came.
    SimProcess(const std::string& folder, int com, std::vector<std::string> args = {});
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool Ready() const { return !device_.empty(); }
    int Com() const { return com_; }
    const std::string& Device() const { return device_; }
    // Lines of the traffic log ("rx A1 ...", "tx A1 status 0", "at AT+SC", "connected ...").
    std::vector<std::string> Log() const;
    // Number of log lines starting with prefix.
    int Count(const std::string& prefix) const;
    // Sends SIGTERM and returns the exit status (-1 when it did not exit normally).
    int Stop();

private:
    int com_;
    std::string logPath_;
    std::string device_;
    pid_t pid_ = -1;
    int out_ = -1;
};

}  // namespace simtest
