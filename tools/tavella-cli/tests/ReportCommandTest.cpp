// tavella-cli report run as a production line would run it: record files and
// a settings file in, a PDF page or a Word document out, read back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "DocxProbe.h"
#include "PdfText.h"
#include "platform/CodePage.h"
#include "records/RecordFile.h"
#include "records/RecordNames.h"

namespace {

namespace fs = std::filesystem;

// Builds one record with the name stored in code page 936 and C and h derived from a and b. For a
// = 10, b = -5: C = sqrt(125) ≈ 11.18, and atan2 gives about -26.57°, so +360 and fmod give h ≈
// 333.43; the +360 keeps h in [0, 360). Every record gets the same fixed date and time.
T_FILE_NODE Rec(const std::string& name, float L, float a, float b)
{
    T_FILE_NODE r{};
    records::SetRecordName(r, platform::Utf8ToGbk(name));
    r.L = L, r.a = a, r.b = b;
    r.C = std::sqrt(a * a + b * b);
    r.h = static_cast<float>(std::fmod(std::atan2(b, a) * 180 / M_PI + 360, 360));
    r.year = 2026, r.month = 12, r.day = 13, r.hour = 4, r.minute = 5;
    return r;
}

class ReportCommandTest : public ::testing::Test {
protected:
    // Path() is joined to file names with no separator added, so it is expected to end with one.
    TempFolder dir;

    void SetUp() override
    {
        // Run points HOME at this folder, so the CLI finds the settings file under
        // Documents/Tavella here.
        fs::create_directories(dir.Path() + "Documents/Tavella");
        // The settings file keeps code page 936 text.
        std::ofstream(dir.Path() + "Documents/Tavella/Tavella_cfg.ini", std::ios::binary)
            << platform::Utf8ToGbk("[User Data Parameter]\nname_cn=色差检测实验室\nname_en=Colour Test Lab\n"
                                   "addr_cn=上海市浦东新区\naddr_en=Pudong, Shanghai\n"
                                   "[SCRC Parameter]\nm_colorSystem=1\nm_toleranceDeltaE=1.0\nm_chromaticFormual=0\n"
                                   "[DEV Status]\nm_name=CM-200\n");
        records::RecordList standards{Rec("STD-红", 50, 10, -5), Rec("STD-2", 60, 0, 0)};
        records::RecordList samples;
        // S1 to S60 share a and b with STD-红 and differ only in L by 0.05·(k % 30). S20 gives dL =
        // 1.000 (L 51.000) and S3 gives 0.150. The tests expect k % 30 of 20 or more to fail
        // against the tolerance of 1.0, which leaves 40 of 60 passing.
        for (int k = 1; k <= 60; ++k) samples.push_back(Rec("S" + std::to_string(k), 50 + 0.05f * (k % 30), 10, -5));
        ASSERT_TRUE(records::WriteRecordFile(dir.Path() + "std.dat", standards));
        ASSERT_TRUE(records::WriteRecordFile(dir.Path() + "smp.dat", samples));
    }

    // Returns the CLI's exit code, or -1 when it did not exit normally. The display variables are
    // unset so the CLI must run without a display. HOME and XDG_CONFIG_HOME select the settings
    // file written in SetUp. stdout is dropped and stderr goes to the file "err". args is inserted
    // unquoted, so callers quote their own paths.
    int Run(const std::string& args, std::string* err = nullptr)
    {
        const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME='" + dir.Path() +
                                "' XDG_CONFIG_HOME='" + dir.Path() + "' '" + TAVELLA_CLI_PATH + "' report " + args +
                                " --standards '" + dir.Path() + "std.dat' --samples '" + dir.Path() + "smp.dat' 2>'" +
                                dir.Path() + "err' >/dev/null";
        const int status = std::system(cmd.c_str());
        if (err) {
            std::ifstream in(dir.Path() + "err");
            err->assign(std::istreambuf_iterator<char>(in), {});
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(ReportCommandTest, DifferenceReportAsPdfAndAsWordDocument)
{
    // S20 is the first sample at dL = 1.000, so it is expected to be reported as Fail.
    ASSERT_EQ(Run("difference --standard 'STD-红' --sample S20 --pdf '" + dir.Path() + "d.pdf'"), 0);
    const std::string text = PdfText(dir.Path() + "d.pdf");
    KeepPictures(dir.Path() + "d.pdf", "cli-difference");
    for (const char* expected : {"色差检测实验室", "Colour Test Lab", "Color Difference Analysis Report", "STD-红",
                                 "S20", "L*/dL*", "51.000", "Fail", "Instrument: CM-200."})
        EXPECT_TRUE(Holds(text, expected)) << expected << "\n" << text;
    EXPECT_FALSE(Holds(text, "c*/dc*")) << "colour system 1 from the settings file";

    ASSERT_EQ(Run("difference --standard 'STD-红' --sample S3 --docx '" + dir.Path() + "d.docx'"), 0);
    DocxProbe doc(dir.Path() + "d.docx");
    ASSERT_TRUE(doc.Ok());
    EXPECT_EQ(doc.CellText(1, 4, 3), "S3");
    // S3 sits 0.05·3 = 0.150 above the standard in L, well inside the tolerance of 1.0.
    EXPECT_EQ(doc.CellText(2, 9, 5), "0.150");
    EXPECT_EQ(doc.CellText(2, 10, 2), "Pass");
}

TEST_F(ReportCommandTest, CumulativeReportOfAllSamplesOrOfTheNamedOnes)
{
    ASSERT_EQ(Run("cumulative --standard 'STD-红' --pdf '" + dir.Path() + "c.pdf'"), 0);
    const std::string text = PdfText(dir.Path() + "c.pdf");
    KeepPictures(dir.Path() + "c.pdf", "cli-cumulative");
    // Sixty sample rows are expected not to fit on one page.
    EXPECT_GE(PdfPages(dir.Path() + "c.pdf"), 2);
    for (int k = 1; k <= 60; ++k) EXPECT_TRUE(Holds(text, "S" + std::to_string(k))) << k;
    EXPECT_TRUE(Holds(text, "40/60 (66.7%)")) << text;

    // Named samples are expected in the order given, S2 before S1.
    ASSERT_EQ(Run("cumulative --standard 'STD-红' --sample S2 --sample S1 --docx '" + dir.Path() + "c.docx'"), 0);
    DocxProbe doc(dir.Path() + "c.docx");
    ASSERT_TRUE(doc.Ok());
    EXPECT_EQ(doc.CellText(1, 3, 2), "S2");
    EXPECT_EQ(doc.CellText(1, 4, 2), "S1");
    EXPECT_EQ(doc.Rows(1).size(), 2u + 2 + 1 + 3);
}

TEST_F(ReportCommandTest, WrongCommandLinesAndMissingRecordsAreRefused)
{
    std::string err;
    // Exit code 2 covers command line errors: no output file, two samples for a difference report,
    // or an unknown report kind. Exit code 1 covers records that are not found and an output path
    // that cannot be written, and the message names the item.
    EXPECT_EQ(Run("cumulative --standard 'STD-红'", &err), 2);
    EXPECT_NE(err.find("--pdf"), std::string::npos) << err;
    EXPECT_EQ(Run("difference --standard 'STD-红' --sample S1 --sample S2 --pdf x.pdf", &err), 2);
    EXPECT_EQ(Run("summary --standard 'STD-红' --pdf x.pdf", &err), 2);
    EXPECT_EQ(Run("difference --standard NONE --sample S1 --pdf '" + dir.Path() + "x.pdf'", &err), 1);
    EXPECT_NE(err.find("NONE"), std::string::npos) << err;
    EXPECT_EQ(Run("cumulative --standard 'STD-红' --sample S99 --pdf '" + dir.Path() + "x.pdf'", &err), 1);
    EXPECT_NE(err.find("S99"), std::string::npos) << err;
    EXPECT_EQ(Run("cumulative --standard 'STD-红' --docx /proc/none/x.docx", &err), 1);
    EXPECT_NE(err.find("/proc/none/x.docx"), std::string::npos) << err;
    // Neither refused run that pointed at this folder may have left a PDF behind.
    EXPECT_FALSE(fs::exists(dir.Path() + "x.pdf"));
}

}  // namespace
