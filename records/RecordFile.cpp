/*
 * Reads, checks, rewrites and appends to record data files laid out as a count followed by
 * records. Inspect and SizeAgrees sort a file into missing, whole, damaged or unreadable, and
 * PrepareRecordFileWrite and WholeRecordCount build on that. ReadRecordFile fills the list in
 * chunks, so memory follows the bytes actually read. WriteRecordFile replaces the whole file
 * through platform::ReplaceFile, while AppendRecordToFile edits in place: it trims the file to
 * what a load sees, then writes the record, then the count. The count is always stored
 * little-endian, whatever the host byte order.
 */
#include "records/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/AtomicFile.h"
#include "platform/SideCopy.h"
#include "platform/WriteAccess.h"

namespace records {
namespace {

constexpr long kCountBytes = 4;
// Records are read and written as the raw bytes of the struct, so the file layout is T_FILE_NODE's
// in-memory layout.
constexpr long kRecordBytes = sizeof(T_FILE_NODE);
// Caps each growth step of a load: with a count of 2,000,000,000 and a file holding one record,
// the first resize asks for only 4096 records, fread gets 1, and the loop ends.
constexpr std::size_t kChunkRecords = 4096;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The count at the start of the file; 0 when the file is shorter than 4 bytes.
int32_t ReadCount(std::FILE* file) {
    unsigned char bytes[kCountBytes] = {};
    if (std::fread(bytes, 1, kCountBytes, file) != kCountBytes) return 0;
    // Low byte first: bytes 01 00 00 00 give 1, and FF FF FF FF give -1 after the cast.
    return static_cast<int32_t>(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 |
                                uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
}

bool WriteCount(std::FILE* file, int32_t count) {
    const auto u = static_cast<uint32_t>(count);
    // Mirrors ReadCount: a count of -1 goes out as FF FF FF FF.
    const unsigned char bytes[kCountBytes] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                              static_cast<unsigned char>(u >> 16),
                                              static_cast<unsigned char>(u >> 24)};
    return std::fwrite(bytes, 1, kCountBytes, file) == kCountBytes;
}

// True when the file holds exactly the records its count declares (an empty file holds none).
bool SizeAgrees(long long fileSize, int32_t count) {
    // A short file reads as count 0, so a 2-byte file disagrees (2 is not 4), while a 4-byte file
    // with count 0 agrees. A negative count agrees only with an empty file. The product is taken
    // in long long so a large count cannot overflow.
    return fileSize == 0 || (count >= 0 && fileSize == kCountBytes + static_cast<long long>(count) * kRecordBytes);
}

long long FileSize(std::FILE* file) {
    struct stat st {};
    // A failed fstat gives -1, which never agrees with a count, so the load reports the file as
    // damaged.
    return fstat(fileno(file), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

enum class Shape { Missing, Whole, Damaged, Unreadable };

// A whole file is empty or holds exactly its count's records; count is set for it.
Shape Inspect(const std::string& path, int32_t& count) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    // Only a file that truly does not exist counts as missing; any other open error refuses the
    // write rather than overwriting content it could not see.
    if (!file) return errno == ENOENT ? Shape::Missing : Shape::Unreadable;
    struct stat st {};
    // A directory or other non-regular file is refused as unreadable.
    if (fstat(fileno(file.get()), &st) != 0 || !S_ISREG(st.st_mode)) return Shape::Unreadable;
    count = ReadCount(file.get());
    // A read error must not pass for the count 0 that a short file yields.
    if (std::ferror(file.get())) return Shape::Unreadable;
    return SizeAgrees(static_cast<long long>(st.st_size), count) ? Shape::Whole : Shape::Damaged;
}

// Number of records a load of a file of this size and count sees.
long VisibleRecords(long fileSize, int32_t count) {
    // Example: a file holding 2.5 records gives whole = 2; a count of 5 or -3 then gives 2, and a
    // count of 1 gives 1.
    long whole = fileSize >= kCountBytes ? (fileSize - kCountBytes) / kRecordBytes : 0;
    return count >= 0 && count <= whole ? count : whole;
}

}  // namespace

LoadResult ReadRecordFile(const std::string& path, RecordList& list) {
    list.clear();
    LoadResult result;
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) return result;
    result.opened = true;
    const long long size = FileSize(file.get());
    const int32_t count = ReadCount(file.get());
    // A negative count cannot be right: take whatever whole records follow.
    const std::size_t wanted = count < 0 ? SIZE_MAX : static_cast<std::size_t>(count);
    while (list.size() < wanted) {
        const std::size_t chunk = std::min(kChunkRecords, wanted - list.size());
        const std::size_t before = list.size();
        list.resize(before + chunk);
        const std::size_t got = std::fread(list.data() + before, kRecordBytes, chunk, file.get());
        // fread counts only complete items, so shrinking to got drops a trailing partial record.
        list.resize(before + got);
        if (got < chunk) break;
    }
    result.loaded = list.size();
    // Damage is judged from size against count, not from how many records loaded.
    result.damaged = !SizeAgrees(size, count);
    return result;
}

WritePreparation PrepareRecordFileWrite(const std::string& path) {
    WritePreparation result;
    if (!platform::MayWriteFile(path)) return result;
    int32_t count = 0;
    switch (Inspect(path, count)) {
        case Shape::Missing:
        case Shape::Whole:
            result.ready = true;
            break;
        case Shape::Damaged:
            // When the side copy fails, its path is empty and the write is refused, because the
            // write would drop the records a load does not see.
            result.keptCopy = platform::KeepSideCopy(path, "damaged");
            result.ready = !result.keptCopy.empty();
            break;
        case Shape::Unreadable:
            break;
    }
    return result;
}

long long WholeRecordCount(const std::string& path) {
    int32_t count = 0;
    // An empty file reads as count 0 and agrees in size, so it gives 0 rather than -1.
    return Inspect(path, count) == Shape::Whole ? count : -1;
}

bool WriteRecordFile(const std::string& path, const RecordList& list) {
    // A list too long for the 32-bit count cannot be written at all.
    if (list.size() > static_cast<std::size_t>(INT32_MAX) || !platform::MayWriteFile(path)) return false;
    return platform::ReplaceFile(path, [&list](std::FILE* file) {
        return WriteCount(file, static_cast<int32_t>(list.size())) &&
               std::fwrite(list.data(), kRecordBytes, list.size(), file) == list.size();
    });
}

AppendResult AppendRecordToFile(const std::string& path, const T_FILE_NODE& record) {
    if (!platform::MayWriteFile(path)) return AppendResult::OpenFailed;
    // No O_TRUNC or O_APPEND: existing content stays, and the raw descriptor is kept for fstat and
    // ftruncate.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return AppendResult::OpenFailed;
    FilePtr file(fdopen(fd, "r+b"));
    if (!file) {
        // fdopen failed, so no stream owns the descriptor yet.
        close(fd);
        return AppendResult::OpenFailed;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) return AppendResult::OpenFailed;
    if (!SetFilePointer(file.get(), 0)) return AppendResult::SeekFailed;
    const long visible = VisibleRecords(static_cast<long>(st.st_size), ReadCount(file.get()));
    if (visible >= INT32_MAX) return AppendResult::WriteFailed;
    // Example: 2 visible records put the end at 4 + 2 * kRecordBytes. For a new, empty file the
    // end is 4, and ftruncate extends it with a zero count before the record goes in.
    const long end = kCountBytes + visible * kRecordBytes;
    // Drop what a load would not see (a partial or undeclared tail) so the record lands after the last one.
    if (st.st_size != end && ftruncate(fd, end) != 0) return AppendResult::WriteFailed;
    if (!SetFilePointer(file.get(), 1)) return AppendResult::SeekFailed;
    // The flush pushes the record to the file before the count is rewritten.
    if (std::fwrite(&record, kRecordBytes, 1, file.get()) != 1 || std::fflush(file.get()) != 0) {
        return AppendResult::WriteFailed;
    }
    if (!SetFilePointer(file.get(), 0)) return AppendResult::SeekFailed;
    if (!WriteCount(file.get(), static_cast<int32_t>(visible + 1))) return AppendResult::WriteFailed;
    // Released so the final fclose, which flushes the count, can have its result checked.
    std::FILE* raw = file.release();
    return std::fclose(raw) == 0 ? AppendResult::Ok : AppendResult::WriteFailed;
}

bool SetFilePointer(std::FILE* file, int where) {
    if (!file || (where != 0 && where != 1)) return false;
    // Offset 0 from the chosen origin: 0 means SEEK_SET and 1 means SEEK_END.
    return std::fseek(file, 0, where == 0 ? SEEK_SET : SEEK_END) == 0;
}

}  // namespace records
