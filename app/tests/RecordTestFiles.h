#pragma once
// Record files written for the program's tests: named records with simple values.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "records/RecordFile.h"
#include "records/RecordNames.h"

inline T_FILE_NODE TestRecord(const std::string& utf8Name, int number, float L = 50, float a = 0, float b = 0)
{
    T_FILE_NODE r{};
    records::SetRecordName(r, platform::Utf8ToGbk(utf8Name));
    std::memcpy(r.note, "not", 3);
    r.number = number;
    r.L = L, r.a = a, r.b = b;
    r.day = 1, r.month = 3, r.year = 2024, r.hour = 10, r.minute = 20;
    return r;
}

// Writes records named names (numbered from 1) to path, creating its folder.
inline void WriteTestRecords(const std::string& path, const std::vector<std::string>& names)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    records::RecordList list;
    int number = 1;
    for (const std::string& name : names) {
        list.push_back(TestRecord(name, number, 40.f + number, number * 0.5f, -1.f * number));
        ++number;
    }
    records::WriteRecordFile(path, list);
}
