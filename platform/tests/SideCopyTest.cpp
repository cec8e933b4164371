/*
 * Checks that KeepSideCopy makes byte-exact copies under dated, numbered names and keeps the mode
 * and modification time. It also checks that MayWriteFile follows the mode bits. Each test works
 * in its own TempDir, which removes everything when it goes.
 */
#include "platform/SideCopy.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/WriteAccess.h"
#include "platform/tests/TempDir.h"

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

// Builds a time_t from local calendar fields. Setting tm_isdst to -1 lets mktime decide daylight
// saving, so the hour stays the one given.
std::time_t LocalTime(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900, t.tm_mon = month - 1, t.tm_mday = day, t.tm_hour = hour, t.tm_min = minute;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

}  // namespace

TEST(SideCopy, CopiesByteForByteUnderAFreshTimedName) {
    TempDir dir;
    const std::string file = dir / "SampleData.dat";
    // The explicit length takes the first 16 bytes with the embedded NULs; without it the string
    // would end at the first NUL.
    const std::string bytes("\x03\x00\x00\x00 any \x00\xFF bytes", 16);
    WriteBytes(file, bytes);
    chmod(file.c_str(), 0640);
    // Access and modification times, both set to 1000000000 seconds, so the copies can be checked
    // for a carried-over time.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    utimensat(AT_FDCWD, file.c_str(), old, 0);
    const std::time_t at = LocalTime(2026, 12, 13, 10, 15);

    const std::string first = platform::KeepSideCopy(file, "damaged", at);
    EXPECT_EQ(first, dir / "SampleData.dat.damaged-20261213-1015");
    // A second copy in the same minute gets "-2" appended, and a third gets "-3".
    EXPECT_EQ(platform::KeepSideCopy(file, "damaged", at), first + "-2");
    EXPECT_EQ(platform::KeepSideCopy(file, "damaged", at), first + "-3");
    for (const std::string& copy : {first, first + "-2", first + "-3"}) {
        EXPECT_EQ(ReadBytes(copy), bytes);
        struct stat st {};
        ASSERT_EQ(stat(copy.c_str(), &st), 0);
        // The mask 07777 keeps the permission and special bits and drops the file-type bits.
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(st.st_mtime, 1000000000);
    }
    EXPECT_EQ(ReadBytes(file), bytes);
}

TEST(SideCopy, MissingFileGivesNoCopy) {
    TempDir dir;
    // A missing source gives an empty string, and the folder stays empty.
    EXPECT_EQ(platform::KeepSideCopy(dir / "none.dat", "damaged"), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

// A file without any write bit is read-only even for a superuser, who passes every access check.
TEST(WriteAccess, FollowsTheModeBitsForEveryUser) {
    TempDir dir;
    const std::string file = dir / "f.dat";
    // A file that does not exist yet counts as writable.
    EXPECT_TRUE(platform::MayWriteFile(file));  // may be created
    WriteBytes(file, "x");
    const std::pair<mode_t, bool> cases[] = {{0644, true}, {0600, true}, {0444, false}, {0400, false}, {0000, false}};
    for (const auto& [mode, writable] : cases) {
        ASSERT_EQ(chmod(file.c_str(), mode), 0);
        // The mode is printed in octal on failure.
        EXPECT_EQ(platform::MayWriteFile(file), writable) << std::oct << mode;
    }
}
