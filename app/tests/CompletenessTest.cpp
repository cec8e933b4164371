// Every text the program shows must have a translation in both Chinese files:
// texts met while the program runs, and the literals handed to the translator
// in the sources.
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>

#include <fstream>
#include <set>
#include <sstream>

#include "ShellFixture.h"
#include "app/i18n/TrFormat.h"
#include "app/i18n/Translator.h"
#include "app/shell/ColorDiffGradeSettingDlg.h"
#include "app/shell/Commands.h"
#include "app/shell/LanguageSettingDlg.h"

namespace {

using Text = std::pair<std::string, std::string>;  // scope, source

// Reads the whole file as raw bytes through the stream buffer; a file that cannot be opened yields
// an empty string and so adds no literals.
std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Literals given to the translating calls; the scope is "Global" unless named.
std::set<Text> SourceLiterals()
{
    // Matches one C++ string literal and captures its contents. A backslash together with the next
    // character counts as one unit, so an escaped quote stays inside the literal. Escapes are kept
    // as written, e.g. \n stays two characters.
    const QString str = QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\"");
    // The lookbehind rejects a word character or colon before tr or TrQ, so neither Str( nor
    // X::tr( matches. The literal must be the only argument, which leaves two-argument TrQ calls
    // to the scoped pattern.
    const QRegularExpression global(QStringLiteral("(?<![\\w:])(?:tr|TrQ)\\(\\s*") + str + QStringLiteral("\\s*\\)"));
    // Only trf's first argument has to be a literal; the values formatted into it may follow.
    const QRegularExpression globalFormat(QStringLiteral("(?<![\\w:])trf\\(\\s*") + str);
    // [^,]+ skips the first argument, so the message is taken from the second; a first argument
    // that contains a comma is not matched.
    const QRegularExpression globalMessage(QStringLiteral("ShowTrMessage\\([^,]+,\\s*") + str);
    // Captures a scope literal and a source literal as the first two arguments.
    const QRegularExpression scoped(
        QStringLiteral("(?:TrQ|TrFormat|Translate|TranslateWindow)\\(\\s*") + str + QStringLiteral("\\s*,\\s*") + str);
    const QRegularExpression scopedMessage(QStringLiteral("ShowScopedMessage\\([^,]+,\\s*") + str +
                                           QStringLiteral("\\s*,\\s*") + str);
    // Constants of the form k...Message = "..." are also counted as Global texts.
    const QRegularExpression recordMessage(QStringLiteral("k\\w+Message\\s*=\\s*") + str);
    std::set<Text> found;
    auto scan = [&](const std::filesystem::path& root) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const auto ext = entry.path().extension();
            // Test sources and files other than .cpp and .h are skipped; the "/tests/" check
            // relies on forward slashes in the path string.
            if (entry.path().string().find("/tests/") != std::string::npos || (ext != ".cpp" && ext != ".h")) continue;
            const QString code = QString::fromStdString(Slurp(entry.path()));
            for (const auto* re : {&global, &globalFormat, &globalMessage, &recordMessage})
                for (auto it = re->globalMatch(code); it.hasNext();) found.insert({"Global", it.next().captured(1).toStdString()});
            for (const auto* re : {&scoped, &scopedMessage})
                for (auto it = re->globalMatch(code); it.hasNext();) {
                    const auto m = it.next();
                    // Matches with an empty source literal are dropped; the scope literal may be
                    // anything.
                    if (!m.captured(2).isEmpty()) found.insert({m.captured(1).toStdString(), m.captured(2).toStdString()});
                }
        }
    };
    // The source-folder macro is a string literal, so it joins the folder name at compile time.
    scan(TAVELLA_SOURCE_DIR "/app");
    scan(TAVELLA_SOURCE_DIR "/records");
    return found;
}

class CompletenessTest : public ShellTest {
protected:
    // Drives every part of the program there is so far, recording every lookup.
    std::set<Text> RecordRun()
    {
        std::set<Text> met;
        // The observer records every lookup, translated or not. It holds met by reference, so it
        // is cleared before met is returned.
        Translator::Instance().SetLookupObserver(
            [&](const std::string& scope, const std::string& source, bool) { met.insert({scope, source}); });
        CMainFrame& frame = Start();
        for (QAction* top : frame.menuBar()->actions()) emit top->menu()->aboutToShow();
        // The chooser returns an empty path, as a cancelled dialog would, so the file commands
        // finish without showing one.
        frame.SetFileChooser([](QWidget*, const QString&, const QString&, const QString&) { return QString(); });
        for (int id : {cmd::SpecifyStandardFile, cmd::SpecifySampleFile, cmd::SpecifyDatabaseFile,
                       cmd::InstrumentStatus, cmd::UserManual})
            frame.RunCommand(id);
        // The timer is armed before the command because RunCommand blocks in the modal window
        // until the timer closes it.
        WhenModal([](QWidget* w) { w->close(); });
        frame.RunCommand(cmd::About);
        for (int id : {cmd::DeleteStandardRecord, cmd::DeleteSampleRecord, cmd::RenameStandardRecord,
                       cmd::ExportChromaticity, cmd::ExportColorDiff, cmd::MeasurementParameters,
                       cmd::ChromaticParameters, cmd::ColorDiffGrading, cmd::UserProfile}) {
            WhenModal([](QWidget* w) { w->close(); });
            frame.RunCommand(id);
        }
        {
            // Constructing and destroying the dialog is enough to record the texts its constructor
            // looks up.
            CColorDiffGradeTableDlg table(&frame);
        }
        // The measurement dialogs, each opened once without an instrument.
        for (int id : {cmd::BlackCalibration, cmd::StandardMeasurement, cmd::ManageInstrumentRecord,
                       cmd::UploadSampleData, cmd::UploadRecords, cmd::DownloadStandard}) {
            WhenModal([](QWidget* w) { w->close(); });
            frame.RunCommand(id);
        }
        // The analysis windows, each opened once on empty record lists.
        for (int id : {cmd::ColorDiffAnalysis, cmd::CumulativeAnalysis, cmd::OpacityMeasurement,
                       cmd::ChromaticityIndex, cmd::WhitenessIndex, cmd::YellownessIndex, cmd::FastnessIndex,
                       cmd::RetrieveDatabase}) {
            WhenModal([](QWidget* w) { w->close(); });
            frame.RunCommand(id);
        }
        {
            CLanguageSettingDlg dialog(App().LanguageSet(), &frame);
            // Pressing OK with the selection cleared records the texts on that path of the dialog.
            dialog.List()->clearSelection();
            dialog.OnOK();
        }
        // Reporting a connected instrument makes the title take its connected form, so those texts
        // are recorded as well.
        frame.SetConnectedHook([] { return true; });
        frame.SetTitleFromConnection();
        // The main window is closed while the observer is still installed, so texts looked up
        // during shutdown are counted.
        App().CloseMainFrame();
        Translator::Instance().SetLookupObserver({});
        // Message box buttons are translated when a real box is shown.
        for (const char* button : {"OK", "Cancel", "Yes", "No"}) met.insert({"Global", button});
        return met;
    }

    // Loads the file into a fresh Translator. A text counts only if its scope exists and holds the
    // source with a non-empty translation; each failure is listed as "scope / source". A failed
    // load is reported, and then every text comes out missing.
    static std::vector<std::string> Missing(const std::string& file, const std::set<Text>& texts)
    {
        Translator t;
        EXPECT_TRUE(t.Load(file));
        std::vector<std::string> missing;
        for (const auto& [scope, source] : texts) {
            const auto s = t.Scopes().find(scope);
            const bool ok = s != t.Scopes().end() && s->second->messages.count(source) &&
                            !s->second->messages.at(source).empty();
            if (!ok) missing.push_back(scope + " / " + source);
        }
        return missing;
    }
};

TEST_F(CompletenessTest, EveryTextMetAtRunTimeIsTranslated)
{
    const std::set<Text> met = RecordRun();
    // The lower bound keeps the test from passing when the run records almost nothing, e.g. if the
    // observer never fires.
    EXPECT_GT(met.size(), 100u);
    for (const char* file : {"lang.zh_CN.xml", "lang.tw_CN.xml"})
        EXPECT_EQ(Missing(lang + file, met), std::vector<std::string>{}) << file;
}

TEST_F(CompletenessTest, EveryTranslatedLiteralInTheSourcesIsTranslated)
{
    const std::set<Text> literals = SourceLiterals();
    // Two known literals, one global and one scoped, show that the patterns still match; without
    // them a broken scanner would yield an empty set and the next check would pass.
    EXPECT_TRUE(literals.count({"Global", "Fail to write rec to file."}));
    EXPECT_TRUE(literals.count({"About Tavella", "%s Version %s"}));
    for (const char* file : {"lang.zh_CN.xml", "lang.tw_CN.xml"})
        EXPECT_EQ(Missing(lang + file, literals), std::vector<std::string>{}) << file;
}

TEST_F(CompletenessTest, ShippedFilesKeepFormatConversions)
{
    for (const char* file : {"lang.zh_CN.xml", "lang.tw_CN.xml", "lang.en_US.xml"}) {
        Translator t;
        ASSERT_TRUE(t.Load(lang + file));
        // The English file is checked too. Only entries with a translation and a % in the source
        // are compared, and the two format signatures must be equal.
        for (const auto& [name, scope] : t.Scopes())
            for (const auto& [source, translation] : scope->messages)
                if (!translation.empty() && source.find('%') != std::string::npos)
                    EXPECT_EQ(i18n::FormatSignature(source), i18n::FormatSignature(translation)) << file << ": " << source;
    }
}

}  // namespace
