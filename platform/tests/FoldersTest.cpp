/*
 * Tests how the program finds its folders: the documents folder from the XDG user-dirs file or
 * HOME, the data and settings paths below it, and the per-user data folder. It also covers the
 * running program's folder, the shipped folder, and the helpers that create folder paths and test
 * for files. Each fixture test points HOME at a fresh temporary folder and clears both XDG
 * variables.
 */
#include "platform/Folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/tests/TempDir.h"

using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

class Folders : public testing::Test {
protected:
    TempDir home;
    // Members initialise in declaration order, so home exists before HOME is set to it.
    ScopedEnv homeEnv{"HOME", home.path()};
    ScopedEnv configEnv{"XDG_CONFIG_HOME", ""};
    ScopedEnv dataEnv{"XDG_DATA_HOME", ""};

    void WriteUserDirs(const std::string& line) {
        fs::create_directories(home / ".config");
        WriteBytes(home / ".config/user-dirs.dirs", "# written by xdg-user-dirs-update\n" + line + "\n");
    }
};

TEST_F(Folders, DocumentsFallsBackToHomeDocumentsAndIsCreated) {
    // Without a user-dirs file, the documents folder is HOME/Documents with a trailing slash, and
    // it is created on the way.
    EXPECT_EQ(platform::DocumentsFolder(), home / "Documents/");
    EXPECT_TRUE(fs::is_directory(home / "Documents"));
    EXPECT_EQ(platform::DataFolder(), home / "Documents/Tavella/data/");
    EXPECT_EQ(platform::SettingsPath(), home / "Documents/Tavella/Tavella_cfg.ini");
}

struct UserDirsCase {
    const char* line;
    const char* expectedUnderHome;  // nullptr: an absolute folder, given below
    const char* expectedAbsolute;
};

class FoldersUserDirs : public Folders, public testing::WithParamInterface<UserDirsCase> {};

TEST_P(FoldersUserDirs, ReadsTheXdgDocumentsFolder) {
    WriteUserDirs(GetParam().line);
    // A null expectedUnderHome selects the absolute expectation; no case below uses one.
    std::string expected = GetParam().expectedUnderHome ? home / GetParam().expectedUnderHome
                                                         : GetParam().expectedAbsolute;
    EXPECT_EQ(platform::DocumentsFolder(), expected);
}

// Only the first two lines are taken: a quoted value starting with $HOME/, with blanks around the
// line allowed. Another key, an unquoted value, $HOMEX or a commented line falls back to
// Documents.
INSTANTIATE_TEST_SUITE_P(
    Lines, FoldersUserDirs,
    testing::Values(UserDirsCase{"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"", "Dokumente/", nullptr},
                    UserDirsCase{"  XDG_DOCUMENTS_DIR=\"$HOME/My Docs\"  ", "My Docs/", nullptr},
                    UserDirsCase{"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"", "Documents/", nullptr},
                    UserDirsCase{"XDG_DOCUMENTS_DIR=relative", "Documents/", nullptr},
                    UserDirsCase{"XDG_DOCUMENTS_DIR=\"$HOMEX/a\"", "Documents/", nullptr},
                    UserDirsCase{"#XDG_DOCUMENTS_DIR=\"$HOME/x\"", "Documents/", nullptr}));

TEST_F(Folders, AbsoluteDocumentsFolderAndXdgConfigHome) {
    TempDir other;
    TempDir config;
    ScopedEnv env{"XDG_CONFIG_HOME", config.path()};
    // path() ends in a slash, as the expectation below relies on, so this line names an absolute
    // folder other/docs.
    WriteBytes(config / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + other.path() + "docs\"\n");
    EXPECT_EQ(platform::DocumentsFolder(), other / "docs/");
    EXPECT_TRUE(fs::is_directory(other / "docs"));
}

TEST_F(Folders, WithoutHomeTheProgramFolderIsUsed) {
    unsetenv("HOME");
    // With HOME unset there is no documents or user data folder. Data goes beside the program, and
    // the settings file becomes a bare relative name.
    EXPECT_EQ(platform::DocumentsFolder(), "");
    EXPECT_EQ(platform::DataFolder(), platform::ProgramFolder() + "data/");
    EXPECT_EQ(platform::SettingsPath(), "Tavella_cfg.ini");
    EXPECT_EQ(platform::UserDataFolder(), "");
}

TEST_F(Folders, UserDataFolder) {
    EXPECT_EQ(platform::UserDataFolder(), home / ".local/share/Tavella/");
    EXPECT_TRUE(fs::is_directory(home / ".local/share/Tavella"));
    TempDir data;
    ScopedEnv env{"XDG_DATA_HOME", data.path()};
    EXPECT_EQ(platform::UserDataFolder(), data / "Tavella/");
}

TEST(FoldersProgram, ProgramFolderHoldsThisTest) {
    std::string folder = platform::ProgramFolder();
    ASSERT_EQ(folder.back(), '/');
    char exe[4096] = {};
    // readlink does not terminate its result, hence the zeroed buffer and the size minus one.
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    EXPECT_EQ(folder + fs::path(exe).filename().string(), exe);
}

TEST(FoldersProgram, ShippedFolderIsShareTavellaWithoutLangBesideTheProgram) {
    std::string program = platform::ProgramFolder();
    // The two-levels-up share path is expected only without a lang folder beside the program, so
    // the test skips in that case.
    if (fs::is_directory(program + "lang")) GTEST_SKIP() << "lang/ beside the test program";
    fs::path expected = (fs::path(program).parent_path().parent_path() / "share/tavella/").lexically_normal();
    EXPECT_EQ(platform::ShippedFolder(), expected.string());
}

TEST(FoldersCreate, CreatesEveryFolderAlongThePath) {
    TempDir dir;
    EXPECT_EQ(platform::CreateFolderPath(nullptr), -1);
    EXPECT_EQ(platform::CreateFolderPath((dir / "a/b/c/").c_str()), 0);
    EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
    EXPECT_EQ(platform::CreateFolderPath((dir / "a/b").c_str()), 0);  // existing: no error
    EXPECT_TRUE(platform::FileExists(dir / "a/b"));
    EXPECT_FALSE(platform::FileExists(dir / "a/x"));
    EXPECT_FALSE(platform::FileExists(""));
}
