// The chromaticity index and opacity windows with real records, drawn
// offscreen in English and Chinese; every text they show is translated. With
// TAVELLA_SCREENSHOT_DIR set the pictures are written there to be looked at.
#include "IndicesFixture.h"
#include "app/analysis/ChromaticityIndexDlg.h"
#include "app/analysis/OpacityMeasurementDlg.h"
#include "app/analysis/SampleSelectionDlg.h"
#include "app/shell/Commands.h"
#include "app/shell/SettingsTable.h"

namespace {

class IndicesScreenshotTest : public IndicesTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Each picture's name ends with the locale's first two letters, so the runs keep apart:
    // "opacity-system1" under "zh_CN" becomes "opacity-system1-zh".
    std::string Name(const std::string& what) const { return what + "-" + std::string(GetParam()).substr(0, 2); }
};

TEST_P(IndicesScreenshotTest, ChromaticityIndexAndOpacityWithRealRecords)
{
    // The language file named after the parameter, e.g. "lang.zh_CN.xml", is stored before Start,
    // so it is already set when the program starts.
    Store("Language", "File", (std::string("lang.") + GetParam() + ".xml").c_str());
    Start(GetParam());
    ::WriteSetting(SettingKey::biaozhunguancha, "Φ8mm");
    // Only the non-English run records lookups that found no translation; in the English run the
    // set stays empty.
    if (std::string(GetParam()) != "en_US") WatchUntranslated();
    // List 1 holds the samples for the chromaticity window. List 0 holds the two tiles that the
    // opacity window later picks as its white and black bases.
    SetList(1, {Record("红色样品", 45.25f, 38.5f, 21.75f), Record("S1", 72.125f, -13.5f, 30), Record("S2", 30, 4, -25),
                Record("Grey", 55, 0.5f, -0.5f)});
    SetList(0, {Record("White tile", 93.5f, -0.75f, 2.25f), Record("Black tile", 24, 0.25f, -1)});
    // Only spaces 0, 2 and 3 are drawn, and only space 0 goes on to open the sample selection.
    for (int space : {0, 2, 3}) {
        RunDialog<CChromaticityIndexDlg>(cmd::ChromaticityIndex, [&](CChromaticityIndexDlg* d) {
            if (space != 0) d->OnNext();  // the first entry has a Chinese name
            d->SpaceList()->setCurrentIndex(space);
            // setCurrentIndex does not emit activated, which is the user-choice signal. Emitting
            // it by hand makes the dialog react as if the user picked the entry.
            emit d->SpaceList()->activated(space);
            Keep(d, Name("chromaticity-space" + std::to_string(space)));
            if (space != 0) return;
            // The handler is registered before button "3" is clicked, so it runs on the sample
            // selection that the click opens. It checks the first row, keeps the picture and
            // closes the window.
            WhenShown<CSampleSelectionDlg>([&](CSampleSelectionDlg* s) {
                s->List()->item(0)->setCheckState(Qt::Checked);
                Keep(s, Name("sample-selection"));
                s->reject();
            });
            d->Button("3")->click();
        });
    }
    for (int system = 0; system < 4; ++system) {
        ::WriteSetting(SettingKey::m_colorSystem, std::to_string(system));
        RunDialog<OpacityMeasurementDlg>(cmd::OpacityMeasurement, [&](OpacityMeasurementDlg* d) {
            QComboBox* kinds[2] = {d->GroupAt(0).kind, d->GroupAt(1).kind};
            for (int g = 0; g < 2; ++g) {
                // Index 0 of the kind list fills the names from list 0, where the tiles are. Group
                // 0 then takes the white tile and group 1 the black.
                kinds[g]->setCurrentIndex(0);
                emit kinds[g]->activated(0);
                QComboBox* names = d->GroupAt(g).names;
                names->setCurrentIndex(names->findText(g == 0 ? "White tile" : "Black tile"));
                emit names->activated(names->currentIndex());
            }
            Keep(d, Name("opacity-system" + std::to_string(system)));
        });
    }
    // No message box may appear during the whole run, in either language.
    EXPECT_TRUE(Shown().isEmpty());
    // On failure the set lists each missed lookup as "scope / source".
    EXPECT_EQ(untranslated, std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, IndicesScreenshotTest, ::testing::Values("en_US", "zh_CN"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

}  // namespace
