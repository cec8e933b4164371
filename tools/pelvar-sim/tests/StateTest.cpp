// The simulator's own start-up: a state file carries the instrument across
// runs; bad options and bad files stop it before it registers a port.
#include <cstring>
#include <fstream>

#include "SimTest.h"
#include "instrument/transport/PortTable.h"

namespace simtest {
namespace {

// The port of every simulator in this file.
constexpr int kCom = 16;

class StateTest : public SimTest {};

// A first simulator run sets parameters, calibrates, and measures one standard and one sample into
// the state file; a second run on the same file must report all of it.
TEST_F(StateTest, StateFileKeepsParametersCalibrationAndRecords) {
    const std::string state = folder_ + "/instrument.state";
    MeasureResult first{}, second{};
    const MeasureParameters params{5, 6, 7, 2, 1};
    const ChromaticParameters chroma{2, 4, 0.75f, {-0.75f, 0.75f, -1, 1, -2, 2}};
    {
        StartSim(kCom, {"--state", state});
        PelvarPtr p = Open(kCom);
        ASSERT_EQ(p->SetMeasureParameters(&params), PV_SUCCESS);
        ASSERT_EQ(p->SetChromaticParameters(&chroma), PV_SUCCESS);
        ASSERT_EQ(p->Calibrate(0, nullptr), PV_SUCCESS);
        ASSERT_EQ(p->Measure(&first, 0), PV_SUCCESS);
        ASSERT_EQ(p->Measure(&second, 1), PV_SUCCESS);
        // The handle is released, then the simulator is stopped, before the second run uses the
        // same port.
        p.reset();
        sims_.clear();
    }
    // --standards 9 is passed, but the counts below stay at one, so what was kept in the state
    // file is used instead.
    StartSim(kCom, {"--state", state, "--standards", "9"});
    PelvarPtr p = Open(kCom);
    DeviceInfo info{};
    ASSERT_EQ(p->GetDeviceInfo(&info), PV_SUCCESS);
    EXPECT_EQ(info.storedStandards, 1);
    EXPECT_EQ(info.storedSamples, 1);
    EXPECT_EQ(info.blackCalibrated, 1);
    EXPECT_EQ(info.whiteCalibrated, 0);
    MeasureParameters paramsBack{};
    ASSERT_EQ(p->GetMeasureParameters(&paramsBack), PV_SUCCESS);
    EXPECT_EQ(std::memcmp(&params, &paramsBack, sizeof params), 0);
    ChromaticParameters chromaBack{};
    ASSERT_EQ(p->GetChromaticParameters(&chromaBack), PV_SUCCESS);
    EXPECT_EQ(std::memcmp(&chroma, &chromaBack, sizeof chroma), 0);

    InstrumentRecord records[1];
    // Sample records of standard 1, start 1, count 1: the one sample measured above.
    TransferRequest request{1, 0, 1, 1, 1, records};
    ASSERT_EQ(p->TransferData(&request), PV_SUCCESS);
    EXPECT_EQ(records[0].L, second.L);
    EXPECT_EQ(records[0].a, second.a);
    EXPECT_EQ(records[0].b, second.b);
    // Illuminant 5 and specular 1 are the first and last values of params, set before the sample
    // was measured.
    EXPECT_EQ(records[0].illuminant, 5);
    EXPECT_EQ(records[0].specular, 1);
}

struct BadStart {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const BadStart& value, std::ostream* out) { *out << value.name; }

class BadStartTest : public SimTest, public ::testing::WithParamInterface<BadStart> {};

TEST_P(BadStartTest, SimulatorStopsWithoutRegisteringAPort) {
    // broken.state is written for every case; only badState points the simulator at it.
    std::ofstream(folder_ + "/broken.state") << "pelvar-sim-state 1\nstandard 1 0 yesterday\n";
    std::vector<std::string> args = GetParam().args;
    for (auto& a : args)
        if (a.starts_with("@")) a = folder_ + "/" + a.substr(1);
    SimProcess sim(folder_, kCom, args);
    EXPECT_FALSE(sim.Ready());
    // Every bad start must end with exit status 2 and leave no port table entry.
    EXPECT_EQ(sim.Stop(), 2);
    EXPECT_TRUE(pelvar::ReadPortTable().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Options, BadStartTest,
    ::testing::Values(BadStart{"unknown", {"--colour", "red"}},
                      BadStart{"com0", {"--com", "0"}},
                      BadStart{"com255", {"--com", "255"}},
                      BadStart{"dropWhat", {"--drop", "zz"}},
                      BadStart{"statusZero", {"--status", "A1=0"}},
                      BadStart{"slaveWithoutRssi", {"--dongle", "--slave", "Name,C0FFEE"}},
                      BadStart{"missingFile", {"--measurements", "@nothing.txt"}},
                      BadStart{"badState", {"--state", "@broken.state"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace simtest
