// The port search of OpenDevice and the port enumeration, over simulators
// registered in the port table.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "SimTest.h"
#include "instrument/api/PelvarExports.h"
#include "instrument/transport/PortTable.h"

namespace simtest {
namespace {

// A registered pseudo-terminal whose far end never answers.
class DeadPort {
public:
    // Registers the slave path of a fresh pseudo-terminal under com, so the search meets a port
    // where nothing answers.
    explicit DeadPort(int com) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master_);
        unlockpt(master_);
        pelvar::RegisterPort({com, ptsname(master_), "SCI USB2Serial"});
    }
    // Closes the master end; nothing in this class removes the port table entry.
    ~DeadPort() { close(master_); }

private:
    int master_ = -1;
};

class PortSearchTest : public SimTest {};

TEST_F(PortSearchTest, SearchSkipsAPortThatDoesNotAnswerTheProbe) {
    // The simulator on 5 drops the AE probe, so the search moves on to 7, and each simulator sees
    // the probe exactly once.
    SimProcess& mute = StartSim(5, {"--drop", "AE"});
    SimProcess& good = StartSim(7, {"--model", "the answering one"});
    PelvarPtr p(Pelvar::Create());
    ASSERT_EQ(p->OpenDevice(0), PV_SUCCESS);
    EXPECT_EQ(p->GetPort(), 7);
    EXPECT_EQ(mute.Count("rx AE"), 1);
    EXPECT_EQ(good.Count("rx AE"), 1);
    DeviceInfo info{};
    ASSERT_EQ(p->GetDeviceInfo(&info), PV_SUCCESS);
    EXPECT_STREQ(info.model, "the answering one");
}

TEST_F(PortSearchTest, SearchSkipsADeadPortAndTakesTheFirstAnswering) {
    DeadPort dead(2);
    SimProcess& first = StartSim(9);
    SimProcess& second = StartSim(11);
    PelvarPtr p(Pelvar::Create());
    // The dead port 2 is skipped, 9 answers first, and 11 never receives a probe, so the search
    // stops at the first answer.
    ASSERT_EQ(p->OpenDevice(300), PV_SUCCESS);
    EXPECT_EQ(p->GetPort(), 9);
    EXPECT_EQ(first.Count("rx AE"), 1);
    EXPECT_EQ(second.Count("rx AE"), 0);
    // A second OpenDevice on an open object is refused and leaves the port unchanged.
    EXPECT_EQ(p->OpenDevice(0), PV_DEVICE_ALREADY_OPEN);
    EXPECT_EQ(p->GetPort(), 9);
}

TEST_F(PortSearchTest, SearchWithoutAnsweringPortFindsNothing) {
    DeadPort dead(4);
    PelvarPtr p(Pelvar::Create());
    // Neither the search, nor 255, nor an unregistered 6 finds a device, and a failed open leaves
    // the object closed.
    EXPECT_EQ(p->OpenDevice(0), PV_DEVICE_NOT_FOUND);
    EXPECT_FALSE(p->IsOpen());
    EXPECT_EQ(p->OpenDevice(255), PV_DEVICE_NOT_FOUND);
    EXPECT_EQ(p->OpenDevice(6), PV_DEVICE_NOT_FOUND);  // nothing registered there
}

TEST_F(PortSearchTest, EnumerationIsAscendingAndSeparatesDongles) {
    StartSim(12);
    StartSim(4);
    StartSim(6, {"--dongle"});
    PelvarPtr p(Pelvar::Create());
    // Each call returns the next registered instrument port above its argument, in ascending
    // order, and 0 when none is left; the dongle on 6 appears only in the BLE list.
    EXPECT_EQ(p->FindNextDevicePort(0), 4);
    EXPECT_EQ(p->FindNextDevicePort(4), 12);
    EXPECT_EQ(p->FindNextDevicePort(12), 0);
    EXPECT_EQ(p->FindNextBleDonglePort(0), 6);
    EXPECT_EQ(p->FindNextBleDonglePort(6), 0);
    EXPECT_EQ(PV_FindNextDevicePort(5), 12);
    EXPECT_EQ(PV_FindNextBleDonglePort(0), 6);
}

TEST_F(PortSearchTest, DiagnosticNameIsUsedOnlyWithoutRegularInstrument) {
    // A port with the diagnostic name is listed only while no regular instrument is registered;
    // once 8 appears, 3 drops out of the list.
    StartSim(3, {"--name", "SPRD U2S Diag"});
    PelvarPtr p(Pelvar::Create());
    EXPECT_EQ(p->FindNextDevicePort(0), 3);
    StartSim(8);
    EXPECT_EQ(p->FindNextDevicePort(0), 8);
    EXPECT_EQ(p->FindNextDevicePort(8), 0);
}

// Stop must see exit status 0, and the port table is empty afterwards.
TEST_F(PortSearchTest, SimulatorRemovesItsEntryOnExit) {
    SimProcess& sim = StartSim(10);
    auto entries = pelvar::ReadPortTable();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].com, 10);
    EXPECT_EQ(entries[0].device, sim.Device());
    EXPECT_EQ(entries[0].name, "SCI USB2Serial");
    EXPECT_EQ(sim.Stop(), 0);
    EXPECT_TRUE(pelvar::ReadPortTable().empty());
}

}  // namespace
}  // namespace simtest
