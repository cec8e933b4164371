#pragma once
// Test helpers: a pelvar-sim process on its own pseudo-terminal, and a fixture that
// gives every test a private configuration folder (and so a private port table).
#include <gtest/gtest.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "instrument/api/Pelvar.h"

namespace simtest {

class SimProcess {
public:
    // Starts the simulator with its traffic log in `folder` and waits for its
    // "ready" line; Ready() tells whether it came.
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

struct PelvarDeleter {
    void operator()(Pelvar* p) const { Pelvar::Release(p); }
};
using PelvarPtr = std::unique_ptr<Pelvar, PelvarDeleter>;

class SimTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a simulator on COM `com`; fails the test when it does not come up.
    SimProcess& StartSim(int com, std::vector<std::string> args = {});
    // A Pelvar object opened directly on COM `com`.
    PelvarPtr Open(int com);
    std::string WriteFile(const std::string& name, const std::string& text) const;

    std::string folder_;
    std::vector<std::unique_ptr<SimProcess>> sims_;
};

// Colour values travel as floats and come back bit for bit.
constexpr float kExact = 1e-4f;

}  // namespace simtest
