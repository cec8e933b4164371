/*
 * Checks Translator: loading a TS-rooted XML file of named scopes with source/translation pairs,
 * translating by scope and source, recording unknown texts for a template it can save, and
 * deciding when a file should show source texts as English. Date formatting in the C locale and
 * i18n::trf, which uses a translated format only when its conversions match the source's, are
 * checked too. The helpers build such files as strings; the fixture writes them under a temporary
 * home's lang folder, so settings written during a test stay in that home.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "TestHome.h"
#include "app/i18n/TrFormat.h"
#include "app/i18n/Translator.h"
#include "platform/IniFile.h"

namespace {

// Wraps a body in the UTF-8 XML declaration and a TS root carrying the given attributes, such as
// language="zh_CN".
std::string LangFile(const std::string& attributes, const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TS " + attributes + ">" + body + "</TS>\n";
}

std::string Scope(const std::string& name, const std::string& messages)
{
    return "<scope><name>" + name + "</name>" + messages + "</scope>";
}

std::string Message(const std::string& source, const std::string& translation)
{
    return "<message><source>" + source + "</source><translation>" + translation + "</translation></message>";
}

// Each test gets its own home, so settings read during English detection are only those the test
// wrote, and a fresh Translator.
class TranslatorTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& content)
    {
        const std::string path = home.Root() + "lang/" + name;
        WriteFile(path, content);
        return path;
    }
    TestHome home;
    Translator t;
};

TEST_F(TranslatorTest, TranslatesKnownTextsAndReturnsOthersUnchanged)
{
    ASSERT_TRUE(t.Load(Write("lang.zh_CN.xml",
                             LangFile("language=\"zh_CN\"", Scope("Global", Message("Ready", "就绪"))))));
    EXPECT_EQ(t.Language(), "zh_CN");
    EXPECT_EQ(t.Translate("Global", "Ready"), "就绪");
    EXPECT_EQ(t.Translate("Global", "Unknown text"), "Unknown text");
    // The unknown text is recorded for the template, untranslated.
    EXPECT_EQ(t.Scopes().at("Global")->messages.at("Unknown text"), "");
}

TEST_F(TranslatorTest, NewScopeIsCreatedWithoutRecordingTheFirstText)
{
    // The first lookup in an unknown scope creates the scope but records nothing; only the second
    // lookup records the text.
    EXPECT_EQ(t.Translate("Brand New", "First"), "First");
    ASSERT_TRUE(t.Scopes().count("Brand New"));
    EXPECT_TRUE(t.Scopes().at("Brand New")->messages.empty());
    EXPECT_EQ(t.Translate("Brand New", "First"), "First");
    EXPECT_EQ(t.Scopes().at("Brand New")->messages.count("First"), 1u);
}

TEST_F(TranslatorTest, LaterDuplicateScopeAndMessageWin)
{
    const std::string body = Scope("Menu", Message("Exit", "A") + Message("Open", "B")) +
                             Scope("Menu", Message("Exit", "C") + Message("Exit", "D"));
    ASSERT_TRUE(t.Load(Write("lang.zh_CN.xml", LangFile("language=\"zh_CN\"", body))));
    EXPECT_EQ(t.Translate("Menu", "Exit"), "D");
    // The whole earlier scope is gone, not merged.
    EXPECT_EQ(t.Translate("Menu", "Open"), "Open");
}

TEST_F(TranslatorTest, IgnoresScopesWithoutNameAndEmptySources)
{
    // The scope without a name is dropped; an empty source is dropped, while an empty translation
    // is kept but leaves its text as it was.
    const std::string body = "<scope><message><source>X</source><translation>Y</translation></message></scope>" +
                             Scope("Global", Message("", "nothing") + Message("Z", ""));
    ASSERT_TRUE(t.Load(Write("lang.zh_CN.xml", LangFile("language=\"zh_CN\"", body))));
    EXPECT_EQ(t.Scopes().size(), 1u);
    EXPECT_EQ(t.Scopes().at("Global")->messages.size(), 1u);
    EXPECT_EQ(t.Translate("Global", "Z"), "Z");
}

TEST_F(TranslatorTest, FileWithoutTsRootLeavesTableEmpty)
{
    ASSERT_TRUE(t.Load(Write("lang.zh_CN.xml", LangFile("language=\"zh_CN\"", Scope("Global", Message("a", "b"))))));
    // A well-formed file with another root fails and also empties the table loaded just before; a
    // missing or truncated file fails too.
    EXPECT_FALSE(t.Load(Write("bad.xml", "<root><scope/></root>")));
    EXPECT_TRUE(t.Scopes().empty());
    EXPECT_FALSE(t.Load(home.Root() + "missing.xml"));
    EXPECT_FALSE(t.Load(Write("broken.xml", "<TS><scope>")));
}

// One detection case: the file name, the TS root attributes, the settings value to write first,
// and whether the source text is expected.
struct EnglishCase {
    const char* fileName;
    const char* attributes;
    const char* languageSetting;  // "Language"/"File", or null for none
    bool english;
};

class EnglishDetectionTest : public TranslatorTest, public ::testing::WithParamInterface<EnglishCase> {};

TEST_P(EnglishDetectionTest, EnglishFileShowsSourceTexts)
{
    const EnglishCase& c = GetParam();
    if (c.languageSetting)
        platform::WriteProfileString(home.SettingsPath(), "Language", "File", c.languageSetting);
    const std::string body = Scope("Global", Message("Ready", "Prêt"));
    ASSERT_TRUE(t.Load(Write(c.fileName, LangFile(c.attributes, body))));
    EXPECT_EQ(t.Translate("Global", "Ready"), c.english ? "Ready" : "Prêt");
}

// The file name lang.en_US.xml in any letter case means English; otherwise sourcelanguage decides
// when present, with en and EN_us English and de not; language="en_US" alone does not count. Only
// a file named lang.xml falls back to the Language/File setting.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnglishDetectionTest,
    ::testing::Values(EnglishCase{"lang.en_US.xml", "language=\"fr_FR\"", nullptr, true},
                      EnglishCase{"LANG.EN_us.XML", "language=\"fr_FR\"", nullptr, true},
                      EnglishCase{"lang.fr_FR.xml", "language=\"fr_FR\" sourcelanguage=\"en\"", nullptr, true},
                      EnglishCase{"lang.fr_FR.xml", "language=\"fr_FR\" sourcelanguage=\"EN_us\"", nullptr, true},
                      EnglishCase{"lang.fr_FR.xml", "language=\"fr_FR\" sourcelanguage=\"de\"", nullptr, false},
                      EnglishCase{"lang.fr_FR.xml", "language=\"en_US\"", nullptr, false},
                      EnglishCase{"lang.xml", "language=\"x\"", "lang.en_US.xml", true},
                      EnglishCase{"lang.xml", "language=\"x\"", "lang.zh_CN.xml", false},
                      // A source language other than English decides before the settings.
                      EnglishCase{"lang.xml", "language=\"x\" sourcelanguage=\"de\"", "lang.en_US.xml", false},
                      EnglishCase{"other.xml", "language=\"x\"", "lang.en_US.xml", false}));

TEST_F(TranslatorTest, SavedTemplateHoldsEveryRecordedTextAndLoadsBack)
{
    const std::string body = Scope("Menu", Message("Exit", "退出"));
    ASSERT_TRUE(t.Load(Write("lang.zh_CN.xml", LangFile("language=\"zh_CN\"", body))));
    // A source holding & and < has to survive escaping on save, as the reload shows.
    t.Translate("Menu", "Open & <Save>");
    t.Translate("Global", "new scope");  // creates the scope only
    t.Translate("Global", "Recorded");
    const std::string saved = home.Root() + "lang/lang.xml~";
    ASSERT_TRUE(t.Save(saved));
    EXPECT_NE(ReadFile(saved).find("<?xml version=\"1.0\" encoding=\"utf-8\"?>"), std::string::npos);

    Translator again;
    ASSERT_TRUE(again.Load(saved));
    EXPECT_EQ(again.Language(), "zh_CN");
    EXPECT_EQ(again.Scopes().at("Menu")->messages.at("Exit"), "退出");
    EXPECT_EQ(again.Scopes().at("Menu")->messages.at("Open & <Save>"), "");
    // Global holds only Recorded, since the first lookup there made the scope without recording.
    EXPECT_EQ(again.Scopes().at("Global")->messages.size(), 1u);
}

TEST_F(TranslatorTest, TemplateOfEnglishFileHasEmptyTranslations)
{
    ASSERT_TRUE(t.Load(Write("lang.en_US.xml", LangFile("language=\"en_US\"", Scope("Menu", Message("Exit", "Quit"))))));
    const std::string saved = home.Root() + "lang/lang.xml~";
    ASSERT_TRUE(t.Save(saved));
    Translator again;
    ASSERT_TRUE(again.Load(saved));
    // The template of an English file leaves every translation blank, even one the file gave.
    EXPECT_EQ(again.Scopes().at("Menu")->messages.at("Exit"), "");
}

TEST_F(TranslatorTest, FormatsDatesInTheCLocale)
{
    // TZ is set to UTC and the time locale to C so the expected texts hold on any machine; the old
    // TZ is put back at the end.
    const std::string oldTz = std::getenv("TZ") ? std::getenv("TZ") : "";
    setenv("TZ", "UTC", 1);
    tzset();
    std::setlocale(LC_TIME, "C");
    // 86400 * 31 seconds is 31 days past the epoch, 1 February 1970, shown as month/day/two-digit
    // year.
    EXPECT_EQ(Translator::FormatDate(86400 * 31), "02/01/70");
    EXPECT_EQ(Translator::FormatDateTime(0), "Thu Jan  1 00:00:00 1970");
    // A time that has no broken-down form gives no text rather than garbage.
    EXPECT_EQ(Translator::FormatDate(INT64_MAX), "");
    if (oldTz.empty()) unsetenv("TZ"); else setenv("TZ", oldTz.c_str(), 1);
    tzset();
}

struct FormatCase {
    const char* source;
    const char* translation;
    const char* expected;
};

class TrFormatTest : public TranslatorTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(TrFormatTest, TranslationIsUsedOnlyWithTheSourceConversions)
{
    const FormatCase& c = GetParam();
    // trf uses the shared Instance, so the file is loaded there and not into the fixture's t.
    ASSERT_TRUE(Translator::Instance().Load(
        Write("lang.zh_CN.xml", LangFile("language=\"zh_CN\"", Scope("Global", Message(c.source, c.translation))))));
    EXPECT_EQ(i18n::trf(c.source, "Tavella", 7), c.expected);
}

// The translation is used only when its conversions match the source's in order; a width such as
// %4d and a literal %% are allowed, while reordering, an extra argument, %n or a different length
// modifier fall back to the source format.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrFormatTest,
    ::testing::Values(FormatCase{"%s has %d", "%s 有 %d", "Tavella 有 7"},
                      FormatCase{"%s has %d", "%s 有 %4d 个", "Tavella 有    7 个"},
                      FormatCase{"%s has %d", "%d 有 %s", "Tavella has 7"},        // swapped arguments
                      FormatCase{"%s has %d", "%s 有 %d %s", "Tavella has 7"},     // an extra argument
                      FormatCase{"%s has %d", "%s 有 %n", "Tavella has 7"},        // a writing conversion
                      FormatCase{"%s has %d", "%s 有 %lld", "Tavella has 7"},      // another width of integer
                      FormatCase{"%s has %d", "%s 有 %d%%", "Tavella 有 7%"}));

}  // namespace
