// Loading a large data file and showing its names in a list control.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/shell/RecordListControl.h"
#include "records/RecordFile.h"

namespace {

constexpr int kRecords = 100000;

// Names as an instrument upload leaves them: prefix groups, each numbered.
std::string WriteDataFile()
{
    records::RecordList list;
    list.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        T_FILE_NODE node{};
        std::snprintf(node.name, sizeof node.name, "L%02d.%d", i % 40, (i * 7919) % kRecords);
        node.number = i + 1;
        list.push_back(node);
    }
    const std::string path = (std::filesystem::temp_directory_path() / "tavella_list_bench.dat").string();
    records::WriteRecordFile(path, list);
    return path;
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

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
