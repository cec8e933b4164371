// The database retrieval window over real record files: the differences and
// the colour difference against the colour engine, the creation date and its
// fallback, a missing record, the closeness order, measuring and the report
// buttons.
#include "DiffDialogFixture.h"
#include "app/analysis/CreationDate.h"
#include "app/analysis/DatabaseRetrievalDlg.h"
#include "app/i18n/Translator.h"
#include "app/shell/Commands.h"
#include "colour/ColourDifference.h"
#include "colour/Conversions.h"

namespace {

class DatabaseRetrievalTest : public DiffDialogTest {
protected:
    // Opens the retrieval dialog through the given command, by default RetrieveDatabase, and runs
    // act on it.
    void RunRetrieval(std::function<void(CDatabaseRetrievalDlg*)> act, int command = cmd::RetrieveDatabase)
    {
        RunDialog<CDatabaseRetrievalDlg>(command, act);
    }
    // Formats a timestamp the same way the translator does, so expected dates match the field
    // text.
    static QString DateText(std::int64_t t) { return QString::fromStdString(Translator::FormatDateTime(t)); }
};

TEST_F(DatabaseRetrievalTest, DifferencesColourDifferenceAndCreationDateFromTheEngine)
{
    T_FILE_NODE stored = Rec("Ref", 60.f, 10.f, -9.f), late = Rec("Late", 61.f, 10.f, -9.f);
    // Month 13 is no real month.
    late.month = 13;
    T_FILE_NODE old = Rec("Old", 61.f, 10.f, -9.f);
    old.year = 1965;  // a real date, but before 1970
    const T_FILE_NODE sample = Rec("Smp", 61.5f, 12.f, -6.5f);
    WriteList(records::kDatabaseList, {stored, late, old});
    WriteList(records::kSampleList, {sample});
    Start();
    ::WriteSetting(SettingKey::m_chromaticFormual, "1");
    // System 1 compares Lab directly, while system 2 compares the XYZ values converted from Lab.
    // In both, dE uses formula 1 with illuminant index 0 and is labelled dE*1994.
    for (int system : {1, 2}) {
        ::WriteSetting(SettingKey::m_colorSystem, std::to_string(system));
        RunRetrieval([&](CDatabaseRetrievalDlg* d) {
            EXPECT_EQ(d->DatabaseName(), "Ref");
            EXPECT_EQ(d->SampleName(), "Smp");
            double s[3] = {stored.L, stored.a, stored.b}, t[3] = {sample.L, sample.a, sample.b};
            if (system == 2) {
                const colour::Xyz x1 = colour::LabToXyz(stored.L, stored.a, stored.b);
                const colour::Xyz x2 = colour::LabToXyz(sample.L, sample.a, sample.b);
                s[0] = x1.X, s[1] = x1.Y, s[2] = x1.Z, t[0] = x2.X, t[1] = x2.Y, t[2] = x2.Z;
            }
            // Each field shows the sample's value minus the stored one, as formatted by Fixed.
            for (int i = 0; i < 3; ++i) EXPECT_EQ(d->ValueField(i)->text(), Fixed(t[i] - s[i])) << i;
            float dE = 0;
            colour::ColourDifference(1, 0, stored, sample, dE);
            EXPECT_EQ(d->ValueField(3)->text(), Fixed(dE));
            EXPECT_EQ(d->ValueLabel(0)->text(), system == 2 ? "dX*:" : "dL*:");
            EXPECT_EQ(d->ValueLabel(3)->text(), "dE*1994:");
            // Ref has a valid date, so its own creation time shows rather than the fallback.
            EXPECT_EQ(d->CreationDate()->text(), DateText(analysis::CreationTime(stored)));
            EXPECT_NE(d->CreationDate()->text(), DateText(analysis::FallbackCreationTime()));
            // Month 13 and a year before 1970 show the first of January 2000.
            for (QPushButton* arrow : {d->DatabaseArrows().buttons[2], d->DatabaseArrows().buttons[3]}) {
                arrow->click();
                EXPECT_EQ(d->CreationDate()->text(), DateText(analysis::FallbackCreationTime()));
                EXPECT_FALSE(d->ValueField(0)->text().isEmpty());
            }
        });
    }
}

TEST_F(DatabaseRetrievalTest, AnEmptyDatabaseShowsTheFallbackDateAndNoValues)
{
    WriteList(records::kSampleList, {Rec("Smp", 61.5f, 12.f, -6.5f)});
    Start();
    RunRetrieval([&](CDatabaseRetrievalDlg* d) {
        EXPECT_EQ(d->DatabaseList()->count(), 0);
        EXPECT_EQ(d->CreationDate()->text(), DateText(analysis::FallbackCreationTime()));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(d->ValueField(i)->text(), "") << i;
        // With an empty database the ordering button neither switches order nor changes its label.
        d->Button("3")->click();  // nothing to order
        EXPECT_FALSE(d->InClosenessOrder());
        EXPECT_EQ(d->Button("3")->text(), "Retrieve Database");
    });
}

TEST_F(DatabaseRetrievalTest, ClosenessOrderPutsANotANumberLastAndNameOrderSelectsTheFirstEntry)
{
    // Against X at L 50, the distances are A 10, C 0.5 and D 5, and B's is not a number. Closeness
    // order is therefore C, D, A, B, with B last.
    WriteList(records::kDatabaseList, {Rec("A", 60.f, 0.f, 0.f), Rec("B", std::nanf(""), 0.f, 0.f),
                                       Rec("C", 50.5f, 0.f, 0.f), Rec("D", 55.f, 0.f, 0.f)});
    WriteList(records::kSampleList, {Rec("X", 50.f, 0.f, 0.f)});
    Start();
    RunRetrieval(
        [&](CDatabaseRetrievalDlg* d) {
            d->DatabaseArrows().buttons[2]->click();
            EXPECT_EQ(d->DatabaseName(), "B");
            d->Button("3")->click();
            EXPECT_EQ(Entries(d->DatabaseList()), (QStringList{"C", "D", "A", "B"}));
            EXPECT_EQ(d->Button("3")->text(), "Sort by name");
            // Switching order keeps the selected entry B. Returning to name order selects the
            // first entry, A.
            EXPECT_EQ(d->DatabaseName(), "B");
            d->Button("3")->click();
            EXPECT_EQ(Entries(d->DatabaseList()), (QStringList{"A", "B", "C", "D"}));
            EXPECT_EQ(d->DatabaseName(), "A");
            d->Button("3")->click();
        },
        cmd::RetrieveDatabaseTool);
    // A new opening starts in name order again, with the button back to its first label.
    RunRetrieval([&](CDatabaseRetrievalDlg* d) {
        EXPECT_FALSE(d->InClosenessOrder());
        EXPECT_EQ(d->Button("3")->text(), "Retrieve Database");
        d->Button("3")->click();
        EXPECT_EQ(Entries(d->DatabaseList()), (QStringList{"C", "D", "A", "B"}));
    });
}

TEST_F(DatabaseRetrievalTest, MeasuringPicksTheNewSampleAndSearchPicksTheDatabaseRecord)
{
    WriteList(records::kDatabaseList, {Rec("Ref 1", 60.f, 0.f, 0.f), Rec("Ref 2", 50.f, 1.f, -3.f)});
    WriteList(records::kSampleList, {Rec("S10", 40.f, 0.f, 0.f)});
    // The simulated instrument returns the reading 50.5, 1.25, −3.75 when measured.
    StartSim(3, {"--measurements", WriteMeasurements("50.5 1.25 -3.75\n")});
    Start();
    ::WriteSetting(SettingKey::m_colorSystem, "1");
    ::WriteSetting(SettingKey::m_chromaticFormual, "0");
    RunRetrieval([&](CDatabaseRetrievalDlg* d) {
        MeasureNamed(d->Button("1156"), "S1");
        EXPECT_EQ(d->SampleName(), "S1");
        EXPECT_EQ(d->SampleList()->currentText(), "S1");
        // The measured sample becomes S1 and is selected, but no new record is stored.
        EXPECT_EQ(Frame().newRecordStored, 0);
        SearchFor(d->Button("7"), "Ref 2");
        EXPECT_EQ(d->DatabaseName(), "Ref 2");
        EXPECT_EQ(d->ValueField(0)->text(), "0.500");
        // Against Ref 2 (50, 1, −3) the differences are 0.5, 0.25 and −0.75. Formula 0 then gives
        // the plain Euclidean distance sqrt(0.25+0.0625+0.5625) ≈ 0.935.
        EXPECT_EQ(d->ValueField(3)->text(), Fixed(std::sqrt(0.25 + 0.0625 + 0.5625)));
        EXPECT_EQ(d->Request().kind, reports::ReportKind::Retrieval);
        EXPECT_EQ(d->Request().sampleName, "S1");
        EXPECT_EQ(d->Request().storedName, "Ref 2");
        // The capture under the test home counts print dialogs and inspects the written PDF.
        // Button "1" prints, and "pdf" writes a PDF holding both record names.
        ReportCapture reports(home.Root());
        for (const char* id : {"1", "pdf"}) d->Button(id)->click();
        EXPECT_EQ(reports.printDialogs, 1);
        EXPECT_TRUE(reports.PdfWritten());
        EXPECT_TRUE(reports.PdfHolds("Ref 2"));
        EXPECT_TRUE(reports.PdfHolds("S1"));
    });
    // No message may be shown; on failure their texts are printed, one per line.
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("\n").toStdString();
}

}  // namespace
