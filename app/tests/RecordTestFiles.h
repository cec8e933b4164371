#pragma once
// Record files written for the program's tests (named records with simple
// values) and the started program over them.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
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

// A started program in a chosen language, over the data files of its home.
class RecordShellTest : public ShellTest {
protected:
    // The program in English (or the language file given).
    CMainFrame& Start(const char* language = "lang.en_US.xml")
    {
        platform::WriteProfileString(home.SettingsPath(), "Language", "File", language);
        return ShellTest::Start();
    }
    std::string Standards() const { return home.DataFolder() + "TargetData.dat"; }
    std::string Samples() const { return home.DataFolder() + "SampleData.dat"; }
};
