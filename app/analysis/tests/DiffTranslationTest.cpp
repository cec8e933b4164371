// Every text the colour difference, database retrieval and index windows look
// up while they work has a translation in both Chinese language files.
#include <map>
#include <set>

#include "DiffDialogFixture.h"
#include "app/analysis/ColorDiffAnalysisDlg.h"
#include "app/analysis/DatabaseRetrievalDlg.h"
#include "app/analysis/IndexDlg.h"
#include "app/i18n/Translator.h"
#include "app/shell/Commands.h"

namespace {

using Text = std::pair<std::string, std::string>;  // scope, source

// Adds nothing to the base fixture; the test drives every window through its helpers.
class DiffTranslationTest : public DiffDialogTest {};

TEST_F(DiffTranslationTest, EveryTextTheWindowsLookUpIsTranslated)
{
    // Two standards and two database records give the arrow and step buttons somewhere to move.
    WriteList(records::kStandardList, {Rec("Std", 60.f, 5.f, -5.f), Rec("Std 2", 61.f, 5.f, -5.f)});
    WriteList(records::kSampleList, {Rec("Smp", 61.f, 6.f, -4.f)});
    WriteList(records::kDatabaseList, {Rec("Ref", 62.f, 6.f, -4.f), Rec("Ref 2", 63.f, 6.f, -4.f)});
    // The program starts in Chinese. The observer ignores its third argument, so every lookup is
    // recorded whether or not it found a translation.
    Start("zh_CN");
    std::set<Text> met;
    Translator::Instance().SetLookupObserver(
        [&](const std::string& scope, const std::string& source, bool) { met.insert({scope, source}); });
    // All four colour systems are opened, with formula settings 0, 3, 6 and 9, so texts that
    // belong to one system or formula are met too.
    for (int system = 0; system < 4; ++system) {
        ::WriteSetting(SettingKey::m_colorSystem, std::to_string(system));
        ::WriteSetting(SettingKey::m_chromaticFormual, std::to_string(system * 3));
        RunDialog<CColorDiffAnalysisDlg>(cmd::ColorDiffAnalysis, [](CColorDiffAnalysisDlg* d) {
            // Each button is clicked twice. grab() forces a paint so texts looked up only while
            // drawing are recorded.
            d->Button("9")->click();
            d->Button("9")->click();
            d->StandardArrows().buttons[3]->click();
            d->grab();
        });
        RunDialog<CDatabaseRetrievalDlg>(cmd::RetrieveDatabase, [](CDatabaseRetrievalDlg* d) {
            d->Button("3")->click();
            d->Button("3")->click();
            d->grab();
        });
    }
    // The report dialogs are answered so the pdf button runs without a dialog waiting for input.
    // The capture lasts until the test ends.
    ReportCapture reports(home.Root());
    for (int command : {cmd::WhitenessIndex, cmd::YellownessIndex, cmd::FastnessIndex})
        RunDialog<CIndexDlg>(command, [](CIndexDlg* d) {
            d->Button("pdf")->click();
            d->grab();
        });
    // The observer writes into met by reference and is cleared here, so later lookups leave the
    // set unchanged.
    Translator::Instance().SetLookupObserver({});

    for (const char* file : {"lang.zh_CN.xml", "lang.tw_CN.xml"}) {
        // A fresh Translator per file, apart from the instance the program uses.
        Translator t;
        ASSERT_TRUE(t.Load(std::string(TAVELLA_SOURCE_DIR "/lang/") + file));
        std::vector<std::string> missing;
        for (const auto& [scope, source] : met) {
            const auto s = t.Scopes().find(scope);
            // A text counts as translated only if its scope exists and holds the source with a
            // non-empty translation. A source with an empty translation is listed as missing.
            const bool ok = s != t.Scopes().end() && s->second->messages.count(source) &&
                            !s->second->messages.at(source).empty();
            if (!ok) missing.push_back(scope + " / " + source);
        }
        std::string all;
        for (const std::string& m : missing) all += m + "\n";
        // All missing pairs of one file are reported in a single failure, one "scope / source" per
        // line.
        EXPECT_TRUE(missing.empty()) << file << ":\n" << all;
    }
}

}  // namespace
