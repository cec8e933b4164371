/*
 * Answers the colour engine from the settings table at each call, so a newly written value shows
 * at once and an empty one gives its default.
 */
#include "app/shell/SettingsColourSettings.h"

#include "app/shell/SettingsTable.h"

std::string SettingsColourSettings::illuminant() const { return ReadSetting(SettingKey::main_source); }

std::string SettingsColourSettings::formula() const { return ReadSetting(SettingKey::m_chromaticFormual); }

std::array<std::string, 3> SettingsColourSettings::lastReading() const
{
    return {ReadSetting(SettingKey::m_l), ReadSetting(SettingKey::m_a), ReadSetting(SettingKey::m_b)};
}
