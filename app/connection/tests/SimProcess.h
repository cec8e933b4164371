#pragma once
// A pelvar-sim process on a pseudo-terminal, registered in the port table of the
// current XDG_CONFIG_HOME: starting it plugs an instrument in, stopping it pulls
// the cable.
#include <sys/types.h>

#include <string>
#include <vector>

class SimProcess {
public:
    // Starts the simulator on COM `com` and waits for its "ready" line.
    SimProcess(int com, std::vector<std::string> args = {}, std::string logPath = {});
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool Ready() const { return ready_; }
    // SIGTERM; the simulator leaves the port table on its way out.
    void Stop();
    // Lines of the traffic log that start with prefix.
    int Count(const std::string& prefix) const;

private:
    std::string log_;
    pid_t pid_ = -1;
    int out_ = -1;  // its standard output, open while it runs
    bool ready_ = false;
};
