// The BLE dongle path: module initialisation, scan, choice of the strongest
// instrument, connect, then frames over the transparent link.
#include <fstream>
#include <string>

#include "SimTest.h"
#include "instrument/api/PelvarExports.h"

namespace simtest {
namespace {

// The COM number under which the dongle simulator is registered. Every port name used in these
// tests, in whatever case, names it.
constexpr int kDongleCom = 6;

// Widens byte by byte, which keeps the text intact only for ASCII input.
std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

class BleTest : public SimTest {
protected:
    // Of three instruments, the last two tie at -55, the strongest signal, so any choice by signal
    // strength has to break the tie by scan order.
    SimProcess& StartDongle(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {
            "--dongle",
            "--slave", "Far Unit,C0A8F1000001,-70",
            "--slave", "Near Unit,C0A8F1000002,-55",
            "--slave", "Also Near,C0A8F1000003,-55",
        };
        args.insert(args.end(), extra.begin(), extra.end());
        return StartSim(kDongleCom, args);
    }
};

// With neither port nor address, the library finds the dongle port itself, scans, and takes
// C0A8F1000002, the first of the two at -55. The log then shows one AT+EX and one AT+CT for that
// address.
TEST_F(BleTest, OpenWithoutNamesConnectsTheFirstOfTheStrongest) {
    SimProcess& sim = StartDongle();
    PelvarPtr p(Pelvar::Create());
    ASSERT_EQ(p->OpenDeviceByBleDongle(u"", u""), PV_SUCCESS);
    EXPECT_EQ(p->GetPort(), kDongleCom);
    EXPECT_EQ(sim.Count("connected C0A8F1000002"), 1);
    EXPECT_EQ(sim.Count("at AT+EX=7C3A91E04B6D258FA1C7E39B05D8F264"), 1);
    EXPECT_EQ(sim.Count("at AT+CT=C0A8F1000002"), 1);
    // The transparent link now carries the instrument's frames.
    DeviceInfo info{};
    ASSERT_EQ(p->GetDeviceInfo(&info), PV_SUCCESS);
    // The simulated instrument reports its slave name as its model, which shows which instrument
    // the link reached.
    EXPECT_STREQ(info.model, "Near Unit");
}

// Closing and opening again gives a second AT+DC in the log, and the new link reaches the -70
// instrument named by its address.
TEST_F(BleTest, ReopeningDropsTheOldLinkAndConnectsAnotherInstrument) {
    SimProcess& sim = StartDongle();
    PelvarPtr p(Pelvar::Create());
    ASSERT_EQ(p->OpenDeviceByBleDongle(u"COM6", u"C0A8F1000003"), PV_SUCCESS);
    p->CloseDevice();
    ASSERT_EQ(p->OpenDeviceByBleDongle(u"COM6", u"C0A8F1000001"), PV_SUCCESS);
    EXPECT_EQ(sim.Count("at AT+DC"), 2);
    DeviceInfo info{};
    ASSERT_EQ(p->GetDeviceInfo(&info), PV_SUCCESS);
    EXPECT_STREQ(info.model, "Far Unit");
}

// With --scan-ended and an explicit port and address, the open goes through the C exports and the
// log shows no AT+SC at all.
TEST_F(BleTest, GivenPortAndAddressSkipTheScan) {
    SimProcess& sim = StartDongle({"--scan-ended"});
    Pelvar* handle = PV_OpenDeviceByBleDongle(u"COM6", u"C0A8F1000001");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(PV_GetPort(handle), kDongleCom);
    EXPECT_EQ(sim.Count("at AT+SC"), 0);
    DeviceInfo info{};
    EXPECT_EQ(PV_GetDeviceInfo(handle, &info), PV_SUCCESS);
    EXPECT_STREQ(info.model, "Far Unit");
    PV_CloseDevice(handle);
}

// Both com6 and Com6 resolve to port 6.
TEST_F(BleTest, PortNameInAnyCaseNamesTheComPort) {
    SimProcess& sim = StartDongle();
    PelvarPtr p(Pelvar::Create());
    ASSERT_EQ(p->OpenDeviceByBleDongle(u"com6", u"C0A8F1000001"), PV_SUCCESS);
    EXPECT_EQ(p->GetPort(), kDongleCom);
    EXPECT_EQ(sim.Count("connected C0A8F1000001"), 1);
    p->CloseDevice();
    ASSERT_EQ(p->OpenDeviceByBleDongle(u"Com6", u"C0A8F1000002"), PV_SUCCESS);
    DeviceInfo info{};
    ASSERT_EQ(p->GetDeviceInfo(&info), PV_SUCCESS);
    EXPECT_STREQ(info.model, "Near Unit");
}

// With --access-code, the dongle stays locked until the same code is in the library's ini file
// under the test folder. Until then, a named port fails to open and a search finds no dongle. Once
// the file is written, the open succeeds and picks the strongest instrument.
TEST_F(BleTest, AccessCodeComesFromTheLibrarySettings) {
    const std::string code = "00112233445566778899AABBCCDDEEFF";
    SimProcess& sim = StartDongle({"--access-code", code});
    PelvarPtr p(Pelvar::Create());
    // Without the setting the module stays locked.
    EXPECT_EQ(p->OpenDeviceByBleDongle(u"COM6", u""), PV_OPEN_DEVICE_FAILED);
    EXPECT_EQ(p->OpenDeviceByBleDongle(u"", u""), PV_DEVICE_NOT_FOUND);
    std::ofstream(folder_ + "/Pelvar/pelvar.ini") << "[Dongle]\nAccessCode=" << code << "\n";
    ASSERT_EQ(p->OpenDeviceByBleDongle(u"COM6", u""), PV_SUCCESS);
    EXPECT_EQ(sim.Count("connected C0A8F1000002"), 1);
}

// Entries come back in the order given, not sorted by signal. Names and addresses longer than 15
// characters are cut, so the 20-character name and the 18-character address lose their tails.
TEST_F(BleTest, ScanListsEveryInstrumentInScanOrder) {
    std::vector<std::string> args = {"--dongle", "--scan-ended",
                                     "--slave", "A Name Of Twenty Chr,0123456789ABCDEF01,-80",
                                     "--slave", "Short,ABCDEF,-40"};
    StartSim(kDongleCom, args);
    BleSlaveInfo* slaves = nullptr;
    ASSERT_EQ(PV_ScanBleSlaves(u"COM6", &slaves), PV_SUCCESS);
    ASSERT_NE(slaves, nullptr);
    EXPECT_EQ(std::u16string(slaves[0].name), u"A Name Of Twent");  // cut to 15
    EXPECT_EQ(std::u16string(slaves[0].address), u"0123456789ABCDE");
    EXPECT_EQ(slaves[0].rssi, -80);
    EXPECT_EQ(std::u16string(slaves[1].name), u"Short");
    EXPECT_EQ(std::u16string(slaves[1].address), u"ABCDEF");
    EXPECT_EQ(slaves[1].rssi, -40);
    // The entry after the last instrument is zeroed, which marks the end of the list.
    EXPECT_EQ(slaves[2].name[0], 0);
    EXPECT_EQ(slaves[2].rssi, 0);
    PV_Free(slaves);
}

// Invalid arguments return before the output pointer is touched. With no simulator on COM6 the
// scan fails to open. A dongle with no instruments scans successfully into a null list.
TEST_F(BleTest, ScanArgumentsAndEmptyScan) {
    BleSlaveInfo untouched{};
    BleSlaveInfo* slaves = &untouched;
    EXPECT_EQ(PV_ScanBleSlaves(u"", &slaves), PV_INVALID_PARAMETERS);
    EXPECT_EQ(slaves, &untouched);
    EXPECT_EQ(PV_ScanBleSlaves(nullptr, &slaves), PV_INVALID_PARAMETERS);
    EXPECT_EQ(PV_ScanBleSlaves(u"COM6", nullptr), PV_INVALID_PARAMETERS);
    EXPECT_EQ(PV_ScanBleSlaves(u"COM6", &slaves), PV_OPEN_DEVICE_FAILED);  // no dongle yet

    StartSim(kDongleCom, {"--dongle", "--no-slaves"});
    EXPECT_EQ(PV_ScanBleSlaves(u"COM6", &slaves), PV_SUCCESS);
    EXPECT_EQ(slaves, nullptr);
    PelvarPtr p(Pelvar::Create());
    EXPECT_EQ(p->OpenDeviceByBleDongle(u"", u""), PV_DEVICE_NOT_FOUND);
    // An address that the scan does not find fails the open instead of reporting not found.
    EXPECT_EQ(p->OpenDeviceByBleDongle(u"COM6", u"C0A8F1000009"), PV_OPEN_DEVICE_FAILED);
}

}  // namespace
}  // namespace simtest
