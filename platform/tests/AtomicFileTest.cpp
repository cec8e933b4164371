/*
 * Tests the whole-or-nothing replacement of a file's content. It checks that no temporary file
 * stays behind and that a missing folder or an empty path fails. It also checks that permissions
 * and symbolic links survive, and that ReplacedFileName maps temporary names back to their target.
 */
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/tests/TempDir.h"

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

TEST(AtomicFile, ReplacesContentAndLeavesNoTemporaryFile) {
    TempDir dir;
    WriteBytes(dir / "f", "old");
    ASSERT_TRUE(platform::ReplaceFileContent(dir / "f", "new content"));
    EXPECT_EQ(ReadBytes(dir / "f"), "new content");
    // Exactly one directory entry left proves that the temporary file was renamed or removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(AtomicFile, FailedWriteKeepsOldFileWhole) {
    TempDir dir;
    WriteBytes(dir / "f", "old");
    // The writer puts out part of its text and then reports failure, so the replacement must be
    // dropped and "old" kept.
    EXPECT_FALSE(platform::ReplaceFile(dir / "f", [](std::FILE* f) {
        std::fputs("partial", f);
        return false;
    }));
    EXPECT_EQ(ReadBytes(dir / "f"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(AtomicFile, FailsWhenFolderIsMissing) {
    TempDir dir;
    EXPECT_FALSE(platform::ReplaceFileContent(dir / "none/f", "x"));
    EXPECT_FALSE(platform::ReplaceFileContent("", "x"));
}

TEST(AtomicFile, KeepsPermissionsAndFollowsSymbolicLinks) {
    TempDir dir;
    WriteBytes(dir / "real", "old");
    chmod((dir / "real").c_str(), 0640);
    ASSERT_EQ(symlink((dir / "real").c_str(), (dir / "link").c_str()), 0);
    ASSERT_TRUE(platform::ReplaceFileContent(dir / "link", "new"));
    struct stat st {};
    ASSERT_EQ(lstat((dir / "link").c_str(), &st), 0);
    // The link is still a link, so the new content went into the file it points to.
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat((dir / "real").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(dir / "real"), "new");
}

TEST(AtomicFile, NewFileGetsTheUsualPermissions) {
    TempDir dir;
    // With umask 027, the expected 0640 follows from a 0666 request: 0666 & ~027 = 0640.
    mode_t old = umask(027);
    bool ok = platform::ReplaceFileContent(dir / "new", "x");
    umask(old);
    ASSERT_TRUE(ok);
    struct stat st {};
    ASSERT_EQ(stat((dir / "new").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(AtomicFile, TemporaryNamesAreRecognised) {
    TempDir dir;
    // A replacement that never finishes leaves its temporary file; its name leads back to the target.
    ASSERT_TRUE(platform::ReplaceFile(dir / "S.dat", [&](std::FILE*) {
        // While the writer runs, the temporary file exists, so every entry in the folder must map
        // back to S.dat.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            EXPECT_EQ(platform::ReplacedFileName(entry.path().filename().string()), "S.dat");
        return true;
    }));
    // In these cases a dot plus six letters or digits yields the name before it. Five characters,
    // a hyphen, an underscore separator, a longer suffix or non-ASCII bytes yield an empty target.
    const std::pair<const char*, const char*> cases[] = {
        {"SampleData.dat.a1B2c3", "SampleData.dat"}, {"x.ZZZZZZ", "x"},     {".000000", ""},
        {"SampleData.dat.a1B2c", ""},                {"S.dat.a1-2c3", ""},  {"S.dat.damaged-20261213-1015", ""},
        {"S.dat_a1B2c3", ""},                        {"S.dat.\xC3\xA9\x61\x62\x63\x64", ""},
    };
    for (const auto& [name, target] : cases) EXPECT_EQ(platform::ReplacedFileName(name), target) << name;
}
