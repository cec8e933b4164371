/*
 * Replaces a file atomically. ReplaceFile creates a uniquely named temporary file beside the
 * resolved target and gives it the target's permissions. It then lets the caller's callback fill
 * the file, syncs it to disk and renames it over the target. ReplaceFileContent wraps one buffer
 * in such a callback. ReplacedFileName recognises the temporary names this produces and maps them
 * back to their target's name.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace platform {
namespace {

constexpr std::string_view kTemporaryPattern = ".XXXXXX";

// The file that really gets replaced: the target of a symbolic link.
std::string ResolveTarget(const std::string& path) {
    struct stat st {};
    // Renaming over a symbolic link would replace the link itself; writing beside its resolved
    // target keeps the link pointing at the new content.
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char real[PATH_MAX];
        if (realpath(path.c_str(), real)) return real;
    }
    return path;
}

// Read without changing it (umask() can only be read by setting it, which races with other threads).
mode_t ProcessUmask() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    // Used when /proc cannot be read or has no Umask line.
    mode_t mask = 022;
    if (!status) return mask;
    char line[256];
    unsigned int value;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "Umask: %o", &value) == 1) {
            mask = static_cast<mode_t>(value);
            break;
        }
    }
    std::fclose(status);
    return mask;
}

mode_t ModeFor(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    // A file that does not exist yet: with umask 022 this gives 0644.
    return 0666 & ~ProcessUmask();
}

}  // namespace

bool ReplaceFile(const std::string& path, const std::function<bool(std::FILE*)>& write) {
    if (path.empty()) return false;
    const std::string target = ResolveTarget(path);
    std::string temp = target + std::string(kTemporaryPattern);
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    // mkstemp creates the file with mode 0600, so it gets the target's mode before it is renamed
    // into place.
    fchmod(fd, ModeFor(target));
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        unlink(temp.c_str());
        return false;
    }
    bool ok = write(file);
    // fflush and fclose run whatever happened before, so the stream is always closed. fsync and
    // rename run only while every earlier step succeeded, and rename comes last, after the data is
    // on disk.
    ok = std::fflush(file) == 0 && ok;
    ok = ok && fsync(fileno(file)) == 0;
    ok = std::fclose(file) == 0 && ok;
    ok = ok && rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) unlink(temp.c_str());
    return ok;
}

bool ReplaceFileContent(const std::string& path, std::string_view content) {
    return ReplaceFile(path, [content](std::FILE* file) {
        return std::fwrite(content.data(), 1, content.size(), file) == content.size();
    });
}

std::string ReplacedFileName(std::string_view name) {
    const std::size_t random = kTemporaryPattern.size() - 1;
    // Example: in "ports.ini.a1B2c3" the seventh character from the end is '.' and the six after
    // it are letters or digits, giving "ports.ini". A name of seven characters or fewer gives "".
    if (name.size() <= kTemporaryPattern.size() || name[name.size() - kTemporaryPattern.size()] != '.') return {};
    const std::string_view suffix = name.substr(name.size() - random);
    // mkstemp draws from the ASCII letters and digits, whatever the locale.
    const bool fromMkstemp = std::all_of(suffix.begin(), suffix.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    return fromMkstemp ? std::string(name.substr(0, name.size() - kTemporaryPattern.size())) : std::string();
}

}  // namespace platform
