/*
 * Holds one process-wide array of setting entries, built from Defaults on first use and indexed by
 * SettingKey. LoadSettings copies each value from the settings file, ReadSetting falls back to the
 * default for an empty value, and WriteSetting updates memory and then the file. ResetSettings and
 * FindSetting work on the same array.
 */
#include "app/shell/SettingsTable.h"

#include "platform/Folders.h"
#include "platform/IniFile.h"

namespace {

constexpr const char* kUser = "User Data Parameter";
constexpr const char* kGrades = "SCDJ Parameter";
constexpr const char* kFiles = "Current file name Parameter";
constexpr const char* kLights = "CLCS Parameter";
constexpr const char* kChromatic = "SCRC Parameter";
constexpr const char* kDevice = "DEV Status";
constexpr const char* kLastReading = "JZret Parameter";
constexpr const char* kAnalysis = "SCFX Parameter";

// Entry order must match the SettingKey enum exactly: Setting indexes this array by the enum's
// number, so an entry inserted here without the same change there makes every later key read its
// neighbour.
SettingsArray Defaults()
{
    return {{
        {kUser, "addr_cn", "", ""},
        {kUser, "addr_en", "", ""},
        {kUser, "name_cn", "", ""},
        {kUser, "name_en", "", ""},
        {kUser, "lifeng", "", ""},
        {kGrades, "level1", "", "14.60"},
        {kGrades, "level1.5", "", "10.30"},
        {kGrades, "level2", "", "7.40"},
        {kGrades, "level2.5", "", "5.30"},
        {kGrades, "level3", "", "3.80"},
        {kGrades, "level3.5", "", "2.85"},
        {kGrades, "level4", "", "2.00"},
        {kGrades, "level4.5", "", "1.00"},
        {kGrades, "level5", "", "0.20"},
        {kFiles, "cur_biaoyangFile", "", ""},
        {kFiles, "cur_biaoyangFlag", "", "0"},
        {kFiles, "cur_shiyangFile", "", ""},
        {kFiles, "cur_shiyangFlag", "", "0"},
        {kFiles, "cur_cunyangFile", "", ""},
        {kFiles, "cur_cunyangFlag", "", "0"},
        {kLights, "main_source", "", "D65"},
        {kLights, "ck1_source", "", "A"},
        {kLights, "ck2_source", "", "F2"},
        {kLights, "biaozhunguancha", "", "8"},
        {kLights, "hg_mode", "", "SCI"},
        {kChromatic, "m_colorSystem", "", "CIE L*a*b*"},
        {kChromatic, "m_toleranceDeltaE", "", "0.50"},
        // Stored on disk in code page 936 as A1 F7 45 2A.
        {kChromatic, "m_chromaticFormual", "", "\u25B3E*"},
        {kDevice, "m_bbjz", "", ""},
        {kDevice, "m_name", "", ""},
        {kDevice, "m_kccnum", "", ""},
        {kDevice, "m_lwjz", "", ""},
        {kDevice, "m_yccbynum", "", ""},
        {kDevice, "m_yccsynum", "", ""},
        {kLastReading, "m_l", "", "1.23"},
        {kLastReading, "m_a", "", "1.24"},
        {kLastReading, "m_b", "", "1.256"},
        {kLastReading, "m_c", "", "1.27"},
        {kLastReading, "m_h", "", "1.28"},
        {kAnalysis, "m_static_ret", "", "              Fail   "},
    }};
}

}  // namespace

SettingsArray& SettingsTable()
{
    // Built once, on the first call from any function here.
    static SettingsArray table = Defaults();
    return table;
}

// No range check: key must be below Count.
SettingEntry& Setting(SettingKey key) { return SettingsTable()[static_cast<std::size_t>(key)]; }

SettingEntry* FindSetting(std::string_view key)
{
    // Matches on key name alone, ignoring the section, and returns the first such entry.
    for (auto& entry : SettingsTable())
        if (key == entry.key) return &entry;
    return nullptr;
}

// Memory only; the file keeps its values until each entry's next WriteSetting.
void ResetSettings() { SettingsTable() = Defaults(); }

void LoadSettings() { LoadSettings(platform::IniFile::LoadOrEmpty(platform::SettingsPath())); }

void LoadSettings(const platform::IniFile& file)
{
    // Values are kept whole: a path cut to a fixed buffer would name another file.
    // A missing key takes the default whole, trailing blanks included
    // ("              Fail   ").
    for (auto& entry : SettingsTable()) entry.value = file.Find(entry.section, entry.key).value_or(entry.defaultValue);
}

std::string ReadSetting(const SettingEntry& entry)
{
    // An empty value, loaded or written, reads as the default: level1 with no value gives "14.60".
    return entry.value.empty() ? entry.defaultValue : entry.value;
}

std::string ReadSetting(SettingKey key) { return ReadSetting(Setting(key)); }

bool WriteSetting(SettingEntry& entry, std::string_view text)
{
    // Memory changes before the file write, so it holds the new text even when the write fails and
    // false is returned.
    entry.value = std::string(text);
    return platform::WriteProfileString(platform::SettingsPath(), entry.section, entry.key, text);
}

bool WriteSetting(SettingKey key, std::string_view text) { return WriteSetting(Setting(key), text); }
