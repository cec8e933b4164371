// Loading a 100 000-record file, alone and followed by showing it in the main
// window's record table (model reload and one paint of the visible rows).
#include <benchmark/benchmark.h>

#include <QTableView>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/bench/BenchRecordFile.h"
#include "app/shell/AppRecords.h"
#include "app/shell/RecordTableModel.h"

namespace {

constexpr int kRecords = 100000;

// Names as instrument uploads leave them: 40 prefix groups of 2 500, numbered out of order.
std::string WriteDataFile()
{
    const std::string path = WriteBenchRecordFile("tavella_table_bench.dat", kRecords, [](T_FILE_NODE& node, int i) {
        std::snprintf(node.name, sizeof node.name, "T%02d.%d", i / 2500, (i * 7919) % 2500);
        node.L = 50.f + static_cast<float>(i % 50);
        node.year = 2024, node.month = 3, node.day = 1;
    });
    AppRecords().SetPath(0, path);
    return path;
}

void BM_LoadRecordFile(benchmark::State& state)
{
    const std::string path = WriteDataFile();
    for (auto _ : state) {
        AppRecords().Load(0);
        benchmark::DoNotOptimize(AppRecords().Count(0));
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadRecordFile)->Unit(benchmark::kMillisecond);

void BM_LoadRecordFileAndShowTable(benchmark::State& state)
{
    const std::string path = WriteDataFile();
    RecordTableModel model(0);
    QTableView view;
    view.setModel(&model);
    view.resize(1000, 700);
    view.show();
    for (auto _ : state) {
        AppRecords().Load(0);
        model.Reload();
        view.viewport()->repaint();
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadRecordFileAndShowTable)->Unit(benchmark::kMillisecond);

}  // namespace
