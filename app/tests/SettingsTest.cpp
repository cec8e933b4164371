/*
 * Tests the settings table against the profile file on disk: which entries exist and their
 * defaults, and loading from a missing file, from empty values and from an irregular file. They
 * also check that each write goes to memory and file at once, and how the instrument and chromatic
 * values are stored. Paths in several scripts and a file written in code page 936 must come back
 * unchanged. DataFilesTest runs the settings load and the data file setup together, checking which
 * default record files are created and which path and flag keys are written. Every test starts
 * from a reset table in a fresh TestHome and calls LoadSettings before reading.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <filesystem>

#include "TestHome.h"
#include "app/shell/AppRecords.h"
#include "app/shell/DataFiles.h"
#include "app/shell/SettingViews.h"
#include "app/shell/SettingsTable.h"
#include "instrument/api/Pelvar.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "records/RecordFile.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // The "C" numeric locale keeps the decimal point in formatted values such as "1.250000"
    // whatever the host locale. The reset keeps one test from seeing another's values.
    SettingsTest()
    {
        std::setlocale(LC_NUMERIC, "C");
        ResetSettings();
    }
    // The "<missing>" default tells an absent key apart from a key with an empty value.
    std::string Ini(const char* section, const char* key)
    {
        return platform::ReadProfileString(home.SettingsPath(), section, key, "<missing>");
    }
    TestHome home;
};

TEST_F(SettingsTest, TableHoldsEveryEntryInOrder)
{
    const auto& table = SettingsTable();
    // There are 40 entries. The pairwise loop below checks that no key appears twice, so a lookup
    // by key names exactly one entry.
    EXPECT_EQ(table.size(), 40u);
    EXPECT_STREQ(table.front().key, "addr_cn");
    EXPECT_STREQ(table.back().key, "m_static_ret");
    // The default keeps its padding: 14 blanks before "Fail" and three after it.
    EXPECT_EQ(ReadSetting(SettingKey::m_static_ret), std::string(14, ' ') + "Fail   ");
    EXPECT_STREQ(Setting(SettingKey::level1_5).key, "level1.5");
    EXPECT_EQ(Setting(SettingKey::level1_5).defaultValue, "10.30");
    EXPECT_STREQ(Setting(SettingKey::m_chromaticFormual).section, "SCRC Parameter");
    EXPECT_EQ(FindSetting("cur_shiyangFlag"), &Setting(SettingKey::cur_shiyangFlag));
    EXPECT_EQ(FindSetting("nope"), nullptr);
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = i + 1; j < table.size(); ++j) EXPECT_STRNE(table[i].key, table[j].key);
}

TEST_F(SettingsTest, MissingFileGivesDefaultsAndTypedViews)
{
    LoadSettings();
    EXPECT_FALSE(std::filesystem::exists(home.SettingsPath()));
    const MeasureParamSettings m = ReadMeasureParamSettings();
    EXPECT_EQ(m.mainIlluminant, 0);   // D65
    EXPECT_EQ(m.referenceLight1, 2);  // A
    EXPECT_EQ(m.referenceLight2, 4);  // F2
    EXPECT_EQ(m.aperture, -1);        // the default "8" names no aperture
    EXPECT_EQ(m.specular, 0);
    const ChromaticSettings c = ReadChromaticSettings();
    EXPECT_EQ(c.colorSystem, 0);  // "CIE L*a*b*" reads as 0
    EXPECT_EQ(c.formula, 0);      // "△E*" reads as 0
    EXPECT_DOUBLE_EQ(c.tolerance, 0.5);
    // A missing key leaves the whole default in the value, trailing blanks included.
    for (const SettingEntry& entry : SettingsTable()) EXPECT_EQ(entry.value, entry.defaultValue) << entry.key;
}

// An empty value stays empty in the entry, but ReadSetting falls back to the default. Section and
// key names match regardless of case, and "sce" reads as specular 1.
TEST_F(SettingsTest, KeyPresentButEmptyReadsTheDefault)
{
    WriteFile(home.SettingsPath(), "[CLCS Parameter]\nmain_source=\nhg_mode=sce\n[SCRC PARAMETER]\nM_COLORSYSTEM=3\n");
    LoadSettings();
    EXPECT_EQ(Setting(SettingKey::main_source).value, "");
    EXPECT_EQ(ReadSetting(SettingKey::main_source), "D65");
    EXPECT_EQ(ReadMeasureParamSettings().specular, 1);
    EXPECT_EQ(ReadChromaticSettings().colorSystem, 3);
}

TEST_F(SettingsTest, WriteGoesToMemoryAndFileAtOnce)
{
    LoadSettings();
    // A 300-character folder name gives a path of over 300 characters, which must be kept whole in
    // memory and in the file.
    const std::string longPath = "/" + std::string(300, 'x') + "/TargetData.dat";
    ASSERT_TRUE(WriteSetting(SettingKey::cur_biaoyangFile, longPath));
    EXPECT_EQ(Setting(SettingKey::cur_biaoyangFile).value, longPath);
    EXPECT_EQ(Ini("Current file name Parameter", "cur_biaoyangFile"), longPath);
    // Kept whole at the next start: a cut path would name another file.
    ResetSettings();
    LoadSettings();
    EXPECT_EQ(ReadSetting(SettingKey::cur_biaoyangFile), longPath);
}

TEST_F(SettingsTest, StoresInstrumentAndChromaticValues)
{
    LoadSettings();
    // The fields map in order to m_name, m_kccnum, m_yccbynum, m_yccsynum, m_bbjz and m_lwjz, with
    // the booleans stored as "1" and "0".
    StoreDeviceInfo(DeviceInfoValues{"CM-1", 1000, 12, 34, true, false});
    // The indices are stored as names: 10 gives F12, 1 gives D50, 3 gives C for the second
    // reference light, aperture 3 gives Φ20mm, and specular 1 gives SCE.
    StoreMeasureParams(MeasureParamValues{10, 1, 3, 3, 1});
    // The tolerance is written with six decimals, so 1.25 becomes "1.250000".
    StoreChromaticSettings(2, 10, 1.25);
    EXPECT_EQ(Ini("DEV Status", "m_name"), "CM-1");
    EXPECT_EQ(Ini("DEV Status", "m_kccnum"), "1000");
    EXPECT_EQ(Ini("DEV Status", "m_yccbynum"), "12");
    EXPECT_EQ(Ini("DEV Status", "m_yccsynum"), "34");
    EXPECT_EQ(Ini("DEV Status", "m_bbjz"), "1");
    EXPECT_EQ(Ini("DEV Status", "m_lwjz"), "0");
    EXPECT_EQ(Ini("CLCS Parameter", "main_source"), "F12");
    EXPECT_EQ(Ini("CLCS Parameter", "ck1_source"), "D50");
    EXPECT_EQ(Ini("CLCS Parameter", "ck2_source"), "C");
    EXPECT_EQ(Ini("CLCS Parameter", "biaozhunguancha"), "\u03A620mm");
    EXPECT_EQ(Ini("CLCS Parameter", "hg_mode"), "SCE");
    EXPECT_EQ(Ini("SCRC Parameter", "m_colorSystem"), "2");
    EXPECT_EQ(Ini("SCRC Parameter", "m_chromaticFormual"), "10");
    EXPECT_EQ(Ini("SCRC Parameter", "m_toleranceDeltaE"), "1.250000");
    // The aperture name is kept in code page 936 on disk (Φ is A6 B5).
    EXPECT_NE(ReadFile(home.SettingsPath()).find("\xA6\xB5" "20mm"), std::string::npos);
    const MeasureParamSettings m = ReadMeasureParamSettings();
    EXPECT_EQ(m.aperture, 3);
    EXPECT_EQ(m.mainIlluminant, 10);
}

TEST_F(SettingsTest, StoresTheInstrumentRecords)
{
    LoadSettings();
    DeviceInfo info{};
    std::memset(info.model, 'M', sizeof info.model);  // a full field has no terminator
    info.capacity = 500;
    info.whiteCalibrated = 1;
    StoreDeviceInfo(info);
    // The stored name is exactly 40 'M's, the whole field.
    EXPECT_EQ(Ini("DEV Status", "m_name"), std::string(40, 'M'));
    EXPECT_EQ(Ini("DEV Status", "m_kccnum"), "500");
    // The instrument's own parameter struct maps the same way: aperture 2 gives Φ4mm and
    // illuminant 1 gives D50.
    StoreMeasureParams(MeasureParameters{1, 0, 2, 1, 0});
    EXPECT_EQ(Ini("CLCS Parameter", "biaozhunguancha"), "\u03A64mm");
    EXPECT_EQ(Ini("CLCS Parameter", "main_source"), "D50");
}

// A settings file with everything the profile rules decide: repeated and
// case-blind names, quotes, empty values, keys outside any section.
const char* const kTrickyFile =
    "m_l=0.5\r\n"
    "[clcs PARAMETER]\r\nMAIN_SOURCE=F11\r\nhg_mode=\r\n"
    "[SCRC Parameter]\r\nm_toleranceDeltaE = \"1.5\" \r\nm_toleranceDeltaE=9\r\n"
    "[CLCS Parameter]\r\nck1_source=D50\r\n"
    "[User Data Parameter]\r\nname_cn=\xC9\xCF\xBA\xA3\r\n;addr_en=commented\r\n"
    "[JZret Parameter]\r\nm_l=1.5\r\n";

// The single read at start-up must give each entry what a separate ReadProfileString of its own
// key would give.
TEST_F(SettingsTest, StartUpReadsTheFileOnceWithTheProfileRules)
{
    WriteFile(home.SettingsPath(), kTrickyFile);
    LoadSettings();
    // Each entry as a read of its own key would give it.
    static constexpr std::string_view kMissing = "\x01missing";
    for (const SettingEntry& entry : SettingsTable()) {
        const std::string own = platform::ReadProfileString(home.SettingsPath(), entry.section, entry.key, kMissing);
        EXPECT_EQ(entry.value, own == kMissing ? entry.defaultValue : own) << entry.key;
    }
    // MAIN_SOURCE under "[clcs PARAMETER]" is found because section and key names ignore case.
    EXPECT_EQ(Setting(SettingKey::main_source).value, "F11");
    EXPECT_EQ(Setting(SettingKey::ck1_source).value, "A");  // a repeated section is not read
    // Of the two m_toleranceDeltaE lines the first wins, and the blanks and quotes around its
    // value are removed.
    EXPECT_EQ(Setting(SettingKey::m_toleranceDeltaE).value, "1.5");
    EXPECT_EQ(Setting(SettingKey::hg_mode).value, "");
    EXPECT_EQ(Setting(SettingKey::name_cn).value, "上海");
    // The m_l line before any section belongs to no section, so the value comes from the JZret
    // section.
    EXPECT_EQ(Setting(SettingKey::m_l).value, "1.5");
    // A line starting with ';' is a comment, so addr_en keeps its default, which is empty.
    EXPECT_EQ(Setting(SettingKey::addr_en).value, "");

    // The table is filled from the one file read, not from a read per key.
    WriteFile(home.SettingsPath(), "[CLCS Parameter]\r\nmain_source=C\r\n");
    // The file on disk now says C, but loading from the parsed tricky text still gives F11.
    // LoadSettings therefore takes its values from the file it is given and reads nothing per key.
    ResetSettings();
    LoadSettings(platform::IniFile::Parse(kTrickyFile));
    EXPECT_EQ(Setting(SettingKey::main_source).value, "F11");
    EXPECT_EQ(Setting(SettingKey::m_toleranceDeltaE).value, "1.5");
}

struct PathCase {
    const char* path;
    bool utf8;  // stored as UTF-8 with a byte-order mark rather than code page 936
};

class SettingsPaths : public SettingsTest, public ::testing::WithParamInterface<PathCase> {};

// Each path is written, checked in the file bytes, then reset and reloaded. The expected encoding
// follows the utf8 flag, and no character may be written as '?'.
TEST_P(SettingsPaths, SurviveWritingAndAStart)
{
    LoadSettings();
    ASSERT_TRUE(WriteSetting(SettingKey::name_cn, "上海市"));
    ASSERT_TRUE(WriteSetting(SettingKey::cur_biaoyangFile, GetParam().path));
    ASSERT_TRUE(WriteSetting(SettingKey::m_toleranceDeltaE, "1.000000"));
    const std::string bytes = ReadFile(home.SettingsPath());
    EXPECT_EQ(bytes.starts_with("\xEF\xBB\xBF"), GetParam().utf8);
    EXPECT_EQ(bytes.find('?'), std::string::npos);
    ResetSettings();
    LoadSettings();
    EXPECT_EQ(ReadSetting(SettingKey::cur_biaoyangFile), GetParam().path);
    EXPECT_EQ(ReadSetting(SettingKey::name_cn), "上海市");
    EXPECT_EQ(ReadSetting(SettingKey::m_toleranceDeltaE), "1.000000");
}

INSTANTIATE_TEST_SUITE_P(Scripts, SettingsPaths,
                         ::testing::Values(PathCase{"/home/lab/Björn.dat", true},
                                           PathCase{"/home/lab/문서/Tavella/data/TargetData.dat", true},
                                           PathCase{"/home/lab/黑体/标样.dat", false}));

// The file uses CRLF lines and code page 936 text. It is decoded on read, and a later write leaves
// it in that encoding.
TEST_F(SettingsTest, WindowsWrittenSettingsFileIsReadAndStaysInCodePage936)
{
    const std::string windows =
        "[Current file name Parameter]\r\n"
        "cur_biaoyangFile=D:\\\xCA\xFD\xBE\xDD\\\xB1\xEA\xD1\xF9.dat\r\ncur_biaoyangFlag=1\r\n"
        "[SCRC Parameter]\r\nm_chromaticFormual=\xA1\xF7\x45\x2A\r\n"
        "[CLCS Parameter]\r\nbiaozhunguancha=\xA6\xB5" "4mm\r\n";
    WriteFile(home.SettingsPath(), windows);
    LoadSettings();
    EXPECT_EQ(ReadSetting(SettingKey::cur_biaoyangFile), "D:\\数据\\标样.dat");
    EXPECT_EQ(ReadSetting(SettingKey::m_chromaticFormual), "\u25B3E*");
    EXPECT_EQ(ReadMeasureParamSettings().aperture, 1);
    ASSERT_TRUE(WriteSetting(SettingKey::m_name, "CM-1"));
    // Byte-for-byte equality shows that the old lines stay exactly as they were and only the new
    // section is added at the end.
    EXPECT_EQ(ReadFile(home.SettingsPath()), windows + "[DEV Status]\r\nm_name=CM-1\r\n");
}

// Start follows the program's start-up for data files: reset, load the settings, then set up the
// data files, in that order, so the setup sees the file's keys.
class DataFilesTest : public SettingsTest {
protected:
    std::string Default(const char* name) { return home.DataFolder() + name; }
    void Start()
    {
        ResetSettings();
        LoadSettings();
        SetUpDataFiles();
    }
};

// Three empty default files are created, and only the path and flag keys are written, in the order
// shown. A second start finds them and writes nothing, as the unchanged modification time shows.
TEST_F(DataFilesTest, FirstStartCreatesDefaultsAndStoresOnlyPathsAndFlags)
{
    std::filesystem::create_directories(home.DataFolder());
    Start();
    for (const char* name : {"TargetData.dat", "SampleData.dat", "TechData.lib"}) {
        ASSERT_TRUE(std::filesystem::exists(Default(name)));
        EXPECT_EQ(std::filesystem::file_size(Default(name)), 0u);
    }
    EXPECT_EQ(ReadFile(home.SettingsPath()),
              "[Current file name Parameter]\r\n"
              "cur_biaoyangFile=" + Default("TargetData.dat") + "\r\n"
              "cur_biaoyangFlag=1\r\n"
              "cur_shiyangFile=" + Default("SampleData.dat") + "\r\n"
              "cur_shiyangFlag=1\r\n"
              "cur_cunyangFile=" + Default("TechData.lib") + "\r\n"
              "cur_cunyangFlag=1\r\n");
    const auto before = std::filesystem::last_write_time(home.SettingsPath());
    const std::string content = ReadFile(home.SettingsPath());
    Start();
    EXPECT_EQ(ReadFile(home.SettingsPath()), content);
    EXPECT_EQ(std::filesystem::last_write_time(home.SettingsPath()), before);
}

// A chosen file with flag 1 is used as it is: its two records are loaded, and no default standards
// file is created.
TEST_F(DataFilesTest, ChosenFileWithFlagIsLoadedAndDefaultLeftAlone)
{
    const std::string mine = home.Root() + "mine.dat";
    T_FILE_NODE record{};
    std::strcpy(record.name, "S1");
    ASSERT_TRUE(records::WriteRecordFile(mine, {record, record}));
    WriteFile(home.SettingsPath(), "[Current file name Parameter]\ncur_biaoyangFile=" + mine + "\ncur_biaoyangFlag=1\n");
    std::filesystem::create_directories(home.DataFolder());
    Start();
    EXPECT_FALSE(std::filesystem::exists(Default("TargetData.dat")));
    EXPECT_EQ(AppRecords().Count(0), 2u);
    EXPECT_EQ(AppRecords().Path(0), mine);
}

// With flag 0 and an existing default file, the default is used without writing a path key, and
// the flag is left as it was.
TEST_F(DataFilesTest, FlagNotSetWithExistingDefaultWritesNothing)
{
    T_FILE_NODE record{};
    std::filesystem::create_directories(home.DataFolder());
    ASSERT_TRUE(records::WriteRecordFile(Default("SampleData.dat"), {record}));
    WriteFile(home.SettingsPath(), "[Current file name Parameter]\ncur_shiyangFlag=0\n");
    Start();
    EXPECT_EQ(Ini("Current file name Parameter", "cur_shiyangFile"), "<missing>");
    EXPECT_EQ(Ini("Current file name Parameter", "cur_shiyangFlag"), "0");
    EXPECT_EQ(AppRecords().Path(1), Default("SampleData.dat"));
    EXPECT_EQ(AppRecords().Count(1), 1u);
}

// Without the data folder no default can be created, so no settings file is written at all and the
// third list stays empty.
TEST_F(DataFilesTest, DefaultThatCannotBeCreatedLeavesKeysUntouched)
{
    // No data folder: the default files cannot be created.
    Start();
    EXPECT_FALSE(std::filesystem::exists(home.SettingsPath()));
    EXPECT_EQ(AppRecords().Count(2), 0u);
}

// user-dirs.dirs moves the documents folder under a Korean name. The data paths must still point
// there after two more starts, and the sample record must still be found.
TEST_F(DataFilesTest, DocumentsFolderOutsideCodePage936KeepsWorkingAfterRestarts)
{
    WriteFile(home.ConfigFolder() + "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/문서\"\n");
    const std::string data = home.Root() + "문서/Tavella/data/";
    ASSERT_EQ(platform::DataFolder(), data);
    std::filesystem::create_directories(data);
    Start();
    T_FILE_NODE record{};
    std::strcpy(record.name, "S1");
    ASSERT_TRUE(AppRecords().Append(record, 1));
    for (int start = 0; start < 2; ++start) {
        Start();
        EXPECT_EQ(AppRecords().Path(0), data + "TargetData.dat");
        EXPECT_EQ(AppRecords().Path(1), data + "SampleData.dat");
        EXPECT_EQ(AppRecords().Count(1), 1u);
    }
    EXPECT_EQ(platform::ReadProfileString(platform::SettingsPath(), "Current file name Parameter",
                                          "cur_cunyangFile", ""),
              data + "TechData.lib");
}

// UseDataFile creates the chosen file and stores its path and flag, then ReloadDataList makes the
// list use it. The folder and file names contain spaces.
TEST_F(DataFilesTest, ChoosingAFileCreatesStoresAndLoadsIt)
{
    std::filesystem::create_directories(home.DataFolder());
    Start();
    const std::string chosen = home.Root() + "new folder/Ware house.dat";
    std::filesystem::create_directories(home.Root() + "new folder");
    UseDataFile(2, chosen);
    ReloadDataList(2);
    EXPECT_TRUE(std::filesystem::exists(chosen));
    EXPECT_EQ(Ini("Current file name Parameter", "cur_cunyangFile"), chosen);
    EXPECT_EQ(Ini("Current file name Parameter", "cur_cunyangFlag"), "1");
    EXPECT_EQ(AppRecords().Path(2), chosen);
}

}  // namespace
