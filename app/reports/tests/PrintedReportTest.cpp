// Every printed report drawn on a PDF page and read back as text: the header
// block from the user profile, names, values, verdicts, continuation pages.
#include <QApplication>
#include <QPrinter>
#include <ctime>

#include "PdfText.h"
#include "ReportFixture.h"
#include "app/reports/PrintedReports.h"
#include "app/reports/ReportHooks.h"
#include "app/reports/ReportOutput.h"
#include "app/reports/ReportPainter.h"
#include "app/shell/MessageBox.h"

namespace {

using reports::ReportKind;
using reports::ReportRequest;

// Each test builds a request, prints it into the fixture's out folder and matches strings in the
// text read back.
class PrintedReportTest : public ReportFixture {
protected:
    // Prints the request to a PDF and returns its text.
    std::string Printed(const ReportRequest& request, const std::string& stem, int* pages = nullptr)
    {
        // Settings and records are read at each call, so a Set or Add made before Printed changes
        // what is printed. The current time is passed as the stamp.
        const auto doc = reports::BuildPrintedReport(request, reports::InputsFromSettings(), AppRecords(),
                                                     static_cast<std::int64_t>(std::time(nullptr)));
        const std::string path = out.Path() + stem + ".pdf";
        const auto result = reports::PrintToPdf(doc, path);
        EXPECT_TRUE(result.started) << stem;
        // gtest streams the message only when the expectation fails, so front() is reached only
        // when errors is not empty.
        EXPECT_TRUE(result.errors.empty()) << result.errors.front();
        KeepPictures(path, stem);
        if (pages) *pages = PdfPages(path);
        // Text is read without -layout; callers compare it through Holds.
        return PdfText(path);
    }

    static void ExpectHeader(const std::string& text)
    {
        // Both languages of the lab name and address come from the fixture's SetUp.
        for (const char* expected : {"色差检测实验室", "Colour Test Lab", "上海市浦东新区", "Pudong, Shanghai"})
            EXPECT_TRUE(Holds(text, expected)) << expected << "\n" << text;
    }

    // Adds one standard and the given number of samples. Each sample differs only in L, by 0.05·(k
    // % 30), so dE equals that difference. With tolerance 1.0 and a strict verdict, k % 30 from 0
    // to 19 passes (dE up to 0.95) and from 20 to 29 fails (dE from 1.0). That makes 40 passes of
    // 60.
    static ReportRequest Cumulative(int samples)
    {
        ReportRequest rq;
        rq.kind = ReportKind::Cumulative;
        rq.standardName = "STD-红";
        Add(0, Rec("STD-红", 50, 10, -5));
        for (int k = 1; k <= samples; ++k) {
            const std::string name = "样品" + std::to_string(k);
            Add(1, Rec(name, 50 + 0.05f * static_cast<float>(k % 30), 10, -5));
            rq.sampleNames.push_back(name);
        }
        return rq;
    }
};

TEST_F(PrintedReportTest, DifferenceReportShowsBothRecordsAndTheStrictVerdict)
{
    Add(0, Rec("STD-红", 50, 10, -5));
    Add(1, Rec("S1", 51, 10, -5));  // dE exactly the tolerance 1.0
    ReportRequest rq;
    rq.kind = ReportKind::Difference;
    rq.standardName = "STD-红";
    rq.sampleName = "S1";
    const std::string text = Printed(rq, "difference-en");
    ExpectHeader(text);
    for (const char* expected :
         {"Color Difference Analysis Report", "No.:", "Sample Information", "STD-红", "S1", "Test Time", "Test Result",
          "Chromaticity Index and Color Difference( D65, Φ8)", "L*/dL*", "h*/dh*", "dE*", "51.000", "1.000", "Fail",
          "1. The result is only responsible for this test.", "2. Instrument: CM-200.", "Test:", "Audit:", "+da*",
          "+dL*(Light)"})
        EXPECT_TRUE(Holds(text, expected)) << expected << "\n" << text;
    // The strict verdict is checked on the squeezed Result line: a dE equal to the tolerance
    // fails.
    EXPECT_TRUE(Holds(text, "ResultFail")) << text;
}

TEST_F(PrintedReportTest, ChromaticityReportAveragesHuesPlainlyAndContinuesOnFurtherPages)
{
    ReportRequest rq;
    rq.kind = ReportKind::Chromaticity;
    T_FILE_NODE a = Rec("A", 40, 1, 1), b = Rec("B", 60, 1, 1);
    // The hues 350 and 10 average plainly to 180, not to 0 as a circular mean would; L averages
    // (40 + 60) / 2 = 50.
    a.h = 350;
    b.h = 10;
    Add(1, a);
    Add(1, b);
    rq.sampleNames = {"A", "B"};
    std::string text = Printed(rq, "chromaticity-en");
    ExpectHeader(text);
    for (const char* expected : {"Chromaticity Index Analysis Report", "NO.:", "Average(D65, Φ8,SCI)", "50.000",
                                 "180.000", "Sample Name", "Instrument: CM-200"})
        EXPECT_TRUE(Holds(text, expected)) << expected << "\n" << text;

    // Sixty more rows push the table onto further pages. Each row squeezes to its name followed by
    // L 50.000.
    for (int k = 1; k <= 60; ++k) {
        Add(1, Rec("C" + std::to_string(k), 50, 2, 3));
        rq.sampleNames.push_back("C" + std::to_string(k));
    }
    int pages = 0;
    text = Printed(rq, "chromaticity-60", &pages);
    EXPECT_GE(pages, 2);
    for (int k = 1; k <= 60; ++k) EXPECT_TRUE(Holds(text, "C" + std::to_string(k) + "50.000")) << k;
    // The head is repeated on every page.
    std::size_t heads = 0;
    // "Sample Name" must occur exactly as many times as there are pages, so the head is printed
    // once on each page.
    for (auto at = text.find("Sample Name"); at != std::string::npos; at = text.find("Sample Name", at + 1)) ++heads;
    EXPECT_EQ(heads, static_cast<std::size_t>(pages));

    rq.sampleNames = {"A"};
    rq.colourSpace = 2;  // the window shows CIE XYZ while the settings name L*a*b*
    text = Printed(rq, "chromaticity-xyz");
    for (const char* expected : {"X*", "Y*", "Z*"}) EXPECT_TRUE(Holds(text, expected)) << expected << "\n" << text;
    // With colourSpace 2, the test expects the X*, Y* and Z* heads and no "Sample Name" text.
    EXPECT_FALSE(Holds(text, "Sample Name")) << text;

    // A colour space of -1 and no samples at all: averaging nothing must not print nan.
    rq.colourSpace = -1;
    rq.sampleNames.clear();
    text = Printed(rq, "chromaticity-none");
    EXPECT_TRUE(Holds(text, "Average(D65, Φ8,SCI)"));
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
}

TEST_F(PrintedReportTest, ApertureNamedByTheInstrumentKeepsOnePhi)
{
    Set(SettingKey::biaozhunguancha, "Φ8mm");  // as a connected instrument leaves it
    Add(1, Rec("A", 40, 1, 1));
    ReportRequest rq;
    rq.kind = ReportKind::Chromaticity;
    rq.sampleNames = {"A"};
    const std::string text = Printed(rq, "chromaticity-phi");
    EXPECT_TRUE(Holds(text, "Average(D65, Φ8mm,SCI)")) << text;
    // The Φ the instrument already wrote is not doubled.
    EXPECT_FALSE(Holds(text, "ΦΦ")) << text;
}

TEST_F(PrintedReportTest, CumulativeReportListsSixtySamplesOverPagesWithAveragesAndStatistics)
{
    int pages = 0;
    const std::string text = Printed(Cumulative(60), "cumulative-60", &pages);
    ExpectHeader(text);
    EXPECT_GE(pages, 2);
    // c* = √(10² + 5²) = 11.180 and h* = atan2(−5, 10) = −26.565°, which becomes 333.435°. The
    // pass rate is 40/60 from the L steps made by Cumulative.
    for (const char* expected : {"Standrad Name:STD-红, L*=50.000,a*=10.000,b*=-5.000,c*=11.180,h*=333.435",
                                 "Average(D65, Φ8,SCI)", "Standard deviation of dE*", "Maximum dE*", "Pass rate",
                                 "40/60 (66.7%)", "Test:", "Audit:"})
        EXPECT_TRUE(Holds(text, expected)) << expected << "\n" << text;
    // Each row squeezes to its 1-based number followed by its name.
    for (int k = 1; k <= 60; ++k) EXPECT_TRUE(Holds(text, std::to_string(k) + "样品" + std::to_string(k))) << k;
    std::size_t heads = 0;
    for (auto at = text.find("dE*"); at != std::string::npos; at = text.find("dE*", at + 1)) ++heads;
    // At least one "dE*" per page; it also occurs in the statistics lines, hence the
    // greater-or-equal check.
    EXPECT_GE(heads, static_cast<std::size_t>(pages));
}

TEST_F(PrintedReportTest, CumulativeVerdictIsStrictRowByRowAndForTheAverage)
{
    // dE is exactly 1.0, the tolerance, for the one sample.
    Add(0, Rec("STD", 50, 0, 0));
    Add(1, Rec("AT", 51, 0, 0));
    ReportRequest rq;
    rq.kind = ReportKind::Cumulative;
    rq.standardName = "STD";
    // The same sample is listed twice, giving two rows and an average, all at dE 1.0.
    rq.sampleNames = {"AT", "AT"};
    const std::string text = Printed(rq, "cumulative-strict");
    // The first "Pass" must be the one in "Passrate", so no row and no average reads Pass.
    EXPECT_EQ(Squeezed(text).find("Pass"), Squeezed(text).find("Passrate")) << text;
    EXPECT_TRUE(Holds(text, "0/2 (0.0%)"));
}

TEST_F(PrintedReportTest, CumulativeReportWithoutSamplesLeavesTheAveragesEmpty)
{
    // A cumulative report with only the standard: the averages print no nan and no Fail verdict.
    const std::string text = Printed(Cumulative(0), "cumulative-none");
    EXPECT_TRUE(Holds(text, "Average(D65, Φ8,SCI)"));
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_FALSE(Holds(text, "Fail")) << text;
}

TEST_F(PrintedReportTest, IndexRetrievalAndOpacityReports)
{
    ReportRequest index;
    index.kind = ReportKind::Index;
    // The index name and value are printed as given; 87.654 is a string and is not computed.
    index.indexKind = 2;
    index.indexName = "Whiteness Index (Hunter)";
    index.indexValue = "87.654";
    index.sampleName = "白布";
    std::string text = Printed(index, "index-en");
    ExpectHeader(text);
    for (const char* expected : {"Whiteness Index (Hunter)", "87.654", "白布", "Paste Sample",
                                 "Whiteness Index(D65, Φ8)", "The result is only responsible for this test"})
        EXPECT_TRUE(Holds(text, expected)) << expected << "\n" << text;

    T_FILE_NODE stored = Rec("DB1", 50, 10, -5);
    stored.month = 13;  // outside the calendar: the fallback date
    Add(2, stored);
    Add(1, Rec("S1", 51, 9, -5));
    ReportRequest retrieval;
    retrieval.kind = ReportKind::Retrieval;
    retrieval.sampleName = "S1";
    retrieval.storedName = "DB1";
    text = Printed(retrieval, "retrieval-en");
    // dL* = 51 − 50, da* = 9 − 10 and db* = 0. The stored record's month 13 makes its archive time
    // the fallback text, which contains 2000.
    for (const char* expected : {"Sample Name: S1", "Sample Color: L*=51.000,a*=9.000", "Stored Sample Name: DB1",
                                 "Color Diff with Sample: dL*=1.000,da*=-1.000,db*=0.000", "(D65, Φ8,SCI)",
                                 "Test Time:", "Archive Time:", "2000"})
        EXPECT_TRUE(Holds(text, expected)) << expected << "\n" << text;
    // The retrieval printout has no header block, so the lab's English name is absent.
    EXPECT_FALSE(Holds(text, "Colour Test Lab")) << "no header block";

    ReportRequest opacity;
    opacity.kind = ReportKind::Opacity;
    opacity.white = Rec("W", 95, -0.5f, 2);
    opacity.black = Rec("K", 90, -0.4f, 1.5f);
    text = Printed(opacity, "opacity-en");
    for (const char* expected : {"色差检测实验室", "Colour Test Lab", "Opacity Testing Report",
                                 "Test Condition: D65/8      Color Space: CIE L*a*b*C*h°", "White Base Sample",
                                 "Black Base Sample", "95.000", "90.000", "87.1%", "Instrument: CM-200", "Audit:"})
        EXPECT_TRUE(Holds(text, expected)) << expected << "\n" << text;
    opacity.white = Rec("Z", 0, 0, 0);  // a white base without light has no opacity
    text = Printed(opacity, "opacity-zero");
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    // Neither inf nor any percentage appears when the opacity cannot be computed.
    EXPECT_EQ(text.find('%'), std::string::npos) << text;
}

TEST_F(PrintedReportTest, ChineseReportsPrintChineseCaptionsWithAnEmbeddedFont)
{
    // Chinese captions are loaded. The opacity and index printouts below are checked only through
    // Printed's own expectations: started and no errors.
    UseChinese();
    const std::string text = Printed(Cumulative(3), "cumulative-zh");
    EXPECT_TRUE(Holds(text, "色差分析报告")) << text;
    EXPECT_TRUE(Holds(text, "样品3")) << text;
    Add(1, Rec("S1", 51, 10, -5));
    ReportRequest rq;
    rq.kind = ReportKind::Difference;
    rq.standardName = "STD-红";
    rq.sampleName = "S1";
    EXPECT_TRUE(Holds(Printed(rq, "difference-zh"), "样品信息"));
    ReportRequest opacity;
    opacity.kind = ReportKind::Opacity;
    opacity.white = Rec("W", 95, -0.5f, 2);
    Printed(opacity, "opacity-zh");
    ReportRequest index;
    index.kind = ReportKind::Index;
    index.indexName = "白度指数";
    index.indexValue = "80.000";
    Printed(index, "index-zh");
}

TEST_F(PrintedReportTest, EachColourSystemHasItsOwnHeads)
{
    const std::vector<std::pair<const char*, std::vector<const char*>>> systems = {
        {"1", {"L*/dL*", "b*/db*", "dL*", "db*"}},
        {"2", {"X*/dX*", "Z*/dZ*", "dX*", "dZ*", "X*="}},
        {"3", {"HL*/dHL*", "Hb*/dHb*", "dHL*", "dHb*", "+dHa*", "HL*="}}};
    Add(0, Rec("STD", 50, 10, -5));
    Add(1, Rec("S1", 51, 11, -4));
    for (const auto& [system, heads] : systems) {
        Set(SettingKey::m_colorSystem, system);
        ReportRequest rq;
        rq.kind = ReportKind::Difference;
        rq.standardName = "STD";
        rq.sampleName = "S1";
        const std::string difference = Printed(rq, std::string("difference-system") + system);
        rq.kind = ReportKind::Cumulative;
        rq.sampleNames = {"S1"};
        // The two texts are joined, so each head may come from either report.
        const std::string text = difference + Printed(rq, std::string("cumulative-system") + system);
        for (const char* head : heads) EXPECT_TRUE(Holds(text, head)) << system << ": " << head << "\n" << text;
        EXPECT_FALSE(Holds(text, "c*/dc*")) << system;
    }
}

TEST_F(PrintedReportTest, AColourSystemOutsideTheTableShowsItsErrorAndDrawsNoBody)
{
    // "7" is a colour system value with no heads, which gives the two error messages below.
    Set(SettingKey::m_colorSystem, "7");
    ReportRequest rq;
    rq.kind = ReportKind::Cumulative;
    // The build is only inspected and never printed, so the stamp is simply 0.
    const auto doc = reports::BuildPrintedReport(rq, reports::InputsFromSettings(), AppRecords(), 0);
    ASSERT_EQ(doc.messages.size(), 2u);
    EXPECT_EQ(doc.messages[0], "error bsx_flag in ondraw3()");
    EXPECT_EQ(doc.messages[1], "error bsx flag , in ondraw3.");
    // 9 stands for no report kind here; the build gives no blocks and one message.
    rq.kind = static_cast<ReportKind>(9);
    const auto unknown = reports::BuildPrintedReport(rq, reports::InputsFromSettings(), AppRecords(), 0);
    EXPECT_TRUE(unknown.blocks.empty());
    ASSERT_EQ(unknown.messages.size(), 1u);
    EXPECT_EQ(unknown.messages[0], "error, when call printer.");
}

TEST(RecordTimeText, StampsThatAreNoCalendarTimeTakeTheFallback)
{
    struct Case {
        int year, month, day, hour, minute, second;
        const char* expected;  // "fallback" or "time"
    };
    // Rejected stamps are month 13, day 32, hour 24, an all-zero date with 255 clock fields, the
    // years 1899 and 1969, and month 0. Only the first case is a real time.
    const Case cases[] = {{2026, 12, 13, 4, 5, 6, "time"},    {2026, 13, 1, 0, 0, 0, "fallback"},
                          {2026, 1, 32, 0, 0, 0, "fallback"}, {2026, 1, 1, 24, 0, 0, "fallback"},
                          {0, 0, 0, 255, 255, 255, "fallback"}, {1899, 1, 1, 0, 0, 0, "fallback"},
                          {1969, 12, 31, 0, 0, 0, "fallback"}, {2026, 0, 1, 0, 0, 0, "fallback"}};
    for (const Case& c : cases) {
        T_FILE_NODE r{};
        r.year = static_cast<uint16_t>(c.year), r.month = static_cast<uint8_t>(c.month);
        r.day = static_cast<uint8_t>(c.day), r.hour = static_cast<uint8_t>(c.hour);
        r.minute = static_cast<uint8_t>(c.minute), r.second = static_cast<uint8_t>(c.second);
        const std::string text = reports::RecordTimeText(r, "fallback");
        // For the real time only the year is checked, not the full format.
        if (std::string(c.expected) == "time")
            EXPECT_NE(text.find("2026"), std::string::npos) << text;
        else
            EXPECT_EQ(text, c.expected) << c.year << "-" << c.month << "-" << c.day;
    }
    EXPECT_NE(reports::FallbackTimeText().find("2000"), std::string::npos);
    T_FILE_NODE unread{};  // the clock could not be read: no fallback, no text
    unread.hour = unread.minute = unread.second = 255;
    // Without a fallback argument an unreadable clock gives an empty string.
    EXPECT_EQ(reports::RecordTimeText(unread), "");
}

class ReportButtonTest : public PrintedReportTest {
protected:
    void SetUp() override
    {
        PrintedReportTest::SetUp();
        Add(0, Rec("STD-红", 50, 10, -5));
        // Each of L, a and b is off by 0.5, so dE = √(3 · 0.25) ≈ 0.866, which the print test
        // looks for.
        Add(1, Rec("S1", 50.5f, 10.5f, -5.5f));
        request.kind = ReportKind::Difference;
        request.standardName = "STD-红";
        request.sampleName = "S1";
    }
    void TearDown() override
    {
        // Both hooks are reset with empty functions, so a test's dialog and chooser do not reach
        // later tests.
        reports::SetPrintDialogRunner({});
        reports::SetReportFileChooser({});
        PrintedReportTest::TearDown();
    }
    ReportRequest request;
    MessageBoxInterceptor messages;
};

TEST_F(ReportButtonTest, PrintGoesThroughThePrintDialogAndACancelledDialogPrintsNothing)
{
    QPrinter printer(QPrinter::HighResolution);
    const std::string path = out.Path() + "printed.pdf";
    bool plain = false;
    reports::SetPrintDialogRunner([&](QWidget*, QPrinter& p, bool plainDialog) {
        plain = plainDialog;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(path));
        // Returning false acts as a cancelled dialog, so no file may appear.
        return false;
    });
    PrintReport(nullptr, printer, request);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(plain);

    reports::SetPrintDialogRunner([&](QWidget*, QPrinter& p, bool plainDialog) {
        plain = plainDialog;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(path));
        return true;
    });
    PrintReport(nullptr, printer, request);
    // The accepted dialog printed the difference report, with dE 0.866, into the PDF.
    EXPECT_TRUE(Holds(PdfText(path), "0.866"));
    KeepPictures(path, "button-difference");
    request.kind = ReportKind::Opacity;
    PrintReport(nullptr, printer, request);
    // Only the opacity printout asks for the plain dialog; the difference printout left plain
    // false.
    EXPECT_TRUE(plain) << "the opacity printout asks without page range and print to file";
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(ReportButtonTest, SaveAsPdfSuggestsTheDataFolderAndTheReportsName)
{
    QString suggested;
    // The chosen name has no extension; the test then expects the file at path + ".pdf".
    const std::string path = out.Path() + "chosen";
    reports::SetReportFileChooser([&](QWidget*, const QString&, const QString& initial, const QString&) {
        suggested = initial;
        return QString::fromStdString(path);
    });
    SaveReportAsPdf(nullptr, request);
    EXPECT_EQ(suggested.toStdString(), home.DataFolder() + "Color Difference Analysis Report.pdf");
    EXPECT_TRUE(Holds(PdfText(path + ".pdf"), "Sample Information"));

    // An empty name from the chooser means nothing is written.
    reports::SetReportFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return QString(); });
    std::filesystem::remove(path + ".pdf");
    SaveReportAsPdf(nullptr, request);
    EXPECT_FALSE(std::filesystem::exists(path + ".pdf"));

    reports::SetReportFileChooser(
        [&](QWidget*, const QString&, const QString&, const QString&) { return QStringLiteral("/proc/no/such.pdf"); });
    SaveReportAsPdf(nullptr, request);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_TRUE(messages.Shown()[0].text.contains("/proc/no/such.pdf"));
}

}  // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is used unless QT_QPA_PLATFORM is already set (overwrite 0), so no
    // display is needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
