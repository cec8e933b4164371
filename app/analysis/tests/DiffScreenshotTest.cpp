// The colour difference, database retrieval and index windows with real
// records, drawn offscreen in English and Chinese. The pictures are kept in
// the test's picture folder to be looked at.
#include <QPixmap>

#include "DiffDialogFixture.h"
#include "app/analysis/ColorDiffAnalysisDlg.h"
#include "app/analysis/DatabaseRetrievalDlg.h"
#include "app/analysis/IndexDlg.h"
#include "app/analysis/tests/PictureOutput.h"
#include "app/shell/Commands.h"

namespace {

// Each language instance writes the same four record files and then starts the program in that
// language.
class DiffScreenshotTest : public DiffDialogTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        // The standard and sample lists each mix a Latin and a Chinese name. Start follows the
        // writes because the lists are read from these files.
        WriteList(records::kStandardList, {Rec("Std 1", 62.5f, 12.25f, -8.5f), Rec("标准2", 40.f, -3.f, 25.f)});
        WriteList(records::kSampleList, {Rec("Smp 1", 61.2f, 14.1f, -6.9f), Rec("样品2", 41.f, -2.f, 27.5f)});
        records::RecordList database{Rec("Ref A", 60.f, 10.f, -9.f), Rec("Ref B", 63.f, 13.f, -7.f)};
        database[1].month = 13;  // shows the fallback date
        WriteList(records::kDatabaseList, database);
        Start(GetParam());
    }
    void Keep(QWidget* w, const std::string& name)
    {
        // adjustSize gives the picture the layout's own size, and processEvents lets pending
        // layout and painting finish before grab.
        w->adjustSize();
        QApplication::processEvents();
        const QPixmap picture = w->grab();
        ASSERT_FALSE(picture.isNull()) << name;
        // The file name carries the language, for example database-retrieval-en_US.png. A null
        // picture fails the test and names which one.
        SavePicture(picture, QString::fromStdString(name + "-" + GetParam() + ".png"));
    }
};

TEST_P(DiffScreenshotTest, EveryWindowWithRecords)
{
    // Settings 0 and 3 are written before each opening so the dialog starts with them. Each
    // picture is suffixed with its system number.
    for (int system : {0, 3}) {
        ::WriteSetting(SettingKey::m_colorSystem, std::to_string(system));
        ::WriteSetting(SettingKey::m_chromaticFormual, "10");
        RunDialog<CColorDiffAnalysisDlg>(cmd::ColorDiffAnalysis, [&](CColorDiffAnalysisDlg* d) {
            // An empty table fails the test before its picture is kept.
            ASSERT_FALSE(d->TableTexts().empty());
            Keep(d, "colour-difference-system" + std::to_string(system));
        });
    }
    RunDialog<CDatabaseRetrievalDlg>(cmd::RetrieveDatabase, [&](CDatabaseRetrievalDlg* d) {
        // The fourth database arrow is clicked before the picture is taken.
        d->DatabaseArrows().buttons[3]->click();
        Keep(d, "database-retrieval");
    });
    for (int command : {cmd::WhitenessIndex, cmd::YellownessIndex, cmd::FastnessIndex})
        RunDialog<CIndexDlg>(command, [&](CIndexDlg* d) {
            EXPECT_FALSE(d->ValueField()->text().isEmpty());
            // The three index commands open the same dialog class. Kind() tells their pictures
            // apart, so none overwrites another.
            Keep(d, "index-kind" + std::to_string(d->Kind()));
        });
}

// The name keeps the first two letters of the code, so the instances are named en and zh.
INSTANTIATE_TEST_SUITE_P(Languages, DiffScreenshotTest, ::testing::Values("en_US", "zh_CN"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

}  // namespace
