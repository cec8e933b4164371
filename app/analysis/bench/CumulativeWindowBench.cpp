// The cumulative analysis table window with 10 000 ticked samples: opening it
// (figures, summary, first page drawn) and turning a page (drawn again).
#include <benchmark/benchmark.h>

#include <QPixmap>
#include <QPushButton>
#include <cmath>
#include <random>
#include <vector>

#include "app/analysis/ColorDiffTableDlg.h"

namespace {

// Fixed seed 11. Each record gets a name S1, S2, ... cut to fit name, plus L, a and b, with C and
// h derived as polar values and h in 0..360 degrees.
std::vector<T_FILE_NODE> Samples(std::size_t n)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> L(5, 95), ab(-80, 80);
    std::vector<T_FILE_NODE> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        T_FILE_NODE& r = v[i];
        // Resets the whole record before filling it.
        r = T_FILE_NODE{};
        std::snprintf(r.name, sizeof r.name, "S%zu", i + 1);
        r.L = L(rng), r.a = ab(rng), r.b = ab(rng);
        r.C = std::hypot(r.a, r.b);
        const double h = std::atan2(r.b, r.a) * 180 / 3.141592653589793;
        r.h = static_cast<float>(h < 0 ? h + 360 : h);
    }
    return v;
}

void BM_TableWindowOpens(benchmark::State& state)
{
    const auto samples = Samples(static_cast<std::size_t>(state.range(0)));
    CColorDiffTableDlg table;
    table.resize(900, 720);
    for (auto _ : state) {
        table.standard = samples.front();
        // Assigning the vector copies every sample again each iteration, and grab paints the page
        // view off-screen, so both the copy and the drawing are in the time.
        table.samples = samples;
        table.Load();
        benchmark::DoNotOptimize(table.PageView()->grab());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TableWindowOpens)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TableWindowPageTurn(benchmark::State& state)
{
    CColorDiffTableDlg table;
    table.resize(900, 720);
    table.standard = T_FILE_NODE{};
    table.samples = Samples(static_cast<std::size_t>(state.range(0)));
    table.Load();
    for (auto _ : state) {
        // Once the next button is disabled the table is loaded again, so OnNextPage always has a
        // page to turn to.
        if (!table.NextButton()->isEnabled()) table.Load();
        table.OnNextPage();
        benchmark::DoNotOptimize(table.PageView()->grab());
    }
}
BENCHMARK(BM_TableWindowPageTurn)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
