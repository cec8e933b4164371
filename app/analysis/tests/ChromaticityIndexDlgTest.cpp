// The chromaticity index window over real record files and pelvar-sim: the
// values of every colour space against the colour engine, the record of an
// entry after the list was ordered or restricted, searching, measuring, the
// export into the database file and the report buttons.
#include <QLabel>
#include <QPushButton>
#include <filesystem>

#include "IndicesFixture.h"
#include "app/analysis/ChromaticityDiagram.h"
#include "app/analysis/ChromaticityIndexDlg.h"
#include "app/analysis/SampleSelectionDlg.h"
#include "app/measure/MeasurementDlg.h"
#include "app/reports/ReportHooks.h"
#include "app/shell/Commands.h"
#include "colour/Conversions.h"

namespace {

// Fixture for the chromaticity tests: each test fills record list 1, and list 2 when export is
// checked, through SetList. It then opens the window with Open, drives it inside the callback and
// checks Shown() afterwards. The samples are stored as S2, S10, S1, S3 while the window lists S10,
// S1, S2, S3, so a value taken by list position instead of by name shows up as the wrong record.
// Choose picks by visible name, and ExpectShowsRecordOfSelectedName compares the shown values with
// the record found under that same name.
class ChromaticityTest : public IndicesTest {
protected:
    // Samples whose file order differs from the order the list shows.
    const std::vector<T_FILE_NODE> samples = {Record("S2", 40, -8, 15.75f), Record("S10", 61.5f, 12.25f, -20.5f),
                                              Record("S1", 72.125f, 3.5f, 30), Record("S3", 0, 0, 0)};

    void Open(std::function<void(CChromaticityIndexDlg*)> act) { RunDialog<CChromaticityIndexDlg>(cmd::ChromaticityIndex, act); }
    // setCurrentIndex alone does not emit activated in Qt, so the signal is emitted by hand to act
    // like a user pick. A missing name fails the test instead of selecting row -1.
    static void Choose(CChromaticityIndexDlg* d, const QString& name)
    {
        const int row = d->NameList()->findText(name);
        ASSERT_GE(row, 0) << name.toStdString();
        d->NameList()->setCurrentIndex(row);
        emit d->NameList()->activated(row);
    }

    // The shown values of the selected entry are those of the record with its name.
    static void ExpectShowsRecordOfSelectedName(CChromaticityIndexDlg* d)
    {
        // Names are shown as UTF-8 but looked up in GBK form in list 1. The values are compared
        // through F3, the three-decimal text the window shows.
        const QString name = d->NameList()->currentText();
        const int index = records::FindIndexByName(AppRecords().List(1), platform::Utf8ToGbk(name.toStdString()));
        ASSERT_GE(index, 0) << name.toStdString();
        const T_FILE_NODE& r = AppRecords().List(1)[std::size_t(index)];
        ASSERT_TRUE(d->Sample());
        EXPECT_EQ(NameOf(*d->Sample()), NameOf(r));
        EXPECT_EQ(d->Value(0)->text(), F3(r.L)) << name.toStdString();
        EXPECT_EQ(d->Value(1)->text(), F3(r.a)) << name.toStdString();
        EXPECT_EQ(d->Value(2)->text(), F3(r.b)) << name.toStdString();
    }
};

TEST_F(ChromaticityTest, EverySpaceShowsTheEnginesValuesCaptionsAndDiagramPoint)
{
    CMainFrame& frame = Start();
    SetList(1, samples);
    const T_FILE_NODE& s = samples[1];
    const colour::Xyz xyz = colour::LabToXyz(s.L, s.a, s.b);
    const colour::HunterLab hunter = colour::XyzToHunter(xyz, 0);  // D65, the default light
    struct Case {
        QString captions[3];
        double values[3];
    };
    // Spaces 0 and 1 both show L*a*b*. Space 2 shows the engine's XYZ, and space 3 shows Hunter
    // Lab computed from that XYZ.
    const Case cases[4] = {{{"L*:", "a*:", "b*:"}, {s.L, s.a, s.b}},
                           {{"L*:", "a*:", "b*:"}, {s.L, s.a, s.b}},
                           {{"X*:", "Y*:", "Z*:"}, {xyz.X, xyz.Y, xyz.Z}},
                           {{"HL*:", "Ha*:", "Hb*:"}, {hunter.L, hunter.a, hunter.b}}};
    Open([&](CChromaticityIndexDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Chromaticity Index Calculation");
        // The order of the sample lists, not the file's.
        EXPECT_EQ(Entries(d->NameList()), (QStringList{"S10", "S1", "S2", "S3"}));
        EXPECT_EQ(d->ArrowCaption()->text(), "Move Record");
        EXPECT_EQ(d->LightList()->currentText(), "D65");
        // Switching to S1 and back makes S10's values come from a real selection change, not from
        // the first entry shown on opening.
        Choose(d, "S1");
        Choose(d, "S10");
        // Going from 3 down to 0 makes each step move away from a different space, so stale
        // captions or values from the previous space would be caught.
        for (int space : {3, 2, 1, 0}) {
            d->SpaceList()->setCurrentIndex(space);
            emit d->SpaceList()->activated(space);
            EXPECT_EQ(d->Request().colourSpace, space);  // handed to the printed report
            const Case& c = cases[space];
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(d->Caption(i)->text(), c.captions[i]) << space;
                EXPECT_EQ(d->Value(i)->text(), F3(c.values[i])) << space << " " << i;
            }
            // The diagram plots the second and third value, the strip the first.
            ASSERT_TRUE(d->Diagram()->Coordinates());
            for (int i = 0; i < 3; ++i) EXPECT_NEAR((*d->Diagram()->Coordinates())[std::size_t(i)], c.values[i], 1e-9);
        }
    });
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(ChromaticityTest, EntriesFindTheirOwnRecordAfterOrderingRestrictingAndNavigating)
{
    Start();
    SetList(1, samples);
    Open([&](CChromaticityIndexDlg* d) {
        for (int row = 0; row < d->NameList()->count(); ++row) {
            d->NameList()->setCurrentIndex(row);
            emit d->NameList()->activated(row);
            ExpectShowsRecordOfSelectedName(d);
        }
        // "Select Samples": S2 and S3 only.
        WhenShown<CSampleSelectionDlg>([](CSampleSelectionDlg* s) {
            EXPECT_EQ(s->List()->count(), 4);
            for (int i = 0; i < s->List()->count(); ++i) {
                EXPECT_EQ(s->List()->item(i)->checkState(), Qt::Unchecked);
                if (s->List()->item(i)->text() == "S2" || s->List()->item(i)->text() == "S3")
                    s->List()->item(i)->setCheckState(Qt::Checked);
            }
            s->findChild<QPushButton*>("1")->click();
        });
        // The handler above is registered before this click because button 3 brings up the
        // selection dialog, which the handler then ticks and confirms.
        d->Button("3")->click();
        EXPECT_EQ(Entries(d->NameList()), (QStringList{"S2", "S3"}));
        ExpectShowsRecordOfSelectedName(d);
        d->OnLast();
        EXPECT_EQ(d->NameList()->currentText(), "S3");
        ExpectShowsRecordOfSelectedName(d);
        // The second call runs on the first entry and must leave S2 selected.
        d->OnPrevious();
        d->OnPrevious();  // already the first: stays
        EXPECT_EQ(d->NameList()->currentText(), "S2");
        ExpectShowsRecordOfSelectedName(d);
        // The report lists exactly the listed samples, in list order.
        EXPECT_EQ(d->Request().kind, reports::ReportKind::Chromaticity);
        EXPECT_EQ(d->Request().sampleNames, (std::vector<std::string>{"S2", "S3"}));
        // "Exit" leaves the list as it is, ticks or not.
        WhenShown<CSampleSelectionDlg>([](CSampleSelectionDlg* s) {
            s->List()->item(0)->setCheckState(Qt::Checked);
            s->findChild<QPushButton*>("2")->click();
        });
        d->Button("3")->click();
        EXPECT_EQ(Entries(d->NameList()), (QStringList{"S2", "S3"}));

        // Nothing ticked: an empty list reads zeros, and Export does nothing.
        WhenShown<CSampleSelectionDlg>([](CSampleSelectionDlg* s) { s->findChild<QPushButton*>("1")->click(); });
        // With nothing ticked the list empties and no sample is selected. Export then has nothing
        // to write, and the report names stay empty.
        d->Button("3")->click();
        EXPECT_EQ(d->NameList()->count(), 0);
        EXPECT_FALSE(d->Sample());
        for (int i = 0; i < 3; ++i) EXPECT_EQ(d->Value(i)->text(), F3(0));
        d->Button("5")->click();
        EXPECT_TRUE(d->Request().sampleNames.empty());
    });
    // List 2 stays empty, so the Export press on an empty list wrote no record.
    EXPECT_TRUE(AppRecords().List(2).empty());
    // Every opening lists every sample again.
    Open([&](CChromaticityIndexDlg* d) { EXPECT_EQ(d->NameList()->count(), 4); });
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(ChromaticityTest, SearchSelectsTheRecordAndBringsBackAnUnlistedOne)
{
    Start();
    SetList(1, samples);
    Open([&](CChromaticityIndexDlg* d) {
        // The answer is queued before button 7 opens the search, so the search reads "S2" at once.
        AnswerSearch("S2");
        d->Button("7")->click();
        EXPECT_EQ(d->NameList()->currentText(), "S2");
        ExpectShowsRecordOfSelectedName(d);

        WhenShown<CSampleSelectionDlg>([](CSampleSelectionDlg* s) {
            s->List()->item(1)->setCheckState(Qt::Checked);  // S1
            s->findChild<QPushButton*>("1")->click();
        });
        d->Button("3")->click();
        ASSERT_EQ(Entries(d->NameList()), QStringList{"S1"});
        // S3 is not among the listed entries after the restriction to S1. Finding it restores all
        // four entries and selects it.
        AnswerSearch("S3");
        d->Button("7")->click();
        EXPECT_EQ(d->NameList()->count(), 4);
        EXPECT_EQ(d->NameList()->currentText(), "S3");
        ExpectShowsRecordOfSelectedName(d);
    });
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(ChromaticityTest, ExportStampsTheSampleAndAsksBeforeReplacingADatabaseRecord)
{
    Start();
    SetList(1, samples);
    const T_FILE_NODE older = Record("S10", 1, 2, 3);
    SetList(2, {Record("D1", 50, 0, 0), older, Record("D2", 60, 0, 0)});
    // A snapshot of list 2 is taken before any export, so the cancelled attempt can be checked
    // against the unchanged file bytes.
    const std::vector<T_FILE_NODE> before = AppRecords().List(2);
    Open([&](CChromaticityIndexDlg* d) {
        ASSERT_EQ(NameOf(*d->Sample()), "S10");
        // Cancel is queued for the replace question, so the first export must ask once and write
        // nothing.
        messages.QueueAnswer(MsgAnswer::Cancel);
        d->Button("5")->click();
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].caption, "prompt");
        EXPECT_EQ(messages.Shown()[0].text, "In databases have the same entry, cover?");
        EXPECT_EQ(messages.Shown()[0].buttons, MsgButtons::OkCancel);
        EXPECT_EQ(FileBytes(RecordFile(2)), ExpectedFile(before));

        messages.Clear();
        messages.QueueAnswer(MsgAnswer::Ok);
        d->Button("5")->click();
        EXPECT_EQ(Shown(), (QStringList{"In databases have the same entry, cover?", "Success, the record placed in the file"}));
        // A fresh sample goes to the end without a question.
        messages.Clear();
        Choose(d, "S1");
        d->Button("5")->click();
        EXPECT_EQ(Shown(), QStringList{"Success, the record placed in the file"});
    });
    // The replaced S10 leaves its old place and the new copy is appended, so D2 moves up. S1,
    // which had no match, follows it.
    const records::RecordList& db = AppRecords().List(2);
    ASSERT_EQ(db.size(), 4u);
    EXPECT_EQ(NameOf(db[0]), "D1");
    EXPECT_EQ(NameOf(db[1]), "D2");
    EXPECT_EQ(NameOf(db[2]), "S10");
    EXPECT_EQ(NameOf(db[3]), "S1");
    EXPECT_EQ(db[2].L, samples[1].L);
    EXPECT_EQ(db[2].b, samples[1].b);
    EXPECT_EQ(db[3].L, samples[2].L);
    // Stamped with the time of the export, not the sample's.
    EXPECT_GE(db[2].year, 2025);
    EXPECT_NE(db[2].hour, 255);
    // The file bytes must match the in-memory list after both exports.
    EXPECT_EQ(FileBytes(RecordFile(2)), ExpectedFile(db));
}

TEST_F(ChromaticityTest, AFailedExportSaysNothingOfSuccessAndLeavesTheDatabase)
{
    Start();
    SetList(1, samples);
    SetList(2, {Record("D1", 50, 0, 0)});
    const std::string before = FileBytes(RecordFile(2));
    // Making the file read-only is what makes the export's write fail. Permissions are restored
    // right after the window closes, before the checks run.
    ASSERT_EQ(::chmod(RecordFile(2).c_str(), 0444), 0);
    Open([&](CChromaticityIndexDlg* d) { d->Button("5")->click(); });
    ::chmod(RecordFile(2).c_str(), 0644);
    // Only the failure message appears, and neither the list nor the file changes.
    EXPECT_EQ(Shown(), QStringList{"Fail to write rec to file."});
    EXPECT_EQ(AppRecords().List(2).size(), 1u);
    EXPECT_EQ(FileBytes(RecordFile(2)), before);
}

TEST_F(ChromaticityTest, MeasuringSelectsTheStoredSampleEvenBehindALongerName)
{
    // The simulator serves one reading of 55.5, -4.25 and 7.5 for the measurement started by
    // button 6.
    StartSim(3, {"--measurements", WriteMeasurements("55.5 -4.25 7.5\n")});
    CMainFrame& frame = Start();
    // "S1" is stored next; "S10" stays before it in the list.
    SetList(1, {Record("S10", 20, 1, 1)});
    Open([&](CChromaticityIndexDlg* d) {
        // The new record is named "S" + "1". "S10" begins with the same text and comes first in
        // the list, so picking by prefix would land on the wrong record.
        StoreNextReading("S", "1");
        d->Button("6")->click();
        EXPECT_EQ(frame.newRecordStored, 0);
        EXPECT_EQ(Entries(d->NameList()), (QStringList{"S10", "S1"}));
        EXPECT_EQ(d->NameList()->currentText(), "S1");
        ASSERT_TRUE(d->Sample());
        EXPECT_EQ(NameOf(*d->Sample()), "S1");
        EXPECT_EQ(d->Value(0)->text(), F3(55.5));
        EXPECT_EQ(d->Value(1)->text(), F3(-4.25));
    });
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(ChromaticityTest, PrintAndPdfReachTheReportLayer)
{
    Start();
    SetList(1, samples);
    int printDialogs = 0;
    QString suggested;
    // The stubbed print dialog counts its calls and returns false. The file chooser records the
    // suggested path and returns an empty name, so neither a printout nor a PDF is produced.
    reports::SetPrintDialogRunner([&](QWidget*, QPrinter&, bool) { return ++printDialogs, false; });
    reports::SetReportFileChooser([&](QWidget*, const QString&, const QString& initial, const QString&) {
        suggested = initial;
        return QString();
    });
    Open([&](CChromaticityIndexDlg* d) {
        d->Button("4")->click();
        d->Button("pdf")->click();
        // The report covers every listed sample in list order.
        EXPECT_EQ(d->Request().sampleNames, (std::vector<std::string>{"S10", "S1", "S2", "S3"}));
    });
    reports::SetPrintDialogRunner({});
    reports::SetReportFileChooser({});
    EXPECT_EQ(printDialogs, 1);
    // The suggested file name is checked only for its ending, since the folder in front of it
    // depends on the environment.
    EXPECT_TRUE(suggested.endsWith("/Chromaticity Index Analysis Report.pdf")) << suggested.toStdString();
    EXPECT_EQ(Shown(), QStringList());
}

}  // namespace
