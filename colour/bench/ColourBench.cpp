// Speed of the difference dispatcher per formula and of ordering a database by
// closeness to one sample.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "colour/CodeTables.h"
#include "colour/ColourDifference.h"

namespace {

// Derives C and h from a and b so the record's stored values agree with each other; h is shifted
// into 0..360.
T_FILE_NODE RandomRecord(std::mt19937& rng) {
    std::uniform_real_distribution<float> L(5, 95), ab(-80, 80);
    T_FILE_NODE r;
    // Zeroing first leaves every field other than L, a, b, C, h at 0.
    std::memset(&r, 0, sizeof r);
    r.L = L(rng);
    r.a = ab(rng);
    r.b = ab(rng);
    r.C = std::hypot(r.a, r.b);
    double h = std::atan2(r.b, r.a) * 180 / 3.141592653589793;
    r.h = static_cast<float>(h < 0 ? h + 360 : h);
    return r;
}

// A fixed seed makes each run use the same records; standards and samples use different seeds so
// pairs differ.
std::vector<T_FILE_NODE> RandomRecords(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<T_FILE_NODE> v(n);
    for (auto& r : v) r = RandomRecord(rng);
    return v;
}

// Pairs per second through the settings-driven dispatcher, as the program calls it.
void BM_Dispatcher(benchmark::State& state) {
    // The range argument is the formula code, 0 to 10 through DenseRange.
    const int code = static_cast<int>(state.range(0));
    colour::FixedColourSettings settings;
    // The formula is chosen through the settings text, so each call pays for reading the setting
    // as the program does.
    settings.formulaText = std::to_string(code);
    const auto standards = RandomRecords(1024, 1);
    const auto samples = RandomRecords(1024, 2);
    std::size_t i = 0;
    for (auto _ : state) {
        float dE = 0;
        // Masking with 1023 cycles through the 1024 pairs without a division.
        colour::ColourDifference(settings, standards[i & 1023], samples[i & 1023], dE);
        // Keeps the compiler from dropping the difference as unused.
        benchmark::DoNotOptimize(dE);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(colour::FormulaName(code)));
}
BENCHMARK(BM_Dispatcher)->DenseRange(0, 10);

// The same with the formula resolved once, as a sort or an export loop does.
void BM_FormulaByCode(benchmark::State& state) {
    const int code = static_cast<int>(state.range(0));
    const auto standards = RandomRecords(1024, 1);
    const auto samples = RandomRecords(1024, 2);
    std::size_t i = 0;
    for (auto _ : state) {
        float dE = 0;
        // The formula code goes in directly, skipping the settings lookup measured above.
        colour::ColourDifference(code, 0, standards[i & 1023], samples[i & 1023], dE);
        benchmark::DoNotOptimize(dE);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(colour::FormulaName(code)));
}
BENCHMARK(BM_FormulaByCode)->DenseRange(0, 10);

void BM_ClosenessOrder(benchmark::State& state) {
    const int code = static_cast<int>(state.range(0));
    colour::FixedColourSettings settings;
    settings.formulaText = std::to_string(code);
    // 100000 records make each iteration one full ordering; the sample comes from its own seed.
    const auto database = RandomRecords(100000, 3);
    const T_FILE_NODE sample = RandomRecords(1, 4)[0];
    for (auto _ : state) {
        auto order = colour::ClosenessOrder(database, sample, settings);
        // Marking the order's data as used keeps the whole ordering from being optimised away.
        benchmark::DoNotOptimize(order.data());
    }
    state.SetLabel(std::string(colour::FormulaName(code)));
}
// Three formula codes only, reported in milliseconds since one ordering is long.
BENCHMARK(BM_ClosenessOrder)->Arg(0)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
