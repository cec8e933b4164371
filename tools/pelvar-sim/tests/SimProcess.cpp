/*
 * Runs pelvar-sim as a child process and takes its device path from the first line the child
 * prints. The constructor builds the argument list, then forks and execs with the child's stdout
 * pointed at a pipe, and reads the ready line from that pipe. device_ stays empty when that line
 * is missing, late or names another port. Stop ends the child with SIGTERM and reaps it, and the
 * destructor calls Stop. Log and Count reread the simulator's traffic log file on every call.
 */
#include "SimProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace simtest {
namespace {

// Ten seconds for the whole ready line, not for each read.
constexpr int kReadyTimeoutMs = 10000;

// The "ready COMn <device>" line, or empty when none came in time.
std::string ReadReadyLine(int fd) {
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadyTimeoutMs);
    // Reads until a newline arrives; the time left is recomputed on each pass, so several partial
    // reads cannot stretch the deadline.
    while (text.find('\n') == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        // An expired deadline, a poll timeout or a poll error all give an empty line.
        if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) return {};
        char buffer[256];
        ssize_t n = read(fd, buffer, sizeof buffer);
        // End of file means the child exited or closed stdout before finishing the line.
        if (n <= 0) return {};
        text.append(buffer, size_t(n));
    }
    return text.substr(0, text.find('\n'));
}

}  // namespace

SimProcess::SimProcess(const std::string& folder, int com, std::vector<std::string> args)
    : com_(com) {
    std::vector<std::string> all = {PELVAR_SIM_PATH, "--com", std::to_string(com)};
    if (!folder.empty()) {
        logPath_ = (std::filesystem::path(folder) / ("sim-COM" + std::to_string(com) + ".log")).string();
        all.insert(all.end(), {"--log", logPath_});
    }
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of all, so all must stay alive until execv.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    // Without a pipe pid_ stays -1, so the object is never ready and Stop returns -1.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        // Never outlive the test.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(pipeFds[1], STDOUT_FILENO);
        // If exec fails, the child leaves through _exit(127) instead of running on into the test's
        // code.
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent closes its write end, so the child's exit shows up as end of file.
    close(pipeFds[1]);
    out_ = pipeFds[0];
    if (pid_ < 0) return;
    std::istringstream ready(ReadReadyLine(out_));
    std::string word, port, device;
    // The line must read "ready COMn <device>", with n equal to com.
    if (ready >> word >> port >> device && word == "ready" && port == "COM" + std::to_string(com))
        device_ = device;
}

SimProcess::~SimProcess() {
    Stop();
    if (out_ >= 0) close(out_);
}

int SimProcess::Stop() {
    // A process that is already stopped or was never started gives -1, so a second call does
    // nothing.
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> SimProcess::Log() const {
    std::vector<std::string> lines;
    std::ifstream in(logPath_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int SimProcess::Count(const std::string& prefix) const {
    int n = 0;
    // rfind at position 0 is a prefix test.
    for (const auto& line : Log()) n += line.rfind(prefix, 0) == 0;
    return n;
}

}  // namespace simtest
