/*
 * Gathers the settings every report reads into one ReportInputs value, read once per call. It also
 * formats record time stamps and tells whether the interface language counts as English.
 */
#include "app/reports/ReportInputs.h"

#include <cstdlib>

#include "app/analysis/CreationDate.h"
#include "app/i18n/Translator.h"
#include "app/shell/SettingsColourSettings.h"
#include "app/shell/SettingsTable.h"
#include "colour/CodeTables.h"
#include "colour/Evaluation.h"

namespace reports {

ReportInputs InputsFromSettings()
{
    ReportInputs in;
    // atoi gives 0 for an empty or non-numeric setting, which selects system 0 rather than the
    // error of an out-of-range system.
    in.system = std::atoi(ReadSetting(SettingKey::m_colorSystem).c_str());
    // The tolerance is narrowed to float before the rules are built, so the verdicts use the
    // 32-bit value.
    const float tolerance = static_cast<float>(colour::ParseTolerance(ReadSetting(SettingKey::m_toleranceDeltaE)));
    SettingsColourSettings colours;
    in.rules = analysis::RulesFrom(in.system, colours, tolerance, analysis::VerdictRule::Document);
    in.nameCn = ReadSetting(SettingKey::name_cn);
    in.nameEn = ReadSetting(SettingKey::name_en);
    in.addrCn = ReadSetting(SettingKey::addr_cn);
    in.addrEn = ReadSetting(SettingKey::addr_en);
    in.light = ReadSetting(SettingKey::main_source);
    in.aperture = ReadSetting(SettingKey::biaozhunguancha);
    in.mode = ReadSetting(SettingKey::hg_mode);
    in.model = ReadSetting(SettingKey::m_name);
    return in;
}

std::string ApertureSizeOf(const ReportInputs& in) { return std::string(colour::ApertureSize(in.aperture)); }

std::string RecordTimeText(const T_FILE_NODE& r, const std::string& fallback)
{
    const auto time = analysis::StampTime(r);
    // When StampTime yields no time, the fallback is returned unchanged, which is empty by
    // default.
    return time ? Translator::FormatDateTime(*time) : fallback;
}

std::string FallbackTimeText() { return Translator::FormatDateTime(analysis::FallbackCreationTime()); }

bool EnglishInterface()
{
    const std::string& language = Translator::Instance().Language();
    // rfind with position 0 matches only at the start, so this is a prefix test: any language code
    // not starting with "zh" or "tw" counts as English.
    return language.rfind("zh", 0) != 0 && language.rfind("tw", 0) != 0;
}

}  // namespace reports
