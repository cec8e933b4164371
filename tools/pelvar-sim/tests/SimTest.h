#pragma once
// A fixture that gives every test a private configuration folder (and so a private
// port table) and starts pelvar-sim processes in it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SimProcess.h"
#include "instrument/api/Pelvar.h"

namespace simtest {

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
