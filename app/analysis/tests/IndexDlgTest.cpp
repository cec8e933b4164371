// The whiteness, yellowness and fastness windows over real record files: the
// values against the colour engine, an empty value without a record or without
// a value, the pick-up of a just-stored record, measuring, and the report
// request.
#include "DiffDialogFixture.h"
#include "app/analysis/IndexDlg.h"
#include "app/shell/Commands.h"
#include "colour/ColourDifference.h"
#include "colour/Indices.h"

namespace {

// RunIndex passes the command and the action straight to RunDialog, typed for the index dialog.
class IndexDlgTest : public DiffDialogTest {
protected:
    void RunIndex(int command, std::function<void(CIndexDlg*)> act) { RunDialog<CIndexDlg>(command, act); }
};

TEST_F(IndexDlgTest, ValuesAreTheEnginesForEveryIndexName)
{
    // Only one standard and one sample are written, so each window starts on them.
    const T_FILE_NODE standard = Rec("Std", 90.f, 1.f, 2.f), sample = Rec("样品", 88.f, 1.5f, 4.f);
    WriteList(records::kStandardList, {standard});
    WriteList(records::kSampleList, {sample});
    Start();
    ::WriteSetting(SettingKey::m_chromaticFormual, "3");
    RunIndex(cmd::WhitenessIndex, [&](CIndexDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Whiteness Index");
        EXPECT_EQ(d->Kind(), 2);
        EXPECT_EQ(Entries(d->IndexList()), (QStringList{"Whiteness Index (Hunter)", "Whiteness Index (ISOR457)"}));
        // The value is the engine's figure for the sample's L, a and b (88, 1.5, 4), shown with
        // three decimals.
        EXPECT_EQ(d->ValueField()->text(), Fixed(colour::HunterWhiteness(88, 1.5, 4)));
        // Choosing the second index name recomputes the value at once.
        d->IndexList()->setCurrentIndex(1);
        EXPECT_EQ(d->ValueField()->text(), Fixed(colour::IsoBrightnessR457(88, 1.5, 4)));
        // The report request carries the index kind, the chosen index name, the shown value text
        // and the sample name.
        const reports::ReportRequest r = d->Request();
        EXPECT_EQ(r.kind, reports::ReportKind::Index);
        EXPECT_EQ(r.indexKind, 2);
        EXPECT_EQ(r.indexName, "Whiteness Index (ISOR457)");
        EXPECT_EQ(r.indexValue, d->ValueField()->text().toStdString());
        EXPECT_EQ(r.sampleName, "样品");
    });
    RunIndex(cmd::YellownessIndex, [&](CIndexDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Yellowness Index");
        EXPECT_EQ(Entries(d->IndexList()), QStringList{"Yellowness Index (YI)"});
        EXPECT_EQ(d->ValueField()->text(), Fixed(colour::Yellowness(88, 1.5, 4)));
        EXPECT_EQ(d->Request().indexKind, 1);
    });
    RunIndex(cmd::FastnessIndex, [&](CIndexDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Fastness Index");
        EXPECT_EQ(d->StandardList()->currentText(), "Std");
        // The first fastness entry rates standard against sample. The second turns their dE under
        // formula 3 into a staining rating.
        EXPECT_EQ(d->ValueField()->text(), Fixed(colour::GreyScaleRating(standard, sample)));
        d->IndexList()->setCurrentIndex(1);
        float dE = 0;
        colour::ColourDifference(3, 0, standard, sample, dE);
        EXPECT_EQ(d->ValueField()->text(), Fixed(colour::StainingRating(dE)));
        EXPECT_EQ(d->Request().indexKind, 0);
        ReportCapture reports(home.Root());
        // The print button opens the print dialog once, which is answered as cancelled. The pdf
        // button writes a PDF that holds the sample name and the shown value.
        for (const char* id : {"1", "pdf"}) d->Button(id)->click();
        EXPECT_EQ(reports.printDialogs, 1);
        EXPECT_TRUE(reports.PdfWritten());
        EXPECT_TRUE(reports.PdfHolds("样品"));
        EXPECT_TRUE(reports.PdfHolds(d->ValueField()->text().toStdString()));
    });
}

TEST_F(IndexDlgTest, TheValueIsEmptiedWithoutARecordOrWithoutAValue)
{
    WriteList(records::kSampleList, {Rec("Alpha", 88.f, 1.5f, 4.f), Rec("Zero", 0.f, 0.f, 0.f)});
    Start();
    RunIndex(cmd::YellownessIndex, [&](CIndexDlg* d) {
        EXPECT_FALSE(d->ValueField()->text().isEmpty());
        d->SampleArrows().buttons[3]->click();  // Y = 0: no yellowness
        EXPECT_EQ(d->SampleName(), "Zero");
        // A record with no yellowness value leaves the field empty rather than showing a number.
        EXPECT_EQ(d->ValueField()->text(), "");
        d->SampleArrows().buttons[0]->click();
        EXPECT_FALSE(d->ValueField()->text().isEmpty());
    });
    // A just-stored record that is not in the list: no sample, and no value of the last one.
    Frame().lastStoredRecord = Rec("Gone", 50.f, 0.f, 0.f);
    // The just-stored record "Gone" is not in the list, so the window selects no sample and shows
    // no value.
    Frame().newRecordStored = 1;
    RunIndex(cmd::YellownessIndex, [&](CIndexDlg* d) {
        EXPECT_EQ(d->SampleName(), "");
        EXPECT_EQ(d->SampleList()->currentIndex(), -1);
        EXPECT_EQ(d->ValueField()->text(), "");
        EXPECT_EQ(d->Request().sampleName, "");
    });
    // Fastness without standards.
    Frame().newRecordStored = 0;
    // With the flag cleared, the sample list starts at Alpha again. With no standards, fastness
    // has nothing to rate and shows an empty value.
    RunIndex(cmd::FastnessIndex, [&](CIndexDlg* d) {
        EXPECT_EQ(d->SampleName(), "Alpha");
        EXPECT_EQ(d->StandardList()->count(), 0);
        EXPECT_EQ(d->ValueField()->text(), "");
    });
}

TEST_F(IndexDlgTest, AJustStoredRecordIsPickedByItsExactNameUntilAnIndexWindowMeasures)
{
    WriteList(records::kSampleList, {Rec("S10", 40.f, 0.f, 0.f), Rec("s1", 45.f, 0.f, 0.f)});
    // The simulator hands out the two readings in order. The first becomes S1 in the sample
    // measurement window.
    StartSim(3, {"--measurements", WriteMeasurements("91 -0.5 3.5\n80 1 2\n")});
    Start();
    RunDialog<CMeasurementDlg>(cmd::SampleMeasurement, [](CMeasurementDlg* m) {
        m->PrefixEdit()->clear();
        m->NameEdit()->setText("S1");
        m->MeasureButton()->click();
    });
    ASSERT_EQ(Frame().newRecordStored, 1);
    for (int command : {cmd::YellownessIndex, cmd::WhitenessIndex}) {
        RunIndex(command, [&](CIndexDlg* d) {
            EXPECT_EQ(Entries(d->SampleList()), (QStringList{"S10", "S1", "s1"}));
            // The exact name picks "S1", not "s1" or "S10", in both windows.
            EXPECT_EQ(d->SampleList()->currentText(), "S1");
            EXPECT_EQ(d->Request().sampleName, "S1");
        });
        EXPECT_EQ(Frame().newRecordStored, 1);  // only an index window's own measurement resets it
    }
    RunIndex(cmd::YellownessIndex, [&](CIndexDlg* d) {
        // The picked S1 shows the yellowness of the first simulated reading.
        EXPECT_EQ(d->ValueField()->text(), Fixed(colour::Yellowness(91, -0.5, 3.5)));
        // Measuring S2 through the index window's button "3" selects the new record and shows the
        // second reading's value.
        MeasureNamed(d->Button("3"), "S2");
        EXPECT_EQ(d->SampleName(), "S2");
        EXPECT_EQ(d->ValueField()->text(), Fixed(colour::Yellowness(80, 1, 2)));
    });
    EXPECT_EQ(Frame().newRecordStored, 0);
    // Once the flag is cleared, the next opening selects the first entry.
    RunIndex(cmd::YellownessIndex, [&](CIndexDlg* d) { EXPECT_EQ(d->SampleList()->currentIndex(), 0); });
}

}  // namespace
