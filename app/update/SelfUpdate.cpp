/*
 * Prepares a ZIP self-update on POSIX: it checks and extracts the archive into a mode-0700 staging
 * folder beside it, writes the update script into a fresh private folder, and starts /bin/sh on it
 * as a detached grandchild. Each step is appended to a timestamped log in the state folder, which
 * also holds the restart marker passed to the script. A failure after a folder was made removes
 * that folder before false is returned; on success both folders are left for the script.
 */
#include "app/update/SelfUpdate.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "app/update/PosixUpdateScript.h"
#include "app/update/PublishProtocol.h"
#include "app/update/SafeZip.h"

namespace update {
namespace {

namespace fs = std::filesystem;

// mkdtemp on pattern (ending in XXXXXX); empty on failure. The folder has mode 0700.
std::string PrivateFolder(std::string pattern)
{
    // mkdtemp replaces the trailing XXXXXX in the buffer itself, so the returned copy is the
    // created folder's name.
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// XDG_RUNTIME_DIR is used only when it is an absolute path this process may write to; otherwise
// /tmp.
std::string ScriptBase()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && ::access(runtime, W_OK) == 0) return runtime;
    return "/tmp";
}

bool WriteScript(const std::string& path)
{
    // O_EXCL and O_NOFOLLOW make the open fail when anything already exists at path, a symlink
    // included; mode 0700 lets the owner run the file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
    if (fd < 0) return false;
    const std::string text = PosixUpdateScript();
    // A short write counts as failure, and so does a failing close.
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && ok;
}

// Starts argv detached (its own session, not our child, standard streams on
// /dev/null); 0 when it was executed, else the errno of the failure.
int SpawnDetached(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int report[2];
    // Both pipe ends close on exec, so a successful execv leaves the reader nothing but end of
    // file.
    if (::pipe2(report, O_CLOEXEC) != 0) return errno;
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return error;
    }
    if (child == 0) {
        ::setsid();
        // The first child exits right after setsid, and only the grandchild runs the script, so
        // the script is not our child and is not a session leader.
        if (::fork() != 0) ::_exit(0);
        const int null = ::open("/dev/null", O_RDWR);
        for (int fd = 0; fd < 3; ++fd) ::dup2(null, fd);
        ::execv(argv[0], argv.data());
        const int error = errno;
        (void)!::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    ::waitpid(child, nullptr, 0);
    int error = 0;
    // This blocks until every write end is closed, either by exec on success or after the
    // grandchild has written its errno.
    const ssize_t n = ::read(report[0], &error, sizeof error);
    ::close(report[0]);
    // A full errno read means execv failed; end of file means the script ran.
    return n == static_cast<ssize_t>(sizeof error) ? error : 0;
}

void RemoveTree(const std::string& folder)
{
    std::error_code ec;
    // An empty name stands for a folder that was never made; removal errors are ignored through
    // ec.
    if (!folder.empty()) fs::remove_all(folder, ec);
}

bool Abandon(const std::string& stateFolder, const std::string& text, const std::string& staging)
{
    AppendUpdateLog(stateFolder, text);
    RemoveTree(staging);
    return false;
}

}  // namespace

// The state folder is joined without a separator, so it must end in '/'.
std::string UpdateLogPath(const std::string& stateFolder) { return stateFolder + "tavella_update.log"; }

std::string RestartMarkerPath(const std::string& stateFolder) { return stateFolder + "tavella_restarted.flag"; }

void AppendUpdateLog(const std::string& stateFolder, const std::string& text)
{
    if (stateFolder.empty()) return;
    const int fd = ::open(UpdateLogPath(stateFolder).c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    // tm_year counts from 1900 and tm_mon from 0; the stamp is 20 characters plus the terminator,
    // well within 32.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d ", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    const std::string line = stamp + text + "\n";
    (void)!::write(fd, line.data(), line.size());
    ::close(fd);
}

bool LaunchZipSelfUpdate(const SelfUpdateRequest& r)
{
    if (r.archivePath.empty() || !IsPlainVersion(r.newVersion) || r.programPath.empty() || r.installRoot.empty() ||
        r.stateFolder.empty() || r.pid <= 0)
        return false;
    AppendUpdateLog(r.stateFolder, "launchZipSelfUpdate begin");
    AppendUpdateLog(r.stateFolder, "zip=" + r.archivePath);
    AppendUpdateLog(r.stateFolder, "dest=" + r.installRoot);
    // No expected size is checked here; CheckForUpdates checks the size before it calls.
    const ZipReport check = CheckUpdateArchive(r.archivePath);
    if (!check.ok) return Abandon(r.stateFolder, "archive refused: " + check.reason, {});

    // Staged inside the installation, so that moving into place is a rename.
    const std::string staging = PrivateFolder(fs::path(r.archivePath).parent_path().string() + "/staging.XXXXXX");
    if (staging.empty()) return Abandon(r.stateFolder, "cannot make a staging folder", {});
    const ZipReport extracted = ExtractArchive(r.archivePath, staging, r.installRoot);
    if (!extracted.ok) return Abandon(r.stateFolder, "extraction failed: " + extracted.reason, staging);

    const std::string work = PrivateFolder(ScriptBase() + "/tavella-update.XXXXXX");
    const std::string script = work.empty() ? std::string() : work + "/update.sh";
    AppendUpdateLog(r.stateFolder, "bat=" + script);
    if (script.empty() || !WriteScript(script)) {
        RemoveTree(work);
        return Abandon(r.stateFolder, "failed to write batch", staging);
    }
    AppendUpdateLog(r.stateFolder, "launch with open");
    // The script gets its arguments in this order: the pid to wait for, the install root, staging,
    // the program, the archive, the log, the restart marker and the wait seconds.
    const int error = SpawnDetached({"/bin/sh", script, std::to_string(r.pid), r.installRoot, staging, r.programPath,
                                     r.archivePath, UpdateLogPath(r.stateFolder), RestartMarkerPath(r.stateFolder),
                                     std::to_string(r.waitSeconds)});
    AppendUpdateLog(r.stateFolder, "start script err=" + std::to_string(error));
    if (error != 0) {
        RemoveTree(work);
        return Abandon(r.stateFolder, "script not started", staging);
    }
    // Staging and the script folder stay in place for the script.
    return true;
}

}  // namespace update
