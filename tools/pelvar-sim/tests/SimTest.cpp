#include "SimTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace simtest {

void SimTest::SetUp() {
    std::string base = std::filesystem::temp_directory_path() / "pelvar-sim-test-XXXXXX";
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    folder_ = base;
    // The library and the simulators find the port table and settings here.
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    setenv("HOME", folder_.c_str(), 1);
    // USB serial devices of the machine running the tests stay out of the search.
    setenv("PELVAR_SYSFS_ROOT", (folder_ + "/no-sysfs").c_str(), 1);
}

void SimTest::TearDown() {
    sims_.clear();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

SimProcess& SimTest::StartSim(int com, std::vector<std::string> args) {
    sims_.push_back(std::make_unique<SimProcess>(folder_, com, std::move(args)));
    EXPECT_TRUE(sims_.back()->Ready()) << "pelvar-sim on COM" << com << " did not start";
    return *sims_.back();
}

PelvarPtr SimTest::Open(int com) {
    PelvarPtr p(Pelvar::Create());
    EXPECT_EQ(p->OpenDevice(com), PV_SUCCESS);
    return p;
}

std::string SimTest::WriteFile(const std::string& name, const std::string& text) const {
    std::string path = folder_ + "/" + name;
    std::ofstream(path) << text;
    return path;
}

}  // namespace simtest
