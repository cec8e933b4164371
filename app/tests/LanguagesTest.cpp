/*
 * Tests how Languages lists language files, remembers the chosen one in the settings file and
 * loads it into the shared Translator. It uses a temporary home with a shipped folder and a
 * separate writable one. Each test calls BuildLanguageList before asking for the current file,
 * index or message-box language. The three fixture files each translate Ready differently, so
 * tr("Ready") shows which file is loaded. The tests cover listing order, fallbacks when the chosen
 * file is gone, and switches whose failure must keep the loaded texts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestHome.h"
#include "app/i18n/Languages.h"
#include "app/i18n/Translator.h"
#include "platform/IniFile.h"

namespace {

// Builds a minimal file: one Global scope holding Ready with the given translation, tagged with
// the given language code.
std::string Lang(const char* language, const char* translation)
{
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TS language=\"") + language +
           "\"><scope><name>Global</name><message><source>Ready</source><translation>" + translation +
           "</translation></message></scope></TS>\n";
}

// A shipped language folder and a separate writable one, as for an installed program.
class LanguagesTest : public ::testing::Test {
protected:
    LanguagesTest() : shipped(home.Root() + "share/lang/"), writable(home.Root() + "user/lang/")
    {
        WriteFile(shipped + "lang.zh_CN.xml", Lang("zh_CN", "就绪"));
        WriteFile(shipped + "lang.tw_CN.xml", Lang("tw_CN", "就緒"));
        WriteFile(shipped + "lang.en_US.xml", Lang("en_US", "Ready!"));
    }
    Languages Make() { return Languages(shipped, writable); }
    void SetChosen(const char* name)
    {
        // The chosen file name goes under the Language section's File key of the settings file,
        // where Languages reads it back.
        platform::WriteProfileString(home.SettingsPath(), "Language", "File", name);
    }

    TestHome home;
    std::string shipped;
    std::string writable;
};

TEST_F(LanguagesTest, ListsShippedLanguagesFirstThenOtherLangFiles)
{
    WriteFile(shipped + "lang.fr_FR.xml", Lang("fr_FR", "Prêt"));
    WriteFile(shipped + "langtest.xml", Lang("xx", "x"));
    // Of these extra entries, the expected list keeps only lang.fr_FR.xml and langtest.xml;
    // lang.xml, both ~ files, other.xml and the folder named like a file are left out.
    WriteFile(shipped + "lang.xml", Lang("zh_CN", "x"));
    WriteFile(shipped + "lang.xml~", Lang("zh_CN", "x"));
    WriteFile(shipped + "lang.de~.xml", Lang("de", "x"));
    WriteFile(shipped + "other.xml", Lang("xx", "x"));
    std::filesystem::create_directories(shipped + "lang.dir.xml");
    Languages languages = Make();
    languages.BuildLanguageList();
    std::vector<std::string> codes;
    for (const auto& entry : languages.List()) {
        codes.push_back(entry.code);
        EXPECT_TRUE(entry.displayName.empty());
    }
    // The three shipped languages come first in fixed order, then the other matches; langtest.xml
    // is listed under its file name.
    EXPECT_EQ(codes, (std::vector<std::string>{"zh_CN", "tw_CN", "en_US", "fr_FR", "langtest.xml"}));
    EXPECT_EQ(languages.List()[3].path, shipped + "lang.fr_FR.xml");
    // A code without a known name is shown as itself, and EN_us still gives English, so the lookup
    // ignores case.
    EXPECT_EQ(languages.GetLanguageDisplayName("fr_FR"), "fr_FR");
    EXPECT_EQ(languages.GetLanguageDisplayName("EN_us"), "English");
}

TEST_F(LanguagesTest, MissingShippedFilesAreNotListed)
{
    std::filesystem::remove(shipped + "lang.tw_CN.xml");
    Languages languages = Make();
    languages.BuildLanguageList();
    // With tw_CN removed only two entries remain, and en_US moves up to position 1.
    ASSERT_EQ(languages.List().size(), 2u);
    EXPECT_EQ(languages.List()[1].code, "en_US");
}

TEST_F(LanguagesTest, CurrentFileFallsBackToCopyThenFirstListed)
{
    Languages languages = Make();
    languages.BuildLanguageList();
    SetChosen("lang.gone.xml");
    // The chosen file is gone and there is no copy, so the first listed file is used.
    EXPECT_EQ(languages.GetLanguageFilePath(), shipped + "lang.zh_CN.xml");
    WriteFile(writable + "lang.xml", Lang("tw_CN", "就緒"));
    // Once the writable folder holds lang.xml, it is preferred over the first listed file.
    EXPECT_EQ(languages.GetLanguageFilePath(), writable + "lang.xml");
    SetChosen("lang.tw_CN.xml");
    EXPECT_EQ(languages.GetLanguageFilePath(), shipped + "lang.tw_CN.xml");
    // The index has its own numbering, not the list position: these tests expect 0 for zh_CN, 1
    // for en_US and 2 for tw_CN.
    EXPECT_EQ(languages.ComputeLanguageIndex(), 2);
}

TEST_F(LanguagesTest, NothingListedMeansTheMissingCopyAndEnglishTexts)
{
    std::filesystem::remove_all(shipped);
    Languages languages = Make();
    languages.BuildLanguageList();
    // With nothing listed, the path still names the writable copy even though it does not exist,
    // so loading fails and tr returns the source text.
    EXPECT_EQ(languages.GetLanguageFilePath(), writable + "lang.xml");
    EXPECT_FALSE(languages.LoadCurrent());
    EXPECT_EQ(tr("Ready"), "Ready");
}

TEST_F(LanguagesTest, FirstStartUsesSimplifiedChinese)
{
    Languages languages = Make();
    languages.BuildLanguageList();
    // With no stored choice and no copy, the first listed file, zh_CN, is loaded.
    ASSERT_TRUE(languages.LoadCurrent());
    EXPECT_EQ(languages.ComputeLanguageIndex(), 0);
    EXPECT_EQ(languages.GetMessageBoxLanguageId(), 2052);
    EXPECT_EQ(tr("Ready"), "就绪");
}

TEST_F(LanguagesTest, SwitchToEnglishHoldsAtTheNextStart)
{
    Languages languages = Make();
    languages.BuildLanguageList();
    // A switch loads the file, stores its bare file name in the settings and copies it to lang.xml
    // in the writable folder.
    ASSERT_TRUE(languages.SwitchLanguage(shipped + "lang.en_US.xml"));
    EXPECT_EQ(tr("Ready"), "Ready");  // the English file shows its sources
    EXPECT_EQ(languages.LanguageIndex(), 1);
    EXPECT_EQ(platform::ReadProfileString(home.SettingsPath(), "Language", "File", ""), "lang.en_US.xml");
    // The copy goes to the writable folder; the shipped folder is left alone.
    EXPECT_TRUE(std::filesystem::exists(writable + "lang.xml"));
    EXPECT_FALSE(std::filesystem::exists(shipped + "lang.xml"));

    Languages next = Make();
    next.BuildLanguageList();
    // At the next start the stored name is preferred over the copy in the writable folder.
    EXPECT_EQ(next.GetLanguageFilePath(), shipped + "lang.en_US.xml");
    ASSERT_TRUE(next.LoadCurrent());
    next.ComputeLanguageIndex();
    EXPECT_EQ(next.GetMessageBoxLanguageId(), 1033);
    EXPECT_EQ(tr("Ready"), "Ready");
}

TEST_F(LanguagesTest, SwitchBetweenChineseFiles)
{
    Languages languages = Make();
    languages.BuildLanguageList();
    ASSERT_TRUE(languages.SwitchLanguage(shipped + "lang.tw_CN.xml"));
    EXPECT_EQ(tr("Ready"), "就緒");
    EXPECT_EQ(languages.GetLanguageCode(), "tw_CN");
    EXPECT_EQ(languages.GetMessageBoxLanguageId(), 1028);
    ASSERT_TRUE(languages.SwitchLanguage(shipped + "lang.zh_CN.xml"));
    EXPECT_EQ(tr("Ready"), "就绪");
    EXPECT_EQ(languages.LanguageIndex(), 0);
}

TEST_F(LanguagesTest, SwitchToMissingFileFailsAndKeepsTranslations)
{
    Languages languages = Make();
    languages.BuildLanguageList();
    ASSERT_TRUE(languages.LoadCurrent());
    // A file that does not exist fails the switch, and the Chinese texts already loaded stay in
    // force.
    EXPECT_FALSE(languages.SwitchLanguage(shipped + "lang.gone.xml"));
    EXPECT_EQ(tr("Ready"), "就绪");
}

TEST_F(LanguagesTest, CopyThatCannotBeWrittenFailsTheSwitch)
{
    // A folder standing where the copy should go makes the copy fail.
    std::filesystem::create_directories(writable + "lang.xml");
    SetChosen("lang.zh_CN.xml");
    Languages languages = Make();
    languages.BuildLanguageList();
    ASSERT_TRUE(languages.LoadCurrent());
    // The copy cannot be written over the folder, so the switch fails and Simplified Chinese stays
    // loaded.
    EXPECT_FALSE(languages.SwitchLanguage(shipped + "lang.tw_CN.xml"));
    EXPECT_EQ(tr("Ready"), "就绪");
}

}  // namespace
