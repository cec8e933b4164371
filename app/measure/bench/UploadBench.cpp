// Uploading 1000 standards from pelvar-sim: the program's path (ranges read with
// progress, named and taken over into a record file) beside the library's own
// transfer of the same records in one request.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/measure/InstrumentTransfer.h"
#include "app/measure/UploadBatch.h"
#include "instrument/api/Pelvar.h"
#include "records/RecordStore.h"
#include "tools/pelvar-sim/tests/SimProcess.h"

namespace {

constexpr int kCom = 5;
constexpr int kRecords = 1000;

// Starts the simulator with kRecords standards and opens the instrument on kCom. Any setup failure
// aborts the whole run, so no benchmark times an instrument that is not connected.
struct Bench {
    std::filesystem::path folder;
    std::unique_ptr<simtest::SimProcess> sim;
    Pelvar* instrument = nullptr;

    Bench()
    {
        folder = std::filesystem::temp_directory_path() / ("tavella-upload-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        // Configuration looked up through XDG_CONFIG_HOME now lands inside the temporary folder,
        // which the destructor removes.
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        sim = std::make_unique<simtest::SimProcess>("", kCom,
                                                    std::vector<std::string>{"--standards", std::to_string(kRecords)});
        instrument = Pelvar::Create();
        if (!sim->Ready() || instrument->OpenDevice(kCom) != PV_SUCCESS) std::abort();
    }
    ~Bench()
    {
        // The instrument is released before the simulator it talks to is stopped; only then is the
        // folder deleted.
        Pelvar::Release(instrument);
        sim.reset();
        std::filesystem::remove_all(folder);
    }
};

Bench& Shared()
{
    // A function-local static starts the simulator on first use and shares it between both
    // benchmarks until program exit.
    static Bench bench;
    return bench;
}

void PerRecord(benchmark::State& state)
{
    // kIsRate divides the record total by the elapsed time, and kInvert turns that into time per
    // record. For example, 3 iterations of 1000 records in 1.5 s give 0.5 ms per record.
    state.counters["per_record"] =
        benchmark::Counter(double(state.iterations()) * kRecords, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_LibraryTransfer(benchmark::State& state)
{
    Bench& b = Shared();
    std::vector<InstrumentRecord> records(kRecords);
    for (auto _ : state) {
        // One request covers all kRecords records and fills the buffer that was allocated once,
        // outside the timed loop.
        TransferRequest request{0, 0, 0, 1, kRecords, records.data()};
        if (b.instrument->TransferData(&request) != PV_SUCCESS) state.SkipWithError("transfer failed");
        benchmark::DoNotOptimize(records.data());
    }
    PerRecord(state);
}

void BM_ProgramUpload(benchmark::State& state)
{
    Bench& b = Shared();
    const std::string path = (b.folder / "TargetData.dat").string();
    std::size_t progressCalls = 0;
    for (auto _ : state) {
        // Removing the file and setting up the store are left out of the timing, so each timed
        // iteration starts from an empty file.
        state.PauseTiming();
        std::filesystem::remove(path);
        records::RecordStore store;
        store.SetPath(0, path);
        state.ResumeTiming();
        // The progress callback counts its calls and always continues; their mean per iteration is
        // reported as progress_steps.
        const measure::InstrumentList read = measure::ReadWholeList(b.instrument, 0, 0, [&](std::size_t, std::size_t) {
            ++progressCalls;
            return true;
        });
        if (read.records.size() != kRecords) state.SkipWithError("upload incomplete");
        const auto batch = measure::BuildUploadBatch(read.records, {0, "X", 0});
        // The file was emptied first, so the clash callback should not be needed. Any result other
        // than kRecords appended marks the run as an error.
        const auto result = measure::StoreUploadBatch(store, 0, batch, [] { return true; });
        if (result.appended != kRecords) state.SkipWithError("store incomplete");
    }
    PerRecord(state);
    state.counters["progress_steps"] = double(progressCalls) / double(state.iterations());
}

BENCHMARK(BM_LibraryTransfer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProgramUpload)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
