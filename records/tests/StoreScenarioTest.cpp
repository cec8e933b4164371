// Seeded random data files and sequences of appends, overwrites, removals,
// rewrites, reloads, read-only spells and outside damage, replayed against a
// model of the list (the fuzz target runs the same scenarios on any bytes).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "records/tests/StoreScenario.h"

using namespace testing_support;

TEST(StoreScenario, SeededSequencesKeepListFileAndDamagedOriginals) {
    // Thousands of flushed rewrites: in memory when the system offers it, the checks are on the logic.
    std::error_code ec;
    const bool shm = std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0;
    ScopedEnv tmp("TMPDIR", shm ? "/dev/shm" : std::filesystem::temp_directory_path().string());
    std::mt19937 rng(20261213);
    ScenarioTally total;
    for (int run = 0; run < 150; ++run) {
        std::vector<uint8_t> bytes(std::uniform_int_distribution<std::size_t>(1, 300)(rng));
        for (auto& b : bytes) b = static_cast<uint8_t>(rng());
        TempDir dir;
        StoreScenario scenario(dir.path());
        ASSERT_EQ(scenario.Run(bytes.data(), bytes.size()), "") << "run " << run;
        total.writes += scenario.Tally().writes;
        total.refused += scenario.Tally().refused;
        total.keptAside += scenario.Tally().keptAside;
    }
    // The sequences reach every kind of outcome, not only plain writes.
    EXPECT_GT(total.writes, 500);
    EXPECT_GT(total.refused, 100);
    EXPECT_GT(total.keptAside, 50);
}
