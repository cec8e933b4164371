// The opacity window over real record files and pelvar-sim: the table of every
// colour system against the colour engine, the opacity and when there is none,
// the alphabetical name lists, searching, measuring and the report buttons.
#include <QPushButton>

#include "IndicesFixture.h"
#include "app/analysis/OpacityMeasurementDlg.h"
#include "app/analysis/OpacityTable.h"
#include "app/measure/MeasurementDlg.h"
#include "app/measure/MeasurementViews.h"
#include "app/reports/OpenDocument.h"
#include "app/reports/ReportHooks.h"
#include "app/shell/Commands.h"
#include "app/shell/SettingsTable.h"
#include "colour/Conversions.h"
#include "colour/Simulation.h"

namespace {

// The five samples mix upper and lower case to test the case-blind ordering. "zero" is an all-zero
// reading whose Y is 0.
class OpacityTest : public IndicesTest {
protected:
    const std::vector<T_FILE_NODE> samples = {Record("white", 92.5f, -1.25f, 3.5f), Record("Black", 88, 0.5f, -2),
                                              Record("apple", 50, 10, 10), Record("zero", 0, 0, 0),
                                              Record("Banana", 70, 5, 40)};

    void Open(std::function<void(OpacityMeasurementDlg*)> act) { RunDialog<OpacityMeasurementDlg>(cmd::OpacityMeasurement, act); }

    // A name that is not listed fails the ASSERT. The ASSERT only returns from this helper; the
    // calling test goes on.
    static void Choose(OpacityMeasurementDlg* d, int group, const QString& name)
    {
        QComboBox* names = d->GroupAt(group).names;
        const int row = names->findText(name);
        ASSERT_GE(row, 0) << name.toStdString();
        names->setCurrentIndex(row);
        emit names->activated(row);
    }
    // Picks the kind by item data, not by row. Data 1 is the sample record list, whose path is
    // RecordFile(1); data 0 switches to the list of RecordFile(0).
    static void ChooseList(OpacityMeasurementDlg* d, int group, int kind)
    {
        QComboBox* list = d->GroupAt(group).kind;
        list->setCurrentIndex(list->findData(kind));
        emit list->activated(list->currentIndex());
    }
    // The CIE Y of the record's Lab. The opacity is black's Y over white's, as a percentage.
    static double Y(const T_FILE_NODE& r) { return colour::LabToXyz(r.L, r.a, r.b).Y; }
};

TEST_F(OpacityTest, ListsAreAlphabeticalWithoutCaseAndStartWithNothingChosen)
{
    Start();
    SetList(1, samples);
    SetList(0, {Record("std-b", 50, 0, 0), Record("Std-a", 60, 0, 0)});
    Open([&](OpacityMeasurementDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Opacity Measurement");
        for (int g = 0; g < 2; ++g) {
            EXPECT_EQ(d->GroupAt(g).kind->currentText(), "Sample Record");
            EXPECT_EQ(d->GroupAt(g).path->text(), QString::fromStdString(RecordFile(1)));
            // Names sort ignoring case, so "Banana" comes before "Black" and "white" before
            // "zero", whatever their capitals.
            EXPECT_EQ(Entries(d->GroupAt(g).names), (QStringList{"apple", "Banana", "Black", "white", "zero"}));
            EXPECT_EQ(d->GroupAt(g).names->currentIndex(), -1);
            EXPECT_FALSE(d->GroupAt(g).record);
        }
        // With neither record chosen, there is no opacity text.
        EXPECT_EQ(d->Table()->OpacityText(), "");
        ChooseList(d, 1, 0);
        EXPECT_EQ(d->GroupAt(1).path->text(), QString::fromStdString(RecordFile(0)));
        // "Std-a" sorts before "std-b" although the file lists them the other way round.
        EXPECT_EQ(Entries(d->GroupAt(1).names), (QStringList{"Std-a", "std-b"}));
        EXPECT_EQ(d->GroupAt(1).names->currentIndex(), -1);
    });
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(OpacityTest, TableOfEverySystemAndTheOpacityEqualTheEngines)
{
    Start();
    SetList(1, samples);
    const T_FILE_NODE& white = samples[0];
    const T_FILE_NODE& black = samples[1];
    for (int system = 0; system < 4; ++system) {
        ::WriteSetting(SettingKey::m_colorSystem, std::to_string(system));
        Open([&](OpacityMeasurementDlg* d) {
            EXPECT_EQ(d->Table()->System(), system);
            Choose(d, 0, "white");
            // With only the white record chosen, the black column is empty and no opacity can be
            // formed.
            EXPECT_TRUE(d->Table()->ColumnTexts(d->Table()->Black()).join("").isEmpty());
            EXPECT_EQ(d->Table()->OpacityText(), "");  // one reading only
            Choose(d, 1, "Black");
            // The expected column per system: 0 gives L, a, b, C, h; 1 gives L, a, b; 2 gives X,
            // Y, Z, x, y; 3 gives Hunter L, a, b. Each value is shown to three decimals.
            for (const T_FILE_NODE* r : {&white, &black}) {
                const colour::Xyz xyz = colour::LabToXyz(r->L, r->a, r->b);
                const colour::HunterLab h = colour::XyzToHunter(xyz, 0);
                const colour::Chromaticity xy = colour::XyzToXy(xyz);
                const colour::ChromaHue ch = colour::ChromaAndHue(r->a, r->b);
                std::vector<double> expected;
                switch (system) {
                // ch goes unused here because Record already stored C and h from the same
                // ChromaAndHue call.
                case 0: expected = {r->L, r->a, r->b, r->C, r->h}; (void)ch; break;
                case 1: expected = {r->L, r->a, r->b}; break;
                case 2: expected = {xyz.X, xyz.Y, xyz.Z, xy.x, xy.y}; break;
                default: expected = {h.L, h.a, h.b}; break;
                }
                QStringList texts;
                for (double v : expected) texts << F3(v);
                EXPECT_EQ(d->Table()->ColumnTexts(*r), texts) << system;
            }
            // The ratio is shown with one decimal and a percent sign: a black Y half the white Y
            // reads "50.0%".
            EXPECT_EQ(d->Table()->OpacityText(), QString::asprintf("%.1f%%", Y(black) / Y(white) * 100));
            const colour::DisplayColour c = colour::SimulateColour(black.L, black.a, black.b);
            // The swatch shows the simulated display colour, with each channel cut to an int.
            EXPECT_EQ(d->GroupAt(1).swatch->Colour(), QColor(int(c.R), int(c.G), int(c.B)));
            // The report gets the dialog's own copies.
            const reports::ReportRequest request = d->Request();
            EXPECT_EQ(request.kind, reports::ReportKind::Opacity);
            ASSERT_TRUE(request.white && request.black);
            EXPECT_EQ(NameOf(*request.white), "white");
            EXPECT_EQ(NameOf(*request.black), "Black");
        });
    }
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(OpacityTest, AWhiteBaseOfYZeroShowsNoOpacityAndABlackOneShowsZero)
{
    Start();
    SetList(1, samples);
    ::WriteSetting(SettingKey::m_colorSystem, "2");
    Open([&](OpacityMeasurementDlg* d) {
        Choose(d, 0, "zero");
        Choose(d, 1, "Black");
        // A white base with Y 0 leaves the opacity empty instead of dividing by it.
        EXPECT_EQ(d->Table()->OpacityText(), "");
        // x and y of an all-zero reading read 0, not "nan".
        EXPECT_EQ(d->Table()->ColumnTexts(d->Table()->White()),
                  (QStringList{F3(0), F3(0), F3(0), F3(0), F3(0)}));
        Choose(d, 0, "white");
        Choose(d, 1, "zero");
        // A black reading with Y 0 against a real white gives "0.0%".
        EXPECT_EQ(d->Table()->OpacityText(), QString::asprintf("%.1f%%", 0.0));
        Choose(d, 1, "white");
        // The same record as both bases gives "100.0%".
        EXPECT_EQ(d->Table()->OpacityText(), QString::asprintf("%.1f%%", 100.0));
        // Switching the list refills it with nothing chosen.
        ChooseList(d, 1, 0);
        EXPECT_FALSE(d->Table()->Black());
        EXPECT_EQ(d->Table()->OpacityText(), "");
        EXPECT_FALSE(d->Request().black);
    });
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(OpacityTest, SearchChoosesTheFoundNameAndReportsAMissingOne)
{
    Start();
    SetList(1, samples);
    Open([&](OpacityMeasurementDlg* d) {
        // The search is answered before the click. "anan" matches only "Banana", which becomes
        // group 1's choice and so the table's black record.
        AnswerSearch("anan");
        d->GroupAt(1).search->click();
        EXPECT_EQ(d->GroupAt(1).names->currentText(), "Banana");
        ASSERT_TRUE(d->Table()->Black());
        EXPECT_EQ(NameOf(*d->Table()->Black()), "Banana");
        // "nothing" matches no record. This failed search is where the two messages expected at
        // the end come from, in that order, and it leaves the white choice empty.
        AnswerSearch("nothing");
        d->GroupAt(0).search->click();
        EXPECT_FALSE(d->Table()->White());
    });
    EXPECT_EQ(Shown(), (QStringList{"Do not find record!", "Please select record!"}));
}

TEST_F(OpacityTest, MeasuringRefillsBothSampleListsWithNothingChosen)
{
    // The simulator's measurement file holds one reading, whose L of 91 is checked at the end.
    StartSim(3, {"--measurements", WriteMeasurements("91 1 2\n")});
    CMainFrame& frame = Start();
    SetList(1, samples);
    Open([&](OpacityMeasurementDlg* d) {
        Choose(d, 0, "white");
        Choose(d, 1, "Black");
        // The next measurement is stored with no prefix under the name "new".
        StoreNextReading("", "new");
        d->GroupAt(0).measure->click();
        // Storing the reading from this window leaves the main frame's newRecordStored count at 0.
        EXPECT_EQ(frame.newRecordStored, 0);
        for (int g = 0; g < 2; ++g) {
            // Six entries: the five samples plus "new". Both groups show list 1, so both are
            // refilled.
            EXPECT_EQ(d->GroupAt(g).names->count(), 6);
            EXPECT_EQ(d->GroupAt(g).names->currentIndex(), -1);
        }
        // The refill drops both earlier choices, so the table holds neither record.
        EXPECT_FALSE(d->Table()->White());
        EXPECT_FALSE(d->Table()->Black());
        Choose(d, 0, "new");
        EXPECT_EQ(d->Table()->White()->L, 91.f);
    });
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(OpacityTest, PrintPdfAndWordReachTheReportLayer)
{
    Start();
    SetList(1, samples);
    int printDialogs = 0;
    bool plain = false;
    QString suggested, opened;
    // Returning false cancels the print dialog, so nothing is printed.
    reports::SetPrintDialogRunner([&](QWidget*, QPrinter&, bool plainDialog) {
        ++printDialogs;
        plain = plainDialog;
        return false;
    });
    // Returning an empty path cancels the PDF save; only the suggested name is kept.
    reports::SetReportFileChooser([&](QWidget*, const QString&, const QString& initial, const QString&) {
        suggested = initial;
        return QString();
    });
    // The earlier opener is kept so it can be put back after the dialog closes.
    const DocumentOpener previous = SetDocumentOpener([&](const QString& path) {
        opened = path;
        return true;
    });
    Open([&](OpacityMeasurementDlg* d) {
        // Clicks the three report buttons, looked up by object name, in turn.
        for (const char* id : {"1247", "pdf", "1251"}) d->Button(id)->click();
    });
    // The hooks are reset so that later tests get the real dialogs and opener.
    reports::SetPrintDialogRunner({});
    reports::SetReportFileChooser({});
    SetDocumentOpener(previous);
    // Of the three clicks, only one may bring up a print dialog.
    EXPECT_EQ(printDialogs, 1);
    EXPECT_TRUE(plain) << "the opacity printout asks without page range and print to file";
    EXPECT_TRUE(suggested.endsWith("/Opacity Testing Report.pdf")) << suggested.toStdString();
    EXPECT_TRUE(opened.contains("/Opacity") && opened.endsWith(".docx")) << opened.toStdString();
    // Cancelling the print and the file choice shows no message.
    EXPECT_EQ(Shown(), QStringList());
}

}  // namespace
