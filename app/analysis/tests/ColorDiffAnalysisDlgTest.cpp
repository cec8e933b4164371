// The colour difference window over real record files: the values and
// differences of every colour system against the colour engine, the verdict
// around the tolerance, the closeness order, search and arrows, measuring on
// the spot through pelvar-sim, and the report buttons.
#include "DiffDialogFixture.h"
#include "app/analysis/ColorDiffAnalysisDlg.h"
#include "app/shell/Commands.h"
#include "colour/CodeTables.h"
#include "colour/ColourDifference.h"
#include "colour/Conversions.h"
#include "colour/Evaluation.h"
#include "app/analysis/DrawnArea.h"

namespace {

// Each test writes the standard and sample lists with WriteList, starts the application, stores
// system, formula and tolerance with Settings, then opens the window through RunAnalysis and
// inspects it in the callback. Expected table text is built from the colour engine itself, through
// EngineValues and ColourDifference, and formatted with Fixed, so the checks follow the engine
// rather than fixed numbers. Without a running pelvar-sim, each opening from the menu shows a
// message beginning with kFetchFailed. The measuring test starts the simulator, so the fetch
// succeeds and overwrites the stored settings.
constexpr const char* kFetchFailed = "Update Color System, Chromatic Aberration Formual and Tolerance Failed: ";

class ColorDiffAnalysisTest : public DiffDialogTest {
protected:
    void RunAnalysis(std::function<void(CColorDiffAnalysisDlg*)> act)
    {
        RunDialog<CColorDiffAnalysisDlg>(cmd::ColorDiffAnalysis, act);
    }
    // The tolerance is written as raw text so tests can store exact forms such as "1.000000" or
    // text that is not a number.
    static void Settings(int system, int formula, const char* tolerance)
    {
        ::WriteSetting(SettingKey::m_colorSystem, std::to_string(system));
        ::WriteSetting(SettingKey::m_chromaticFormual, std::to_string(formula));
        ::WriteSetting(SettingKey::m_toleranceDeltaE, tolerance);
    }
};

// The engine's own values of a record in a system (D65 for Hunter Lab).
std::vector<double> EngineValues(int system, const T_FILE_NODE& r)
{
    // Values follow the table's row order for each system. System 0 adds the record's stored C and
    // h, and system 3 converts the same XYZ to Hunter Lab with light 0.
    const colour::Xyz xyz = colour::LabToXyz(r.L, r.a, r.b);
    switch (system) {
    case 0: return {r.L, r.a, r.b, r.C, r.h};
    case 1: return {r.L, r.a, r.b};
    case 2: return {xyz.X, xyz.Y, xyz.Z};
    default: {
        const colour::HunterLab h = colour::XyzToHunter(xyz, 0);
        return {h.L, h.a, h.b};
    }
    }
}

TEST_F(ColorDiffAnalysisTest, ValuesDifferencesAndColourDifferenceAreTheEnginesInEverySystem)
{
    const T_FILE_NODE standard = Rec("Std 1", 50.5f, 2.25f, -3.5f), sample = Rec("Smp 1", 52.f, 1.f, -1.f);
    WriteList(records::kStandardList, {standard});
    WriteList(records::kSampleList, {sample});
    Start();
    const char* const labels[4][5] = {{"L*", "a*", "b*", "C*", "h*"}, {"L*", "a*", "b*"}, {"X*", "Y*", "Z*"},
                                      {"HL*", "Ha*", "Hb*"}};
    const char* const formulaNames[] = {"dE*", "dE*CMC(2:1)", "dE*DE2000"};
    const int formulas[] = {colour::kDeltaE76, colour::kDeltaECmc21, colour::kDeltaE2000};
    // Four systems times three formulas make twelve openings, which is why twelve fetch messages
    // are expected afterwards.
    for (int system = 0; system < 4; ++system)
        for (int f = 0; f < 3; ++f) {
            Settings(system, formulas[f], "0.5");
            RunAnalysis([&](CColorDiffAnalysisDlg* d) {
                SCOPED_TRACE("system " + std::to_string(system) + " formula " + std::to_string(formulas[f]));
                const auto& rows = d->TableTexts();
                const std::vector<double> s = EngineValues(system, standard), t = EngineValues(system, sample);
                // The table has a header row, one row per value and a final row for the colour
                // difference formula.
                ASSERT_EQ(rows.size(), s.size() + 2);
                EXPECT_EQ(rows[0][1], "Standard");
                EXPECT_EQ(rows[0][2], "Sample");
                EXPECT_EQ(rows[0][3], "d");
                for (std::size_t i = 0; i < s.size(); ++i) {
                    EXPECT_EQ(rows[i + 1][0], labels[system][i]);
                    EXPECT_EQ(rows[i + 1][1], Fixed(s[i]));
                    EXPECT_EQ(rows[i + 1][2], Fixed(t[i]));
                    // In L*a*b*C*h the hue row holds the unsigned hue difference.
                    const double d = system == 0 && i == 4 ? colour::TableHueDifference(standard, sample) : t[i] - s[i];
                    EXPECT_EQ(rows[i + 1][3], Fixed(d));
                }
                float dE = 0;
                // The engine must succeed for this pair before its dE is used as the expected text
                // and the basis of the verdict.
                ASSERT_TRUE(colour::ColourDifference(formulas[f], 0, standard, sample, dE));
                EXPECT_EQ(rows.back()[0], formulaNames[f]);
                EXPECT_EQ(rows.back()[3], Fixed(dE));
                EXPECT_EQ(d->VerdictField()->text(), dE <= 0.5f ? "Pass" : "Fail");
                EXPECT_EQ(d->StandardList()->currentText(), "Std 1");
                EXPECT_EQ(d->SampleList()->currentText(), "Smp 1");
                // The shade words of the engine (Hunter L, a, b with the records' C* and h in Hunter Lab).
                colour::ColourValue v1 = colour::ValueOf(standard), v2 = colour::ValueOf(sample);
                // In Hunter Lab the shade words take the Hunter L, a and b values but keep the
                // records' own C* and h.
                if (system == 3) {
                    v1 = {float(s[0]), float(s[1]), float(s[2]), standard.C, standard.h};
                    v2 = {float(t[0]), float(t[1]), float(t[2]), sample.C, sample.h};
                }
                const colour::DifferenceWords words = colour::DescribeDifference(v1, v2);
                EXPECT_EQ(d->ShadeField(0)->text().toStdString(), words.lightness);
                EXPECT_EQ(d->ShadeField(1)->text().toStdString(), words.hue);
                EXPECT_EQ(d->ShadeField(2)->text().toStdString(), words.chroma);
            });
        }
    // Without an instrument every opening from the menu says the settings could not be fetched.
    ASSERT_EQ(messages.Shown().size(), 12u);
    EXPECT_TRUE(messages.Shown().front().text.startsWith(kFetchFailed));
}

TEST_F(ColorDiffAnalysisTest, VerdictPassesAtAndBelowTheToleranceAndFailsAboveIt)
{
    // dE* of exactly 1.
    WriteList(records::kStandardList, {Rec("S", 50.f, 0.f, 0.f)});
    WriteList(records::kSampleList, {Rec("T", 51.f, 0.f, 0.f)});
    Start();
    // The difference is exactly 1, so "1.000000" is the boundary case and passes. Text that does
    // not parse as a number gives Fail even here.
    const std::pair<const char*, const char*> cases[] = {
        {"1.000000", "Pass"}, {"1.001", "Pass"}, {"0.999", "Fail"}, {"not a number", "Fail"}};
    for (const auto& [tolerance, verdict] : cases) {
        Settings(0, 0, tolerance);
        RunAnalysis([&](CColorDiffAnalysisDlg* d) {
            EXPECT_EQ(d->VerdictField()->text(), verdict) << tolerance;
            EXPECT_EQ(d->TableTexts().back()[3], "1.000");
        });
    }
}

TEST_F(ColorDiffAnalysisTest, ClosenessOrderPutsANotANumberLastAndNameOrderComesBackOnEveryOpening)
{
    const float nan = std::nanf("");
    // Against sample X at L 50, the L distances are C 0.5, D 5 and A 10, while B's NaN distance
    // sorts after every number.
    WriteList(records::kStandardList, {Rec("A", 60.f, 0.f, 0.f), Rec("B", nan, 0.f, 0.f), Rec("C", 50.5f, 0.f, 0.f),
                                       Rec("D", 55.f, 0.f, 0.f)});
    WriteList(records::kSampleList, {Rec("X", 50.f, 0.f, 0.f)});
    Start();
    const QStringList names{"A", "B", "C", "D"}, closest{"C", "D", "A", "B"};
    RunAnalysis([&](CColorDiffAnalysisDlg* d) {
        QPushButton* retrieve = d->Button("9");
        EXPECT_EQ(Entries(d->StandardList()), names);
        retrieve->click();
        EXPECT_EQ(Entries(d->StandardList()), closest);
        EXPECT_EQ(retrieve->text(), "Sort by name");
        // The current standard stays until another is picked.
        EXPECT_EQ(d->StandardName(), "A");
        EXPECT_EQ(d->StandardList()->currentText(), "A");
        retrieve->click();
        EXPECT_EQ(Entries(d->StandardList()), names);
        EXPECT_EQ(retrieve->text(), "Retrieve Std.");
        // The third press sorts again, so button 9 toggles between the two orders.
        retrieve->click();
        EXPECT_TRUE(d->InClosenessOrder());
    });
    // Reopened: name order, and the first press sorts.
    RunAnalysis([&](CColorDiffAnalysisDlg* d) {
        EXPECT_FALSE(d->InClosenessOrder());
        EXPECT_EQ(d->Button("9")->text(), "Retrieve Std.");
        EXPECT_EQ(Entries(d->StandardList()), names);
        d->Button("9")->click();
        EXPECT_EQ(Entries(d->StandardList()), closest);
    });
}

TEST_F(ColorDiffAnalysisTest, ArrowsAndSearchPickTheRecordAndEmptyListsShowZeros)
{
    WriteList(records::kStandardList, {Rec("A", 60.f, 1.f, 2.f), Rec("B", 61.f, 1.f, 2.f), Rec("C", 62.f, 1.f, 2.f)});
    Start();
    RunAnalysis([&](CColorDiffAnalysisDlg* d) {
        // Arrow indices run first, previous, next, last. Next on the last entry leaves C selected.
        const auto& arrows = d->StandardArrows().buttons;
        arrows[3]->click();
        EXPECT_EQ(d->StandardName(), "C");
        arrows[2]->click();  // ">" on the last entry
        EXPECT_EQ(d->StandardName(), "C");
        arrows[1]->click();
        EXPECT_EQ(d->StandardName(), "B");
        EXPECT_EQ(d->StandardArrows().caption->text(), "Move Record");
        arrows[0]->click();
        EXPECT_EQ(d->StandardName(), "A");
        SearchFor(d->Button("16"), "C");
        EXPECT_EQ(d->StandardName(), "C");
        EXPECT_EQ(d->StandardList()->currentText(), "C");
        EXPECT_EQ(d->TableTexts()[1][1], "62.000");
        // No samples: the sample reads as zeros, and so does the verdict.
        EXPECT_EQ(d->SampleList()->count(), 0);
        // Pressing every arrow on an empty sample list must leave no sample selected rather than
        // fail.
        for (QPushButton* b : d->SampleArrows().buttons) b->click();
        EXPECT_EQ(d->SampleName(), "");
        EXPECT_EQ(d->TableTexts()[1][2], "0.000");
        // With no sample to compare against, the sort press leaves name order in place.
        d->Button("9")->click();
        EXPECT_FALSE(d->InClosenessOrder());
    });
}

TEST_F(ColorDiffAnalysisTest, MeasuringOnTheSpotAnalysesTheNewRecordEvenAfterALongerNameAndFetchesTheSettings)
{
    WriteList(records::kStandardList, {Rec("Std", 50.f, 1.f, -3.f)});
    WriteList(records::kSampleList, {Rec("S10", 40.f, 0.f, 0.f), Rec("s1", 45.f, 0.f, 0.f)});
    // Two readings are queued. The first goes to the sample measured with button 3, and the second
    // goes to the standard measured with button 15.
    SimProcess& sim = StartSim(3, {"--measurements", WriteMeasurements("50.5 1.25 -3.75\n50 1 -3\n")});
    Start();
    Settings(2, 3, "0.25");
    RunAnalysis([&](CColorDiffAnalysisDlg* d) {
        // The instrument's settings were fetched and stored; the system shows from the next opening.
        EXPECT_EQ(::ReadSetting(SettingKey::m_colorSystem), "0");
        EXPECT_EQ(::ReadSetting(SettingKey::m_chromaticFormual), "0");
        EXPECT_EQ(::ReadSetting(SettingKey::m_toleranceDeltaE), "1.000000");
        // This opening still shows system 2, which was read before the fetch replaced the stored
        // settings.
        EXPECT_EQ(d->ColourSystem(), 2);
        MeasureNamed(d->Button("3"), "S1");
        // The new S1 is placed after S10 and before s1. It is picked by its exact name rather than
        // by the longer S10 or by the differently cased s1.
        EXPECT_EQ(Entries(d->SampleList()), (QStringList{"S10", "S1", "s1"}));
        EXPECT_EQ(d->SampleName(), "S1");
        EXPECT_EQ(d->SampleList()->currentText(), "S1");
        EXPECT_EQ(Frame().newRecordStored, 0);
        // The set-up after the measurement read the stored system.
        EXPECT_EQ(d->ColourSystem(), 0);
        // dE* of (50, 1, -3) and (50.5, 1.25, -3.75).
        EXPECT_EQ(d->TableTexts().back()[3], Fixed(std::sqrt(0.25 + 0.0625 + 0.5625)));
        // The dE* of sqrt(0.875) ≈ 0.935 passes against the fetched tolerance 1.000000, while the
        // 0.25 stored before opening would have failed it.
        EXPECT_EQ(d->VerdictField()->text(), "Pass");
        // A standard measured here: "S" is picked although "Std" begins with it and comes first.
        MeasureNamed(d->Button("15"), "S");
        EXPECT_EQ(Entries(d->StandardList()), (QStringList{"Std", "S"}));
        EXPECT_EQ(d->StandardName(), "S");
        EXPECT_EQ(d->SampleName(), "S10");  // the sample list is back at its first entry
        EXPECT_EQ(Frame().newRecordStored, 0);
    });
    // Asked once, on the opening from the menu; the set-up after measuring does not ask again.
    EXPECT_EQ(sim.Count("rx A4"), 1);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("\n").toStdString();
}

TEST_F(ColorDiffAnalysisTest, AnUnknownColourSystemIsToldOnceAfterThePaint)
{
    WriteList(records::kStandardList, {Rec("Std", 50.f, 1.f, -3.f)});
    Start();
    // System 7 falls outside the four known systems, so the table stays empty. The message count
    // is cleared first so only this opening's messages are counted.
    Settings(7, 0, "0.5");
    messages.Clear();
    RunAnalysis([&](CColorDiffAnalysisDlg* d) {
        EXPECT_TRUE(d->TableTexts().empty());
        d->Table()->repaint();
        // The message comes after a paint, so it is awaited for up to 2000 ms instead of being
        // checked at once.
        EXPECT_TRUE(WaitUntil([&] { return Shown().count("error bsx flag.") == 1; }, 2000));
        // Painting again tells nothing more.
        for (int i = 0; i < 3; ++i) {
            d->Table()->repaint();
            QApplication::processEvents();
        }
        EXPECT_EQ(Shown().count("error bsx flag."), 1);
    });
}

TEST_F(ColorDiffAnalysisTest, PrintPdfAndWordReachTheReportLayer)
{
    // A non-ASCII standard name checks that names survive into the request and the PDF text.
    WriteList(records::kStandardList, {Rec("标准", 50.f, 1.f, -3.f)});
    WriteList(records::kSampleList, {Rec("Smp", 51.f, 1.f, -3.f)});
    Start();
    RunAnalysis([&](CColorDiffAnalysisDlg* d) {
        const reports::ReportRequest r = d->Request();
        EXPECT_EQ(r.kind, reports::ReportKind::Difference);
        EXPECT_EQ(r.standardName, "标准");
        EXPECT_EQ(r.sampleName, "Smp");
        ReportCapture reports(home.Root());
        // The buttons are print, PDF and Word. ReportCapture counts the print dialogs, records the
        // PDF path and records the document that was opened.
        for (const char* id : {"1087", "pdf", "1089"}) d->Button(id)->click();
        EXPECT_EQ(reports.printDialogs, 1);
        EXPECT_TRUE(reports.PdfWritten());
        EXPECT_TRUE(reports.PdfHolds("标准"));
        EXPECT_TRUE(reports.PdfHolds("Smp"));
        KeepPictures(reports.pdfPath.toStdString(), "colour-difference-report");
        EXPECT_TRUE(reports.opened.contains("/SCFX") && reports.opened.endsWith(".docx")) << reports.opened.toStdString();
        EXPECT_TRUE(QFileInfo(reports.opened).size() > 0);
    });
    // Every message shown must be a fetch-settings message, so report generation added no error of
    // its own.
    EXPECT_EQ(Shown().filter("Update Color System").size(), Shown().size()) << Shown().join("\n").toStdString();
}

}  // namespace
