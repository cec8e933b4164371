// The measurement dialog in the four colour systems and the record management
// dialog with 60 standards, drawn offscreen in English and Chinese. With
// TAVELLA_SCREENSHOT_DIR set the pictures are written there to be looked at.
#include <QCheckBox>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <cstdlib>

#include "MeasureFixture.h"
#include "app/measure/InstrumentRecordManagementDlg.h"
#include "app/measure/MeasurementDlg.h"
#include "app/measure/MeasurementViews.h"
#include "app/shell/Commands.h"
#include "app/shell/SettingsTable.h"

namespace {

// Parameterised by locale name; each run starts the application in that language.
class ScreenshotTest : public MeasureTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Always checks that the widget renders; it writes a file only when TAVELLA_SCREENSHOT_DIR is
    // set, named after the picture and the locale.
    void Keep(QWidget* w, const std::string& name)
    {
        const QPixmap picture = w->grab();
        EXPECT_FALSE(picture.isNull()) << name;
        if (const char* folder = std::getenv("TAVELLA_SCREENSHOT_DIR"))
            EXPECT_TRUE(picture.save(QString::fromStdString(std::string(folder) + "/" + name + "-" + GetParam() + ".png")));
    }
};

TEST_P(ScreenshotTest, MeasurementInEveryColourSystemAndSixtyInstrumentStandards)
{
    StartSim(3, {"--standards", "60"});
    Start(GetParam());
    for (int system = 0; system < 4; ++system) {
        ::WriteSetting(SettingKey::m_colorSystem, std::to_string(system));
        RunDialog<CMeasurementDlg>(cmd::SampleMeasurement, [&](CMeasurementDlg* d) {
            // Auto-store plus one measurement gives the table a row to draw.
            d->AutoStoreBox()->click();
            d->MeasureButton()->click();
            // The size is at least 640 by 380 even if the layout asks for less.
            d->resize(d->sizeHint().expandedTo(QSize(640, 380)));
            ASSERT_TRUE(d->Table()->Rows());
            Keep(d, "measurement-system" + std::to_string(system));
        });
    }
    RunDialog<CInstrumentRecordManagementDlg>(cmd::ManageInstrumentRecord, [&](CInstrumentRecordManagementDlg* d) {
        EXPECT_EQ(d->StandardList()->rowCount(), 60);
        // Clicking a row makes that standard current, so its samples appear in the picture too.
        emit d->StandardList()->cellClicked(2, 0);
        d->resize(d->sizeHint().expandedTo(QSize(900, 560)));
        Keep(d, "record-management");
    });
    // No message box may appear in either language.
    EXPECT_TRUE(Shown().isEmpty());
}

// The locale's first two letters name each instantiation, giving "en" and "zh".
INSTANTIATE_TEST_SUITE_P(Languages, ScreenshotTest, ::testing::Values("en_US", "zh_CN"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

}  // namespace
