// The flat exports, through the shared library only.
#include <gtest/gtest.h>

#include <functional>

#include "instrument/api/PelvarExports.h"
#include "instrument/tests/FakeDongle.h"
#include "instrument/tests/TestEnvironment.h"

namespace {

// name labels a failing export, and call invokes it with a null object.
struct NullCase {
    const char* name;
    std::function<ResultCode()> call;
};

// Every export given a null object returns invalid handle. GetPort gives 0, and CloseDevice and
// Release accept null without effect.
TEST(Exports, NullHandleIsInvalidEverywhere) {
    DeviceInfo info{};
    MeasureParameters mp{};
    ChromaticParameters cp{};
    CalibrationData cal{};
    MeasureResult m{};
    TransferRequest req{};
    InstrumentRecord rec{};
    char16_t name[256] = {};
    uint32_t values[25] = {};
    const NullCase cases[] = {
        {"GetDeviceInfo", [&] { return PV_GetDeviceInfo(nullptr, &info); }},
        {"SetMeasureParameters", [&] { return PV_SetMeasureParameters(nullptr, &mp); }},
        {"GetMeasureParameters", [&] { return PV_GetMeasureParameters(nullptr, &mp); }},
        {"SetChromaticParameters", [&] { return PV_SetChromaticParameters(nullptr, &cp); }},
        {"GetChromaticParameters", [&] { return PV_GetChromaticParameters(nullptr, &cp); }},
        {"Calibrate", [&] { return PV_Calibrate(nullptr, 0, &cal); }},
        {"Measure", [&] { return PV_Measure(nullptr, &m); }},
        {"TransferData", [&] { return PV_TransferData(nullptr, &req); }},
        {"DeleteData", [&] { return PV_DeleteData(nullptr, 0, 1); }},
        {"WriteStandardToInstrument", [&] { return PV_WriteStandardToInstrument(nullptr, &rec); }},
        {"SetDateTime", [&] { return PV_SetDateTime(nullptr, 2025, 1, 1, 0, 0); }},
        {"SetCompanyName", [&] { return PV_SetCompanyName(nullptr, 0, u"x"); }},
        {"GetCompanyName", [&] { return PV_GetCompanyName(nullptr, 0, name); }},
        {"SetCalibrationCoefficient", [&] { return PV_SetCalibrationCoefficient(nullptr, values); }},
        {"GetCalibrationCoefficient", [&] { return PV_GetCalibrationCoefficient(nullptr, values); }},
    };
    for (const NullCase& c : cases) EXPECT_EQ(c.call(), PV_INVALID_HANDLE) << c.name;
    EXPECT_EQ(PV_GetPort(nullptr), 0);
    PV_CloseDevice(nullptr);  // does nothing
    Pelvar::Release(nullptr);
}

// Under a fresh temporary configuration with no fake registered, every search returns 0 and every
// open returns null, including the dongle open with empty texts.
TEST(Exports, NothingToOpenGivesNullHandles) {
    pelvar::test::TempConfig env;
    EXPECT_EQ(PV_OpenDevice(0), nullptr);    // search finds no port
    EXPECT_EQ(PV_OpenDevice(255), nullptr);  // outside 1-254
    EXPECT_EQ(PV_OpenDevice(3), nullptr);
    EXPECT_EQ(PV_FindNextDevicePort(0), 0);
    EXPECT_EQ(PV_FindNextBleDonglePort(0), 0);
    EXPECT_EQ(PV_OpenDeviceByBleDongle(u"", u""), nullptr);
}

// Create returns an unopened object that reports invalid handle until it is opened, and it is
// handed back with Release.
TEST(Exports, CreateGivesAClosedObject) {
    Pelvar* p = Pelvar::Create();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->IsOpen());
    EXPECT_EQ(p->GetPort(), 0);
    MeasureResult m{};
    EXPECT_EQ(p->Measure(&m, 0), PV_INVALID_HANDLE);
    Pelvar::Release(p);
}

// An empty or null port name, or a null output pointer, is refused and leaves the output
// untouched. A well-formed port with nothing behind it fails to open.
TEST(Exports, ScanBleSlavesChecksItsArguments) {
    BleSlaveInfo* sentinel = reinterpret_cast<BleSlaveInfo*>(0x1);
    BleSlaveInfo* out = sentinel;
    EXPECT_EQ(PV_ScanBleSlaves(u"", &out), PV_INVALID_PARAMETERS);
    EXPECT_EQ(out, sentinel);
    EXPECT_EQ(PV_ScanBleSlaves(nullptr, &out), PV_INVALID_PARAMETERS);
    EXPECT_EQ(PV_ScanBleSlaves(u"COM9", nullptr), PV_INVALID_PARAMETERS);
    pelvar::test::TempConfig env;
    EXPECT_EQ(PV_ScanBleSlaves(u"COM9", &out), PV_OPEN_DEVICE_FAILED);
}

// Widens each byte to one char16_t, which is enough for the ASCII device paths used here.
std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The name and address are each cut to 15 characters, and the block ends with an all-zero entry;
// the caller releases it with PV_Free.
TEST(Exports, ScanBleSlavesReturnsAZeroEndedBlockWithCutTexts) {
    pelvar::test::TempConfig env;
    auto script = pelvar::test::ReadyModule();
    script["AT+SC"] = "OK\r\nSR=1:Twenty characters ab,A4C1380F22B1C3D4E5,-61\r\n+INQE\r\n";
    pelvar::test::FakeDongle dongle(script);
    BleSlaveInfo* block = nullptr;
    ASSERT_EQ(PV_ScanBleSlaves(Wide(dongle.Device()).c_str(), &block), PV_SUCCESS);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::u16string(block[0].name), u"Twenty characte");
    EXPECT_EQ(std::u16string(block[0].address), u"A4C1380F22B1C3D");
    EXPECT_EQ(block[0].rssi, -61);
    EXPECT_EQ(block[1].name[0], 0);
    EXPECT_EQ(block[1].rssi, 0);
    PV_Free(block);
}

// A scan that finds nothing sets the output to null instead of leaving the sentinel.
TEST(Exports, ScanWithNothingInRangeGivesANullBlock) {
    pelvar::test::TempConfig env;
    auto script = pelvar::test::ReadyModule();
    script["AT+SC"] = "OK\r\n+INQE\r\n";
    pelvar::test::FakeDongle dongle(script);
    BleSlaveInfo* block = reinterpret_cast<BleSlaveInfo*>(0x1);
    ASSERT_EQ(PV_ScanBleSlaves(Wide(dongle.Device()).c_str(), &block), PV_SUCCESS);
    EXPECT_EQ(block, nullptr);
}

}  // namespace
