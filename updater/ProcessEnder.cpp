/*
 * Finds processes by scanning /proc. A process counts when its /proc entry belongs to the given
 * uid and its exe link names the program, including the " (deleted)" form the kernel shows once
 * that file was replaced. Ending sends SIGTERM to the processes found, polls every 50 ms until
 * they are gone or termWait runs out, then sends SIGKILL to the rest and polls again up to
 * killWait.
 */
#include "updater/ProcessEnder.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace updater {
namespace {

namespace fs = std::filesystem;

bool RunsProgram(pid_t pid, const std::string& programPath, uid_t uid)
{
    const std::string proc = "/proc/" + std::to_string(pid);
    struct stat st {};
    // A process that has ended makes stat fail, which WaitForEnd counts as ended.
    if (::stat(proc.c_str(), &st) != 0 || st.st_uid != uid) return false;
    std::error_code ec;
    const std::string exe = fs::read_symlink(proc + "/exe", ec).string();
    // A pid reused by another program fails this test, so it is neither signalled again nor
    // counted as left.
    return !ec && (exe == programPath || exe == programPath + " (deleted)");
}

// Waits up to limit until none of pids runs the program; the ones left.
std::vector<pid_t> WaitForEnd(std::vector<pid_t> pids, const std::string& programPath, uid_t uid,
                              std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        // The check runs before the first sleep, so a zero limit or an already empty list returns
        // after a single pass.
        std::erase_if(pids, [&](pid_t pid) { return !RunsProgram(pid, programPath, uid); });
        if (pids.empty() || std::chrono::steady_clock::now() >= deadline) return pids;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace

std::vector<pid_t> FindProgramProcesses(const std::string& programPath, uid_t uid)
{
    std::vector<pid_t> found;
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Only all-digit names are process entries, which skips entries such as "self".
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::atoi(name.c_str()));
        if (pid != ::getpid() && RunsProgram(pid, programPath, uid)) found.push_back(pid);
    }
    return found;
}

bool EndProgramProcesses(const std::string& programPath, uid_t uid, std::chrono::milliseconds termWait,
                         std::chrono::milliseconds killWait)
{
    std::vector<pid_t> pids = FindProgramProcesses(programPath, uid);
    // Failed kills are ignored; a process that ended meanwhile drops out in WaitForEnd.
    for (pid_t pid : pids) ::kill(pid, SIGTERM);
    pids = WaitForEnd(std::move(pids), programPath, uid, termWait);
    for (pid_t pid : pids) ::kill(pid, SIGKILL);
    // True only when no matching process is left after the SIGKILL wait.
    return WaitForEnd(std::move(pids), programPath, uid, killWait).empty();
}

}  // namespace updater
