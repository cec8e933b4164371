// What the library makes of a misbehaving instrument: silence, late and refused
// answers, noise, split and corrupt frames, and a second command while one is
// outstanding.
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

#include "SimTest.h"

namespace simtest {
namespace {

// The port used by every simulator in these tests.
constexpr int kCom = 5;
using Clock = std::chrono::steady_clock;

class FaultsTest : public SimTest {};

// Every A1 request is dropped, so GetDeviceInfo must give up with PV_TIMEOUT, and a later command
// must still go out.
TEST_F(FaultsTest, SilenceTimesOutAfterThreeAttemptsAndReleasesTheGuard) {
    SimProcess& sim = StartSim(kCom, {"--drop", "A1"});
    PelvarPtr p = Open(kCom);
    DeviceInfo info{};
    auto begin = Clock::now();
    EXPECT_EQ(p->GetDeviceInfo(&info), PV_TIMEOUT);
    auto elapsed = Clock::now() - begin;
    // 3 * 800 + 2 * 100 = 2600 ms is the least time the three attempts may take.
    EXPECT_GE(elapsed, std::chrono::milliseconds(3 * 800 + 2 * 100));
    EXPECT_EQ(sim.Count("rx A1"), 3);

    // A different command succeeding right after the timeout shows that nothing was left
    // outstanding.
    MeasureParameters params{};
    EXPECT_EQ(p->GetMeasureParameters(&params), PV_SUCCESS);
    EXPECT_EQ(params.referenceIlluminant1, 1);
}

TEST_F(FaultsTest, DeviceInfoSucceedsOnTheThirdAttempt) {
    // A1:2 drops only the first two requests, so the third attempt is answered and the log shows
    // exactly three.
    SimProcess& sim = StartSim(kCom, {"--drop", "A1:2"});
    PelvarPtr p = Open(kCom);
    DeviceInfo info{};
    EXPECT_EQ(p->GetDeviceInfo(&info), PV_SUCCESS);
    EXPECT_STREQ(info.modelCode, "PV110");
    EXPECT_EQ(sim.Count("rx A1"), 3);
}

TEST_F(FaultsTest, LateAnswerWithinTheLimitIsTaken) {
    // A 400 ms delay on AE still counts as an answer in time, so it is taken without a retry.
    StartSim(kCom, {"--delay", "AE=400"});
    PelvarPtr p = Open(kCom);
    MeasureParameters params{};
    auto begin = Clock::now();
    EXPECT_EQ(p->GetMeasureParameters(&params), PV_SUCCESS);
    EXPECT_GE(Clock::now() - begin, std::chrono::milliseconds(400));
    EXPECT_EQ(params.referenceIlluminant2, 2);
}

TEST_F(FaultsTest, NonZeroStatusIsCommandFailedAndChangesNothing) {
    // A nonzero status on A6 and A2 makes measuring and setting parameters fail; the reads below
    // show no sample stored, the illuminant still 0, and A6 sent once, not retried.
    SimProcess& sim = StartSim(kCom, {"--status", "A6=3", "--status", "A2=1"});
    PelvarPtr p = Open(kCom);
    MeasureResult m{};
    EXPECT_EQ(p->Measure(&m, 0), PV_COMMAND_FAILED);
    MeasureParameters params{1, 1, 1, 1, 1};
    EXPECT_EQ(p->SetMeasureParameters(&params), PV_COMMAND_FAILED);
    DeviceInfo info{};
    ASSERT_EQ(p->GetDeviceInfo(&info), PV_SUCCESS);
    EXPECT_EQ(info.storedStandards, 0);
    ASSERT_EQ(p->GetMeasureParameters(&params), PV_SUCCESS);
    EXPECT_EQ(params.illuminant, 0);
    EXPECT_EQ(sim.Count("rx A6"), 1);
}

// Measure runs on another thread while its answer is held back for a second; a command sent inside
// that window must get PV_DEVICE_BUSY and write nothing.
TEST_F(FaultsTest, SecondCommandWhileOneIsOutstandingIsBusyAndSendsNothing) {
    SimProcess& sim = StartSim(kCom, {"--delay", "A6=1000"});
    PelvarPtr p = Open(kCom);
    MeasureResult m{};
    auto measuring = std::async(std::launch::async, [&] { return p->Measure(&m, 1); });
    // Wait until the measurement request has reached the instrument.
    for (int i = 0; i < 200 && sim.Count("rx A6") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(sim.Count("rx A6"), 1);
    DeviceInfo info{};
    EXPECT_EQ(p->GetDeviceInfo(&info), PV_DEVICE_BUSY);
    EXPECT_EQ(measuring.get(), PV_SUCCESS);

    // Once the answer is in, commands go out again; nothing was sent in between.
    ASSERT_EQ(p->GetDeviceInfo(&info), PV_SUCCESS);
    EXPECT_EQ(info.storedSamples, 1);
    // The log must then hold only the measurement request and this GetDeviceInfo, in that order.
    std::vector<std::string> requests;
    for (const auto& line : sim.Log())
        if (line.starts_with("rx")) requests.push_back(line);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], "rx A6 01");
    EXPECT_EQ(requests[1], "rx A1 ");
}

// The answer to a measurement comes only after the library gave up on it, in one
// write with the answer to the next command: that command still gets its own
// values, and the link is never left busy.
TEST_F(FaultsTest, LateAnswerArrivingWithTheNextAnswerIsDropped) {
    // A6:1 makes the simulator send the first measurement answer late, in one write with the next
    // answer.
    SimProcess& sim = StartSim(kCom, {"--late-answer", "A6:1"});
    PelvarPtr p = Open(kCom);
    MeasureParameters chosen{3, 4, 5, 2, 1};
    ASSERT_EQ(p->SetMeasureParameters(&chosen), PV_SUCCESS);
    MeasureResult m{};
    auto begin = Clock::now();
    EXPECT_EQ(p->Measure(&m, 1), PV_TIMEOUT);
    EXPECT_GE(Clock::now() - begin, std::chrono::milliseconds(10000));

    MeasureParameters params{};
    ASSERT_EQ(p->GetMeasureParameters(&params), PV_SUCCESS);
    // The parameters read back equal those set, so the stale measurement bytes in the same write
    // were not taken as this answer.
    EXPECT_EQ(std::memcmp(&params, &chosen, sizeof params), 0);
    EXPECT_EQ(sim.Count("tx A6 status 0 late"), 1);
    ASSERT_EQ(p->Measure(&m, 1), PV_SUCCESS);
    EXPECT_GT(m.L, 0.0f);
    DeviceInfo info{};
    ASSERT_EQ(p->GetDeviceInfo(&info), PV_SUCCESS);
    EXPECT_EQ(info.storedSamples, 2);  // the instrument did measure twice

    // Closing and a port search find the instrument again.
    p->CloseDevice();
    // A search (port 0) after CloseDevice finds kCom again, and the parameters set earlier are
    // still on the instrument (aperture 2).
    ASSERT_EQ(p->OpenDevice(0), PV_SUCCESS);
    EXPECT_EQ(p->GetPort(), kCom);
    ASSERT_EQ(p->GetMeasureParameters(&params), PV_SUCCESS);
    EXPECT_EQ(params.aperture, 2);
}

// One line-fault case: a readable name for the test, and the simulator options that inject the
// fault.
struct LineFault {
    const char* name;
    std::vector<std::string> args;
};

// Lets gtest print a parameter by its name instead of its bytes.
void PrintTo(const LineFault& value, std::ostream* out) { *out << value.name; }

class LineFaultsTest : public SimTest, public ::testing::WithParamInterface<LineFault> {};

// Three rounds of three different reads, so a fault that throws the framing off shows up in a
// later round.
TEST_P(LineFaultsTest, AnswersAreStillCutAndDecoded) {
    StartSim(kCom, GetParam().args);
    PelvarPtr p = Open(kCom);
    for (int round = 0; round < 3; ++round) {
        DeviceInfo info{};
        ASSERT_EQ(p->GetDeviceInfo(&info), PV_SUCCESS) << "round " << round;
        EXPECT_STREQ(info.model, "PV-110 Colorimeter");
        EXPECT_STREQ(info.firmwareVersion, "SIM-1.0.0");
        EXPECT_EQ(info.capacity, 1000);
        MeasureParameters params{};
        ASSERT_EQ(p->GetMeasureParameters(&params), PV_SUCCESS);
        EXPECT_EQ(params.referenceIlluminant2, 2);
        ChromaticParameters chroma{};
        ASSERT_EQ(p->GetChromaticParameters(&chroma), PV_SUCCESS);
        EXPECT_FLOAT_EQ(chroma.tolerance, 1.0f);
        EXPECT_FLOAT_EQ(chroma.limits[5], 1.0f);
    }
}

// The last lambda uses each parameter's name as the test-name suffix; gtest allows only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Faults, LineFaultsTest,
                         ::testing::Values(LineFault{"garbage", {"--garbage"}},
                                           LineFault{"falseStart", {"--false-start"}},
                                           LineFault{"split1", {"--split", "1"}},
                                           LineFault{"split4", {"--split", "4"}},
                                           LineFault{"corrupt", {"--corrupt", "all"}},
                                           LineFault{"late", {"--delay", "50"}},
                                           LineFault{"everything", {"--garbage", "--false-start", "--split", "3", "--corrupt", "all"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace simtest
