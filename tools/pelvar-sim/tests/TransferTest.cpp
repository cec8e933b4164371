// Record transfer through the Pelvar interface: range query, data frames of 20
// records with acknowledgements, ranges the instrument does not hold; also with
// the line faults the simulator can inject.
#include <chrono>
#include <string>
#include <vector>

#include "SimTest.h"
#include "instrument/transport/PortTable.h"

namespace simtest {
namespace {

constexpr int kCom = 8;

struct LineFault {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const LineFault& value, std::ostream* out) { *out << value.name; }

class TransferTest : public SimTest, public ::testing::WithParamInterface<LineFault> {
protected:
    SimProcess& Start(std::vector<std::string> args) {
        for (const auto& a : GetParam().args) args.push_back(a);
        return StartSim(kCom, args);
    }
};

TEST_P(TransferTest, SixtyRecordsComeInThreeFramesWithTwoAcknowledgements) {
    SimProcess& sim = Start({"--standards", "60"});
    PelvarPtr p = Open(kCom);
    std::vector<InstrumentRecord> records(61);
    records[60].number = 0xBEEF;  // one past the requested count stays untouched
    TransferRequest request{0, 0, 0, 1, 60, records.data()};
    ASSERT_EQ(p->TransferData(&request), PV_SUCCESS);
    for (uint16_t i = 0; i < 60; ++i) {
        EXPECT_EQ(records[i].number, i + 1) << "record " << i;
        EXPECT_GT(records[i].L, 50.0f);
        EXPECT_GE(records[i].year, 2024);
    }
    EXPECT_EQ(records[60].number, 0xBEEF);
    EXPECT_EQ(sim.Count("rx A7 00 00 00 00 00 00 3C"), 1);  // first counted from 0 on the wire
    EXPECT_EQ(sim.Count("rx A8"), 1);
    EXPECT_EQ(sim.Count("tx AA"), 3);
    EXPECT_EQ(sim.Count("rx AA"), 2);
    EXPECT_EQ(sim.Count("rx AA 00 01"), 1);
    EXPECT_EQ(sim.Count("rx AA 00 02"), 1);

    // The guard is idle again: the next command goes out.
    MeasureParameters params{};
    EXPECT_EQ(p->GetMeasureParameters(&params), PV_SUCCESS);
}

TEST_P(TransferTest, RangeQueryAndOutOfRangeRequest) {
    Start({"--standards", "25"});
    PelvarPtr p = Open(kCom);
    TransferRequest query{0, 0, 0, 0, 0, nullptr};
    ASSERT_EQ(p->TransferData(&query), PV_SUCCESS);
    EXPECT_EQ(query.start, 1);
    EXPECT_EQ(query.count, 25);

    std::vector<InstrumentRecord> records(10);
    TransferRequest request{0, 0, 0, 30, 10, records.data()};
    EXPECT_EQ(p->TransferData(&request), PV_COMMAND_FAILED);
    EXPECT_EQ(request.start, 1);  // what the instrument holds
    EXPECT_EQ(request.count, 25);

    // A part of what is held arrives in one frame.
    TransferRequest tail{0, 0, 0, 21, 5, records.data()};
    ASSERT_EQ(p->TransferData(&tail), PV_SUCCESS);
    EXPECT_EQ(records[0].number, 21);
    EXPECT_EQ(records[4].number, 25);
}

INSTANTIATE_TEST_SUITE_P(Faults, TransferTest,
                         ::testing::Values(LineFault{"clean", {}},
                                           LineFault{"garbage", {"--garbage"}},
                                           LineFault{"split", {"--split", "7"}},
                                           LineFault{"corrupt", {"--corrupt", "all"}},
                                           LineFault{"falseStart", {"--false-start"}},
                                           LineFault{"all", {"--garbage", "--false-start", "--split", "5", "--corrupt", "all"}}),
                         [](const auto& info) { return std::string(info.param.name); });

class TransferArgumentsTest : public SimTest {};

TEST_F(TransferArgumentsTest, SamplesOfAStandardAndRejectedRequests) {
    SimProcess& sim = StartSim(kCom, {"--standards", "2", "--samples", "3"});
    PelvarPtr p = Open(kCom);
    TransferRequest query{1, 0, 1, 0, 0, nullptr};
    ASSERT_EQ(p->TransferData(&query), PV_SUCCESS);
    EXPECT_EQ(query.start, 1);
    EXPECT_EQ(query.count, 3);
    TransferRequest none{1, 0, 2, 0, 0, nullptr};  // standard 2 has no samples
    ASSERT_EQ(p->TransferData(&none), PV_SUCCESS);
    EXPECT_EQ(none.count, 0);

    std::vector<InstrumentRecord> records(3);
    TransferRequest samples{1, 0, 1, 1, 3, records.data()};
    ASSERT_EQ(p->TransferData(&samples), PV_SUCCESS);
    EXPECT_EQ(records[2].number, 3);

    int before = sim.Count("rx");
    for (TransferRequest bad : {TransferRequest{1, 0, 0, 0, 0, nullptr},    // samples of standard 0
                                TransferRequest{2, 0, 0, 0, 0, nullptr},    // unknown kind
                                TransferRequest{0, 0, 0, 0, 3, records.data()},   // start 0
                                TransferRequest{0, 0, 0, 1, 0, records.data()}})  // count 0
        EXPECT_EQ(p->TransferData(&bad), PV_INVALID_PARAMETERS);
    EXPECT_EQ(p->TransferData(nullptr), PV_INVALID_PARAMETERS);
    EXPECT_EQ(sim.Count("rx"), before);
}

// The cable is pulled after the second of three data frames: the transfer ends at
// once with an error, and plugging the instrument in again makes it work.
TEST_F(TransferArgumentsTest, UnplugMidTransferFailsAtOnceAndPluggingInAgainWorks) {
    const std::string state = folder_ + "/instrument.state";
    SimProcess& sim = StartSim(kCom, {"--standards", "60", "--state", state, "--unplug-after-data-frames", "2"});
    PelvarPtr p = Open(kCom);
    std::vector<InstrumentRecord> records(60);
    TransferRequest request{0, 0, 0, 1, 60, records.data()};
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(p->TransferData(&request), PV_INVALID_HANDLE);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
    EXPECT_EQ(records[19].number, 20);  // the first frame was in
    EXPECT_EQ(sim.Stop(), 0);
    EXPECT_EQ(sim.Count("tx AA"), 2);
    EXPECT_TRUE(pelvar::ReadPortTable().empty());
    MeasureParameters params{};
    EXPECT_EQ(p->GetMeasureParameters(&params), PV_INVALID_HANDLE);

    StartSim(kCom, {"--state", state});
    p->CloseDevice();
    ASSERT_EQ(p->OpenDevice(0), PV_SUCCESS);  // the port search finds it again
    EXPECT_EQ(p->GetPort(), kCom);
    records.assign(60, InstrumentRecord{});
    ASSERT_EQ(p->TransferData(&request), PV_SUCCESS);
    for (uint16_t i = 0; i < 60; ++i) EXPECT_EQ(records[i].number, i + 1) << "record " << i;
}

TEST_F(TransferArgumentsTest, TransferEndedEarlyLeavesTheRestOfTheBufferAsItWas) {
    SimProcess& sim = StartSim(kCom, {"--standards", "30", "--end-transfer-after", "7"});
    PelvarPtr p = Open(kCom);
    std::vector<InstrumentRecord> records(30);
    TransferRequest request{0, 0, 0, 1, 30, records.data()};
    ASSERT_EQ(p->TransferData(&request), PV_SUCCESS);
    EXPECT_EQ(records[6].number, 7);
    EXPECT_EQ(records[7].number, 0);
    EXPECT_EQ(sim.Count("tx AA"), 1);
}

}  // namespace
}  // namespace simtest
