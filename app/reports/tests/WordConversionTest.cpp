// The filled reports open in LibreOffice: each converts to PDF and its text reads back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "DocxProbe.h"
#include "SampleReports.h"

namespace {

// pdftotext spaces out mixed scripts ("样品 3"), so texts are compared without blanks.
std::string Squeezed(std::string text)
{
    // Only spaces and newlines are removed; "样品 3" becomes "样品3". Tabs and other blanks stay.
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

bool Holds(const std::string& text, const char* expected)
{
    // Both sides are squeezed the same way, so an expected text containing blanks still matches
    // its spaced-out PDF form as a substring.
    return Squeezed(text).find(Squeezed(expected)) != std::string::npos;
}

template <typename Report, typename Fill>
std::string ConvertedText(const TempFolder& folder, const char* templateName, const char* name, const Report& report,
                          Fill fill)
{
    // Failures in opening, saving or converting are recorded with EXPECT and the run goes on; a
    // failed conversion returns text that fails the Holds checks afterward.
    WordReport doc;
    EXPECT_EQ(doc.Open(std::string(TAVELLA_TEMPLATE_DIR) + templateName), TemplateStatus::Ok);
    fill(doc, report);
    const std::string path = folder.Path() + name;
    EXPECT_TRUE(doc.SaveAs(path));
    std::string error;
    const std::string text = ConvertToPdfText(path, folder.Path(), error);
    EXPECT_TRUE(error.empty()) << error;
    // Keep a picture of the page when asked, to look at.
    if (const char* keep = std::getenv("TAVELLA_KEEP_REPORTS"))
        std::system(("cp " + path + " " + keep + "/ && pdftoppm -r 80 -png " + folder.Path() +
                     std::filesystem::path(path).stem().string() + ".pdf " + keep + "/" +
                     std::filesystem::path(path).stem().string()).c_str());
    return text;
}

TEST(WordConversion, EachFilledReportConvertsToPdfWithItsTexts)
{
    // One folder serves all three reports; their distinct file names keep the PDFs from
    // overwriting each other.
    TempFolder folder;
    const std::string cumulative =
        ConvertedText(folder, kCumulativeTemplate, "cumulative.docx", SampleCumulative(3), FillCumulativeReport);
    for (const char* expected : {"色差检测实验室", "Colour Test Lab", "STD-红", "样品3", "Average(D65, Φ8mm,SCI)",
                                 "dh*", "Fail", "Audit:"})
        EXPECT_TRUE(Holds(cumulative, expected)) << expected << "\n" << cumulative;

    const std::string difference =
        ConvertedText(folder, kDifferenceTemplate, "difference.docx", SampleDifference(), FillDifferenceReport);
    for (const char* expected : {"Sample Information", "STD-红", "Chromaticity Index and Color Difference( D65, Φ8mm)",
                                 "L*/dL*", "0.866", "Instrument: CM-200.", "Test:"})
        EXPECT_TRUE(Holds(difference, expected)) << expected << "\n" << difference;

    const std::string opacity = ConvertedText(folder, kOpacityTemplate, "opacity.docx", SampleOpacity(), FillOpacityReport);
    for (const char* expected : {"Opacity Testing Report", "White Base Sample", "h°", "104.931", "88.6%", "CM-200"})
        EXPECT_TRUE(Holds(opacity, expected)) << expected << "\n" << opacity;
}

}  // namespace
