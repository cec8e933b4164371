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
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(AtomicFile, FailedWriteKeepsOldFileWhole) {
    TempDir dir;
    WriteBytes(dir / "f", "old");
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
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat((dir / "real").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(dir / "real"), "new");
}

TEST(AtomicFile, NewFileGetsTheUsualPermissions) {
    TempDir dir;
    mode_t old = umask(027);
    bool ok = platform::ReplaceFileContent(dir / "new", "x");
    umask(old);
    ASSERT_TRUE(ok);
    struct stat st {};
    ASSERT_EQ(stat((dir / "new").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}
