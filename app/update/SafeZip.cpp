/*
 * Checks and unpacks an update ZIP with QuaZip. WalkArchive runs the shared checks: the size, the
 * "PK" start, the central directory, each entry's name and type, and the CRC after the entry is
 * read. It hands every entry to a sink: CheckUpdateArchive's sink only reads the data, while
 * ExtractArchive's writes it under the staging folder. The first failure stops the walk and its
 * reason goes into the ZipReport; ok is set only if every entry passes and at least one is a file.
 */
#include "app/update/SafeZip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace update {
namespace {

constexpr unsigned kHostUnix = 3;

// The Unix mode of an entry written on a Unix host, else 0.
unsigned UnixMode(const QuaZipFileInfo64& info)
{
    // The high byte of versionCreated names the creating host, and the top 16 bits of externalAttr
    // hold its mode; a regular 0644 file gives 0100644.
    return (info.versionCreated >> 8) == kHostUnix ? info.externalAttr >> 16 : 0;
}

// A plain file or folder: any other Unix file type (link, device, pipe) is refused.
bool IsPlainEntry(const QuaZipFileInfo64& info)
{
    const unsigned type = UnixMode(info) & S_IFMT;
    return type == 0 || type == S_IFREG || type == S_IFDIR;
}

bool StartsWithZipSignature(const std::string& path, std::int64_t expectedSize, std::string& reason)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return reason = "cannot open archive", false;
    // 22 bytes is the size of the ZIP end-of-central-directory record, which every archive holds;
    // an expectedSize of 0 or less skips the size check.
    if (size < 22) return reason = "archive shorter than 22 bytes", false;
    if (expectedSize > 0 && static_cast<std::int64_t>(size) != expectedSize)
        return reason = "archive size differs from fileSize", false;
    std::ifstream in(path, std::ios::binary);
    char head[2] = {};
    if (!in.read(head, 2) || head[0] != 'P' || head[1] != 'K') return reason = "not a ZIP archive", false;
    return true;
}

// One entry: its name and whether it is a folder; the sink gets its bytes.
using EntrySink = std::function<bool(const QString& name, bool folder, unsigned mode, QuaZipFile& data)>;

ZipReport WalkArchive(const std::string& path, std::int64_t expectedSize, const EntrySink& sink)
{
    ZipReport report;
    if (!StartsWithZipSignature(path, expectedSize, report.reason)) return report;
    QuaZip zip(QString::fromStdString(path));
    if (!zip.open(QuaZip::mdUnzip)) return report.reason = "no central directory", report;
    int files = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info)) return report.reason = "unreadable entry", report;
        const std::string name = info.name.toStdString();
        if (!IsSafeEntryName(name)) return report.reason = "unsafe entry name: " + name, report;
        if (!IsPlainEntry(info)) return report.reason = "link or special entry: " + name, report;
        // Either a trailing '/' or a Unix folder mode marks a folder, and folders are not counted
        // as files.
        const bool folder = info.name.endsWith(QLatin1Char('/')) || (UnixMode(info) & S_IFMT) == S_IFDIR;
        QuaZipFile data(&zip);
        if (!data.open(QIODevice::ReadOnly)) return report.reason = "cannot read entry: " + name, report;
        const bool taken = sink(info.name, folder, UnixMode(info) & 07777, data);
        data.close();
        if (!taken) return report.reason = "cannot write entry: " + name, report;
        // The CRC is verified by close, so the error is read only after it.
        if (data.getZipError() != UNZ_OK) return report.reason = "damaged entry (CRC): " + name, report;
        if (!folder) ++files;
    }
    if (zip.getZipError() != UNZ_OK) return report.reason = "damaged central directory", report;
    if (files == 0) return report.reason = "archive holds no file", report;
    report.ok = true;
    report.filesWritten = files;
    return report;
}

bool Drain(QuaZipFile& data)
{
    char buffer[64 * 1024];
    qint64 n = 0;
    while ((n = data.read(buffer, sizeof buffer)) > 0) {
    }
    // A read error (-1) makes the result false; 0 means the end of the entry.
    return n == 0;
}

bool IsExecutable(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR);
}

bool WriteEntry(QuaZipFile& data, const std::string& target, mode_t mode)
{
    // O_EXCL with O_NOFOLLOW makes a repeated entry name, or any existing link, fail instead of
    // being overwritten.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return false;
    char buffer[64 * 1024];
    qint64 n = 0;
    bool ok = true;
    while (ok && (n = data.read(buffer, sizeof buffer)) > 0) {
        for (qint64 done = 0; ok && done < n;) {
            const ssize_t w = ::write(fd, buffer + done, static_cast<size_t>(n - done));
            ok = w > 0;
            done += w > 0 ? w : 0;
        }
    }
    // fchmod sets the exact mode that the umask may have narrowed at open; a read error (n of -1)
    // also fails.
    ok = ::fchmod(fd, mode) == 0 && ok && n == 0;
    return ::close(fd) == 0 && ok;
}

}  // namespace

bool IsSafeEntryName(const std::string& name)
{
    if (name.empty() || name.front() == '/') return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '\\') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        // Each '/'-separated part is compared whole, so ".." and "a/../b" are refused while "a..b"
        // and "a//b" pass.
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

ZipReport CheckUpdateArchive(const std::string& path, std::int64_t expectedSize)
{
    return WalkArchive(path, expectedSize, [](const QString&, bool, unsigned, QuaZipFile& data) { return Drain(data); });
}

ZipReport ExtractArchive(const std::string& path, const std::string& stagingFolder, const std::string& installRoot)
{
    const QDir staging(QString::fromStdString(stagingFolder));
    return WalkArchive(path, 0, [&](const QString& name, bool folder, unsigned mode, QuaZipFile& data) {
        const QString target = staging.filePath(name);
        if (folder) return staging.mkpath(name) && Drain(data);
        if (!staging.mkpath(QFileInfo(target).path())) return false;
        // Only bits within 0755 are kept, dropping set-id, sticky and group or other write. Mode 0
        // becomes 0755 if the installed file of that name is executable, else 0644. Owner read and
        // write are always added.
        mode_t fileMode = mode & 0755;
        if (fileMode == 0) fileMode = IsExecutable(installRoot + "/" + name.toStdString()) ? 0755 : 0644;
        return WriteEntry(data, target.toStdString(), fileMode | S_IRUSR | S_IWUSR);
    });
}

}  // namespace update
