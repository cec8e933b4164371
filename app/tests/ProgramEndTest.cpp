// The built program ended from outside, as kill, Ctrl+C, a logout or a stopped
// run script end it: it closes through its ordinary shutdown and exits with 0.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "tools/pelvar-sim/tests/SimProcess.h"
#include "app/tests/TestHome.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// A copy of the built program with its own language folder in a temporary home,
// so the template it writes at exit is its own.
class RunningProgram {
public:
    explicit RunningProgram(const TestHome& home) : folder_(home.Root() + "program/")
    {
        fs::create_directories(folder_ + "lang");
        fs::copy_file(TAVELLA_PATH, folder_ + "Tavella");
        for (const char* name : {"lang.zh_CN.xml", "lang.tw_CN.xml", "lang.en_US.xml"})
            fs::copy_file(std::string(TAVELLA_SOURCE_DIR "/lang/") + name, folder_ + "lang/" + name);
        pid_ = fork();
        if (pid_ == 0) Exec();
    }
    ~RunningProgram()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool Running()
    {
        if (pid_ <= 0) return false;
        if (waitpid(pid_, &status_, WNOHANG) == pid_) pid_ = -1;
        return pid_ > 0;
    }
    void Send(int signal) { kill(pid_, signal); }
    // The exit status, or -1 when it did not exit by itself within the limit.
    int WaitForExit(std::chrono::seconds limit)
    {
        if (!WaitFor([this] { return !Running(); }, limit)) return -1;
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }
    std::string Template() const { return ReadFile(folder_ + "lang/lang.xml~"); }
    std::string Output() const { return ReadFile(folder_ + "output.txt"); }

private:
    [[noreturn]] void Exec()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // As from a terminal: whatever the test runner ignores, the program gets these.
        for (int s : {SIGTERM, SIGINT, SIGHUP}) signal(s, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (FILE* out = freopen((folder_ + "output.txt").c_str(), "w", stdout)) dup2(fileno(out), STDERR_FILENO);
        const std::string path = folder_ + "Tavella";
        execl(path.c_str(), "Tavella", static_cast<char*>(nullptr));
        _exit(127);
    }

    std::string folder_;
    pid_t pid_ = -1;
    int status_ = 0;
};

std::string SignalName(const ::testing::TestParamInfo<int>& info)
{
    switch (info.param) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    }
    return std::to_string(info.param);
}

class ProgramEndTest : public ::testing::Test {
protected:
    bool SettingsHold(const std::string& text) const
    {
        return ReadFile(home.SettingsPath()).find(text) != std::string::npos;
    }
    // Started: the main window has chosen its data files (the last step before it shows).
    bool Started(RunningProgram& program)
    {
        return WaitFor([&] { return !program.Running() || SettingsHold("cur_cunyangFlag=1"); }, 60s) &&
               program.Running();
    }
    void ExpectOrdinaryShutdown(RunningProgram& program, int signal)
    {
        program.Send(signal);
        EXPECT_EQ(program.WaitForExit(60s), 0) << program.Output();
        const std::string saved = program.Template();
        EXPECT_NE(saved.find("<source>File[&amp;F]</source>"), std::string::npos);
        EXPECT_NE(saved.find("<translation>就绪</translation>"), std::string::npos);
        EXPECT_TRUE(SettingsHold("cur_biaoyangFile=" + home.DataFolder() + "TargetData.dat\r\n"));
    }

    TestHome home;
};

class ProgramEnd : public ProgramEndTest, public ::testing::WithParamInterface<int> {};

TEST_P(ProgramEnd, ClosesTheWindowAndWritesSettingsAndTemplate)
{
    RunningProgram program(home);
    ASSERT_TRUE(Started(program)) << program.Output();
    ExpectOrdinaryShutdown(program, GetParam());
}

TEST_F(ProgramEndTest, ConnectedInstrumentIsReleasedOnTheWayOut)
{
    simtest::SimProcess sim("", 3, {"--model", "End Unit"});
    ASSERT_TRUE(sim.Ready());
    RunningProgram program(home);
    ASSERT_TRUE(Started(program)) << program.Output();
    ASSERT_TRUE(WaitFor([&] { return SettingsHold("m_name=End Unit"); }, 60s)) << program.Output();
    // Closing the port and stopping its receive thread must neither hang nor crash.
    ExpectOrdinaryShutdown(program, SIGTERM);
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramEnd, ::testing::Values(SIGTERM, SIGINT, SIGHUP), SignalName);

}  // namespace
