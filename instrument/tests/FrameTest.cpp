/*
 * Tests the frame layer. BuildFrame lays out a 55 AA header, the command, a four-byte big-endian
 * length, an optional status or index byte, the payload and a two-byte checksum. CutFrame pulls
 * the first complete frame out of a growing receive buffer. The byte-exact cases pin that layout,
 * and the table cases feed CutFrame noise, split, oversized and back-to-back input, checking both
 * the frame and how many bytes stay buffered. Host-side cutting and the HexLine log format are
 * checked on their own.
 */
#include <gtest/gtest.h>

#include "instrument/protocol/Frame.h"

namespace pelvar {
namespace {

// Joins the parts in order, so a test can put noise or a second frame around a built frame.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(BuildFrame, DeviceInfoRequestIsTheNineKnownBytes) {
    // The length 00 00 00 02 counts only the two checksum bytes, and the checksum 00 02 is the sum
    // of those length bytes alone, so neither the header nor the command byte is summed.
    EXPECT_EQ(BuildFrame(0xA1, Bytes{}), (Bytes{0x55, 0xAA, 0xA1, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02}));
}

TEST(BuildFrame, IndexByteOnlyWhenGivenAndChecksumSkipsHeader) {
    // Length 4 is the two payload bytes plus the checksum, without the index byte; the checksum
    // 0x0007 is 4 from the length plus 0 + 0 + 3 from the index and payload.
    Bytes ack = BuildFrame(0xAA, Bytes{0x00, 0x03}, 0);
    EXPECT_EQ(ack, (Bytes{0x55, 0xAA, 0xAA, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x03, 0x00, 0x07}));
    // A status argument outside a byte's range leaves the status byte out: 9 framing bytes plus
    // one payload byte.
    EXPECT_EQ(BuildFrame(0xA6, Bytes{1}, 256).size(), 10u);  // 256 is no index
    // Checksum carries over 0xFFFF: only the low 16 bits are sent.
    Bytes big(300, 0xFF);
    Bytes frame = BuildFrame(0xA3, big);
    // Worked: 47 + 300 × 255 = 76547 = 0x12B03, so the frame ends 2B 03 and the carry into bit 16
    // is lost.
    uint32_t sum = 0x01 + 0x2E;  // length bytes 00 00 01 2E
    for (uint8_t b : big) sum += b;
    EXPECT_EQ(frame[frame.size() - 2], uint8_t(sum >> 8));
    EXPECT_EQ(frame.back(), uint8_t(sum));
}

struct CutCase {
    const char* name;
    Bytes input;
    bool expectFrame;
    uint8_t command;
    uint8_t status;
    Bytes payload;
    size_t leftOver;
};

class CutFrameCases : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutFrameCases, GivesTheFirstCompleteFrameAndKeepsTheRest) {
    const CutCase& c = GetParam();
    Bytes buffer = c.input;
    auto frame = CutFrame(buffer);
    ASSERT_EQ(frame.has_value(), c.expectFrame);
    if (frame) {
        EXPECT_EQ(frame->command, c.command);
        EXPECT_EQ(frame->status, c.status);
        EXPECT_EQ(frame->payload, c.payload);
    }
    // What remains shows whether CutFrame consumed the delivered frame, dropped noise, or waited
    // without touching the buffer.
    EXPECT_EQ(buffer.size(), c.leftOver);
}

// Sizes are 9 framing bytes, plus one status byte for answers other than 0xAA, plus the payload:
// 9+1+3, 9+1, 9+4 and 9.
const Bytes kMeasureAnswer = BuildFrame(0xA6, Bytes{1, 2, 3}, 0);       // 13 bytes
const Bytes kRefused = BuildFrame(0xA2, Bytes{}, 3);                     // 10 bytes
const Bytes kDataFrame = BuildFrame(0xAA, Bytes{0, 1, 1, 9});            // 13 bytes, no status
const Bytes kEmptyData = BuildFrame(0xAA, Bytes{});                      // 9 bytes

INSTANTIATE_TEST_SUITE_P(
    Table, CutFrameCases,
    ::testing::Values(
        CutCase{"plain", kMeasureAnswer, true, 0xA6, 0, {1, 2, 3}, 0},
        CutCase{"status kept", kRefused, true, 0xA2, 3, {}, 0},
        CutCase{"garbage skipped", Cat({{0x00, 0x13, 0xAA}, kMeasureAnswer}), true, 0xA6, 0, {1, 2, 3}, 0},
        // 00 55 55 AA A1...: the 55 55 pair is dropped, so this frame is lost.
        CutCase{"55 55 AA loses frame", Cat({{0x00, 0x55}, kRefused}), false, 0, 0, {}, 9},
        CutCase{"data frame has no status", kDataFrame, true, 0xAA, 0, {0, 1, 1, 9}, 0},
        CutCase{"nine-byte data frame waits", kEmptyData, false, 0, 0, {}, 9},
        CutCase{"nine-byte data frame with one more byte", Cat({kEmptyData, {0x00}}), true, 0xAA, 0, {}, 1},
        CutCase{"incomplete waits unchanged", Bytes(kMeasureAnswer.begin(), kMeasureAnswer.end() - 1), false, 0, 0,
                {}, 12},
        CutCase{"one frame per call", Cat({kRefused, kMeasureAnswer}), true, 0xA2, 3, {}, 13},
        CutCase{"unknown command delivered", BuildFrame(0x10, Bytes{7}, 0), true, 0x10, 0, {7}, 0},
        // A length over the bound is a false start: resynchronise on the next frame.
        CutCase{"huge length resyncs", Cat({{0x55, 0xAA, 0xA6, 0x00, 0x7F, 0xFF, 0xFF, 0xFF}, kRefused}), true, 0xA2,
                3, {}, 0},
        CutCase{"length below two resyncs", Cat({{0x55, 0xAA, 0xA6, 0x00, 0x00, 0x00, 0x00, 0x01}, kRefused}), true,
                0xA2, 3, {}, 0}),
    [](const auto& info) {
        // gtest parameter names may hold only letters, digits and underscores, so spaces and signs
        // become '_'; the cast keeps negative char values away from isalnum.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(CutFrame, ChecksumMismatchIsStillDelivered) {
    Bytes buffer = kMeasureAnswer;
    // Flipping bits of the last checksum byte keeps the frame's shape, so CutFrame still returns
    // it and only reports the mismatch.
    buffer.back() ^= 0x5A;
    auto frame = CutFrame(buffer);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->checksumOk);
    EXPECT_EQ(frame->payload, (Bytes{1, 2, 3}));
}

TEST(CutFrame, SplitFrameIsCutWhenItsLastByteArrives) {
    Bytes buffer;
    // Each of the first 12 prefixes of the 13-byte answer must give no frame and lose no bytes, as
    // the empty buffer at the end confirms.
    for (size_t i = 0; i + 1 < kMeasureAnswer.size(); ++i) {
        buffer.push_back(kMeasureAnswer[i]);
        EXPECT_FALSE(CutFrame(buffer)) << "after byte " << i;
    }
    buffer.push_back(kMeasureAnswer.back());
    auto frame = CutFrame(buffer);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->checksumOk);
    EXPECT_TRUE(buffer.empty());
}

TEST(CutFrame, PlausibleLengthWithinBoundWaitsForItsBytes) {
    // Length 0x20 = 32 is within the bound, so CutFrame keeps all ten bytes and waits instead of
    // resynchronising.
    Bytes buffer = {0x55, 0xAA, 0xA6, 0x00, 0x00, 0x00, 0x20, 0x00, 0x01, 0x02};
    EXPECT_FALSE(CutFrame(buffer));
    EXPECT_EQ(buffer.size(), 10u);
}

TEST(CutFrame, HostRequestsWithoutIndexAreCutAtNineBytes) {
    Bytes buffer = BuildFrame(0xA1, Bytes{});
    // Host requests carry no status byte, so 0xA1 with an empty payload is complete at nine bytes;
    // only the 0xAA acknowledgement built with an index has hasStatus set.
    auto request = CutFrame(buffer, FrameSource::Host);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->command, 0xA1);
    EXPECT_FALSE(request->hasStatus);
    buffer = BuildFrame(0xAA, Bytes{0, 2}, 0);
    auto ack = CutFrame(buffer, FrameSource::Host);
    ASSERT_TRUE(ack);
    EXPECT_TRUE(ack->hasStatus);
    EXPECT_EQ(ack->payload, (Bytes{0, 2}));
}

TEST(HexLine, UpperCasePairsSeparatedBySpaces) {
    Bytes b{0x55, 0xAA, 0x0f};
    EXPECT_EQ(HexLine(">>", b.data(), b.size()), ">>55 AA 0F\n");
}

}  // namespace
}  // namespace pelvar
