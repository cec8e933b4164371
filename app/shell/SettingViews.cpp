#include "app/shell/SettingViews.h"

#include <strings.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "app/shell/SettingsTable.h"

namespace {

constexpr std::array<const char*, 11> kIlluminants = {"D65", "D50", "A",   "C",   "F2", "F6",
                                                      "F7",  "F8",  "F10", "F11", "F12"};
// U+03A6 is stored in code page 936 as A6 B5.
constexpr std::array<const char*, 4> kApertures = {"\u03A68mm", "\u03A64mm", "\u03A68mm+", "\u03A620mm"};
constexpr std::array<const char*, 2> kSpeculars = {"SCI", "SCE"};

template <std::size_t N>
int IndexOf(const std::array<const char*, N>& names, std::string_view name)
{
    const std::string text(name);
    for (std::size_t i = 0; i < N; ++i)
        if (strcasecmp(names[i], text.c_str()) == 0) return static_cast<int>(i);
    return -1;
}

template <std::size_t N>
std::string NameOf(const std::array<const char*, N>& names, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < N ? names[static_cast<std::size_t>(index)] : "";
}

std::string Decimal(int n) { return std::to_string(n); }

}  // namespace

int IlluminantIndex(std::string_view name) { return IndexOf(kIlluminants, name); }
int ApertureIndex(std::string_view name) { return IndexOf(kApertures, name); }
int SpecularIndex(std::string_view name) { return IndexOf(kSpeculars, name); }
std::string IlluminantName(int index) { return NameOf(kIlluminants, index); }
std::string ApertureName(int index) { return NameOf(kApertures, index); }
std::string SpecularName(int index) { return NameOf(kSpeculars, index); }

MeasureParamSettings ReadMeasureParamSettings()
{
    MeasureParamSettings s;
    s.mainIlluminant = IlluminantIndex(ReadSetting(SettingKey::main_source));
    s.referenceLight1 = IlluminantIndex(ReadSetting(SettingKey::ck1_source));
    s.referenceLight2 = IlluminantIndex(ReadSetting(SettingKey::ck2_source));
    s.aperture = ApertureIndex(ReadSetting(SettingKey::biaozhunguancha));
    s.specular = SpecularIndex(ReadSetting(SettingKey::hg_mode));
    return s;
}

ChromaticSettings ReadChromaticSettings()
{
    // Text-to-number as the settings were always read: "CIE L*a*b*" reads as 0.
    ChromaticSettings s;
    s.colorSystem = std::atoi(ReadSetting(SettingKey::m_colorSystem).c_str());
    s.formula = std::atoi(ReadSetting(SettingKey::m_chromaticFormual).c_str());
    s.tolerance = std::atof(ReadSetting(SettingKey::m_toleranceDeltaE).c_str());
    return s;
}

void StoreDeviceInfo(const DeviceInfoValues& info)
{
    WriteSetting(SettingKey::m_name, info.modelName);
    WriteSetting(SettingKey::m_kccnum, Decimal(info.capacity));
    WriteSetting(SettingKey::m_yccbynum, Decimal(info.storedStandards));
    WriteSetting(SettingKey::m_yccsynum, Decimal(info.storedSamples));
    WriteSetting(SettingKey::m_bbjz, Decimal(info.whiteCalibrated ? 1 : 0));
    WriteSetting(SettingKey::m_lwjz, Decimal(info.blackCalibrated ? 1 : 0));
}

void StoreMeasureParams(const MeasureParamValues& params)
{
    WriteSetting(SettingKey::biaozhunguancha, ApertureName(params.aperture));
    WriteSetting(SettingKey::main_source, IlluminantName(params.mainIlluminant));
    WriteSetting(SettingKey::ck1_source, IlluminantName(params.referenceLight1));
    WriteSetting(SettingKey::ck2_source, IlluminantName(params.referenceLight2));
    WriteSetting(SettingKey::hg_mode, SpecularName(params.specular));
}

void StoreChromaticSettings(int colorSystem, int formula, double tolerance)
{
    WriteSetting(SettingKey::m_colorSystem, Decimal(colorSystem));
    WriteSetting(SettingKey::m_chromaticFormual, Decimal(formula));
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", 6, tolerance);
    WriteSetting(SettingKey::m_toleranceDeltaE, text);
}

#if __has_include("instrument/api/Pelvar.h")
#include <cstring>

#include "platform/CodePage.h"

void StoreDeviceInfo(const DeviceInfo& info)
{
    // A 40-byte model text has no terminator when it fills the field.
    const std::size_t length = strnlen(info.model, sizeof info.model);
    DeviceInfoValues values;
    values.modelName = platform::GbkToUtf8(std::string_view(info.model, length));
    values.capacity = info.capacity;
    values.storedStandards = info.storedStandards;
    values.storedSamples = info.storedSamples;
    values.whiteCalibrated = info.whiteCalibrated != 0;
    values.blackCalibrated = info.blackCalibrated != 0;
    StoreDeviceInfo(values);
}

void StoreMeasureParams(const MeasureParameters& params)
{
    StoreMeasureParams(MeasureParamValues{params.illuminant, params.referenceIlluminant1,
                                          params.referenceIlluminant2, params.aperture, params.specular});
}
#endif
