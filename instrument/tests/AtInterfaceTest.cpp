/*
 * Tests the dongle layer that speaks AT commands over a serial device. It covers cutting incoming
 * text chunks into lines, parsing scan result lines, picking the strongest slave, and mapping port
 * names to device paths. It also covers the command exchange with a scripted fake module during
 * initialisation and scanning. Each exchange test starts from the fake module's ready script and
 * overrides single replies to steer one case.
 */
#include <gtest/gtest.h>

#include "instrument/tests/FakeDongle.h"
#include "instrument/tests/TestEnvironment.h"
#include "instrument/transport/AtInterface.h"
#include "instrument/transport/BleDongle.h"
#include "instrument/transport/DongleSettings.h"
#include "instrument/transport/PortTable.h"

namespace pelvar {
namespace {

using Kestrin::EhMc17AtInterface;

// before is the line list already held, and open says its last line was cut mid-line, so the
// chunk's first piece joins it; after is the expected list.
struct SplitCase {
    std::vector<std::string> before;
    std::string chunk;
    bool open;
    std::vector<std::string> after;
};

class LineSplitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitting, RunsOfLineBreaksSeparateAndOpenLinesContinue) {
    auto lines = GetParam().before;
    EhMc17AtInterface::AppendLines(lines, GetParam().chunk, GetParam().open);
    EXPECT_EQ(lines, GetParam().after);
}

// Empty pieces between runs of CR LF vanish, and an open line takes the chunk's text up to the
// first break ("SR=1:Col" plus "or,..."). A chunk that starts with a break closes the open line
// without adding to it, and text with no trailing break still becomes its own line.
INSTANTIATE_TEST_SUITE_P(
    Table, LineSplitting,
    ::testing::Values(SplitCase{{}, "OK\r\n", false, {"OK"}},
                      SplitCase{{}, "OK\r\n\r\n+CONNECTED>>\r\n", false, {"OK", "+CONNECTED>>"}},
                      SplitCase{{"SR=1:Col"}, "or,AB12,-60\r\n", true, {"SR=1:Color,AB12,-60"}},
                      SplitCase{{"OK"}, "MT=1", false, {"OK", "MT=1"}},
                      SplitCase{{"OK"}, "\r\n+INQE\r\n", true, {"OK", "+INQE"}},
                      SplitCase{{}, "\r\nOK\r\n", false, {"OK"}}));

// When matches is false, ParseScanLine must return nothing and the other fields are ignored.
struct ScanLineCase {
    std::string line;
    bool matches;
    std::string name, address;
    int rssi;
};

class ScanLines : public ::testing::TestWithParam<ScanLineCase> {};

TEST_P(ScanLines, Parse) {
    auto slave = EhMc17AtInterface::ParseScanLine(GetParam().line);
    ASSERT_EQ(bool(slave), GetParam().matches);
    if (!slave) return;
    EXPECT_EQ(slave->name, GetParam().name);
    EXPECT_EQ(slave->address, GetParam().address);
    EXPECT_EQ(slave->rssi, GetParam().rssi);
}

// The signal and address are the last two comma fields, so a name may itself hold commas
// ("a,b,c"). A signal without a minus sign, an address with non-hex letters or a line without the
// SR= prefix gives no result.
INSTANTIATE_TEST_SUITE_P(Table, ScanLines,
                         ::testing::Values(ScanLineCase{"SR=1:CM Meter 2,A4C1380F22B1,-55", true, "CM Meter 2",
                                                        "A4C1380F22B1", -55},
                                           ScanLineCase{"SR=12:a,b,c,0f,-7", true, "a,b,c", "0f", -7},
                                           ScanLineCase{"SR=1:Name,A4C1,55", false, "", "", 0},
                                           ScanLineCase{"SR=1:Name,XYZ,-55", false, "", "", 0},
                                           ScanLineCase{"+INQE", false, "", "", 0}));

// B and C tie at -55, and B wins because it comes first in the list; an empty list gives a null
// result.
TEST(BleDongle, StrongestSignalWinsAndTheFirstOfEqualOnes) {
    auto make = [](std::string address, int rssi) {
        return std::make_shared<EhMc17AtInterface::SlaveDevice>(EhMc17AtInterface::SlaveDevice{"x", address, rssi});
    };
    BleSlaves slaves{make("A", -70), make("B", -55), make("C", -55)};
    EXPECT_EQ(StrongestSlave(slaves)->address, "B");
    EXPECT_FALSE(StrongestSlave({}));
}

// Port 7 is registered for the fake dongle's device, so every spelling of COM7 below must resolve
// to it.
TEST(AtPortNames, ComNamesAreLookedUpAndOtherNamesUsedAsPaths) {
    test::TempConfig env;
    test::FakeDongle dongle({});
    ASSERT_TRUE(RegisterPort({7, dongle.Device(), "USB-SERIAL CH340"}));
    EXPECT_EQ(AtPortDevicePath("COM7"), dongle.Device());
    EXPECT_EQ(AtPortDevicePath("\\\\.\\COM7"), dongle.Device());
    // The case of a COM name does not matter; it never becomes a file path.
    EXPECT_EQ(AtPortDevicePath("com7"), dongle.Device());
    EXPECT_EQ(AtPortDevicePath("\\\\.\\Com7"), dongle.Device());
    // An unregistered number or COM0 gives an empty path, while a name that is not a COM name is
    // returned unchanged.
    EXPECT_EQ(AtPortDevicePath("COM8"), "");
    EXPECT_EQ(AtPortDevicePath("com0"), "");
    EXPECT_EQ(AtPortDevicePath("/dev/ttyUSB3"), "/dev/ttyUSB3");
}

// DongleAccessCode reads the temporary configuration, which here yields the default code, and
// Initialise must send exactly these six commands in this order.
TEST(AtExchange, InitialiseSendsTheConfiguredAccessCodeAndTheSettings) {
    test::TempConfig env;
    test::FakeDongle dongle(test::ReadyModule());
    EhMc17AtInterface at(DongleAccessCode());
    ASSERT_TRUE(at.Open(dongle.Device()));
    ASSERT_TRUE(at.Initialise());
    EXPECT_EQ(dongle.Lines(), (std::vector<std::string>{std::string("AT+EX=") + kDefaultDongleAccessCode, "AT+DC",
                                                         "AT+MT=1", "AT+BY=02", "AT+EXM=0", "AT+EXL=16"}));
    EXPECT_TRUE(at.Connect("A4C1380F22B1"));
}

// A reply of BY=03 to the AT+BY=02 setting stops initialisation at that command, so it is the last
// line the fake received.
TEST(AtExchange, InitialiseFailsOnAnUnexpectedReply) {
    auto script = test::ReadyModule();
    script["AT+BY"] = "BY=03\r\n";
    test::FakeDongle dongle(script);
    EhMc17AtInterface at("00");
    ASSERT_TRUE(at.Open(dongle.Device()));
    EXPECT_FALSE(at.Initialise());
    EXPECT_EQ(dongle.Lines().back(), "AT+BY=02");
}

// Result lines that arrive after OK are collected until +INQE. Two results share -55, so the first
// of them, B2, is the strongest.
TEST(AtExchange, ScanCollectsResultsUntilTheInquiryEnds) {
    auto script = test::ReadyModule();
    script["AT+SC"] = "OK\r\nSR=1:Meter A,A1,-70\r\nSR=2:Meter B,B2,-55\r\nSR=3:Meter C,C3,-55\r\n+INQE\r\n";
    test::FakeDongle dongle(script);
    EhMc17AtInterface at("00");
    ASSERT_TRUE(at.Open(dongle.Device()));
    auto found = at.Scan();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(StrongestSlave(found)->address, "B2");
}

// When the scan ends at once, the results are read back with AT+SR, and a line that is not a scan
// result is skipped.
TEST(AtExchange, ScanThatAlreadyEndedReadsTheResultList) {
    auto script = test::ReadyModule();
    script["AT+SC"] = "+INQE\r\n";
    script["AT+SR"] = "SR=1:Meter A,A1,-70\r\nnoise\r\n";
    test::FakeDongle dongle(script);
    EhMc17AtInterface at("00");
    ASSERT_TRUE(at.Open(dongle.Device()));
    auto found = at.Scan();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name, "Meter A");
}

}  // namespace
}  // namespace pelvar
