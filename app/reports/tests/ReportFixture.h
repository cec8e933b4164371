/*
 * Gives each report test a fresh TestHome with its data folder and a TempFolder for outputs. SetUp
 * resets the settings, fills in the lab's names and address, the colour system, a dE tolerance of
 * 1.0, light source D65, aperture, mode and instrument, and loads the English captions. AppRecords
 * is shared by every test, so record lists 0 to 2 are cleared in both SetUp and TearDown. Tests
 * put standards in list 0, samples in list 1 and stored records in list 2, through Add and Rec.
 */
#pragma once
// A temporary home with a user profile and colour settings, records in the
// program's record store, and a folder for the printed files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/tests/TestHome.h"
#include "DocxProbe.h"
#include "app/i18n/Translator.h"
#include "app/shell/AppRecords.h"
#include "app/shell/SettingsTable.h"
#include "platform/CodePage.h"
#include "records/RecordNames.h"

inline T_FILE_NODE Rec(const std::string& utf8Name, float L, float a, float b)
{
    T_FILE_NODE r{};
    // The UTF-8 name is stored converted to GBK.
    records::SetRecordName(r, platform::Utf8ToGbk(utf8Name));
    r.L = L;
    r.a = a;
    r.b = b;
    // C and h are derived from a and b: a = 10, b = −5 gives C = 11.180 and h = −26.565 + 360 =
    // 333.435.
    r.C = std::sqrt(a * a + b * b);
    // Adding 360 before fmod brings a negative atan2 angle into [0, 360).
    r.h = static_cast<float>(std::fmod(std::atan2(b, a) * 180 / M_PI + 360, 360));
    // A fixed, valid stamp, so record times print as a real time.
    r.year = 2026, r.month = 12, r.day = 13, r.hour = 4, r.minute = 5, r.second = 6;
    return r;
}

class ReportFixture : public ::testing::Test {
protected:
    TestHome home;
    TempFolder out;

    void SetUp() override
    {
        std::filesystem::create_directories(home.DataFolder());
        ResetSettings();
        Set(SettingKey::name_cn, "色差检测实验室");
        Set(SettingKey::name_en, "Colour Test Lab");
        Set(SettingKey::addr_cn, "上海市浦东新区");
        Set(SettingKey::addr_en, "Pudong, Shanghai");
        Set(SettingKey::m_colorSystem, "0");
        Set(SettingKey::m_toleranceDeltaE, "1.0");
        Set(SettingKey::m_chromaticFormual, "0");
        Set(SettingKey::main_source, "D65");
        Set(SettingKey::biaozhunguancha, "8");
        Set(SettingKey::hg_mode, "SCI");
        Set(SettingKey::m_name, "CM-200");
        for (int list : {0, 1, 2}) AppRecords().List(list).clear();
        Translator::Instance().Load(std::string(TAVELLA_SOURCE_DIR) + "/lang/lang.en_US.xml");
    }
    void TearDown() override
    {
        for (int list : {0, 1, 2}) AppRecords().List(list).clear();
        ResetSettings();
    }
    static void Set(SettingKey key, const std::string& value) { Setting(key).value = value; }
    static void Add(int list, const T_FILE_NODE& r) { AppRecords().List(list).push_back(r); }
    static void UseChinese() { Translator::Instance().Load(std::string(TAVELLA_SOURCE_DIR) + "/lang/lang.zh_CN.xml"); }
};
