// The cumulative analysis of 10 000 ticked samples (dE, differences and the
// summary) beside the colour engine's own time for the same pairs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "app/analysis/CumulativeStatistics.h"
#include "app/analysis/CumulativeTable.h"
#include "app/analysis/DifferenceFigures.h"
#include "colour/ColourDifference.h"

namespace {

// Formula number handed straight to the colour engine in the engine-only run; the other runs pass
// the same number as settings text.
constexpr int kCiede2000 = 10;

// Seed 7 is fixed, so every run times the same records. C and h are derived from a and b, with h
// in degrees folded into 0..360: a = 0, b = -1 gives atan2 -90 and h 270.
std::vector<T_FILE_NODE> RandomRecords(std::size_t n) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> L(5, 95), ab(-80, 80);
    std::vector<T_FILE_NODE> v(n);
    for (auto& r : v) {
        // Zeroes every field the benchmark does not set.
        std::memset(&r, 0, sizeof r);
        r.L = L(rng);
        r.a = ab(rng);
        r.b = ab(rng);
        r.C = std::hypot(r.a, r.b);
        const double h = std::atan2(r.b, r.a) * 180 / 3.141592653589793;
        r.h = static_cast<float>(h < 0 ? h + 360 : h);
    }
    return v;
}

void BM_EngineOnly(benchmark::State& state) {
    const auto samples = RandomRecords(static_cast<std::size_t>(state.range(0)));
    // The first sample doubles as standard, so the first pair compares a record with itself.
    const T_FILE_NODE standard = samples.front();
    for (auto _ : state) {
        double sum = 0;
        for (const auto& s : samples) {
            float dE = 0;
            colour::ColourDifference(kCiede2000, 0, standard, s, dE);
            sum += dE;
        }
        benchmark::DoNotOptimize(sum);
    }
    // Items are sample pairs, so the rate reads as pairs per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineOnly)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CumulativeAnalysis(benchmark::State& state) {
    const auto samples = RandomRecords(static_cast<std::size_t>(state.range(0)));
    const T_FILE_NODE standard = samples.front();
    colour::FixedColourSettings settings;
    settings.formulaText = "10";
    for (auto _ : state) {
        // Rules are made inside the loop so their cost is counted along with the figures and the
        // summary.
        const auto rules = analysis::RulesFrom(0, settings, 1.0, analysis::VerdictRule::Screen);
        const auto figures = analysis::FiguresOfAll(rules, standard, samples);
        benchmark::DoNotOptimize(analysis::Summarise(figures));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CumulativeAnalysis)->Arg(10000)->Unit(benchmark::kMillisecond);

// A tick changed: the figures are kept, only the summary is made again.
void BM_SummaryOnly(benchmark::State& state) {
    const auto samples = RandomRecords(static_cast<std::size_t>(state.range(0)));
    colour::FixedColourSettings settings;
    settings.formulaText = "10";
    // Rules and figures are made once before the loop; only Summarise is timed.
    const auto rules = analysis::RulesFrom(0, settings, 1.0, analysis::VerdictRule::Screen);
    const auto figures = analysis::FiguresOfAll(rules, samples.front(), samples);
    for (auto _ : state) benchmark::DoNotOptimize(analysis::Summarise(figures));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SummaryOnly)->Arg(10000)->Unit(benchmark::kMicrosecond);

std::vector<std::string> Names(std::size_t n)
{
    std::vector<std::string> names;
    // Names run S1..Sn, one per sample in the same order.
    for (std::size_t i = 1; i <= n; ++i) names.push_back("S" + std::to_string(i));
    return names;
}

// What the table window does when it opens on the ticked samples: every
// sample's figures, the summary under the table and the first page's texts.
void BM_CumulativeWindowWork(benchmark::State& state)
{
    const auto samples = RandomRecords(static_cast<std::size_t>(state.range(0)));
    const auto names = Names(samples.size());
    colour::FixedColourSettings settings;
    settings.formulaText = "10";
    for (auto _ : state) {
        const auto rules = analysis::RulesFrom(0, settings, 1.0, analysis::VerdictRule::Screen);
        const auto figures = analysis::FiguresOfAll(rules, samples.front(), samples);
        benchmark::DoNotOptimize(analysis::Summarise(figures));
        // A new paging is made each iteration, so every run makes the texts of the same page.
        const analysis::TablePaging paging(static_cast<int>(figures.size()));
        benchmark::DoNotOptimize(analysis::PageRows(paging, names, figures));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CumulativeWindowWork)->Arg(10000)->Unit(benchmark::kMillisecond);

// A press of "Next Page": only the texts of the new page are made.
void BM_TablePageTurn(benchmark::State& state)
{
    const auto samples = RandomRecords(static_cast<std::size_t>(state.range(0)));
    const auto names = Names(samples.size());
    colour::FixedColourSettings settings;
    settings.formulaText = "10";
    const auto rules = analysis::RulesFrom(0, settings, 1.0, analysis::VerdictRule::Screen);
    const auto figures = analysis::FiguresOfAll(rules, samples.front(), samples);
    analysis::TablePaging paging(static_cast<int>(figures.size()));
    for (auto _ : state) {
        // At the last page Next fails and the paging is reset with the same count, so the loop
        // keeps turning pages instead of stopping.
        if (!paging.Next()) paging.Reset(paging.Count());
        benchmark::DoNotOptimize(analysis::PageRows(paging, names, figures));
    }
}
// No item count is set, so the time shown is per page turn.
BENCHMARK(BM_TablePageTurn)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
