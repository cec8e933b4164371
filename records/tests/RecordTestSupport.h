#pragma once
// Building records and reading data files in the tests.
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/tests/TempDir.h"
#include "records/FileNode.h"
#include "records/RecordNames.h"

namespace testing_support {

inline T_FILE_NODE MakeRecord(const std::string& name, int32_t number = 0, float L = 0) {
    T_FILE_NODE r{};
    records::SetRecordName(r, name);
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

}  // namespace testing_support
