/*
 * Builds records from a name, number and L, with a fixed note, and gives counts, records and files
 * as raw bytes for comparison. FileCount reads the first four bytes as a native-order count, or -1
 * for a shorter file. FileSizeLimit lowers the file size limit for its lifetime.
 */
#pragma once
// Building records and reading data files in the tests.
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/tests/TempDir.h"
#include "records/FileNode.h"
#include "records/RecordNames.h"

namespace testing_support {

inline T_FILE_NODE MakeRecord(const std::string& name, int32_t number = 0, float L = 0) {
    T_FILE_NODE r{};
    // The name goes through SetRecordName, so it follows the same 15-byte cut as stored names.
    records::SetRecordName(r, name);
    // The note gets three bytes and no NUL; the rest of the record stays zero from the braces.
    std::memcpy(r.note, "not", 3);
    r.number = number;
    r.L = L;
    return r;
}

inline std::string CountBytes(int32_t count) {
    std::string s(4, '\0');
    std::memcpy(s.data(), &count, 4);
    return s;
}

inline std::string RecordBytes(const T_FILE_NODE& r) {
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

inline int32_t FileCount(const std::string& path) {
    std::string bytes = ReadBytes(path);
    int32_t count = -1;
    if (bytes.size() >= 4) std::memcpy(&count, bytes.data(), 4);
    return count;
}

// Writes fail past a small file size limit; the limit goes back up afterwards.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // SIGXFSZ is ignored because its default action ends the process; a write past the limit
        // then fails with an error instead.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit changes, so the destructor can raise it back to the old value.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

}  // namespace testing_support
