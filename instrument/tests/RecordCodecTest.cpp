/*
 * Tests the wire codec for instrument records, device information, measurement results, chromatic
 * parameters and the measure parameter range check. Encoders append to a byte buffer through
 * WireWriter, and decoders read through WireReader, which reports Short once the payload ran out.
 * The record test compares against a hand-written byte image. The other tests check fixed-width
 * text fields, zero fill on short input, round trips, record count limits and range limits.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "instrument/protocol/RecordCodec.h"

namespace pelvar {
namespace {

// Value-initialisation zeroes every field not set here, the unused ones included, so whole-struct
// comparisons below are stable.
InstrumentRecord SampleRecord(uint16_t number) {
    InstrumentRecord r{};
    r.day = 28;
    r.month = 2;
    r.year = 2025;
    r.second = 59;
    r.minute = 30;
    r.hour = 23;
    r.L = 52.25f;
    r.a = -3.5f;
    r.b = 17.125f;
    r.C = 17.48f;
    r.h = 101.5f;
    r.illuminant = 10;
    r.aperture = 3;
    r.specular = 1;
    r.number = number;
    return r;
}

TEST(RecordCodec, InstrumentRecordIsBigEndianOnTheWire) {
    Bytes wire;
    WireWriter w(wire);
    EncodeInstrumentRecord(w, SampleRecord(0x0102));
    // The whole 36-byte image, written out by hand so that encoder and decoder
    // (which the simulator shares) are checked against the layout, not each other.
    const Bytes expectedWire = {
        28, 2, 0x07, 0xE9, 59, 30, 23, 0,  // date, year most significant first, time, unused
        0x42, 0x51, 0x00, 0x00,            // L*  52.25
        0xC0, 0x60, 0x00, 0x00,            // a*  -3.5
        0x41, 0x89, 0x00, 0x00,            // b*  17.125
        0x41, 0x8B, 0xD7, 0x0A,            // C*  17.48
        0x42, 0xCB, 0x00, 0x00,            // h   101.5
        10, 3, 1, 0,                       // illuminant, aperture, specular, unused
        0x01, 0x02, 0, 0};                 // number, unused
    // 2025 is 0x07E9, high byte first; each float is its IEEE single-precision bit pattern high
    // byte first, so 52.25 becomes 42 51 00 00.
    ASSERT_EQ(wire.size(), kRecordWireSize);
    EXPECT_EQ(wire, expectedWire);

    InstrumentRecord back{};
    // Pre-set so the compare shows the decoder skips reserved1 instead of clearing it.
    back.reserved1 = 0x77;  // the unused byte is left untouched
    WireReader r(wire);
    DecodeInstrumentRecord(r, back);
    InstrumentRecord expected = SampleRecord(0x0102);
    expected.reserved1 = 0x77;
    EXPECT_EQ(std::memcmp(&back, &expected, sizeof back), 0);
    EXPECT_FALSE(r.Short());
}

struct TextCase {
    std::string text;
    std::string expectedField;  // up to 40 bytes
};

class DeviceInfoTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(DeviceInfoTexts, AreZeroPaddedOrCutWithoutTerminator) {
    DeviceInfo in{};
    CopyFixedText(in.model, 40, GetParam().text);
    Bytes wire;
    WireWriter w(wire);
    // The image holds the model, model code and firmware texts, then three 16-bit counts and two
    // one-byte calibration flags, in the order the decoder reads them.
    w.NarrowString(GetParam().text);
    w.NarrowString("110-X");
    w.NarrowString("V1.2.3");
    for (uint16_t v : {500, 12, 345}) w.U16(v);
    w.U8(1);
    w.U8(0);

    DeviceInfo out;
    // Filling with 0xCC means any byte of the 40-byte model the decoder did not write would show
    // in the compare.
    std::memset(&out, 0xCC, sizeof out);
    WireReader r(wire);
    DecodeDeviceInfo(r, out);
    EXPECT_EQ(std::string(out.model, 40), GetParam().expectedField);
    EXPECT_EQ(FixedText(out.modelCode, 40), "110-X");
    EXPECT_EQ(FixedText(out.firmwareVersion, 40), "V1.2.3");
    EXPECT_EQ(out.capacity, 500);
    EXPECT_EQ(out.storedStandards, 12);
    EXPECT_EQ(out.storedSamples, 345);
    EXPECT_EQ(out.whiteCalibrated, 1);
    EXPECT_EQ(out.blackCalibrated, 0);
}

// Short text is zero padded to 40 bytes; text of 40 or more is cut to 40 with no terminator; empty
// text gives 40 zero bytes.
INSTANTIATE_TEST_SUITE_P(Table, DeviceInfoTexts,
                         ::testing::Values(TextCase{"CM-25d", std::string("CM-25d") + std::string(34, '\0')},
                                           TextCase{std::string(40, 'M'), std::string(40, 'M')},
                                           TextCase{std::string(60, 'Q'), std::string(40, 'Q')},
                                           TextCase{"", std::string(40, '\0')}));

TEST(RecordCodec, ShortPayloadReadsZerosAndNeverPastTheEnd) {
    Bytes wire = {0x42, 0x51};  // half a float
    MeasureResult m;
    std::memset(&m, 0xCC, sizeof m);
    WireReader r(wire);
    DecodeMeasureResult(r, m);
    EXPECT_TRUE(r.Short());
    // The bytes 42 51 plus zeros for the missing half make 0x42510000, which is 52.25, so L still
    // decodes while every later float reads as zero.
    EXPECT_EQ(m.L, 52.25f);
    EXPECT_EQ(m.a, 0.0f);
    EXPECT_EQ(m.h, 0.0f);
}

TEST(RecordCodec, ChromaticParametersRoundTripInThirtyBytes) {
    ChromaticParameters p{3, 10, 1.5f, {-1.5f, 1.5f, -2.f, 2.f, -0.25f, 0.25f}};
    Bytes wire;
    WireWriter w(wire);
    EncodeChromaticParameters(w, p);
    // The two leading values take two bytes and the seven floats 28, giving 30.
    ASSERT_EQ(wire.size(), 30u);
    ChromaticParameters back{};
    WireReader r(wire);
    DecodeChromaticParameters(r, back);
    EXPECT_EQ(std::memcmp(&back, &p, sizeof p), 0);
}

TEST(RecordCodec, DataRecordsBeyondTheCallersCountAreDropped) {
    Bytes wire;
    WireWriter w(wire);
    for (uint16_t n = 1; n <= 3; ++n) EncodeInstrumentRecord(w, SampleRecord(n));
    wire.push_back(0xEE);  // a partial record is ignored
    InstrumentRecord out[2] = {};
    WireReader r(wire);
    // Three full 36-byte records and a stray byte are offered, but the output holds two, so only
    // records 1 and 2 are decoded and 2 is returned.
    EXPECT_EQ(DecodeDataRecords(r, out, 0, 2), 2u);
    EXPECT_EQ(out[0].number, 1);
    EXPECT_EQ(out[1].number, 2);
}

struct ParamCase {
    MeasureParameters p;
    bool valid;
};

class MeasureParameterRanges : public ::testing::TestWithParam<ParamCase> {};

TEST_P(MeasureParameterRanges, Checked) { EXPECT_EQ(MeasureParametersValid(GetParam().p), GetParam().valid); }

// The first three values may be 0 to 10, the fourth 0 to 3 and the fifth 0 or 1; each false case
// puts one field one past its limit.
INSTANTIATE_TEST_SUITE_P(Table, MeasureParameterRanges,
                         ::testing::Values(ParamCase{{0, 0, 0, 0, 0}, true}, ParamCase{{10, 10, 10, 3, 1}, true},
                                           ParamCase{{11, 0, 0, 0, 0}, false}, ParamCase{{0, 11, 0, 0, 0}, false},
                                           ParamCase{{0, 0, 11, 0, 0}, false}, ParamCase{{0, 0, 0, 4, 0}, false},
                                           ParamCase{{0, 0, 0, 0, 2}, false}));

}  // namespace
}  // namespace pelvar
