// The flat PV_ functions: null handles, and the same commands through a handle.
#include <cstring>

#include "SimTest.h"
#include "instrument/api/PelvarExports.h"

namespace simtest {
namespace {

// The COM number every simulator in this file registers under; PV_GetPort is checked against it.
constexpr int kCom = 14;

// Each handle-taking PV_ function gets nullptr with otherwise valid arguments, so
// PV_INVALID_HANDLE can only come from the handle check.
TEST(ExportsNullHandle, EveryFunctionRefusesANullHandle) {
    DeviceInfo info{};
    MeasureParameters mp{};
    ChromaticParameters cp{};
    CalibrationData cal{};
    MeasureResult m{};
    TransferRequest t{};
    InstrumentRecord r{};
    char16_t text[256] = {u'a', 0};
    uint32_t values[25] = {};
    const ResultCode results[] = {
        PV_GetDeviceInfo(nullptr, &info),
        PV_SetMeasureParameters(nullptr, &mp),
        PV_GetMeasureParameters(nullptr, &mp),
        PV_SetChromaticParameters(nullptr, &cp),
        PV_GetChromaticParameters(nullptr, &cp),
        PV_Calibrate(nullptr, 0, &cal),
        PV_Measure(nullptr, &m),
        PV_TransferData(nullptr, &t),
        PV_DeleteData(nullptr, 0, 0xFFFF),
        PV_WriteStandardToInstrument(nullptr, &r),
        PV_SetDateTime(nullptr, 2025, 1, 1, 0, 0),
        PV_SetCompanyName(nullptr, 0, text),
        PV_GetCompanyName(nullptr, 0, text),
        PV_SetCalibrationCoefficient(nullptr, values),
        PV_GetCalibrationCoefficient(nullptr, values),
    };
    // The index in the message names the failing entry of results, counted in the order the calls
    // are listed.
    for (size_t i = 0; i < std::size(results); ++i) EXPECT_EQ(results[i], PV_INVALID_HANDLE) << "call " << i;
    // PV_GetPort gives 0 for a null handle, and PV_CloseDevice and PV_Free must simply return.
    EXPECT_EQ(PV_GetPort(nullptr), 0);
    PV_CloseDevice(nullptr);
    PV_Free(nullptr);
}

class ExportsTest : public SimTest {};

TEST_F(ExportsTest, CommandsThroughAHandle) {
    // The measurements file holds one reading with L* 40, a* 0 and b* -20, which the measurement
    // checks below expect back.
    SimProcess& sim = StartSim(kCom, {"--measurements", WriteFile("lab.txt", "40 0 -20\n")});
    Pelvar* h = PV_OpenDevice(kCom);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(PV_GetPort(h), kCom);

    DeviceInfo info{};
    ASSERT_EQ(PV_GetDeviceInfo(h, &info), PV_SUCCESS);
    EXPECT_STREQ(info.model, "PV-110 Colorimeter");
    // The readback is compared byte for byte with memcmp, so every field must survive the set and
    // get round trip unchanged.
    MeasureParameters mp{1, 2, 3, 1, 1};
    ASSERT_EQ(PV_SetMeasureParameters(h, &mp), PV_SUCCESS);
    MeasureParameters mpBack{};
    ASSERT_EQ(PV_GetMeasureParameters(h, &mpBack), PV_SUCCESS);
    EXPECT_EQ(std::memcmp(&mp, &mpBack, sizeof mp), 0);
    ChromaticParameters cp{1, 6, 0.5f, {-0.5f, 0.5f, -0.5f, 0.5f, -0.5f, 0.5f}};
    ASSERT_EQ(PV_SetChromaticParameters(h, &cp), PV_SUCCESS);
    ChromaticParameters cpBack{};
    ASSERT_EQ(PV_GetChromaticParameters(h, &cpBack), PV_SUCCESS);
    EXPECT_EQ(std::memcmp(&cp, &cpBack, sizeof cp), 0);
    CalibrationData cal{};
    ASSERT_EQ(PV_Calibrate(h, 1, &cal), PV_SUCCESS);
    EXPECT_EQ(cal.values[0], 60210u);

    MeasureResult m{};
    // From the file's reading, a* 0 and b* -20 give C = sqrt(0² + 20²) = 20 and h = atan2(-20, 0)
    // = 270 degrees.
    ASSERT_EQ(PV_Measure(h, &m), PV_SUCCESS);
    EXPECT_FLOAT_EQ(m.L, 40.0f);
    EXPECT_NEAR(m.C, 20.0f, kExact);
    EXPECT_NEAR(m.h, 270.0f, kExact);
    EXPECT_EQ(sim.Count("rx A6 00"), 1);  // always a standard

    // The measurement above stored one standard and this write adds a second, so the range query
    // reports 2 and the records come back as L 40, then L 80.
    InstrumentRecord r{};
    r.L = 80;
    ASSERT_EQ(PV_WriteStandardToInstrument(h, &r), PV_SUCCESS);
    // A null buffer with count 0 asks only for the range held; the count is written back into
    // query.
    TransferRequest query{0, 0, 0, 0, 0, nullptr};
    ASSERT_EQ(PV_TransferData(h, &query), PV_SUCCESS);
    EXPECT_EQ(query.count, 2);
    InstrumentRecord records[2];
    // The fourth and fifth fields are the start (1) and the count (2), matching the two-element
    // buffer.
    TransferRequest request{0, 0, 0, 1, 2, records};
    ASSERT_EQ(PV_TransferData(h, &request), PV_SUCCESS);
    EXPECT_FLOAT_EQ(records[0].L, 40.0f);
    EXPECT_FLOAT_EQ(records[1].L, 80.0f);
    // After deleting, GetDeviceInfo must report no stored standards.
    ASSERT_EQ(PV_DeleteData(h, 0, 0xFFFF), PV_SUCCESS);
    ASSERT_EQ(PV_GetDeviceInfo(h, &info), PV_SUCCESS);
    EXPECT_EQ(info.storedStandards, 0);

    ASSERT_EQ(PV_SetDateTime(h, 2031, 12, 24, 18, 5), PV_SUCCESS);
    EXPECT_EQ(sim.Count("rx AF 12 05 1F 0C 18"), 1);
    ASSERT_EQ(PV_SetCompanyName(h, 0, u"Acme Dyes"), PV_SUCCESS);
    char16_t name[256];
    ASSERT_EQ(PV_GetCompanyName(h, 0, name), PV_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"Acme Dyes");
    // Only the first and fifth values set here are checked after the round trip.
    uint32_t coefficients[25] = {5, 4, 3, 2, 1};
    ASSERT_EQ(PV_SetCalibrationCoefficient(h, coefficients), PV_SUCCESS);
    uint32_t back[5] = {};
    ASSERT_EQ(PV_GetCalibrationCoefficient(h, back), PV_SUCCESS);
    EXPECT_EQ(back[0], 5u);
    EXPECT_EQ(back[4], 1u);
    PV_CloseDevice(h);
}

// With no simulator running, opening kCom and a search (port 0) both give nullptr; once a
// simulator is started, the search finds kCom.
TEST_F(ExportsTest, OpenFailsWithoutInstrumentAndSearchFindsOne) {
    EXPECT_EQ(PV_OpenDevice(kCom), nullptr);
    EXPECT_EQ(PV_OpenDevice(0), nullptr);
    StartSim(kCom);
    Pelvar* h = PV_OpenDevice(0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(PV_GetPort(h), kCom);
    PV_CloseDevice(h);
}

}  // namespace
}  // namespace simtest
