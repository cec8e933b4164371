// The instrument object against a scripted instrument on a pseudo-terminal.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "instrument/protocol/ColorimeterCom.h"
#include "instrument/protocol/Commands.h"
#include "instrument/protocol/RecordCodec.h"
#include "instrument/tests/FakeInstrument.h"
#include "instrument/tests/TestEnvironment.h"

namespace pelvar {
namespace {

using test::FakeInstrument;
using namespace std::chrono_literals;

// Encodes the five floats the way the instrument answers a measurement, so fake handlers can send
// it back.
Bytes MeasurePayload(float L, float a, float b, float C, float h) {
    Bytes p;
    WireWriter w(p);
    EncodeMeasureResult(w, {L, a, b, C, h});
    return p;
}

// Each test registers a fake instrument under a COM number and opens it. The temporary
// configuration is declared first, so it exists before the fake registers and outlasts it.
class Instrument : public ::testing::Test {
protected:
    void Start(FakeInstrument::Handler handler, int com = 3) {
        fake_ = std::make_unique<FakeInstrument>(std::move(handler));
        // An ASSERT here only ends Start, not the test, so a failed registration or open shows up
        // as later failures.
        ASSERT_TRUE(fake_->Register(com));
        ASSERT_EQ(com_.OpenDevice(com), PV_SUCCESS);
    }
    // Gives in-flight bytes time to reach the other side before counting them.
    std::vector<Frame> SettledRequests() {
        std::this_thread::sleep_for(50ms);
        return fake_->Requests();
    }

    test::TempConfig env_;
    std::unique_ptr<FakeInstrument> fake_;
    ColorimeterCom com_;
};

// A second open on an open object is refused and keeps the port. After closing, port 0 and handle
// -1 mark the closed state; 255 is out of range and port 4 has nothing registered.
TEST_F(Instrument, OpenCloseAndReopen) {
    Start([](const Frame&) { return std::vector<Bytes>{}; });
    EXPECT_TRUE(com_.IsOpen());
    EXPECT_EQ(com_.GetPort(), 3);
    EXPECT_GE(com_.GetHandle(), 0);
    EXPECT_EQ(com_.OpenDevice(3), PV_DEVICE_ALREADY_OPEN);
    EXPECT_EQ(com_.GetPort(), 3);
    com_.CloseDevice();
    EXPECT_FALSE(com_.IsOpen());
    EXPECT_EQ(com_.GetPort(), 0);
    EXPECT_EQ(com_.GetHandle(), -1);
    EXPECT_EQ(com_.OpenDevice(255), PV_DEVICE_NOT_FOUND);
    EXPECT_EQ(com_.OpenDevice(4), PV_DEVICE_NOT_FOUND);
    EXPECT_EQ(com_.OpenDevice(3), PV_SUCCESS);
}

TEST_F(Instrument, ClosedObjectChecksArgumentsFirstThenHandle) {
    MeasureResult m{};
    EXPECT_EQ(com_.Measure(nullptr, 0), PV_INVALID_PARAMETERS);
    // Arguments are checked before the handle, so a null result pointer gives invalid parameters
    // even on a closed object.
    EXPECT_EQ(com_.Measure(&m, 0), PV_INVALID_HANDLE);
    EXPECT_EQ(com_.ServiceBA(), PV_INVALID_HANDLE);
    com_.CloseDevice();  // closing a closed object only clears the number
    EXPECT_EQ(com_.GetPort(), 0);
}

// Measure sends its kind as the only payload byte with no status byte. After a successful wait the
// guard is back at idle.
TEST_F(Instrument, MeasureSendsKindAndDecodesFiveFloats) {
    Start([](const Frame& req) {
        return std::vector<Bytes>{FakeInstrument::Answer(req.command, MeasurePayload(50.5f, -2.25f, 8.f, 8.31f, 105.7f))};
    });
    MeasureResult m{};
    ASSERT_EQ(com_.Measure(&m, 1), PV_SUCCESS);
    EXPECT_FLOAT_EQ(m.L, 50.5f);
    EXPECT_FLOAT_EQ(m.a, -2.25f);
    EXPECT_FLOAT_EQ(m.h, 105.7f);
    auto requests = fake_->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, cmd::kMeasure);
    EXPECT_FALSE(requests[0].hasStatus);
    EXPECT_EQ(requests[0].payload, Bytes{1});
    EXPECT_EQ(com_.ExpectedCommand(), cmd::kIdle);
}

TEST_F(Instrument, NonZeroStatusIsCommandFailedEvenWithFullPayload) {
    // The fake's third argument, 3, is the answer's status byte.
    Start([](const Frame& req) { return std::vector<Bytes>{FakeInstrument::Answer(req.command, MeasurePayload(1, 2, 3, 4, 5), 3)}; });
    MeasureResult m{};
    EXPECT_EQ(com_.Measure(&m, 0), PV_COMMAND_FAILED);
    EXPECT_EQ(com_.ExpectedCommand(), cmd::kIdle);
}

// SendCommand records the awaited command; a wait that times out hands back nothing and clears it.
TEST_F(Instrument, UnansweredWaitTimesOutAndReleasesTheGuard) {
    Start([](const Frame&) { return std::vector<Bytes>{}; });
    ASSERT_EQ(com_.SendCommand(cmd::kMeasure, {0}), PV_SUCCESS);
    EXPECT_EQ(com_.ExpectedCommand(), cmd::kMeasure);
    ColorimeterCom::AnswerPtr answer;
    EXPECT_EQ(com_.WaitForAnswer(answer, 30), PV_TIMEOUT);
    EXPECT_EQ(com_.ExpectedCommand(), cmd::kIdle);
    EXPECT_FALSE(answer);
}

// While a command is awaited, any other command returns busy without writing to the line, so the
// fake sees only the first request.
TEST_F(Instrument, SecondCommandWhileWaitingIsBusyAndSendsNothing) {
    Start([](const Frame&) { return std::vector<Bytes>{}; });
    ASSERT_EQ(com_.SendCommand(cmd::kMeasure, {0}), PV_SUCCESS);
    MeasureResult m{};
    EXPECT_EQ(com_.Measure(&m, 0), PV_DEVICE_BUSY);
    DeviceInfo info{};
    EXPECT_EQ(com_.GetDeviceInfo(&info), PV_DEVICE_BUSY);
    EXPECT_EQ(SettledRequests().size(), 1u);
}

// The foreign answer arrives first and is discarded, and Measure still receives its own answer.
TEST_F(Instrument, AnswerToAnotherCommandIsDroppedAndTheWaiterGetsItsOwn) {
    Start([](const Frame& req) {
        Bytes foreign = FakeInstrument::Answer(cmd::kGetChromaticParameters, {9, 9});
        Bytes own = FakeInstrument::Answer(req.command, MeasurePayload(42, 1, 2, 3, 4));
        return std::vector<Bytes>{foreign, own};
    });
    MeasureResult m{};
    ASSERT_EQ(com_.Measure(&m, 0), PV_SUCCESS);
    EXPECT_FLOAT_EQ(m.L, 42.f);
    EXPECT_EQ(com_.ExpectedCommand(), cmd::kIdle);
}

// A wait that receives only answers to other commands ends as a timeout. The Measure that follows
// is sent, gets a foreign answer again and also times out, so the fake sees two requests.
TEST_F(Instrument, OnlyAForeignAnswerIsATimeoutThatReleasesTheGuard) {
    Start([](const Frame&) { return std::vector<Bytes>{FakeInstrument::Answer(cmd::kGetChromaticParameters, {})}; });
    ASSERT_EQ(com_.SendCommand(cmd::kMeasure, {0}), PV_SUCCESS);
    ColorimeterCom::AnswerPtr answer;
    EXPECT_EQ(com_.WaitForAnswer(answer, 200), PV_TIMEOUT);
    EXPECT_FALSE(answer);
    EXPECT_EQ(com_.ExpectedCommand(), cmd::kIdle);
    MeasureResult m{};
    EXPECT_EQ(com_.Measure(&m, 0), PV_TIMEOUT);  // sent, not refused as busy
    EXPECT_EQ(SettledRequests().size(), 2u);
}

// The late answer to a measurement that timed out and the answer to the next
// command arrive in one chunk: both are cut, the late one is dropped.
TEST_F(Instrument, LateAnswerAndNextAnswerInOneChunk) {
    std::atomic<int> requests{0};
    Start([&](const Frame& req) -> std::vector<Bytes> {
        // The first measurement goes unanswered. The next request, which is not a measurement,
        // gets the stale measurement and its own answer back to back, and a later measurement is
        // answered normally.
        if (requests++ == 0) return {};
        if (req.command == cmd::kMeasure)
            return {FakeInstrument::Answer(req.command, MeasurePayload(60, 1, 2, 3, 4))};
        Bytes both = FakeInstrument::Answer(cmd::kMeasure, MeasurePayload(11, 12, 13, 14, 15));
        Bytes own = FakeInstrument::Answer(req.command, {4, 3, 2, 1, 0});
        both.insert(both.end(), own.begin(), own.end());
        return {both};
    });
    MeasureResult m{};
    ASSERT_EQ(com_.SendCommand(cmd::kMeasure, {1}), PV_SUCCESS);
    ColorimeterCom::AnswerPtr answer;
    ASSERT_EQ(com_.WaitForAnswer(answer, 30), PV_TIMEOUT);
    MeasureParameters params{};
    ASSERT_EQ(com_.GetMeasureParameters(&params), PV_SUCCESS);
    // Illuminant 4 and specular 0 come from the own answer's five bytes, so the stale frame was
    // not decoded as this answer.
    EXPECT_EQ(params.illuminant, 4);
    EXPECT_EQ(params.specular, 0);
    EXPECT_EQ(com_.ExpectedCommand(), cmd::kIdle);
    ASSERT_EQ(com_.Measure(&m, 1), PV_SUCCESS);
    EXPECT_FLOAT_EQ(m.L, 60.f);
}

// The first 12 bytes of a frame arrive while a measurement is awaited and are left unfinished.
// After close and reopen, the next measurement reads 25, not the 99 of the cut frame, so closing
// cleared both the guard and the partial bytes.
TEST_F(Instrument, ClosingAndOpeningStartTheLinkAfresh) {
    std::atomic<bool> answering{false};
    Start([&](const Frame& req) {
        if (!answering) return std::vector<Bytes>{};
        return std::vector<Bytes>{FakeInstrument::Answer(req.command, MeasurePayload(25, 0, 0, 0, 0))};
    });
    ASSERT_EQ(com_.SendCommand(cmd::kMeasure, {0}), PV_SUCCESS);
    Bytes half = FakeInstrument::Answer(cmd::kMeasure, MeasurePayload(99, 0, 0, 0, 0));
    half.resize(12);
    fake_->Send(half);
    std::this_thread::sleep_for(50ms);
    com_.CloseDevice();
    EXPECT_EQ(com_.ExpectedCommand(), cmd::kIdle);
    answering = true;
    ASSERT_EQ(com_.OpenDevice(3), PV_SUCCESS);
    MeasureResult m{};
    ASSERT_EQ(com_.Measure(&m, 0), PV_SUCCESS);
    EXPECT_FLOAT_EQ(m.L, 25.f);
}

// The fake hangs up 100 ms into a 10 s wait. The wait must return invalid handle well within 5 s,
// and so must every later command. IsOpen stays true until CloseDevice.
TEST_F(Instrument, HangUpEndsTheWaitAtOnceAndEveryLaterCommand) {
    Start([](const Frame&) { return std::vector<Bytes>{}; });
    ASSERT_EQ(com_.SendCommand(cmd::kTransferStart, {}), PV_SUCCESS);
    std::thread unplug([this] {
        std::this_thread::sleep_for(100ms);
        fake_->HangUp();
    });
    const auto begin = std::chrono::steady_clock::now();
    ColorimeterCom::AnswerPtr answer;
    EXPECT_EQ(com_.WaitForAnswer(answer, 10000), PV_INVALID_HANDLE);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 5s);
    unplug.join();
    EXPECT_EQ(com_.ExpectedCommand(), cmd::kIdle);
    DeviceInfo info{};
    EXPECT_EQ(com_.GetDeviceInfo(&info), PV_INVALID_HANDLE);
    EXPECT_TRUE(com_.IsOpen());  // until the program closes it
    com_.CloseDevice();
    EXPECT_EQ(com_.GetDeviceInfo(&info), PV_INVALID_HANDLE);
}

// The late answer arrives while nothing is awaited and must be dropped, not kept for the next
// Measure, which has to read 60 rather than 11.
TEST_F(Instrument, LateAnswerToATimedOutCommandIsNotHandedToTheNextOne) {
    std::atomic<int> requests{0};
    Start([&](const Frame& req) {
        if (requests++ == 0) return std::vector<Bytes>{};  // the first measurement answers late
        return std::vector<Bytes>{FakeInstrument::Answer(req.command, MeasurePayload(60, 1, 2, 3, 4))};
    });
    ASSERT_EQ(com_.SendCommand(cmd::kMeasure, {1}), PV_SUCCESS);
    ColorimeterCom::AnswerPtr answer;
    ASSERT_EQ(com_.WaitForAnswer(answer, 30), PV_TIMEOUT);
    fake_->Send(FakeInstrument::Answer(cmd::kMeasure, MeasurePayload(11, 12, 13, 14, 15)));
    std::this_thread::sleep_for(50ms);
    MeasureResult m{};
    ASSERT_EQ(com_.Measure(&m, 1), PV_SUCCESS);
    EXPECT_FLOAT_EQ(m.L, 60.f);
    EXPECT_EQ(com_.ExpectedCommand(), cmd::kIdle);
}

// Frames that arrive when nothing is awaited are discarded without signalling, so a wait before
// any command times out. After SendCommand, the answer is the fresh payload {3}, not either
// earlier frame.
TEST_F(Instrument, FramesWhileNothingIsAwaitedAreDropped) {
    Start([](const Frame& req) { return std::vector<Bytes>{FakeInstrument::Answer(req.command, {3})}; });
    fake_->Send(FakeInstrument::Answer(0xB9, {1}));
    std::this_thread::sleep_for(30ms);
    fake_->Send(FakeInstrument::Answer(0xB9, {2}));
    std::this_thread::sleep_for(30ms);
    ColorimeterCom::AnswerPtr answer;
    EXPECT_EQ(com_.WaitForAnswer(answer, 30), PV_TIMEOUT);  // no signal
    ASSERT_EQ(com_.SendCommand(0xB9, {}), PV_SUCCESS);
    ASSERT_EQ(com_.WaitForAnswer(answer, 1000), PV_SUCCESS);
    EXPECT_EQ(answer->bytes, Bytes{3});
}

// Four stray bytes come first, then the frame in five-byte pieces with a flipped checksum, and the
// answer must still reach Measure.
TEST_F(Instrument, GarbageSplitChunksAndBadChecksumsStillReachTheCommand) {
    Start([](const Frame& req) {
        Bytes frame = FakeInstrument::Answer(req.command, MeasurePayload(70, 1, 2, 3, 4));
        frame.back() ^= 0xFF;  // corrupt checksum: reported, still delivered
        std::vector<Bytes> chunks{{0x13, 0x55, 0x00, 0xFE}};
        for (size_t at = 0; at < frame.size(); at += 5)
            chunks.emplace_back(frame.begin() + long(at), frame.begin() + long(std::min(at + 5, frame.size())));
        return chunks;
    });
    MeasureResult m{};
    ASSERT_EQ(com_.Measure(&m, 0), PV_SUCCESS);
    EXPECT_FLOAT_EQ(m.L, 70.f);
}

// The first chunk is a frame with a corrupt length, and the following answer must still be found
// and decoded.
TEST_F(Instrument, ACorruptLengthDoesNotBlockTheNextAnswer) {
    Start([](const Frame& req) {
        return std::vector<Bytes>{{0x55, 0xAA, 0xA6, 0x00, 0x7F, 0xFF, 0xFF, 0xFF},
                                  FakeInstrument::Answer(req.command, MeasurePayload(33, 0, 0, 0, 0))};
    });
    MeasureResult m{};
    ASSERT_EQ(com_.Measure(&m, 0), PV_SUCCESS);
    EXPECT_FLOAT_EQ(m.L, 33.f);
}

// The first request goes unanswered. GetDeviceInfo sends it again and succeeds on the second try,
// so the fake sees exactly two.
TEST_F(Instrument, DeviceInfoIsRetriedAfterAnUnansweredAttempt) {
    std::atomic<int> seen{0};
    Start([&seen](const Frame& req) {
        if (++seen == 1) return std::vector<Bytes>{};
        Bytes p;
        WireWriter w(p);
        DeviceInfo info{};
        CopyFixedText(info.model, 40, "CX-110");
        info.capacity = 1000;
        info.whiteCalibrated = 1;
        EncodeDeviceInfo(w, info);
        return std::vector<Bytes>{FakeInstrument::Answer(req.command, p)};
    });
    DeviceInfo info{};
    ASSERT_EQ(com_.GetDeviceInfo(&info), PV_SUCCESS);
    EXPECT_EQ(seen.load(), 2);
    EXPECT_STREQ(info.model, "CX-110");
    EXPECT_EQ(info.capacity, 1000);
    EXPECT_EQ(info.whiteCalibrated, 1);
}

// An instrument holding `held` standards, sending 20 records per data frame.
FakeInstrument::Handler StoreOf(uint16_t held) {
    return [held](const Frame& req) -> std::vector<Bytes> {
        // These thread-local statics are shared by every handler StoreOf builds on the fake's
        // thread, so they persist between requests; a transfer start resets sent and seq.
        static thread_local uint16_t first = 0, count = 0, sent = 0, seq = 0;
        auto dataFrame = [&]() {
            Bytes p;
            WireWriter w(p);
            // Each frame holds at most 20 records and marks itself last once sent reaches count. A
            // count of 60 gives three frames, numbered 0, 1 and 2.
            uint16_t n = std::min<uint16_t>(20, uint16_t(count - sent));
            w.U16(seq);
            w.U8(sent + n >= count ? 1 : 0);
            for (uint16_t i = 0; i < n; ++i) {
                InstrumentRecord r{};
                // Numbers are 1-based from first, so a request starting at record 1 (sent as 0)
                // yields records numbered 1 to count.
                r.number = uint16_t(first + sent + i + 1);
                r.L = float(r.number);
                EncodeInstrumentRecord(w, r);
            }
            sent = uint16_t(sent + n);
            ++seq;
            return FakeInstrument::Answer(cmd::kTransferData, p);
        };
        WireReader r(req.payload);
        Bytes range;
        WireWriter w(range);
        switch (req.command) {
            case cmd::kTransferRange: {
                uint8_t kind = r.U8();
                uint16_t standard = r.U16();
                first = r.U16();
                count = r.U16();
                // The 0xFFFF start of a pure query, or a range past the held records, is refused
                // with status 1 and the range 1 to held. An acceptable range gets an empty answer
                // with status 0.
                bool ok = first != 0xFFFF && first + count <= held;
                EncodeTransferRange(w, kind, standard, 1, held);
                return {FakeInstrument::Answer(req.command, ok ? Bytes{} : range, ok ? 0 : 1)};
            }
            case cmd::kTransferStart:
                sent = 0;
                seq = 0;
                return {dataFrame()};
            case cmd::kTransferData:
                return {dataFrame()};
        }
        return {};
    };
}

// Four requests are expected. The range request carries kind 0, standard 0, start 0 and count 60.
// It is followed by the transfer start and two acknowledgements echoing sequences 0 and 1, because
// the third frame is last and goes unacknowledged.
TEST_F(Instrument, SixtyRecordsArriveInThreeDataFramesWithTwoAcknowledgements) {
    Start(StoreOf(60));
    std::vector<InstrumentRecord> records(60);
    TransferRequest req{0, 0, 0, 1, 60, records.data()};
    ASSERT_EQ(com_.TransferData(&req), PV_SUCCESS);
    for (uint16_t i = 0; i < 60; ++i) EXPECT_EQ(records[i].number, i + 1);
    auto requests = fake_->Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].payload, (Bytes{0, 0, 0, 0, 0, 0, 60}));
    EXPECT_EQ(requests[1].command, cmd::kTransferStart);
    for (int i : {2, 3}) {
        EXPECT_EQ(requests[i].command, cmd::kTransferData);
        EXPECT_TRUE(requests[i].hasStatus);  // the index byte 0
        EXPECT_EQ(requests[i].status, 0);
        EXPECT_EQ(requests[i].payload, (Bytes{0, uint8_t(i - 2)}));
    }
    EXPECT_EQ(com_.ExpectedCommand(), cmd::kIdle);
}

// A pure query returns the held range. Asking for 10 records from record 30 when 25 are held
// fails, but still writes the held range back, and no data phase follows.
TEST_F(Instrument, RangeQueryAndUnavailableRange) {
    Start(StoreOf(25));
    TransferRequest query{0, 0, 0, 0, 0, nullptr};
    ASSERT_EQ(com_.TransferData(&query), PV_SUCCESS);
    EXPECT_EQ(query.start, 1);
    EXPECT_EQ(query.count, 25);
    EXPECT_EQ(fake_->Requests()[0].payload, (Bytes{0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));

    std::vector<InstrumentRecord> records(10);
    TransferRequest late{0, 0, 0, 30, 10, records.data()};
    EXPECT_EQ(com_.TransferData(&late), PV_COMMAND_FAILED);
    EXPECT_EQ(late.start, 1);
    EXPECT_EQ(late.count, 25);
    EXPECT_EQ(fake_->Requests().size(), 2u);  // no data phase
}

// Each call has one out-of-range, empty or null argument. All must return invalid parameters, and
// the fake must see no request.
TEST_F(Instrument, InvalidArgumentsAreRefusedBeforeAnythingIsSent) {
    Start([](const Frame&) { return std::vector<Bytes>{}; });
    MeasureParameters badIlluminant{11, 0, 0, 0, 0}, badAperture{0, 0, 0, 4, 0};
    InstrumentRecord rec{};
    TransferRequest samplesWithoutStandard{1, 0, 0, 0, 0, nullptr};
    TransferRequest zeroCount{0, 0, 0, 1, 0, &rec};
    std::u16string longName(21, u'x');
    const ResultCode results[] = {
        com_.SetMeasureParameters(&badIlluminant),
        com_.SetMeasureParameters(&badAperture),
        com_.SetMeasureParameters(nullptr),
        com_.Calibrate(2, nullptr),
        com_.Measure(nullptr, 0),
        com_.TransferData(&samplesWithoutStandard),
        com_.TransferData(&zeroCount),
        com_.TransferData(nullptr),
        com_.DeleteData(2, 1),
        com_.SetCompanyName(0, longName.c_str()),
        com_.ServiceAC(std::string(256, 'a').c_str(), ""),
        com_.ServiceC7(nullptr),
    };
    for (ResultCode rc : results) EXPECT_EQ(rc, PV_INVALID_PARAMETERS);
    EXPECT_TRUE(SettledRequests().empty());
}

// name labels a failure, call runs one method on the fixture's object, and command and payload are
// what the fake must have received.
struct PayloadCase {
    const char* name;
    std::function<ResultCode(ColorimeterCom&)> call;
    uint8_t command;
    Bytes payload;
};

TEST_F(Instrument, RequestPayloads) {
    Start([](const Frame& req) { return std::vector<Bytes>{FakeInstrument::Answer(req.command, {})}; });
    InstrumentRecord standard{};
    standard.L = 1.0f;  // 3F800000
    standard.illuminant = 2;
    standard.aperture = 1;
    standard.specular = 1;
    uint32_t coefficients[25] = {0x01020304};
    const PayloadCase cases[] = {
        {"date", [](auto& c) { return c.SetDateTime(2025, 6, 30, 14, 5); }, cmd::kSetDateTime, {14, 5, 25, 6, 30}},
        {"delete", [](auto& c) { return c.DeleteData(0, 0xFFFF); }, cmd::kDeleteData, {0, 0xFF, 0xFF}},
        {"standard", [&](auto& c) { return c.WriteStandardToInstrument(&standard); }, cmd::kWriteStandard,
         {0x3F, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 1}},
        {"company", [](auto& c) { return c.SetCompanyName(2, u"Ab"); }, cmd::kSetCompanyName, {2, 2, 0, 'A', 0, 'b'}},
        {"calibrate", [](auto& c) { return c.Calibrate(1, nullptr); }, cmd::kCalibrate, {1}},
        {"service", [](auto& c) { return c.ServiceAC("x", "yz"); }, cmd::kServiceAC, {1, 'x', 2, 'y', 'z'}},
    };
    for (const PayloadCase& c : cases) EXPECT_EQ(c.call(com_), PV_SUCCESS) << c.name;
    ASSERT_EQ(com_.SetCalibrationCoefficient(coefficients), PV_SUCCESS);
    auto requests = fake_->Requests();
    ASSERT_EQ(requests.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(requests[i].command, cases[i].command) << cases[i].name;
        EXPECT_EQ(requests[i].payload, cases[i].payload) << cases[i].name;
    }
    const Bytes& raw = requests.back().payload;  // host byte order, not swapped
    // This is 25 coefficients of four bytes each. On a little-endian host, 0x01020304 appears as
    // 04 first and 01 fourth.
    ASSERT_EQ(raw.size(), 100u);
    EXPECT_EQ(raw[0], 0x04);
    EXPECT_EQ(raw[3], 0x01);
}

// A calibration answer shorter than five values leaves every value at 0, neither 7 nor the 0xAB
// fill. The service table answer's leading byte is not copied, so table[8] is 8.
TEST_F(Instrument, AnswersDecodedIntoCallerBuffers) {
    Start([](const Frame& req) -> std::vector<Bytes> {
        Bytes p;
        WireWriter w(p);
        switch (req.command) {
            case cmd::kCalibrate: w.U32(7); break;  // shorter than five values
            case cmd::kGetCompanyName: w.WideString(u"Lab 7"); break;
            case cmd::kGetCalibrationCoefficient: for (uint32_t v = 1; v <= 5; ++v) w.U32(v * 0x01000001); break;
            case cmd::kServiceBC: w.U8(0xEE); for (uint32_t v = 0; v < 9; ++v) w.U32(v); break;
        }
        return {FakeInstrument::Answer(req.command, p)};
    });
    CalibrationData cal;
    std::memset(&cal, 0xAB, sizeof cal);
    ASSERT_EQ(com_.Calibrate(0, &cal), PV_SUCCESS);
    for (uint32_t v : cal.values) EXPECT_EQ(v, 0u);
    char16_t name[256];
    ASSERT_EQ(com_.GetCompanyName(1, name), PV_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"Lab 7");
    uint32_t coefficients[5] = {};
    ASSERT_EQ(com_.GetCalibrationCoefficient(coefficients), PV_SUCCESS);
    EXPECT_EQ(coefficients[4], 5u * 0x01000001);
    uint32_t table[9] = {};
    ASSERT_EQ(com_.ServiceBC(0, table), PV_SUCCESS);
    EXPECT_EQ(table[8], 8u);
}

// Port 0 means search. Silent port 2 is probed once with a measure-parameters query and then
// skipped, and port 7, which answers, is kept.
TEST_F(Instrument, PortSearchKeepsTheFirstPortThatAnswersTheProbe) {
    FakeInstrument silent([](const Frame&) { return std::vector<Bytes>{}; });
    ASSERT_TRUE(silent.Register(2));
    fake_ = std::make_unique<FakeInstrument>([](const Frame& req) {
        return std::vector<Bytes>{FakeInstrument::Answer(req.command, {0, 1, 2, 3, 1})};
    });
    ASSERT_TRUE(fake_->Register(7));
    ASSERT_EQ(com_.OpenDevice(0), PV_SUCCESS);
    EXPECT_EQ(com_.GetPort(), 7);
    ASSERT_EQ(silent.Requests().size(), 1u);
    EXPECT_EQ(silent.Requests()[0].command, cmd::kGetMeasureParameters);
}

}  // namespace
}  // namespace pelvar
