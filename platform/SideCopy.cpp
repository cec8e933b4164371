/*
 * Keeps a copy of a file under a new, time-stamped name beside it. KeepSideCopy opens the source
 * and builds the name with CopyName. CreateFresh claims that name exclusively, CopyBytes streams
 * the content, and then the mode and times are copied and the copy is flushed. On any failure the
 * new file is unlinked and an empty path is returned.
 */
#include "platform/SideCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {
namespace {

std::string CopyName(const std::string& path, std::string_view label, std::time_t now) {
    std::tm local {};
    char stamp[32] = "00000000-0000";
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M", &local);
    return path + "." + std::string(label) + "-" + stamp;
}

bool CopyBytes(int from, int to) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked, so the loop resumes at done until the whole chunk
        // is out. A zero return counts as failure, so the loop cannot spin.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            done += put;
        }
    }
}

// Creates the first free name of the series; -1 when none could be created.
int CreateFresh(const std::string& base, mode_t mode, std::string& name) {
    for (int n = 1; n < 1000; ++n) {
        name = n == 1 ? base : base + "-" + std::to_string(n);
        // O_EXCL makes an existing name fail with EEXIST, so no existing file is ever opened. Any
        // other error ends the search at once.
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

std::string KeepSideCopy(const std::string& path, std::string_view label, std::time_t now) {
    const int from = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) return {};
    struct stat st {};
    std::string name;
    const int to = fstat(from, &st) == 0 ? CreateFresh(CopyName(path, label, now), 0600, name) : -1;
    if (to < 0) {
        close(from);
        return {};
    }
    const timespec times[2] = {st.st_atim, st.st_mtim};
    bool ok = CopyBytes(from, to);
    ok = ok && fchmod(to, st.st_mode & 07777) == 0;
    ok = ok && futimens(to, times) == 0;
    ok = ok && fsync(to) == 0;
    // close runs even after an earlier failure, and its own failure also counts, since a write
    // error can surface first at close.
    ok = close(to) == 0 && ok;
    close(from);
    if (!ok) {
        unlink(name.c_str());
        return {};
    }
    return name;
}

}  // namespace platform
