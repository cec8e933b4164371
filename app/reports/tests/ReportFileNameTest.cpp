// Report document names: minute stamps, and a new name for each report of the same minute.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "DocxProbe.h"
#include "app/reports/ReportFileName.h"
#include "app/reports/WordReport.h"
#include "app/reports/WordReportContent.h"

namespace {

// tm_year counts from 1900 and tm_mon from 0; seconds and the other fields stay zero.
std::tm At(int year, int month, int day, int hour, int minute)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

TEST(ReportFileName, StampsTheMinuteAndNumbersFurtherCopies)
{
    struct Case {
        const char* folder;
        const char* prefix;
        std::tm when;
        int copy;
        const char* expected;
    } cases[] = {
        {"/d/", "SCFX", At(2026, 1, 2, 3, 4), 1, "/d/SCFX20260102-0304.docx"},
        {"/d", "SCLJFX", At(2026, 12, 31, 23, 59), 1, "/d/SCLJFX20261231-2359.docx"},
        {"/d/", "Opacity", At(2026, 12, 31, 23, 59), 2, "/d/Opacity20261231-2359-2.docx"},
        {"/数据/", "SCFX", At(2026, 5, 6, 7, 8), 13, "/数据/SCFX20260506-0708-13.docx"},
    };
    // A folder with or without a trailing slash gives one separator. Copy 1 has no suffix and copy
    // n > 1 ends in "-n". Hour and minute are two digits each: 23:59 gives "-2359".
    for (const Case& c : cases) EXPECT_EQ(ReportFileName(c.folder, c.prefix, c.when, c.copy), c.expected);
}

TEST(ReportFileName, TakesTheFirstFreeName)
{
    const std::tm when = At(2026, 12, 13, 4, 30);
    std::set<std::string> taken;
    // Names are tried in copy order 1, 2, 3 … and the first that isTaken rejects is returned.
    auto isTaken = [&](const std::string& name) { return taken.count(name) > 0; };
    EXPECT_EQ(UniqueReportFileName("/d/", "SCFX", when, isTaken), "/d/SCFX20261213-0430.docx");
    taken = {"/d/SCFX20261213-0430.docx", "/d/SCFX20261213-0430-2.docx"};
    // The plain name and "-2" are taken, so "-3" is the first free one.
    EXPECT_EQ(UniqueReportFileName("/d/", "SCFX", when, isTaken), "/d/SCFX20261213-0430-3.docx");
}

TEST(ReportFileName, TwoReportsInOneMinuteGiveTwoFiles)
{
    TempFolder folder;
    const std::tm when = At(2026, 12, 13, 4, 30);
    WordReport doc;
    // The opacity template opened from TAVELLA_TEMPLATE_DIR gives a real document to save twice.
    ASSERT_EQ(doc.Open(std::string(TAVELLA_TEMPLATE_DIR) + kOpacityTemplate), TemplateStatus::Ok);
    const std::string first = UniqueReportPath(folder.Path(), "Opacity", when);
    ASSERT_TRUE(doc.SaveAs(first));
    // The first file now exists in the folder, so the same minute gives "-2".
    const std::string second = UniqueReportPath(folder.Path(), "Opacity", when);
    ASSERT_TRUE(doc.SaveAs(second));
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_EQ(second, folder.Path() + "Opacity20261213-0430-2.docx");
}

}  // namespace
