#include "app/reports/ReportInputs.h"

#include <cstdlib>
#include <ctime>

#include "app/i18n/Translator.h"
#include "app/shell/SettingsColourSettings.h"
#include "app/shell/SettingsTable.h"
#include "colour/CodeTables.h"
#include "colour/Evaluation.h"

namespace reports {
namespace {

std::string LocalText(std::tm tm)
{
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return {};
    return Translator::FormatDateTime(static_cast<std::int64_t>(t));
}

bool InCalendar(const T_FILE_NODE& r)
{
    return r.year >= 1900 && r.month <= 12 && r.day >= 1 && r.day <= 31 && r.hour <= 23 && r.minute <= 59 &&
           r.second <= 59;
}

}  // namespace

ReportInputs InputsFromSettings()
{
    ReportInputs in;
    in.system = std::atoi(ReadSetting(SettingKey::m_colorSystem).c_str());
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
    if (!InCalendar(r)) return fallback;
    if (r.year < 1970 || r.month == 0) return {};
    std::tm tm{};
    tm.tm_year = r.year - 1900;
    tm.tm_mon = r.month - 1;
    tm.tm_mday = r.day;
    tm.tm_hour = r.hour;
    tm.tm_min = r.minute;
    tm.tm_sec = r.second;
    return LocalText(tm);
}

std::string FallbackTimeText()
{
    std::tm tm{};
    tm.tm_year = 100;
    tm.tm_mday = 1;
    return LocalText(tm);
}

bool EnglishInterface()
{
    const std::string& language = Translator::Instance().Language();
    return language.rfind("zh", 0) != 0 && language.rfind("tw", 0) != 0;
}

}  // namespace reports
