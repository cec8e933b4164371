// The writer's operations on the built templates, read back from the saved package.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "DocxProbe.h"
#include "app/reports/WordReport.h"
#include "app/reports/WordReportContent.h"
#include "app/reports/WordReportMessages.h"

namespace {

// No separator is added, so TAVELLA_TEMPLATE_DIR must end with one.
std::string TemplatePath(const char* name) { return std::string(TAVELLA_TEMPLATE_DIR) + name; }

// Open uses ASSERT inside a void helper, so a failed open returns only from Open; the calling test
// goes on and meets the failure in its next checks.
class WordReportTest : public ::testing::Test {
protected:
    TempFolder folder;
    WordReport doc;

    void Open(const char* name) { ASSERT_EQ(doc.Open(TemplatePath(name)), TemplateStatus::Ok) << name; }
    DocxProbe Saved()
    {
        // Every call writes the same out.docx, overwriting the previous save.
        const std::string path = folder.Path() + "out.docx";
        EXPECT_TRUE(doc.SaveAs(path));
        return DocxProbe(path);
    }
};

TEST_F(WordReportTest, EveryTemplateOpensAsADocumentWithFiveLeadingParagraphsAndAFinalOne)
{
    for (const char* name : {kDifferenceTemplate, kCumulativeTemplate, kOpacityTemplate}) {
        Open(name);
        DocxProbe saved = Saved();
        ASSERT_TRUE(saved.Ok()) << name;
        const std::string types = saved.Part("[Content_Types].xml");
        // The saved package must declare a main document, not a template, even though it was
        // opened from a .dotx.
        EXPECT_NE(types.find("wordprocessingml.document.main+xml"), std::string::npos) << name;
        EXPECT_EQ(types.find("template.main"), std::string::npos) << name;
        // The body starts with five paragraphs before table 1 and ends with a paragraph.
        auto* body = saved.Tables().front()->Parent()->ToElement();
        int leading = 0;
        // Counting stops at the first child that is not a w:p, which in these templates is table
        // 1.
        for (auto* e = body->FirstChildElement(); e && std::string(e->Name()) == "w:p"; e = e->NextSiblingElement())
            ++leading;
        EXPECT_EQ(leading, 5) << name;
        // The last element before the section properties must be a paragraph, so texts typed into
        // the last paragraph have somewhere to go.
        auto* last = body->LastChildElement("w:sectPr")->PreviousSiblingElement();
        EXPECT_STREQ(last->Name(), "w:p") << name;
    }
}

TEST_F(WordReportTest, MissingAndUnreadableTemplatesAreReportedWithTheirName)
{
    EXPECT_EQ(doc.Open(folder.Path() + "nothing.dotx"), TemplateStatus::Missing);
    std::ofstream(folder.Path() + "broken.dotx") << "not a zip archive";
    EXPECT_EQ(doc.Open(folder.Path() + "broken.dotx"), TemplateStatus::Unreadable);
    // A folder path gives Missing, not Unreadable.
    EXPECT_EQ(doc.Open(folder.Path()), TemplateStatus::Missing);  // a folder is no template
    // After only failed opens, SaveAs returns false and creates no file.
    EXPECT_FALSE(doc.SaveAs(folder.Path() + "x.docx"));           // nothing opened, nothing written
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "x.docx"));
    EXPECT_NE(TemplateFailureText("/opt/t/scfx.dotx").find("/opt/t/scfx.dotx"), std::string::npos);
    EXPECT_NE(SaveFailureText("/data/SCFX.docx").find("/data/SCFX.docx"), std::string::npos);
}

TEST_F(WordReportTest, TypedTextsChainSkipEmptyOnesAndKeepFontsAsGiven)
{
    Open(kOpacityTemplate);
    // TypeText writes into the given 1-based body paragraph and returns the index for the next
    // text. An empty text writes nothing and returns its own index, so here n goes 1 → 2 → 2 → 3.
    int n = doc.TypeText(1, "色差", {"黑体", 30}, kAlignCenter);
    n = doc.TypeText(n, "", {"Arial", 20}, kAlignCenter);  // an empty field moves the next line up
    EXPECT_EQ(n, 2);
    // The font's further fields turn on bold and give the colour, written as hex "112233".
    n = doc.TypeText(n, "Lab", {"Arial", 20, true, 0x112233}, kAlignRight);
    EXPECT_EQ(n, 3);
    DocxProbe saved = Saved();
    auto paragraphs = saved.BodyParagraphs();
    EXPECT_EQ(DocxProbe::Text(paragraphs[0]), "色差");
    EXPECT_EQ(DocxProbe::Align(paragraphs[0]), "center");
    EXPECT_EQ(DocxProbe::Text(paragraphs[1]), "Lab");
    EXPECT_EQ(DocxProbe::Align(paragraphs[1]), "right");
    auto* rPr = paragraphs[0]->FirstChildElement("w:r")->FirstChildElement("w:rPr");
    // The one font name is set for both East Asian and ASCII text.
    EXPECT_STREQ(rPr->FirstChildElement("w:rFonts")->Attribute("w:eastAsia"), "黑体");
    EXPECT_STREQ(rPr->FirstChildElement("w:rFonts")->Attribute("w:ascii"), "黑体");
    EXPECT_STREQ(rPr->FirstChildElement("w:sz")->Attribute("w:val"), "60");  // points, in half points
    EXPECT_EQ(rPr->FirstChildElement("w:b"), nullptr);
    auto* bold = paragraphs[1]->FirstChildElement("w:r")->FirstChildElement("w:rPr");
    EXPECT_NE(bold->FirstChildElement("w:b"), nullptr);
    EXPECT_STREQ(bold->FirstChildElement("w:color")->Attribute("w:val"), "112233");
    // The raw bytes are UTF-8.
    EXPECT_NE(saved.Part("word/document.xml").find("\xE9\xBB\x91\xE4\xBD\x93"), std::string::npos);
}

TEST_F(WordReportTest, TwoTextsTypedIntoTheLastParagraphBothSurvive)
{
    Open(kCumulativeTemplate);
    const auto before = DocxProbe(TemplatePath(kCumulativeTemplate)).Ok();
    ASSERT_TRUE(before);
    // Index -1 targets the last paragraph. The second text goes after the first rather than
    // replacing it, so the date ends second-to-last and the signature last.
    doc.TypeText(-1, "12/13/26", {"黑体", 14}, kAlignRight);
    doc.TypeText(-1, "Test:      Audit:    ", {"黑体", 14}, kAlignLeft);
    DocxProbe saved = Saved();
    auto paragraphs = saved.BodyParagraphs();
    ASSERT_GE(paragraphs.size(), 7u);
    EXPECT_EQ(DocxProbe::Text(paragraphs[paragraphs.size() - 2]), "12/13/26");
    EXPECT_EQ(DocxProbe::Align(paragraphs[paragraphs.size() - 2]), "right");
    EXPECT_EQ(DocxProbe::Text(paragraphs.back()), "Test:      Audit:    ");  // blanks kept
    EXPECT_EQ(DocxProbe::Align(paragraphs.back()), "left");
}

TEST_F(WordReportTest, CellEntriesTakeTheirOwnAlignmentAndLineBreaks)
{
    Open(kOpacityTemplate);
    // Entries outside the table (row 7, column 9, or address (0, 0)) are skipped. Combined flags
    // center|right read back as center, and "\n" becomes a w:br inside one run, so the text reads
    // "ab".
    doc.WriteEntries(1, {{CellAddress(1, 1), "right", kAlignRight},
                         {CellAddress(2, 1), "a\nb", kAlignLeft},
                         {CellAddress(6, 2), "both", kAlignCenter | kAlignRight},
                         {CellAddress(7, 1), "no such row"},
                         {CellAddress(1, 9), "no such column"},
                         {CellAddress(0, 0), "nothing"}});
    // Each operation on a table, row or cell that does not exist returns false or writes nothing;
    // the table keeps its six rows.
    doc.WriteCell(5, 1, 1, "no such table", kAlignLeft);
    EXPECT_FALSE(doc.SplitCell(1, 9, 1, 1, 3));
    EXPECT_FALSE(doc.MergeCells(1, 1, 4, 1, 5));
    EXPECT_FALSE(doc.InsertRows(3, 1, 1));
    DocxProbe saved = Saved();
    EXPECT_EQ(DocxProbe::Align(saved.Cells(1, 1)[0]), "right");
    EXPECT_EQ(DocxProbe::Align(saved.Cells(1, 2)[0]), "left");
    EXPECT_EQ(DocxProbe::Align(saved.Cells(1, 6)[1]), "center");
    EXPECT_EQ(saved.CellText(1, 2, 1), "ab");
    EXPECT_NE(saved.Cells(1, 2)[0]->FirstChildElement("w:p")->FirstChildElement("w:r")->FirstChildElement("w:br"),
              nullptr);
    EXPECT_EQ(saved.Rows(1).size(), 6u);
    EXPECT_EQ(saved.Part("word/document.xml").find("no such"), std::string::npos);
}

TEST_F(WordReportTest, SplittingAColumnKeepsTheOtherRowsOnTheSameGrid)
{
    Open(kCumulativeTemplate);
    // Row 2 of table 1 has three cells. Splitting the third into one row of seven gives 3 - 1 + 7
    // = 9 cells, and the table grid grows to nine columns.
    ASSERT_TRUE(doc.SplitCell(1, 2, 3, 1, 7));
    DocxProbe saved = Saved();
    ASSERT_EQ(saved.Cells(1, 2).size(), 9u);
    EXPECT_EQ(saved.GridColumns(1), 9);
    for (auto* cell : saved.Cells(1, 2)) EXPECT_EQ(DocxProbe::Span(cell), 1);
    ASSERT_EQ(saved.Cells(1, 1).size(), 1u);
    EXPECT_EQ(DocxProbe::Span(saved.Cells(1, 1)[0]), 9);  // the full-width row still spans everything
}

TEST_F(WordReportTest, SplittingAVerticallyMergedCellUnmergesItIntoRowsAndColumns)
{
    Open(kDifferenceTemplate);
    // The cell at row 6, column 2 spans rows 6 to 9 vertically. Splitting it into four rows and
    // six columns unmerges it, so no rows are added, and each of rows 6 to 9 goes from five to 5 -
    // 1 + 6 = 10 cells.
    ASSERT_TRUE(doc.SplitCell(2, 6, 2, 4, 6));
    doc.WriteCell(2, 6, 7, "dE*", kAlignCenter);
    doc.WriteCell(2, 6, 8, "Color Shade", kAlignCenter);
    DocxProbe saved = Saved();
    ASSERT_EQ(saved.Rows(2).size(), 11u);  // no rows added
    for (int row = 6; row <= 9; ++row) {
        ASSERT_EQ(saved.Cells(2, row).size(), 10u) << row;
        for (auto* cell : saved.Cells(2, row)) EXPECT_FALSE(DocxProbe::VMerged(cell)) << row;
    }
    EXPECT_EQ(saved.CellText(2, 6, 7), "dE*");
    EXPECT_EQ(saved.CellText(2, 6, 8), "Color Shade");
    // Rows outside the split keep their cells, widened over the new grid columns.
    EXPECT_EQ(saved.Cells(2, 2).size(), 6u);
    int grid = 0;
    // The spans of the untouched row must still add up to the widened grid.
    for (auto* cell : saved.Cells(2, 2)) grid += DocxProbe::Span(cell);
    EXPECT_EQ(grid, saved.GridColumns(2));
}

TEST_F(WordReportTest, SplittingIntoRowsInsertsRowsAndMergesTheOtherCells)
{
    Open(kOpacityTemplate);
    // The cell at row 4, column 2 is split into two rows of three, so one row is inserted (6 → 7)
    // and rows 4 and 5 each have 2 - 1 + 3 = 4 cells. The first cell, which is not split, is
    // merged vertically over both rows.
    ASSERT_TRUE(doc.SplitCell(1, 4, 2, 2, 3));
    DocxProbe saved = Saved();
    ASSERT_EQ(saved.Rows(1).size(), 7u);
    EXPECT_EQ(saved.Cells(1, 4).size(), 4u);
    EXPECT_EQ(saved.Cells(1, 5).size(), 4u);
    EXPECT_TRUE(DocxProbe::VMerged(saved.Cells(1, 4)[0]));
    EXPECT_TRUE(DocxProbe::VMerged(saved.Cells(1, 5)[0]));
    EXPECT_FALSE(DocxProbe::VMerged(saved.Cells(1, 5)[1]));
}

TEST_F(WordReportTest, MarksAreTwoRedLinesAfterTheTemplateShapes)
{
    Open(kDifferenceTemplate);
    // Shape positions are 1-based. Before marking, only the two template shapes exist, so index 3
    // is empty.
    const auto ab = doc.ShapePosition(1);
    const auto strip = doc.ShapePosition(2);
    ASSERT_TRUE(ab && strip);
    EXPECT_FALSE(doc.ShapePosition(3));
    EXPECT_GT(ab->width, 50);
    EXPECT_GT(strip->left, ab->left + ab->width);
    doc.Mark(ab->left + ab->width / 2, ab->top + ab->height / 2, 0xFF0000);
    doc.Mark(100, 1, 0xFF0000);  // near the page edge: the box starts at -1, extents stay positive
    EXPECT_EQ(doc.ShapePosition(1)->left, ab->left);
    const auto mark = doc.ShapePosition(3);
    ASSERT_TRUE(mark);
    // A mark is a box 4 wide centred on the point, so its left edge is x - 2.
    EXPECT_NEAR(mark->left, ab->left + ab->width / 2 - 2, 0.01);
    EXPECT_NEAR(mark->width, 4, 0.01);
    DocxProbe saved = Saved();
    // Two template shapes plus two lines for each of the two marks.
    EXPECT_EQ(saved.Anchors(), 6);
    const std::string xml = saved.Part("word/document.xml");
    // One of the two lines is flipped vertically, the colour is written as hex FF0000, and no
    // extent is negative.
    EXPECT_NE(xml.find("flipV=\"1\""), std::string::npos);
    EXPECT_NE(xml.find("FF0000"), std::string::npos);
    EXPECT_EQ(xml.find("cx=\"-"), std::string::npos);
    // Every drawing has its own id.
    std::set<std::string> ids;
    // The offset 14 is the length of `<wp:docPr id="`, so the substring is the id up to its
    // closing quote; insert fails on a repeated id.
    for (std::size_t at = xml.find("<wp:docPr id=\""); at != std::string::npos; at = xml.find("<wp:docPr id=\"", at + 1))
        EXPECT_TRUE(ids.insert(xml.substr(at + 14, xml.find('"', at + 14) - at - 14)).second);
}

TEST_F(WordReportTest, AFailedSaveReportsFailureAndLeavesNoFile)
{
    Open(kOpacityTemplate);
    const std::string file = folder.Path() + "plain-file";
    std::ofstream(file) << "x";
    EXPECT_FALSE(doc.SaveAs(file + "/x.docx"));  // a folder below a regular file cannot exist, even for root
    // Saving into a missing folder fails and does not create the folder.
    EXPECT_FALSE(doc.SaveAs(folder.Path() + "missing/x.docx"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "missing"));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path())) ++entries;
    // Only plain-file remains, so neither failed save left a partial file behind.
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(doc.SaveAs(folder.Path() + "ok.docx"));
}

}  // namespace
