// tavella-cli de on one million generated standard/sample pairs: the whole
// command (text in, options, parsing, records, formula, text out through the
// program's own descriptor streams) beside the colour engine alone on the same
// pairs. The goal is the command within twice the engine's time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "colour/ColourDifference.h"
#include "tools/tavella-cli/FdStreams.h"
#include "tools/tavella-cli/Records.h"

namespace {

constexpr std::size_t kPairs = 1'000'000;
constexpr int kDe2000 = 10;

struct Pairs {
    std::vector<double> numbers;  // six per pair
    int inputFd = -1;             // the same pairs as text lines
};

// Values as an instrument reports them, with four decimals.
const Pairs& GeneratedPairs() {
    static const Pairs pairs = [] {
        Pairs p;
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> L(5, 95), ab(-80, 80);
        std::string text;
        char value[32];
        for (std::size_t i = 0; i < kPairs; ++i) {
            for (int k = 0; k < 6; ++k) {
                const int n = std::snprintf(value, sizeof value, "%.4f", k % 3 == 0 ? L(rng) : ab(rng));
                text.append(value, static_cast<std::size_t>(n));
                text += k == 5 ? '\n' : ' ';
                p.numbers.push_back(std::strtod(value, nullptr));
            }
        }
        char path[] = "/tmp/tavella-cli-bench-XXXXXX";
        p.inputFd = mkstemp(path);
        unlink(path);
        if (p.inputFd < 0 || write(p.inputFd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            std::abort();
        return p;
    }();
    return pairs;
}

// The formula alone on records built beforehand.
void BM_EngineDe2000(benchmark::State& state) {
    const std::vector<double>& n = GeneratedPairs().numbers;
    std::vector<T_FILE_NODE> records;
    for (std::size_t i = 0; i < n.size(); i += 3)
        records.push_back(cli::MakeRecord(std::span(n).subspan(i, 3), 0));
    for (auto _ : state) {
        for (std::size_t i = 0; i < records.size(); i += 2) {
            float dE = 0;
            colour::ColourDifference(kDe2000, 0, records[i], records[i + 1], dE);
            benchmark::DoNotOptimize(dE);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPairs));
}
BENCHMARK(BM_EngineDe2000)->Unit(benchmark::kMillisecond);

// The same with the records made from the numbers, as the command makes them
// (C* and h worked out): everything but the text.
void BM_RecordsAndEngineDe2000(benchmark::State& state) {
    const std::span<const double> n = GeneratedPairs().numbers;
    for (auto _ : state) {
        for (std::size_t i = 0; i < n.size(); i += 6) {
            const T_FILE_NODE standard = cli::MakeRecord(n.subspan(i, 3), 0);
            const T_FILE_NODE sample = cli::MakeRecord(n.subspan(i + 3, 3), 0);
            float dE = 0;
            colour::ColourDifference(kDe2000, 0, standard, sample, dE);
            benchmark::DoNotOptimize(dE);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPairs));
}
BENCHMARK(BM_RecordsAndEngineDe2000)->Unit(benchmark::kMillisecond);

// The whole command, input from a file, answers to a file or to /dev/null.
void RunCommand(benchmark::State& state, bool toFile) {
    const int in = GeneratedPairs().inputFd;
    char path[] = "/tmp/tavella-cli-bench-out-XXXXXX";
    const int out = toFile ? mkstemp(path) : open("/dev/null", O_WRONLY);
    if (toFile) unlink(path);
    const std::vector<std::string> args{"de", "--formula", "dE*DE2000"};
    std::ostringstream err;
    for (auto _ : state) {
        lseek(in, 0, SEEK_SET);
        if (toFile) {
            lseek(out, 0, SEEK_SET);
            if (ftruncate(out, 0) != 0) state.SkipWithError("cannot empty the answer file");
        }
        if (cli::RunOnDescriptors(args, in, out, err) != 0) state.SkipWithError("the command failed");
    }
    close(out);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPairs));
}
void BM_CommandDe2000ToDevNull(benchmark::State& state) { RunCommand(state, false); }
void BM_CommandDe2000ToFile(benchmark::State& state) { RunCommand(state, true); }
BENCHMARK(BM_CommandDe2000ToDevNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandDe2000ToFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
