// Speed of the instrument link over a pseudo-terminal with a scripted instrument:
// one command's round trip, the same bytes without the library (the floor set by the
// pseudo-terminal and the peer), and a 1000-record upload.
// The library's ">>"/"<<" traces go to /dev/null; results are printed on stderr.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <vector>

#include "instrument/protocol/ColorimeterCom.h"
#include "instrument/protocol/RecordCodec.h"
#include "instrument/tests/FakeInstrument.h"
#include "instrument/tests/TestEnvironment.h"

namespace pelvar {
namespace {

using test::FakeInstrument;

// Every request gets one answer frame carrying the request's own command and five parameter bytes,
// so both round-trip benchmarks move identical bytes.
std::vector<Bytes> AnswerParameters(const Frame& req) {
    return {FakeInstrument::Answer(req.command, {0, 1, 2, 3, 1})};
}

void BM_CommandRoundTrip(benchmark::State& state) {
    test::TempConfig env;
    FakeInstrument fake(AnswerParameters);
    // Port 3 lies within 1-255, so the OpenDevice(3) below opens it directly and never runs the
    // port search.
    fake.Register(3);
    ColorimeterCom com;
    // SkipWithError returns void, so returning it ends the benchmark at once and records the
    // error.
    if (com.OpenDevice(3) != PV_SUCCESS) return state.SkipWithError("open failed");
    MeasureParameters p{};
    // Each iteration is one whole library exchange: guard, frame write, receive thread, queue and
    // decode.
    for (auto _ : state)
        if (com.GetMeasureParameters(&p) != PV_SUCCESS) return state.SkipWithError("command failed");
}
BENCHMARK(BM_CommandRoundTrip)->UseRealTime();

// The same request and answer written and read directly on the pseudo-terminal.
void BM_RawPtyRoundTrip(benchmark::State& state) {
    FakeInstrument fake(AnswerParameters);
    // No controlling terminal is taken, and raw mode stops the line discipline from altering or
    // buffering the frame bytes.
    int fd = open(fake.Device().c_str(), O_RDWR | O_NOCTTY);
    termios tio{};
    tcgetattr(fd, &tio);
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);
    const Bytes request = BuildFrame(cmd::kGetMeasureParameters, Bytes{});
    // Only the answer's length is used: the loop below counts bytes until a whole answer has
    // arrived, however the pseudo-terminal splits it.
    const size_t answerSize = FakeInstrument::Answer(0xAE, {0, 1, 2, 3, 1}).size();
    uint8_t buffer[64];
    for (auto _ : state) {
        (void)!write(fd, request.data(), request.size());
        size_t got = 0;
        while (got < answerSize) {
            pollfd p{fd, POLLIN, 0};
            // Waits at most one second; if nothing arrives, the read that follows decides whether
            // the benchmark is skipped.
            poll(&p, 1, 1000);
            ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) return state.SkipWithError("read failed");
            got += size_t(n);
        }
    }
    close(fd);
}
BENCHMARK(BM_RawPtyRoundTrip)->UseRealTime();

// An instrument holding `held` records, 20 per data frame.
FakeInstrument::Handler Store(uint16_t held) {
    return [held](const Frame& req) -> std::vector<Bytes> {
        // These counters are static and thread_local, so they outlive each call and each
        // iteration; only a start command resets them.
        static thread_local uint16_t sent = 0, seq = 0;
        if (req.command == cmd::kTransferRange) return {FakeInstrument::Answer(req.command, {})};
        if (req.command == cmd::kTransferStart) sent = seq = 0;
        Bytes p;
        WireWriter w(p);
        // Each data frame holds up to 20 records: 1000 held gives 50 frames, and the last has sent
        // 980 + 20 >= 1000, so its end flag is 1.
        uint16_t n = std::min<uint16_t>(20, uint16_t(held - sent));
        w.U16(seq++);
        w.U8(sent + n >= held ? 1 : 0);
        InstrumentRecord r{};
        for (uint16_t i = 0; i < n; ++i) {
            // Records are numbered from 1 upward across frames, so frame two carries numbers 21 to
            // 40.
            r.number = uint16_t(sent + i + 1);
            EncodeInstrumentRecord(w, r);
        }
        sent = uint16_t(sent + n);
        return {FakeInstrument::Answer(cmd::kTransferData, p)};
    };
}

void BM_Transfer1000Records(benchmark::State& state) {
    test::TempConfig env;
    FakeInstrument fake(Store(1000));
    fake.Register(3);
    ColorimeterCom com;
    if (com.OpenDevice(3) != PV_SUCCESS) return state.SkipWithError("open failed");
    std::vector<InstrumentRecord> records(1000);
    for (auto _ : state) {
        // Asks for standards (kind 0) from record 1, count 1000, into the preallocated vector.
        TransferRequest req{0, 0, 0, 1, 1000, records.data()};
        if (com.TransferData(&req) != PV_SUCCESS) return state.SkipWithError("transfer failed");
    }
    // Lets the report show records per second across all iterations.
    state.SetItemsProcessed(int64_t(state.iterations()) * 1000);
}
BENCHMARK(BM_Transfer1000Records)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelvar

int main(int argc, char** argv) {
    // Sends the library's trace lines on stdout to /dev/null.
    std::freopen("/dev/null", "w", stdout);
    // The benchmark console output written to std::cout now goes through stderr's buffer.
    std::cout.rdbuf(std::cerr.rdbuf());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
