// The updater run from the update folder of a scratch installation.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "app/update/tests/UpdateTestKit.h"
#include "updater/ProcessEnder.h"

// posix_spawn passes this environment on, including the variables set in SetUp.
extern char** environ;

namespace {

using updatetest::ReadText;

// Starts argv and reaps it on a thread, so that its end is seen as soon as it happens.
class Child {
public:
    // args_ owns the strings that argv points into. The spawn result is not checked, and argv[0]
    // is used as a path with no PATH search.
    explicit Child(std::vector<std::string> args) : args_(std::move(args))
    {
        std::vector<char*> argv;
        for (auto& a : args_) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ);
        reaper_ = std::thread([this] {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            ended_ = true;
        });
    }
    // The kill makes sure waitpid returns, so that the join cannot block.
    ~Child()
    {
        if (!ended_) ::kill(pid_, SIGKILL);
        reaper_.join();
    }
    bool Ended() const { return ended_; }
    bool WaitEnd() { return updatetest::WaitUntil([this] { return Ended(); }, std::chrono::seconds(30)); }
    pid_t Pid() const { return pid_; }

private:
    std::vector<std::string> args_;
    pid_t pid_ = 0;
    // Atomic because the reaper thread writes it while the test thread reads it.
    std::atomic<bool> ended_{false};
    std::thread reaper_;
};

class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("TAVELLA_STANDIN_MARKER", install.Marker().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Copied into the scratch installation's update folder, so the updater derives the
        // archive, installation and program paths from there.
        std::filesystem::copy_file(UPDATER_PROGRAM, updater);
        archive = install.Root() + "/update/Tavella-Update.zip";
    }
    bool RunUpdater()
    {
        Child run({updater});
        return run.WaitEnd();
    }

    updatetest::ScratchInstallation install;
    // install is declared first, so Root() is usable when this member is initialized.
    std::string updater = install.Root() + "/update/updater";
    std::string archive;
};

TEST_F(UpdaterTest, EndsTheRunningProgramInstallsTheArchiveAndRestartsIt)
{
    updatetest::WriteZip(archive, install.UpdateEntries("new"));
    Child program({install.Program(), "--stay"});
    Child other({"/bin/sleep", "30"});  // not this installation's program: left alone
    // Waits until the old program has started, so the updater has a process to end.
    ASSERT_TRUE(updatetest::WaitUntil([&] { return ReadText(install.Marker()) == "old\n"; }));
    ASSERT_TRUE(RunUpdater());
    EXPECT_TRUE(program.WaitEnd());
    // Only processes whose executable is this installation's program are ended.
    EXPECT_FALSE(other.Ended());
    EXPECT_EQ(install.Version(), "new");
    EXPECT_EQ(ReadText(install.Root() + "/lib/libPelvar.so"), "new library");
    EXPECT_FALSE(std::filesystem::exists(archive));
    // The restarted program adds "new" to the marker.
    EXPECT_TRUE(updatetest::WaitUntil([&] { return ReadText(install.Marker()) == "old\nnew\n"; }));
    // The archive, the staging folder and its .old backup must all be gone.
    for (const auto& entry : std::filesystem::directory_iterator(install.Root() + "/update"))
        EXPECT_EQ(entry.path().filename(), "updater");  // no staging left
}

TEST_F(UpdaterTest, ABadArchiveLeavesTheInstallationAndTheArchive)
{
    auto entries = install.UpdateEntries("new");
    // An entry leading out of the installation makes extraction fail.
    entries.push_back({"../../outside", "x"});
    updatetest::WriteZip(archive, entries);
    ASSERT_TRUE(RunUpdater());
    EXPECT_EQ(install.Version(), "old");
    EXPECT_EQ(ReadText(install.Root() + "/lib/libPelvar.so"), "old library");
    EXPECT_TRUE(std::filesystem::exists(archive));
    // No program ran in this test, so an empty marker means the updater started none.
    EXPECT_EQ(ReadText(install.Marker()), "");  // not restarted
    EXPECT_FALSE(std::filesystem::exists(install.Root() + "/../outside"));
}

TEST_F(UpdaterTest, WithoutAnArchiveItEndsAtOnce)
{
    ASSERT_TRUE(RunUpdater());
    EXPECT_EQ(install.Version(), "old");
    EXPECT_EQ(ReadText(install.Marker()), "");
}

TEST_F(UpdaterTest, AProgramIgnoringTheRequestToEndIsKilledAfterTheLimit)
{
    // This program does not end on SIGTERM, so only the SIGKILL after 300 ms ends it.
    Child program({install.Program(), "--stay-hard"});
    ASSERT_TRUE(updatetest::WaitUntil([&] { return ReadText(install.Marker()) == "old\n"; }));
    // Exactly this child is found, not the test process itself.
    EXPECT_EQ(updater::FindProgramProcesses(install.Program(), ::getuid()), std::vector<pid_t>{program.Pid()});
    EXPECT_TRUE(updater::EndProgramProcesses(install.Program(), ::getuid(), std::chrono::milliseconds(300),
                                             std::chrono::seconds(10)));
    EXPECT_TRUE(program.WaitEnd());
    EXPECT_TRUE(updater::FindProgramProcesses(install.Program(), ::getuid()).empty());
}

}  // namespace
