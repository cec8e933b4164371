/*
 * Maps the three data kinds to their setting keys and default file names, prepares the files at
 * start-up, and gives the record store each kind's current path before loading that kind's list.
 */
#include "app/shell/DataFiles.h"

#include <array>
#include <cstdio>

#include "app/shell/AppRecords.h"
#include "platform/Folders.h"
#include "records/RewriteLeftovers.h"

namespace {

const std::array<DataKind, 3> kKinds = {{
    {SettingKey::cur_biaoyangFile, SettingKey::cur_biaoyangFlag, "TargetData.dat"},
    {SettingKey::cur_shiyangFile, SettingKey::cur_shiyangFlag, "SampleData.dat"},
    {SettingKey::cur_cunyangFile, SettingKey::cur_cunyangFlag, "TechData.lib"},
}};

bool CreateEmptyFile(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    return std::fclose(f) == 0;
}

int FlagNumber(const SettingEntry& flag)
{
    // Only the first character counts: "1" gives 1, "12" also gives 1, and an empty value gives 0.
    return flag.value.empty() ? 0 : flag.value[0] - '0';
}

}  // namespace

// Any kind other than 0 or 1, such as -1 or 5, falls to the database entry, so the array index is
// always in range.
const DataKind& DataKindOf(int kind) { return kKinds[kind == 0 ? 0 : kind == 1 ? 1 : 2]; }

std::string DefaultDataPath(int kind) { return platform::DataFolder() + DataKindOf(kind).defaultName; }

void SetUpDataFiles()
{
    records::RemoveRewriteLeftovers(platform::DataFolder());
    for (int kind = 0; kind < 3; ++kind) {
        const DataKind& k = DataKindOf(kind);
        const int flag = FlagNumber(Setting(k.flagKey));
        const std::string defaultPath = DefaultDataPath(kind);
        SettingEntry& file = Setting(k.fileKey);
        // Only the entry's value is filled here; the default is written with WriteSetting only
        // when the file is created below.
        if (file.value.empty()) file.value = defaultPath;
        // A kind whose flag is already 1 keeps its setting, and an existing default file is never
        // truncated.
        if (flag != 1 && !platform::FileExists(defaultPath) && CreateEmptyFile(defaultPath)) {
            WriteSetting(k.fileKey, defaultPath);
            WriteSetting(k.flagKey, "1");
        }
    }
    for (int kind = 0; kind < 3; ++kind) ReloadDataList(kind);
}

void UseDataFile(int kind, const std::string& path)
{
    // A failed creation is not reported; the path and flag are stored either way.
    if (!platform::FileExists(path)) CreateEmptyFile(path);
    const DataKind& k = DataKindOf(kind);
    WriteSetting(k.fileKey, path);
    WriteSetting(k.flagKey, "1");
}

void ReloadDataList(int kind)
{
    records::RecordStore& store = AppRecords();
    store.SetPath(kind, ReadSetting(DataKindOf(kind).fileKey));
    store.Load(kind);
}
