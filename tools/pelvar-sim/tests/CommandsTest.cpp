// Every instrument command through the Pelvar interface against the simulator,
// with the decoded results.
#include <cmath>
#include <cstring>
#include <string>

#include "SimTest.h"

namespace simtest {
namespace {

// The COM number of the simulator started for each test.
constexpr int kCom = 3;

class CommandsTest : public SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        // Two measurements follow a comment line, the second separated by commas; Measure returns
        // them in file order.
        measurements_ = WriteFile("lab.txt", "# L* a* b*\n50 10 -10\n71.25, -3.5, 22.75\n");
        // The identity options come back through GetDeviceInfo, and capacity 500 is the limit
        // reported there.
        sim_ = &StartSim(kCom, {"--measurements", measurements_, "--model", "Bench Unit 7",
                                "--model-code", "X-110", "--firmware", "2.4.1", "--capacity", "500"});
        pelvar_ = Open(kCom);
    }

    void TearDown() override {
        pelvar_.reset();  // close the port before its simulator goes away
        SimTest::TearDown();
    }

    // Allocates count records for the answer and returns them even when the call fails. The second
    // request field is always 0 in this helper.
    std::vector<InstrumentRecord> Transfer(uint8_t kind, uint16_t standard, uint16_t start,
                                           uint16_t count, ResultCode expected = PV_SUCCESS) {
        std::vector<InstrumentRecord> records(count);
        TransferRequest request{kind, 0, standard, start, count, records.data()};
        EXPECT_EQ(pelvar_->TransferData(&request), expected);
        return records;
    }

    std::string measurements_;
    SimProcess* sim_ = nullptr;
    PelvarPtr pelvar_;
};

TEST_F(CommandsTest, DeviceInfoReportsIdentityCountsAndCalibration) {
    DeviceInfo info;
    // Filling with 0x5A first shows that every text field is written and padded with zeros, not
    // just terminated.
    std::memset(&info, 0x5A, sizeof info);
    ASSERT_EQ(pelvar_->GetDeviceInfo(&info), PV_SUCCESS);
    EXPECT_STREQ(info.model, "Bench Unit 7");
    EXPECT_STREQ(info.modelCode, "X-110");
    EXPECT_STREQ(info.firmwareVersion, "2.4.1");
    EXPECT_EQ(info.model[39], 0);  // zero-padded to the end of the field
    EXPECT_EQ(info.capacity, 500);
    EXPECT_EQ(info.storedStandards, 0);
    EXPECT_EQ(info.storedSamples, 0);
    EXPECT_EQ(info.whiteCalibrated, 0);
    EXPECT_EQ(info.blackCalibrated, 0);

    // Calibration type 0 sets the black flag and type 1 the white flag, each on its own. A null
    // buffer is accepted.
    ASSERT_EQ(pelvar_->Calibrate(0, nullptr), PV_SUCCESS);
    ASSERT_EQ(pelvar_->GetDeviceInfo(&info), PV_SUCCESS);
    EXPECT_EQ(info.blackCalibrated, 1);
    EXPECT_EQ(info.whiteCalibrated, 0);
    ASSERT_EQ(pelvar_->Calibrate(1, nullptr), PV_SUCCESS);
    ASSERT_EQ(pelvar_->GetDeviceInfo(&info), PV_SUCCESS);
    EXPECT_EQ(info.whiteCalibrated, 1);
}

// Restarts the simulator without the fixture's options. A 45-character model fills all 40 bytes
// with no terminator, and the model code falls back to PV110.
TEST_F(CommandsTest, LongModelTextFillsTheFieldWithoutTerminator) {
    pelvar_.reset();
    sims_.clear();
    const std::string longModel(45, 'M');
    StartSim(kCom, {"--model", longModel});
    pelvar_ = Open(kCom);
    DeviceInfo info{};
    ASSERT_EQ(pelvar_->GetDeviceInfo(&info), PV_SUCCESS);
    EXPECT_EQ(std::string(info.model, 40), std::string(40, 'M'));
    EXPECT_STREQ(info.modelCode, "PV110");
}

// The values come from the simulator's calibration answer. Type 2 is rejected before anything is
// sent, so only two A5 frames reach the line.
TEST_F(CommandsTest, CalibrateFillsTheBufferAndRejectsUnknownTypes) {
    CalibrationData data{};
    ASSERT_EQ(pelvar_->Calibrate(1, &data), PV_SUCCESS);
    EXPECT_EQ(data.values[0], 60210u);
    EXPECT_EQ(data.values[4], 60555u);
    ASSERT_EQ(pelvar_->Calibrate(0, &data), PV_SUCCESS);
    EXPECT_EQ(data.values[1], 230u);
    EXPECT_EQ(pelvar_->Calibrate(2, &data), PV_INVALID_PARAMETERS);
    EXPECT_EQ(sim_->Count("rx A5"), 2);
}

// Valid codes are 0..10 for the first three fields, 0..3 for the fourth and 0..1 for the fifth.
// Each bad set and each null is rejected in the library, so a single A2 frame is all the simulator
// sees.
TEST_F(CommandsTest, MeasureParametersRoundTripAndInvalidCodesSendNothing) {
    MeasureParameters set{3, 1, 10, 2, 1};
    ASSERT_EQ(pelvar_->SetMeasureParameters(&set), PV_SUCCESS);
    MeasureParameters got{};
    ASSERT_EQ(pelvar_->GetMeasureParameters(&got), PV_SUCCESS);
    EXPECT_EQ(std::memcmp(&set, &got, sizeof set), 0);

    for (MeasureParameters bad : {MeasureParameters{11, 0, 0, 0, 0}, MeasureParameters{0, 11, 0, 0, 0},
                                  MeasureParameters{0, 0, 11, 0, 0}, MeasureParameters{0, 0, 0, 4, 0},
                                  MeasureParameters{0, 0, 0, 0, 2}})
        EXPECT_EQ(pelvar_->SetMeasureParameters(&bad), PV_INVALID_PARAMETERS);
    EXPECT_EQ(pelvar_->SetMeasureParameters(nullptr), PV_INVALID_PARAMETERS);
    EXPECT_EQ(pelvar_->GetMeasureParameters(nullptr), PV_INVALID_PARAMETERS);
    EXPECT_EQ(sim_->Count("rx A2"), 1);
}

// memcmp demands byte-exact floats after the round trip.
TEST_F(CommandsTest, ChromaticParametersRoundTrip) {
    ChromaticParameters set{3, 10, 1.25f, {-1.25f, 1.25f, -0.5f, 0.75f, -2.0f, 2.5f}};
    ASSERT_EQ(pelvar_->SetChromaticParameters(&set), PV_SUCCESS);
    ChromaticParameters got{};
    ASSERT_EQ(pelvar_->GetChromaticParameters(&got), PV_SUCCESS);
    EXPECT_EQ(std::memcmp(&set, &got, sizeof set), 0);
    EXPECT_EQ(pelvar_->SetChromaticParameters(nullptr), PV_INVALID_PARAMETERS);
    EXPECT_EQ(pelvar_->GetChromaticParameters(nullptr), PV_INVALID_PARAMETERS);
}

// C and h are derived from a and b. For a=10 and b=-10, C is sqrt(100+100), which is sqrt(200),
// and atan2(-10,10) is -45 degrees, reported as 315.
TEST_F(CommandsTest, MeasureDecodesTheFileValuesWithDerivedChromaAndHue) {
    MeasureResult m{};
    ASSERT_EQ(pelvar_->Measure(&m, 0), PV_SUCCESS);
    EXPECT_FLOAT_EQ(m.L, 50.0f);
    EXPECT_FLOAT_EQ(m.a, 10.0f);
    EXPECT_FLOAT_EQ(m.b, -10.0f);
    EXPECT_NEAR(m.C, std::sqrt(200.0f), kExact);
    EXPECT_NEAR(m.h, 315.0f, kExact);

    ASSERT_EQ(pelvar_->Measure(&m, 1), PV_SUCCESS);
    EXPECT_FLOAT_EQ(m.L, 71.25f);
    EXPECT_NEAR(m.h, std::atan2(22.75, -3.5) * 180 / M_PI, kExact);

    // Only kinds 0 and 1 are accepted.
    EXPECT_EQ(pelvar_->Measure(&m, 2), PV_INVALID_PARAMETERS);
    EXPECT_EQ(pelvar_->Measure(nullptr, 0), PV_INVALID_PARAMETERS);

    DeviceInfo info{};
    ASSERT_EQ(pelvar_->GetDeviceInfo(&info), PV_SUCCESS);
    EXPECT_EQ(info.storedStandards, 1);  // kind 0 stores a standard ...
    EXPECT_EQ(info.storedSamples, 1);    // ... kind 1 a sample under it
}

TEST_F(CommandsTest, StoredRecordsCarryClockCodesAndColour) {
    // Fields 0, 3 and 4 become the stored illuminant, aperture and specular codes: 4, 3 and 1.
    MeasureParameters params{4, 0, 0, 3, 1};
    ASSERT_EQ(pelvar_->SetMeasureParameters(&params), PV_SUCCESS);
    ASSERT_EQ(pelvar_->SetDateTime(2025, 3, 14, 9, 26), PV_SUCCESS);
    MeasureResult m{};
    ASSERT_EQ(pelvar_->Measure(&m, 0), PV_SUCCESS);
    ASSERT_EQ(pelvar_->Measure(&m, 1), PV_SUCCESS);

    // This asks for kind 0 under standard 0, starting at record 1: records are numbered from 1.
    auto standards = Transfer(0, 0, 1, 1);
    const InstrumentRecord& s = standards[0];
    EXPECT_EQ(s.year, 2025);
    EXPECT_EQ(s.month, 3);
    EXPECT_EQ(s.day, 14);
    EXPECT_EQ(s.hour, 9);
    EXPECT_EQ(s.minute, 26);
    EXPECT_FLOAT_EQ(s.L, 50.0f);
    EXPECT_FLOAT_EQ(s.b, -10.0f);
    EXPECT_NEAR(s.h, 315.0f, kExact);
    EXPECT_EQ(s.illuminant, 4);
    EXPECT_EQ(s.aperture, 3);
    EXPECT_EQ(s.specular, 1);
    EXPECT_EQ(s.number, 1);

    // Kind 1 under standard 1 returns the sample taken after that standard, which is itself
    // numbered 1 within it.
    auto samples = Transfer(1, 1, 1, 1);
    EXPECT_FLOAT_EQ(samples[0].a, -3.5f);
    EXPECT_EQ(samples[0].number, 1);
    // The year travels as its low byte plus 0x30.
    EXPECT_NE(sim_->Count("rx AF 09 1A 19 03 0E"), 0);
}

TEST_F(CommandsTest, WriteStandardAddsAStandardThatTransfersBack) {
    InstrumentRecord record{};
    record.L = 33.5f;
    record.a = -12.0f;
    record.b = 5.0f;
    record.illuminant = 2;
    record.aperture = 1;
    record.specular = 0;
    // Only L, a, b and the codes are set. C stays 0 in the record, yet comes back as
    // sqrt(144+25)=13, so C is derived from a and b on the way back.
    ASSERT_EQ(pelvar_->WriteStandardToInstrument(&record), PV_SUCCESS);
    EXPECT_EQ(pelvar_->WriteStandardToInstrument(nullptr), PV_INVALID_PARAMETERS);

    DeviceInfo info{};
    ASSERT_EQ(pelvar_->GetDeviceInfo(&info), PV_SUCCESS);
    EXPECT_EQ(info.storedStandards, 1);
    auto back = Transfer(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(back[0].L, 33.5f);
    EXPECT_FLOAT_EQ(back[0].a, -12.0f);
    EXPECT_NEAR(back[0].C, 13.0f, kExact);
    EXPECT_EQ(back[0].illuminant, 2);
    EXPECT_EQ(back[0].aperture, 1);
}

TEST_F(CommandsTest, DeleteDataRemovesSamplesThenStandards) {
    MeasureResult m{};
    // Kinds 0,1,1,0,1 give standard 1 two samples and standard 2 one sample.
    for (uint8_t kind : {0, 1, 1, 0, 1}) ASSERT_EQ(pelvar_->Measure(&m, kind), PV_SUCCESS);
    DeviceInfo info{};
    ASSERT_EQ(pelvar_->GetDeviceInfo(&info), PV_SUCCESS);
    ASSERT_EQ(info.storedStandards, 2);
    ASSERT_EQ(info.storedSamples, 3);

    ASSERT_EQ(pelvar_->DeleteData(1, 1), PV_SUCCESS);  // the samples of standard 1
    ASSERT_EQ(pelvar_->GetDeviceInfo(&info), PV_SUCCESS);
    EXPECT_EQ(info.storedSamples, 1);
    // Deleting every standard also removes their samples.
    ASSERT_EQ(pelvar_->DeleteData(0, 0xFFFF), PV_SUCCESS);  // every standard
    ASSERT_EQ(pelvar_->GetDeviceInfo(&info), PV_SUCCESS);
    EXPECT_EQ(info.storedStandards, 0);
    EXPECT_EQ(info.storedSamples, 0);
    // Kind 2 is rejected in the library. A standard number that does not exist reaches the
    // instrument and is refused there.
    EXPECT_EQ(pelvar_->DeleteData(2, 0), PV_INVALID_PARAMETERS);
    EXPECT_EQ(pelvar_->DeleteData(0, 7), PV_COMMAND_FAILED);  // no such standard
}

TEST_F(CommandsTest, CompanyNameRoundTripAndLengthLimit) {
    // The name mixes ASCII, a Latin-1 letter and a CJK character, so the round trip covers
    // non-ASCII UTF-16.
    const std::u16string name = u"Tintura Lab \u00e9\u4e2d";
    ASSERT_EQ(pelvar_->SetCompanyName(1, name.c_str()), PV_SUCCESS);
    char16_t buffer[256];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    ASSERT_EQ(pelvar_->GetCompanyName(1, buffer), PV_SUCCESS);
    EXPECT_EQ(std::u16string(buffer), name);
    // Slot 2 was never set and comes back as an empty string.
    ASSERT_EQ(pelvar_->GetCompanyName(2, buffer), PV_SUCCESS);
    EXPECT_EQ(buffer[0], 0);

    // 21 characters exceed the limit. Both this and the null argument are refused before sending,
    // so only one D4 frame appears.
    const std::u16string tooLong(21, u'x');
    EXPECT_EQ(pelvar_->SetCompanyName(1, tooLong.c_str()), PV_INVALID_PARAMETERS);
    EXPECT_EQ(pelvar_->SetCompanyName(1, nullptr), PV_INVALID_PARAMETERS);
    EXPECT_EQ(sim_->Count("rx D4"), 1);
}

TEST_F(CommandsTest, CalibrationCoefficientsGoInHostOrderAndComeBackDecoded) {
    uint32_t values[25];
    // The values run from 0x01020300 to 0x01020318.
    for (uint32_t i = 0; i < 25; ++i) values[i] = 0x01020300 + i;
    ASSERT_EQ(pelvar_->SetCalibrationCoefficient(values), PV_SUCCESS);
    // Host (little-endian) byte order on the wire.
    EXPECT_NE(sim_->Count("rx D6 00 03 02 01 01 03 02 01"), 0);
    uint32_t got[5] = {};
    // Only the first five coefficients come back.
    ASSERT_EQ(pelvar_->GetCalibrationCoefficient(got), PV_SUCCESS);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i], values[i]);
    EXPECT_EQ(pelvar_->SetCalibrationCoefficient(nullptr), PV_INVALID_PARAMETERS);
    EXPECT_EQ(pelvar_->GetCalibrationCoefficient(nullptr), PV_INVALID_PARAMETERS);
}

TEST_F(CommandsTest, ServiceCommandsSendTheirPayloadsAndDecodeTheAnswers) {
    // The six values set with B1 come back through B0 as two groups of three.
    ASSERT_EQ(pelvar_->ServiceB1(11, 12, 13, 14, 15, 16), PV_SUCCESS);
    uint16_t first[3] = {}, second[3] = {};
    ASSERT_EQ(pelvar_->ServiceB0(first, second), PV_SUCCESS);
    EXPECT_EQ(first[0], 11);
    EXPECT_EQ(first[2], 13);
    EXPECT_EQ(second[0], 14);
    EXPECT_EQ(second[2], 16);

    uint16_t v[6] = {};
    // B2, B3 and B4 report values the simulator supplies; the test pins a few of them.
    ASSERT_EQ(pelvar_->ServiceB2(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]), PV_SUCCESS);
    EXPECT_EQ(v[0], 1024);
    EXPECT_EQ(v[5], 1017);
    ASSERT_EQ(pelvar_->ServiceB3(first, second, &v[0], &v[1], &v[2], &v[3]), PV_SUCCESS);
    EXPECT_EQ(first[0], 310);
    EXPECT_EQ(second[2], 430);
    EXPECT_EQ(v[0], 7);
    EXPECT_EQ(v[3], 10);
    ASSERT_EQ(pelvar_->ServiceB4(first, second, &v[0], &v[1], &v[2], &v[3]), PV_SUCCESS);
    EXPECT_EQ(first[1], 520);
    EXPECT_EQ(v[3], 14);

    ASSERT_EQ(pelvar_->ServiceB5(7, 8, 9), PV_SUCCESS);
    ASSERT_EQ(pelvar_->ServiceB6(&v[0], &v[1], &v[2]), PV_SUCCESS);
    EXPECT_EQ(v[0], 7);
    EXPECT_EQ(v[2], 9);

    ASSERT_EQ(pelvar_->ServiceB7("alpha", "beta"), PV_SUCCESS);
    char a[20], b[20];
    ASSERT_EQ(pelvar_->ServiceB8(a, b), PV_SUCCESS);
    EXPECT_STREQ(a, "alpha");
    EXPECT_STREQ(b, "beta");

    // Nine words for table 4, the last using all 32 bits, must come back byte for byte.
    const uint32_t table[9] = {1, 2, 3, 4, 5, 6, 7, 8, 0xDEADBEEF};
    ASSERT_EQ(pelvar_->ServiceBB(4, table), PV_SUCCESS);
    uint32_t back[9] = {};
    ASSERT_EQ(pelvar_->ServiceBC(4, back), PV_SUCCESS);
    EXPECT_EQ(std::memcmp(table, back, sizeof table), 0);

    uint8_t byte = 0;
    // The pairs C6/C7 and C8/C9 each store one byte and read it back.
    ASSERT_EQ(pelvar_->ServiceC6(0x42), PV_SUCCESS);
    ASSERT_EQ(pelvar_->ServiceC7(&byte), PV_SUCCESS);
    EXPECT_EQ(byte, 0x42);
    ASSERT_EQ(pelvar_->ServiceC8(0x99), PV_SUCCESS);
    ASSERT_EQ(pelvar_->ServiceC9(&byte), PV_SUCCESS);
    EXPECT_EQ(byte, 0x99);

    EXPECT_EQ(pelvar_->ServiceAC("x", "y"), PV_SUCCESS);
    EXPECT_EQ(pelvar_->ServiceB9(3), PV_SUCCESS);
    EXPECT_EQ(pelvar_->ServiceBA(), PV_SUCCESS);
    // Each AC string travels as a length byte followed by its characters: 01 then 'x' (78), 01
    // then 'y' (79).
    EXPECT_NE(sim_->Count("rx AC 01 78 01 79"), 0);
    EXPECT_EQ(pelvar_->ServiceAC(nullptr, "y"), PV_INVALID_PARAMETERS);
    // A 256-character string is rejected, just as a null one is.
    EXPECT_EQ(pelvar_->ServiceAC(std::string(256, 'z').c_str(), "y"), PV_INVALID_PARAMETERS);
}

TEST_F(CommandsTest, RefusedCommandReturnsCommandFailed) {
    // A full instrument refuses to store another standard.
    pelvar_.reset();
    sims_.clear();
    // Capacity 1 with one generated standard leaves no room, so both a written and a measured
    // standard are refused and the count stays at 1.
    StartSim(kCom, {"--capacity", "1", "--standards", "1"});
    pelvar_ = Open(kCom);
    InstrumentRecord record{};
    record.L = 50;
    EXPECT_EQ(pelvar_->WriteStandardToInstrument(&record), PV_COMMAND_FAILED);
    MeasureResult m{};
    EXPECT_EQ(pelvar_->Measure(&m, 0), PV_COMMAND_FAILED);
    DeviceInfo info{};
    ASSERT_EQ(pelvar_->GetDeviceInfo(&info), PV_SUCCESS);
    EXPECT_EQ(info.storedStandards, 1);
}

TEST_F(CommandsTest, ClosedObjectAnswersInvalidHandle) {
    pelvar_->CloseDevice();
    EXPECT_FALSE(pelvar_->IsOpen());
    // A closed object reports port 0.
    EXPECT_EQ(pelvar_->GetPort(), 0);
    DeviceInfo info{};
    MeasureResult m{};
    EXPECT_EQ(pelvar_->GetDeviceInfo(&info), PV_INVALID_HANDLE);
    EXPECT_EQ(pelvar_->Measure(&m, 0), PV_INVALID_HANDLE);
    EXPECT_EQ(pelvar_->ServiceBA(), PV_INVALID_HANDLE);
    // Argument checks come before the port check.
    EXPECT_EQ(pelvar_->Measure(nullptr, 0), PV_INVALID_PARAMETERS);
    // The object may be opened again.
    ASSERT_EQ(pelvar_->OpenDevice(kCom), PV_SUCCESS);
    // OpenDevice reopens the same port after CloseDevice.
    EXPECT_EQ(pelvar_->GetPort(), kCom);
    EXPECT_EQ(pelvar_->GetDeviceInfo(&info), PV_SUCCESS);
}

}  // namespace
}  // namespace simtest
