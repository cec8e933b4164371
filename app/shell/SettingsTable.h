#pragma once
// The in-memory mirror of the settings file: one entry per (section, key) with
// its current value and built-in default. Loaded once at start; every change
// goes to memory and to the file at the same moment.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

struct SettingEntry {
    const char* section;
    const char* key;
    std::string value;
    std::string defaultValue;
};

// One name per entry, in table order.
enum class SettingKey : std::size_t {
    addr_cn, addr_en, name_cn, name_en, lifeng,
    level1, level1_5, level2, level2_5, level3, level3_5, level4, level4_5, level5,
    cur_biaoyangFile, cur_biaoyangFlag, cur_shiyangFile, cur_shiyangFlag, cur_cunyangFile, cur_cunyangFlag,
    main_source, ck1_source, ck2_source, biaozhunguancha, hg_mode,
    m_colorSystem, m_toleranceDeltaE, m_chromaticFormual,
    m_bbjz, m_name, m_kccnum, m_lwjz, m_yccbynum, m_yccsynum,
    m_l, m_a, m_b, m_c, m_h,
    m_static_ret,
    Count
};

using SettingsArray = std::array<SettingEntry, static_cast<std::size_t>(SettingKey::Count)>;

// The process-wide table, in load order.
SettingsArray& SettingsTable();
SettingEntry& Setting(SettingKey key);
// The entry with this key name, or null.
SettingEntry* FindSetting(std::string_view key);
// Puts every entry back to its built-in default (memory only).
void ResetSettings();

namespace platform {
class IniFile;
}

// Reads the settings file once and takes every entry from it, the default
// standing in for a missing key.
void LoadSettings();
// The same from a settings file already read.
void LoadSettings(const platform::IniFile& file);
// value when not empty, else the default.
std::string ReadSetting(const SettingEntry& entry);
std::string ReadSetting(SettingKey key);
// Sets the value and writes it to the settings file; false when the file cannot be written.
bool WriteSetting(SettingEntry& entry, std::string_view text);
bool WriteSetting(SettingKey key, std::string_view text);
