/*
 * Scans one folder and deletes temporary files left by interrupted data file rewrites. IsLeftover
 * applies its tests in turn. ReplacedFileName must map the name to an existing regular file beside
 * it. The candidate must itself be a regular file (checked with lstat, so symbolic links are not
 * followed), owned by the effective user and old enough, and it must not hold a whole, non-empty
 * set of records. A directory error ends the scan quietly and returns what was removed so far.
 */
#include "records/RewriteLeftovers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "platform/AtomicFile.h"
#include "records/RecordFile.h"

namespace records {
namespace {

bool IsLeftover(const std::filesystem::path& path, std::chrono::seconds minAge) {
    const std::string target = platform::ReplacedFileName(path.filename().string());
    struct stat st {}, targetSt {};
    if (target.empty() || stat((path.parent_path() / target).c_str(), &targetSt) != 0 || !S_ISREG(targetSt.st_mode))
        return false;
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) return false;
    // Age is measured in seconds from the last modification time.
    if (std::time(nullptr) - st.st_mtime < minAge.count()) return false;
    // Damaged or unreadable files give -1 and empty ones give 0, and both are removed; a whole
    // file with records is kept.
    return WholeRecordCount(path.string()) <= 0;
}

}  // namespace

std::vector<std::string> RemoveRewriteLeftovers(const std::string& folder, std::chrono::seconds minAge) {
    std::vector<std::string> removed;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        if (IsLeftover(path, minAge) && unlink(path.c_str()) == 0) removed.push_back(path.string());
    }
    return removed;
}

}  // namespace records
