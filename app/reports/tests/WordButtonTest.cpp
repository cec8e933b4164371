// The Word button: the documents built from the records and the settings,
// saved in the data folder under their own names, read back as XML and through
// LibreOffice, and a failed save reported.
#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "PdfText.h"
#include "ReportFixture.h"
#include "app/reports/OpenDocument.h"
#include "app/reports/ReportOutput.h"
#include "app/shell/MessageBox.h"

namespace {

using reports::ReportKind;
using reports::ReportRequest;

// Each test runs against one record added with Add(0, …) and three added with Add(1, …). The
// document opener is replaced so that paths are collected in `opened` instead of a document being
// launched.
class WordButtonTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // The old opener is kept so TearDown can restore it; otherwise later tests would still
        // write into this fixture's list.
        previous_ = SetDocumentOpener([this](const QString& path) {
            opened << path;
            return true;
        });
        Add(0, Rec("STD-红", 50, 10, -5));
        // Sample k has L = 50 + 0.5k, a = 10.5 and b = -5.5. Against the standard (50, 10, -5)
        // that is dL = 0.5k, da = 0.5 and db = -0.5; sample 1 gives dE 0.866 and sample 3 gives
        // sqrt(2.25 + 0.25 + 0.25) = 1.658.
        for (int k = 1; k <= 3; ++k) Add(1, Rec("样品" + std::to_string(k), 50.0f + 0.5f * k, 10.5f, -5.5f));
    }
    void TearDown() override
    {
        SetDocumentOpener(previous_);
        ReportFixture::TearDown();
    }
    static ReportRequest Request(ReportKind kind)
    {
        ReportRequest rq;
        rq.kind = kind;
        rq.standardName = "STD-红";
        rq.sampleName = "样品1";
        rq.sampleNames = {"样品1", "样品2", "样品3"};
        rq.white = Rec("W", 95, -0.5f, 2);
        rq.black = Rec("K", 90, -0.4f, 1.5f);
        return rq;
    }
    // The document the button wrote and opened.
    std::string Written(ReportKind kind)
    {
        // Exactly one new opened path is expected. If none arrives, an empty string is returned so
        // the following checks fail instead of the test crashing.
        const auto before = opened.size();
        WriteWordReport(nullptr, Request(kind));
        EXPECT_EQ(opened.size(), before + 1);
        return opened.isEmpty() ? std::string() : opened.back().toStdString();
    }
    std::string Converted(const std::string& docx)
    {
        std::string error;
        const std::string text = ConvertToPdfText(docx, out.Path(), error);
        EXPECT_TRUE(error.empty()) << error;
        // When TAVELLA_KEEP_REPORTS names a folder, the converted PDF is also rendered as PNG
        // pages at 70 dpi into that folder.
        if (const char* keep = std::getenv("TAVELLA_KEEP_REPORTS")) {
            const auto stem = std::filesystem::path(docx).stem().string();
            std::system(("pdftoppm -r 70 -png " + out.Path() + stem + ".pdf " + keep + "/word-" + stem).c_str());
        }
        // NFKC folds compatibility forms that PDF text extraction can produce, so the expected
        // strings can be written in plain characters.
        return QString::fromStdString(text).normalized(QString::NormalizationForm_KC).toStdString();
    }

    QStringList opened;
    MessageBoxInterceptor messages;

private:
    DocumentOpener previous_;
};

TEST_F(WordButtonTest, DifferenceDocumentHoldsTheValuesAndTheStrictVerdict)
{
    const std::string path = Written(ReportKind::Difference);
    // The file must sit directly in the data folder; the trailing slash is added because
    // DataFolder() is compared with one.
    EXPECT_EQ(std::filesystem::path(path).parent_path().string() + "/", home.DataFolder());
    // rfind with start 0 only matches at the front, so this is a prefix test on the file name.
    EXPECT_EQ(std::filesystem::path(path).filename().string().rfind("SCFX", 0), 0u) << path;
    DocxProbe doc(path);
    ASSERT_TRUE(doc.Ok());
    EXPECT_EQ(DocxProbe::Text(doc.BodyParagraphs()[0]), "色差检测实验室");
    EXPECT_EQ(DocxProbe::Text(doc.BodyParagraphs()[4]), "Color Difference Analysis");
    EXPECT_EQ(doc.CellText(1, 4, 2), "STD-红");
    EXPECT_EQ(doc.CellText(1, 4, 3), "样品1");
    EXPECT_EQ(doc.CellText(2, 6, 2), "L*/dL*");
    EXPECT_EQ(doc.CellText(2, 8, 2), "50.500");
    EXPECT_EQ(doc.CellText(2, 9, 7), "0.866");
    EXPECT_EQ(doc.CellText(2, 10, 2), "Pass");
    EXPECT_EQ(doc.Anchors(), 2 + 4);  // the two diagrams and two crosses of two lines
    const std::string text = Converted(path);
    for (const char* expected : {"Colour Test Lab", "STD-红", "L*/dL*", "0.866", "Instrument: CM-200.", "Audit:"})
        EXPECT_TRUE(Holds(text, expected)) << expected << "\n" << text;
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(WordButtonTest, CumulativeDocumentHasStatisticsBelowTheAverageRow)
{
    const std::string path = Written(ReportKind::Cumulative);
    EXPECT_EQ(std::filesystem::path(path).filename().string().rfind("SCLJFX", 0), 0u) << path;
    DocxProbe doc(path);
    ASSERT_TRUE(doc.Ok());
    // The rows are the standard line and the head, the three samples, the average, then three
    // statistic rows; row 7 holds the standard deviation and row 9 the pass rate.
    ASSERT_EQ(doc.Rows(1).size(), 2u + 3 + 1 + 3);
    EXPECT_EQ(doc.CellText(1, 1, 1), "Standrad Name:STD-红, L*=50.000,a*=10.000,b*=-5.000,c*=11.180,h*=333.435");
    EXPECT_EQ(doc.CellText(1, 5, 2), "样品3");
    EXPECT_EQ(doc.CellText(1, 5, 3), "1.658");  // dL 1.5, da 0.5, db -0.5
    EXPECT_EQ(doc.CellText(1, 5, 9), "Fail");
    EXPECT_EQ(doc.CellText(1, 6, 1), "Average(D65, Φ8,SCI)");
    EXPECT_EQ(doc.CellText(1, 7, 1), "Standard deviation of dE*");
    EXPECT_EQ(doc.CellText(1, 9, 1), "Pass rate");
    // Only one of the three samples passes, so 1/3 is shown as 33.3%.
    EXPECT_EQ(doc.CellText(1, 9, 2), "1/3 (33.3%)");
    const std::string text = Converted(path);
    for (const char* expected : {"Average(D65, Φ8,SCI)", "样品3", "Maximum dE*", "1/3 (33.3%)", "Test:"})
        EXPECT_TRUE(Holds(text, expected)) << expected << "\n" << text;
}

TEST_F(WordButtonTest, OpacityDocumentInChinese)
{
    // After switching to Chinese, both the captions and the title are expected in Chinese, in the
    // XML and in the converted text.
    UseChinese();
    const std::string path = Written(ReportKind::Opacity);
    EXPECT_EQ(std::filesystem::path(path).filename().string().rfind("Opacity", 0), 0u) << path;
    DocxProbe doc(path);
    ASSERT_TRUE(doc.Ok());
    EXPECT_EQ(doc.CellText(1, 4, 1), "白底样品");
    EXPECT_EQ(doc.CellText(1, 3, 6), "h°");
    // This value comes from the button run on the request's readings, not from SampleOpacity's
    // 88.6%.
    EXPECT_EQ(doc.CellText(1, 6, 2), "87.1%");
    const std::string text = Converted(path);
    for (const char* expected : {"遮盖力测试报告", "白底样品", "87.1%", "CM-200"})
        EXPECT_TRUE(Holds(text, expected)) << expected << "\n" << text;
}

TEST_F(WordButtonTest, TwoReportsInOneMinuteGiveTwoFiles)
{
    const std::string first = Written(ReportKind::Difference);
    const std::string second = Written(ReportKind::Difference);
    // Two writes in quick succession must get distinct names, so the second does not overwrite the
    // first.
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));
}

TEST_F(WordButtonTest, AFailedSaveShowsItsMessageAndOpensNothing)
{
    // A data folder that cannot take files (a plain file in its place: read-only
    // folders do not stop a test run as root).
    std::filesystem::remove_all(home.DataFolder());
    // A plain file is put where the data folder should be, so the save fails.
    std::ofstream(home.Root() + "Documents/Tavella/data") << "not a folder";
    WriteWordReport(nullptr, Request(ReportKind::Cumulative));
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.Shown().size(), 1u);
    // The shown message names the file it failed to write, here identified by its SCLJFX prefix.
    EXPECT_TRUE(messages.Shown()[0].text.contains("SCLJFX")) << messages.Shown()[0].text.toStdString();
}

TEST_F(WordButtonTest, AnUnknownColourSystemRefusesTheDocument)
{
    // With colour system "5" nothing is written or opened, and the message is shown verbatim.
    Set(SettingKey::m_colorSystem, "5");
    WriteWordReport(nullptr, Request(ReportKind::Difference));
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, "error bsx_flag!");
}

}  // namespace
