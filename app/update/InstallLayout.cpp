/*
 * Finds the running program, derives the installation and update paths from it, checks that every
 * real folder of the installation can be changed, and prepares the per-user state folder.
 */
#include "app/update/InstallLayout.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace update {
namespace {

namespace fs = std::filesystem;

// Search permission is needed along with write permission to create, rename or remove entries.
bool Writable(const fs::path& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

// A real folder (not a link) owned by this user, private to it.
bool IsPrivateFolder(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    // lstat makes a link fail the folder test. A folder with any group or other bits is narrowed
    // to 0700, and a failed chmod rejects it.
    return (st.st_mode & 077) == 0 || ::chmod(path.c_str(), 0700) == 0;
}

}  // namespace

std::string ProgramPath()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

std::string InstallRootOf(const std::string& programPath)
{
    // Two levels up: "/opt/app/bin/prog" gives "/opt/app".
    return fs::path(programPath).parent_path().parent_path().string();
}

std::string UpdateFolder(const std::string& installRoot) { return installRoot + "/update/"; }

std::string ArchivePath(const std::string& installRoot) { return UpdateFolder(installRoot) + kArchiveName; }

bool InstallationWritable(const std::string& installRoot)
{
    std::error_code ec;
    if (installRoot.empty() || !Writable(installRoot)) return false;
    for (fs::recursive_directory_iterator it(installRoot, ec), end; !ec && it != end; it.increment(ec)) {
        // Links to folders are skipped and not entered, and any iteration error makes the result
        // false.
        if (it->is_directory(ec) && !it->is_symlink(ec) && !Writable(it->path())) return false;
    }
    return !ec;
}

std::string UpdateStateFolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    std::string base;
    if (state && state[0] == '/') base = state;
    else if (home && home[0] == '/') base = std::string(home) + "/.local/state";
    else return {};
    std::error_code ec;
    fs::create_directories(base, ec);
    const std::string folder = base + "/Tavella";
    ::mkdir(folder.c_str(), 0700);
    // The result of mkdir is ignored, so an existing folder is used only if IsPrivateFolder
    // accepts it.
    return IsPrivateFolder(folder) ? folder + "/" : std::string();
}

}  // namespace update
