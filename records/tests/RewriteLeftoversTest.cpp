#include "records/RewriteLeftovers.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "records/tests/RecordTestSupport.h"

using namespace testing_support;

namespace {

void Age(const std::string& path, std::time_t seconds) {
    const std::time_t then = std::time(nullptr) - seconds;
    const timespec times[2] = {{then, 0}, {then, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

}  // namespace

// Only the program's own unfinished temporary files go: beside a file of their
// name, left for more than a minute, and not holding a whole file of records.
TEST(RewriteLeftovers, RemovesOnlyStaleTemporaryFilesOfTheDataFiles) {
    TempDir dir;
    const std::string half = CountBytes(3) + RecordBytes(MakeRecord("a")) + "partial";
    const std::string whole = CountBytes(1) + RecordBytes(MakeRecord("a"));
    struct Entry {
        const char* name;
        std::string bytes;
        std::time_t age;
        bool removed;
    };
    const Entry entries[] = {
        {"SampleData.dat", whole, 3600, false},
        {"TechData.lib", whole, 3600, false},
        {"SampleData.dat.Ab12Cd", half, 120, true},    // a rewrite killed midway
        {"SampleData.dat.q9Z0aa", "", 120, true},      // killed right after its creation
        {"TechData.lib.XyZ123", CountBytes(0), 61 * 60, true},
        {"SampleData.dat.Fresh1", half, 5, false},      // a rewrite may still be running
        {"SampleData.dat.backup", whole, 3600, false},  // a whole file: maybe the user's copy
        {"Gone.dat.Ab12Cd", half, 3600, false},         // nothing of that name beside it
        {"SampleData.dat.Ab12C", half, 3600, false},    // five characters
        {"SampleData.dat.Ab-2Cd", half, 3600, false},
        {"SampleData.dat.damaged-20261213-1015", half, 3600, false},
        {"notes.txt", "x", 3600, false},
    };
    for (const Entry& e : entries) {
        WriteBytes(dir / e.name, e.bytes);
        Age(dir / e.name, e.age);
    }
    ASSERT_EQ(symlink((dir / "SampleData.dat.Ab12Cd").c_str(), (dir / "SampleData.dat.Link00").c_str()), 0);
    Age(dir / "SampleData.dat.Link00", 3600);
    std::filesystem::create_directory(dir / "TechData.lib.Dir000");

    std::vector<std::string> removed = records::RemoveRewriteLeftovers(dir.path());
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<std::string>{dir / "SampleData.dat.Ab12Cd", dir / "SampleData.dat.q9Z0aa",
                                                 dir / "TechData.lib.XyZ123"}));
    for (const Entry& e : entries) EXPECT_EQ(std::filesystem::exists(dir / e.name), !e.removed) << e.name;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "SampleData.dat.Link00"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "TechData.lib.Dir000"));
}

TEST(RewriteLeftovers, MissingFolderRemovesNothing) {
    TempDir dir;
    EXPECT_TRUE(records::RemoveRewriteLeftovers(dir / "none").empty());
}
