// Loading a data file of 100 000 records and ordering its names for the list control.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "records/ListOrder.h"
#include "records/RecordFile.h"
#include "records/RecordNames.h"

namespace {

constexpr int kRecords = 100000;

enum class Names { Prefixed, Digits, SampleWords };

std::string NameFor(Names kind, int i, std::mt19937& rng) {
    switch (kind) {
        case Names::Prefixed: return "S." + std::to_string(i + 1);       // measured with a prefix
        case Names::Digits: return std::to_string(rng() % 1000000000);  // plain numbers, shuffled
        case Names::SampleWords: {                                      // sample names without numbers
            std::string s = "w";
            for (int k = 0; k < 8; ++k) s += char('a' + rng() % 26);
            return s;
        }
    }
    return {};
}

std::string MakeFile(Names kind) {
    std::string path = (std::filesystem::temp_directory_path() / ("tavella-bench-" + std::to_string(getpid()) + "-" +
                                                                  std::to_string(int(kind)) + ".dat")).string();
    std::mt19937 rng(1);
    records::RecordList list(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        records::SetRecordName(list[i], NameFor(kind, i, rng));
        list[i].number = i + 1;
    }
    records::WriteRecordFile(path, list);
    return path;
}

void BM_LoadFile(benchmark::State& state) {
    const std::string path = MakeFile(Names::Prefixed);
    records::RecordList list;
    for (auto _ : state) {
        records::ReadRecordFile(path, list);
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * (4 + 72 * int64_t(kRecords)));
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond);

// Load, take the names as the list control gets them, and compute their order.
void BM_LoadAndOrder(benchmark::State& state) {
    const auto kind = static_cast<Names>(state.range(0));
    const bool sample = kind == Names::SampleWords;
    const std::string path = MakeFile(kind);
    records::RecordList list;
    for (auto _ : state) {
        records::ReadRecordFile(path, list);
        auto names = records::NamesOf(list);
        auto order = records::ListControlOrder(names, sample);
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadAndOrder)
    ->Arg(int(Names::Prefixed))
    ->Arg(int(Names::Digits))
    ->Arg(int(Names::SampleWords))
    ->ArgNames({"names"})
    ->Unit(benchmark::kMillisecond);

// The exchange sort has to run as written when names compare equal over the
// shorter prefix; this is the quadratic worst case, on fewer names.
void BM_OrderEqualPrefixes(benchmark::State& state) {
    std::vector<std::string> names;
    std::mt19937 rng(3);
    for (int i = 0; i < state.range(0); ++i) names.push_back(std::string(1 + rng() % 4, 'a' + rng() % 2));
    names[0] = "ab";
    for (auto _ : state) benchmark::DoNotOptimize(records::ListControlOrder(names, true).data());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OrderEqualPrefixes)->RangeMultiplier(4)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
