/*
 * Runs pelvar-sim as a child process for one test and stops it again. The constructor builds the
 * argument list and forks with the child's standard output going into a pipe. It then blocks until
 * the child's first line starts with "ready " or ten seconds pass. Stop sends SIGTERM and reaps
 * the child, and Count scans the traffic log given with --log.
 */
#include "SimProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

namespace {

constexpr int kReadyTimeoutMs = 10000;

// Reads until the first newline, and that whole first line must begin with "ready ". Each poll is
// given only the time left, so slow output still ends at the deadline. End of file or a read error
// fails.
bool WaitForReadyLine(int fd)
{
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadyTimeoutMs);
    while (text.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || poll(&p, 1, int(left)) <= 0) return false;
        char buffer[256];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        text.append(buffer, size_t(n));
    }
    return text.rfind("ready ", 0) == 0;
}

}  // namespace

SimProcess::SimProcess(int com, std::vector<std::string> args, std::string logPath) : log_(std::move(logPath))
{
    std::vector<std::string> all = {PELVAR_SIM_PATH, "--com", std::to_string(com)};
    if (!log_.empty()) all.insert(all.end(), {"--log", log_});
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    int fds[2];
    // If the pipe cannot be made, pid_ stays -1, so Ready() is false and Stop does nothing.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive the test
        dup2(fds[1], STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
    if (pid_ > 0) ready_ = WaitForReadyLine(out_);
}

SimProcess::~SimProcess()
{
    Stop();
    if (out_ >= 0) close(out_);
}

void SimProcess::Stop()
{
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    close(out_);
    out_ = -1;
}

int SimProcess::Count(const std::string& prefix) const
{
    std::ifstream in(log_);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.rfind(prefix, 0) == 0;
    return n;
}
