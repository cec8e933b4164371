/*
 * Converts between the settings table's text and typed values in both directions. Reads turn
 * stored illuminant, aperture and specular names back into indices through colour/CodeTables, and
 * stored numbers through atoi and atof; stores turn indices into names and numbers into decimal
 * text. The DeviceInfo and MeasureParameters overloads first copy the instrument's records into
 * the plain value structs and then call the value overloads.
 */
#include "app/shell/SettingViews.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/shell/SettingsTable.h"
#include "colour/CodeTables.h"
#include "instrument/api/Pelvar.h"
#include "platform/CodePage.h"

namespace {

// Plain decimal text, which atoi in ReadChromaticSettings reads back.
std::string Decimal(int n) { return std::to_string(n); }

}  // namespace

MeasureParamSettings ReadMeasureParamSettings()
{
    MeasureParamSettings s;
    s.mainIlluminant = colour::IlluminantIndex(ReadSetting(SettingKey::main_source));
    s.referenceLight1 = colour::IlluminantIndex(ReadSetting(SettingKey::ck1_source));
    s.referenceLight2 = colour::IlluminantIndex(ReadSetting(SettingKey::ck2_source));
    s.aperture = colour::ApertureIndex(ReadSetting(SettingKey::biaozhunguancha));
    s.specular = colour::SpecularIndex(ReadSetting(SettingKey::hg_mode));
    return s;
}

ChromaticSettings ReadChromaticSettings()
{
    // Text-to-number as the settings were always read: "CIE L*a*b*" reads as 0.
    ChromaticSettings s;
    // A stored "2" reads as 2; atof reads the default tolerance "0.50" as 0.5.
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
    // Flags are stored as "1" or "0".
    WriteSetting(SettingKey::m_bbjz, Decimal(info.whiteCalibrated ? 1 : 0));
    WriteSetting(SettingKey::m_lwjz, Decimal(info.blackCalibrated ? 1 : 0));
}

void StoreMeasureParams(const MeasureParamValues& params)
{
    WriteSetting(SettingKey::biaozhunguancha, colour::ApertureName(params.aperture));
    WriteSetting(SettingKey::main_source, colour::IlluminantName(params.mainIlluminant));
    WriteSetting(SettingKey::ck1_source, colour::IlluminantName(params.referenceLight1));
    WriteSetting(SettingKey::ck2_source, colour::IlluminantName(params.referenceLight2));
    WriteSetting(SettingKey::hg_mode, colour::SpecularName(params.specular));
}

void StoreChromaticSettings(int colorSystem, int formula, double tolerance)
{
    WriteSetting(SettingKey::m_colorSystem, Decimal(colorSystem));
    WriteSetting(SettingKey::m_chromaticFormual, Decimal(formula));
    char text[64];
    // Six decimals: a tolerance of 0.5 is stored as "0.500000".
    std::snprintf(text, sizeof text, "%.*f", 6, tolerance);
    WriteSetting(SettingKey::m_toleranceDeltaE, text);
}

void StoreDeviceInfo(const DeviceInfo& info)
{
    // A 40-byte model text has no terminator when it fills the field.
    const std::size_t length = strnlen(info.model, sizeof info.model);
    DeviceInfoValues values;
    // Only the bytes before strnlen's end are converted from GBK to UTF-8, so the conversion never
    // reads past the field.
    values.modelName = platform::GbkToUtf8(std::string_view(info.model, length));
    values.capacity = info.capacity;
    values.storedStandards = info.storedStandards;
    values.storedSamples = info.storedSamples;
    // Any non-zero byte counts as calibrated.
    values.whiteCalibrated = info.whiteCalibrated != 0;
    values.blackCalibrated = info.blackCalibrated != 0;
    StoreDeviceInfo(values);
}

void StoreMeasureParams(const MeasureParameters& params)
{
    // The braces fill MeasureParamValues in member order, so the instrument's fields must stay
    // listed as main light, two reference lights, aperture, specular.
    StoreMeasureParams(MeasureParamValues{params.illuminant, params.referenceIlluminant1,
                                          params.referenceIlluminant2, params.aperture, params.specular});
}
