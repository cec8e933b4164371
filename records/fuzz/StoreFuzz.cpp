// Any data file, then any sequence of appends, overwrites, removals, rewrites,
// reloads, read-only spells and outside damage, checked against a model of the
// list after every step; the first difference aborts. Run it with TMPDIR on a
// memory file system: every rewrite is flushed to disk.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "records/tests/StoreScenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing_support::TempDir dir;
    testing_support::StoreScenario scenario(dir.path());
    const std::string failure = scenario.Run(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
