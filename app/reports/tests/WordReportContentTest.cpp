// The three reports filled the way the analysis dialogs fill them, checked as XML.
#include <gtest/gtest.h>

#include "DocxProbe.h"
#include "SampleReports.h"

namespace {

// Each Make saves to the same "report.docx", so a second Make in one test overwrites the first
// file.
class WordReportContentTest : public ::testing::Test {
protected:
    TempFolder folder;

    template <typename Report, typename Fill>
    DocxProbe Make(const char* templateName, const Report& report, Fill fill)
    {
        WordReport doc;
        EXPECT_EQ(doc.Open(std::string(TAVELLA_TEMPLATE_DIR) + templateName), TemplateStatus::Ok);
        fill(doc, report);
        const std::string path = folder.Path() + "report.docx";
        EXPECT_TRUE(doc.SaveAs(path));
        return DocxProbe(path);
    }
};

TEST_F(WordReportContentTest, CumulativeReportHasARowPerSampleAndAMergedAverageCaption)
{
    const auto report = SampleCumulative(3);
    DocxProbe doc = Make(kCumulativeTemplate, report, FillCumulativeReport);
    ASSERT_TRUE(doc.Ok());
    // Header lines in P1..P5.
    auto paragraphs = doc.BodyParagraphs();
    // Index 0 is the first header paragraph (the lab name), and index 4 the fifth (the title).
    EXPECT_EQ(DocxProbe::Text(paragraphs[0]), "色差检测实验室");
    EXPECT_EQ(DocxProbe::Text(paragraphs[4]), "色差分析报告");
    EXPECT_EQ(DocxProbe::Align(paragraphs[2]), "right");
    // Rows: standard line, head, 3 samples, average.
    ASSERT_EQ(doc.Rows(1).size(), 6u);
    EXPECT_EQ(doc.CellText(1, 1, 1), report.standardLine);
    EXPECT_EQ(DocxProbe::Align(doc.Cells(1, 1)[0]), "left");
    const std::vector<std::string> head = {"No. ", "Sample Name", "dE*", "dL*", "da*", "db*", "dc*", "dh*", "Result"};
    ASSERT_EQ(doc.Cells(1, 2).size(), head.size());
    for (std::size_t c = 0; c < head.size(); ++c) EXPECT_EQ(doc.CellText(1, 2, static_cast<int>(c) + 1), head[c]);
    for (int k = 1; k <= 3; ++k) {
        // Sample k is in table row k + 2, below the standard line and the head. Each sample row
        // has nine cells: number, name, dE, five differences and result.
        ASSERT_EQ(doc.Cells(1, k + 2).size(), 9u) << k;
        EXPECT_EQ(doc.CellText(1, k + 2, 1), std::to_string(k));
        EXPECT_EQ(doc.CellText(1, k + 2, 2), "样品" + std::to_string(k));
        EXPECT_EQ(doc.CellText(1, k + 2, 9), k == 3 ? "Fail" : "Pass");
        // Cell index 2 is the dE column, which is centred.
        EXPECT_EQ(DocxProbe::Align(doc.Cells(1, k + 2)[2]), "center");
    }
    auto average = doc.Cells(1, 6);
    // The caption spans two grid columns, so the nine columns fit in eight cells. average[1] is
    // the dE and average[7] is the result.
    ASSERT_EQ(average.size(), 8u);
    EXPECT_EQ(DocxProbe::Span(average[0]), 2);
    EXPECT_EQ(DocxProbe::Text(average[0]), "Average(D65, Φ8mm,SCI)");
    EXPECT_EQ(DocxProbe::Text(average[1]), "0.200");
    EXPECT_EQ(DocxProbe::Text(average[7]), "Pass");
    // Date then signature, both in the last paragraphs.
    paragraphs = doc.BodyParagraphs();
    EXPECT_EQ(DocxProbe::Text(paragraphs[paragraphs.size() - 2]), "12/13/26");
    EXPECT_EQ(DocxProbe::Text(paragraphs.back()), report.signature);
    // Φ is U+03A6 in UTF-8.
    EXPECT_NE(doc.Part("word/document.xml").find("\xCE\xA6"), std::string::npos);
}

TEST_F(WordReportContentTest, CumulativeReportWithoutSamplesKeepsTheHeadAndAnEmptyAverage)
{
    auto report = SampleCumulative(0);
    report.average = {"", "", "", {"", "", "", "", ""}, ""};
    DocxProbe doc = Make(kCumulativeTemplate, report, FillCumulativeReport);
    // With no samples there are three rows: standard line, head and average, so the average moves
    // up to row 3.
    ASSERT_EQ(doc.Rows(1).size(), 3u);
    EXPECT_EQ(DocxProbe::Text(doc.Cells(1, 3)[0]), "Average(D65, Φ8mm,SCI)");
    // The whole row reads as just the caption because every other average field is empty.
    EXPECT_EQ(DocxProbe::Text(doc.Rows(1)[2]), "Average(D65, Φ8mm,SCI)");
}

TEST_F(WordReportContentTest, DifferenceReportFillsBothTablesAndMarksTheDiagrams)
{
    DocxProbe doc = Make(kDifferenceTemplate, SampleDifference(), FillDifferenceReport);
    ASSERT_TRUE(doc.Ok());
    EXPECT_EQ(doc.CellText(1, 4, 2), "STD-红");
    EXPECT_EQ(DocxProbe::Align(doc.Cells(1, 1)[0]), "left");
    EXPECT_EQ(DocxProbe::Align(doc.Cells(1, 1)[1]), "right");
    EXPECT_EQ(doc.CellText(2, 6, 2), "L*/dL*");
    EXPECT_EQ(doc.CellText(2, 6, 7), "dE*");
    EXPECT_EQ(doc.CellText(2, 9, 7), "0.866");
    EXPECT_EQ(doc.CellText(2, 7, 8), "Lighter");
    EXPECT_EQ(doc.CellText(2, 10, 2), "Fail");
    EXPECT_EQ(DocxProbe::Align(doc.Cells(2, 11)[1]), "left");
    // Row 2, column 6 of table 2 carries the "Lighter" label from the label list, not a value.
    EXPECT_EQ(doc.CellText(2, 2, 6), "Lighter");
    // The template's two diagrams plus two marks of two lines each.
    EXPECT_EQ(doc.Anchors(), 2 + 4);
    // The chart row's paragraph still holds both diagrams.
    EXPECT_EQ(DocxProbe::Text(doc.Rows(2)[2]), "");
    EXPECT_EQ(DocxProbe::Text(doc.BodyParagraphs().back()), SampleDifference().signature);
}

TEST_F(WordReportContentTest, DifferenceReportWithoutBothNamesHasNoResultBlock)
{
    auto report = SampleDifference();
    // Without the result block there are no marks, the "Test Result" label is not written, and row
    // 6 keeps its five template cells instead of being split into value columns.
    report.withResult = false;
    DocxProbe doc = Make(kDifferenceTemplate, report, FillDifferenceReport);
    EXPECT_EQ(doc.Anchors(), 2);
    EXPECT_EQ(doc.CellText(2, 1, 1), "");
    EXPECT_EQ(doc.Cells(2, 6).size(), 5u);
}

TEST_F(WordReportContentTest, OpacityReportSplitsTheReadingRowsIntoTheComponents)
{
    DocxProbe doc = Make(kOpacityTemplate, SampleOpacity(), FillOpacityReport);
    ASSERT_TRUE(doc.Ok());
    // Rows 3 to 5 are each split into a caption plus the five components; the opacity row keeps a
    // caption and one value cell.
    for (int row = 3; row <= 5; ++row) EXPECT_EQ(doc.Cells(1, row).size(), 6u) << row;
    EXPECT_EQ(doc.Cells(1, 6).size(), 2u);
    EXPECT_EQ(doc.CellText(1, 3, 6), "h°");
    EXPECT_EQ(doc.CellText(1, 4, 2), "95.000");
    EXPECT_EQ(doc.CellText(1, 5, 6), "104.931");
    EXPECT_EQ(doc.CellText(1, 6, 2), "88.6%");
    EXPECT_EQ(DocxProbe::Align(doc.Cells(1, 1)[0]), "right");
    EXPECT_EQ(DocxProbe::Align(doc.Cells(1, 2)[0]), "left");
    auto paragraphs = doc.BodyParagraphs();
    // The instrument line is the second-to-last paragraph, with the right-aligned signature last.
    EXPECT_EQ(DocxProbe::Text(paragraphs[paragraphs.size() - 2]), "Instrument: CM-200");
    EXPECT_EQ(DocxProbe::Align(paragraphs.back()), "right");
    EXPECT_NE(doc.Part("word/document.xml").find("h\xC2\xB0"), std::string::npos);  // ° is U+00B0
}

}  // namespace
