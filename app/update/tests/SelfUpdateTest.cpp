// The self-update end to end: a scratch installation whose stand-in program
// runs, the archive staged, the script started; the script waits for the
// process, moves the files into place and starts the new program.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <thread>

#include "app/update/PosixUpdateScript.h"
#include "app/update/SelfUpdate.h"
#include "app/update/tests/UpdateTestKit.h"

namespace {

using namespace update;
using updatetest::ReadText;

// Each test gets a scratch installation and a separate state folder for the update log and the
// restart marker.
class SelfUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("TAVELLA_STANDIN_MARKER", install.Marker().c_str(), 1);
        // The archive sits in the installation's update folder, which must be left empty after a
        // good update.
        archive = install.Root() + "/update/Tavella-Update.zip";
    }
    void TearDown() override
    {
        // Kills a program that is still running, so the reaper thread can finish and be joined.
        if (running > 0) ::kill(running, SIGKILL);
        if (reaper.joinable()) reaper.join();
    }
    // The running "program": a stand-in that the script must wait for; reaped when it ends.
    pid_t StartProgram(const char* how)
    {
        // The reaper waits on the child, so once it ends it leaves no zombie behind.
        running = install.Start(how);
        reaper = std::thread([pid = running] { ::waitpid(pid, nullptr, 0); });
        return running;
    }
    // waitSeconds is how long the running program gets to end: 60 when a test ends it itself, 1
    // when the test wants it killed.
    SelfUpdateRequest Request(pid_t pid, int waitSeconds)
    {
        return {archive, "3.27", install.Program(), install.Root(), state.Path() + "/", pid, waitSeconds};
    }
    bool MarkerShows(const std::string& lines)
    {
        return updatetest::WaitUntil([&] { return ReadText(install.Marker()) == lines; });
    }
    std::string Log() { return ReadText(UpdateLogPath(state.Path() + "/")); }

    updatetest::ScratchInstallation install;
    updatetest::ScratchFolder state;
    std::string archive;
    pid_t running = 0;
    std::thread reaper;
};

TEST_F(SelfUpdateTest, TheScriptTakesEveryValueAsAnArgument)
{
    const std::string script = PosixUpdateScript();
    // The script must begin by reading all eight values from positional parameters and must
    // contain neither eval nor sudo.
    EXPECT_EQ(script.rfind("#!/bin/sh\npid=$1 root=$2 staging=$3 program=$4 archive=$5 log=$6 flag=$7 limit=$8\n", 0), 0u);
    EXPECT_EQ(script.find("eval"), std::string::npos);
    EXPECT_EQ(script.find("sudo"), std::string::npos);
}

TEST_F(SelfUpdateTest, AGoodArchiveReplacesTheInstallationAndTheNewProgramStarts)
{
    updatetest::WriteZip(archive, install.UpdateEntries("new"));
    const pid_t pid = StartProgram("--stay");
    ASSERT_TRUE(MarkerShows("old\n"));
    ASSERT_TRUE(LaunchZipSelfUpdate(Request(pid, 60)));
    // After 300 ms with the program still running, the old version must still be installed.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(install.Version(), "old");  // nothing moves while the program runs
    ::kill(pid, SIGTERM);
    // SIGTERM ends the program. The marker then gains "new\n" once the new program starts.
    ASSERT_TRUE(MarkerShows("old\nnew\n")) << Log();
    EXPECT_EQ(install.Version(), "new");
    EXPECT_EQ(ReadText(install.Root() + "/lib/libPelvar.so"), "new library");
    EXPECT_EQ(ReadText(install.Root() + "/share/tavella/templates/scfx.dot"), "template");
    // The archive, the staging files and the update folder's contents must all be gone afterwards.
    // The restart marker in the state folder reads "updated\n".
    EXPECT_TRUE(updatetest::WaitUntil([&] { return !std::filesystem::exists(archive); }));
    EXPECT_TRUE(updatetest::WaitUntil([&] { return Log().find("Cleaning up...") != std::string::npos; }));
    EXPECT_EQ(ReadText(RestartMarkerPath(state.Path() + "/")), "updated\n");
    for (const char* line : {"launchZipSelfUpdate begin", "zip=" , "dest=", "bat=", "Waiting for application to exit...",
                             "Restarting application...", "Update finished"})
        EXPECT_NE(Log().find(line), std::string::npos) << line;
    EXPECT_TRUE(updatetest::WaitUntil([&] { return std::filesystem::is_empty(install.Root() + "/update"); }));
}

TEST_F(SelfUpdateTest, AProgramThatDoesNotEndIsKilledAfterTheLimit)
{
    updatetest::WriteZip(archive, install.UpdateEntries("new"));
    // "--stay-hard" keeps the program running past the one-second limit. The log must then show
    // that the process was ended.
    const pid_t pid = StartProgram("--stay-hard");
    ASSERT_TRUE(MarkerShows("old\n"));
    ASSERT_TRUE(LaunchZipSelfUpdate(Request(pid, 1)));
    ASSERT_TRUE(MarkerShows("old\nnew\n")) << Log();
    EXPECT_NE(Log().find("Application did not exit, ending process"), std::string::npos);
}

TEST_F(SelfUpdateTest, AFailedMovePutsEverythingBackAndRestartsTheOldProgram)
{
    // A folder where the archive has a file: that move fails after others succeeded.
    std::filesystem::create_directories(install.Root() + "/share/tavella/templates/scfx.dot");
    updatetest::WriteZip(archive, install.UpdateEntries("new"));
    // The test started no process under this pid. The marker showing only "old\n" means the old
    // program was started again.
    ASSERT_TRUE(LaunchZipSelfUpdate(Request(999999, 1)));
    ASSERT_TRUE(MarkerShows("old\n")) << Log();
    EXPECT_TRUE(updatetest::WaitUntil([&] { return Log().find("Archive kept") != std::string::npos; }));
    EXPECT_NE(Log().find("Update failed, restoring the installation"), std::string::npos);
    EXPECT_EQ(install.Version(), "old");
    EXPECT_EQ(ReadText(install.Root() + "/lib/libPelvar.so"), "old library");
    // The program file must be byte-for-byte the copied test program, and the archive is kept.
    EXPECT_EQ(ReadText(install.Program()), ReadText(UPDATE_STANDIN));
    EXPECT_TRUE(std::filesystem::exists(archive));
}

TEST_F(SelfUpdateTest, NothingStartsForABadArchiveOrVersion)
{
    updatetest::WriteZip(archive, {{"bin/Tavella", "x"}, {"../escape", "x"}});
    // An archive entry with ".." is refused before anything starts.
    EXPECT_FALSE(LaunchZipSelfUpdate(Request(999999, 1)));
    updatetest::WriteZip(archive, install.UpdateEntries("new"));
    SelfUpdateRequest request = Request(999999, 1);
    // A version holding a quote and shell text is refused.
    request.newVersion = "3.27\" & rm -rf /";
    EXPECT_FALSE(LaunchZipSelfUpdate(request));
    // Waits so that any wrongly started script would have had time to change files. No change, no
    // staging folder and an empty marker are expected.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(install.Version(), "old");
    for (const auto& entry : std::filesystem::directory_iterator(install.Root() + "/update/"))
        EXPECT_EQ(entry.path().filename(), "Tavella-Update.zip");  // no staging folder left
    EXPECT_EQ(ReadText(install.Marker()), "");
}

}  // namespace
