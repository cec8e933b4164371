// Loading a large data file and showing its names in a list control.
#include <benchmark/benchmark.h>

#include <QListWidget>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/bench/BenchRecordFile.h"
#include "app/shell/RecordListControl.h"

namespace {

constexpr int kRecords = 100000;

// Names as an instrument upload leaves them: prefix groups, each numbered.
std::string WriteDataFile()
{
    return WriteBenchRecordFile("tavella_list_bench.dat", kRecords, [](T_FILE_NODE& node, int i) {
        std::snprintf(node.name, sizeof node.name, "L%02d.%d", i % 40, (i * 7919) % kRecords);
    });
}

void BM_LoadAndFillListControl(benchmark::State& state)
{
    const std::string path = WriteDataFile();
    QListWidget control;
    for (auto _ : state) {
        records::RecordList list;
        records::ReadRecordFile(path, list);
        FillRecordList(&control, list, false);
        benchmark::DoNotOptimize(control.count());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadAndFillListControl)->Unit(benchmark::kMillisecond);

}  // namespace
