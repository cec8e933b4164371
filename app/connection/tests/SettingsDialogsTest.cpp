// The measurement and chromatic parameter dialogs of the running program
// against pelvar-sim: read, write, refused write, no instrument, "Set Default",
// and what reaches the settings file.
#include <QComboBox>
#include <QLineEdit>

#include "ProgramFixture.h"
#include "app/tests/Screenshot.h"
#include "app/connection/ResultCodeText.h"
#include "app/shell/ChromaticParametersDlg.h"
#include "app/shell/Commands.h"
#include "app/shell/Instrument.h"
#include "app/shell/MeasureParametersSettingDlg.h"
#include "app/shell/SettingsTable.h"

namespace {

// Builds on the program fixture's StartSim, Start, Setting, Shown, messages and sims.
class SettingsDialogsTest : public ProgramTest {
protected:
    QStringList Lists(const CMeasureParametersSettingDlg& d) const
    {
        QStringList texts;
        // The five ids are read in the order of the settings keys main_source, ck1_source,
        // ck2_source, biaozhunguancha and hg_mode, as the first test's write and store show.
        for (int id : {1039, 1040, 1041, 1042, 1086}) texts << d.List(id)->currentText();
        return texts;
    }
    std::string Light(const char* key) { return Setting("CLCS Parameter", key); }
    std::string Chromatic(const char* key) { return Setting("SCRC Parameter", key); }
    // Fills the format's %1 with ResultCodeText(code), giving the exact text a failed read or
    // write shows, colon included.
    static QString Failure(const char* format, int code)
    {
        return QString::fromUtf8(format).arg(QString::fromStdString(ResultCodeText(code)));
    }
};

// What OnSetDefault puts in the lists, and what stays shown when nothing can be read, in the order
// of Lists.
const QStringList kDefaults = {"D65", "A", "F2", "\u03A68mm", "SCI"};

TEST_F(SettingsDialogsTest, MeasurementParametersReadWriteAndStore)
{
    SimProcess& sim = StartSim(3);
    CMainFrame& frame = Start();
    // Opening the dialog reads the parameters from the simulator on COM 3.
    CMeasureParametersSettingDlg dialog(TheInstrument(), &frame);
    // The simulator's parameters, read on opening.
    EXPECT_EQ(Lists(dialog), (QStringList{"D65", "D50", "A", "\u03A68mm", "SCI"}));
    // The second list cannot be changed, yet its value D50 still reaches the settings below.
    EXPECT_FALSE(dialog.List(1040)->isEnabled());
    SaveScreenshot(&dialog, "measurement");
    dialog.List(1039)->setCurrentText("F11");
    // Index 1 of this list is Φ4mm, as the stored value shows.
    dialog.List(1042)->setCurrentIndex(1);
    dialog.List(1086)->setCurrentText("SCE");
    dialog.OnOK();
    EXPECT_EQ(Shown(), QStringList{"Success writing to device."});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // OnOK sent exactly one A2 command, the one that the option --status A2=1 refuses in the next
    // test.
    EXPECT_EQ(sim.Count("rx A2"), 1);
    EXPECT_EQ(Light("main_source"), "F11");
    EXPECT_EQ(Light("ck1_source"), "D50");
    EXPECT_EQ(Light("ck2_source"), "A");
    EXPECT_EQ(Light("biaozhunguancha"), "\u03A64mm");
    EXPECT_EQ(Light("hg_mode"), "SCE");

    // A new dialog reads back from the simulator what the first one wrote.
    CMeasureParametersSettingDlg again(TheInstrument(), &frame);
    EXPECT_EQ(Lists(again), (QStringList{"F11", "D50", "A", "\u03A64mm", "SCE"}));
    again.OnSetDefault();
    EXPECT_EQ(Lists(again), kDefaults);
    messages.Clear();
    again.OnWrite();  // the defaults are accepted by the instrument
    EXPECT_EQ(Shown(), QStringList{"Success writing to device."});
}

TEST_F(SettingsDialogsTest, MeasurementParametersRefusedAndUnreadable)
{
    // With status 1 for A2 the write is refused, and the refusal is shown as "not supported".
    StartSim(3, {"--status", "A2=1"});
    CMainFrame& frame = Start();
    ASSERT_TRUE(IsInstrumentConnected());
    CMeasureParametersSettingDlg dialog(TheInstrument(), &frame);
    dialog.OnWrite();
    EXPECT_EQ(Shown(), QStringList{"Parameters is not supported."});
    // An instrument that cannot answer the read: the defaults stay shown.
    sims.clear();
    StartSim(4, {"--status", "AE=1"});
    TheInstrument()->CloseDevice();
    ASSERT_EQ(TheInstrument()->OpenDevice(4), PV_SUCCESS);
    messages.Clear();
    CMeasureParametersSettingDlg unreadable(TheInstrument(), &frame);
    EXPECT_EQ(Lists(unreadable), kDefaults);
    // A refused read is reported as PV_COMMAND_FAILED.
    EXPECT_EQ(Shown(), QStringList{Failure("Parameters read failed：%1", PV_COMMAND_FAILED)});
}

TEST_F(SettingsDialogsTest, MeasurementParametersWithoutInstrumentStoreTheDefaults)
{
    CMainFrame& frame = Start();
    CMeasureParametersSettingDlg dialog(TheInstrument(), &frame);
    EXPECT_EQ(Lists(dialog), kDefaults);
    // Without an instrument, neither Read nor OK shows anything, yet OK still stores the defaults
    // shown.
    dialog.OnRead();
    dialog.OnOK();
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(Light("main_source"), "D65");
    EXPECT_EQ(Light("ck1_source"), "A");
    EXPECT_EQ(Light("ck2_source"), "F2");
    EXPECT_EQ(Light("biaozhunguancha"), "\u03A68mm");
    EXPECT_EQ(Light("hg_mode"), "SCI");
}

TEST_F(SettingsDialogsTest, ChromaticParametersStoreThenSendAndReadBack)
{
    SimProcess& sim = StartSim(3);
    CMainFrame& frame = Start();
    CChromaticParametersDlg dialog(TheInstrument(), &frame);
    // On opening, the tolerance is shown with three decimals.
    EXPECT_EQ(dialog.Tolerance()->text(), "0.500");
    EXPECT_EQ(dialog.Formulas()->currentData().toInt(), 0);
    SaveScreenshot(&dialog, "chromatic");
    dialog.ColourSystems()->setCurrentIndex(2);
    dialog.Formulas()->setCurrentIndex(10);
    dialog.Tolerance()->setText("100");
    dialog.OnWrite();
    EXPECT_EQ(Shown(), QStringList{"dE must be less than 100"});
    // A tolerance of 100 is refused before anything is sent, and nothing is stored.
    EXPECT_EQ(sim.Count("rx A3"), 0);
    EXPECT_EQ(Chromatic("m_toleranceDeltaE"), "<missing>");
    messages.Clear();
    dialog.Tolerance()->setText("1.5");
    // OnWrite stores and sends but leaves the dialog open, unlike OnOK.
    dialog.OnWrite();
    EXPECT_EQ(Shown(), QStringList{"Success writing to device"});
    EXPECT_EQ(dialog.result(), 0);  // still open
    EXPECT_EQ(Chromatic("m_colorSystem"), "2");
    EXPECT_EQ(Chromatic("m_chromaticFormual"), "10");
    EXPECT_EQ(Chromatic("m_toleranceDeltaE"), "1.500000");

    // The stored values go away; "Read" brings back what the instrument holds.
    WriteSetting(SettingKey::m_colorSystem, "0");
    WriteSetting(SettingKey::m_toleranceDeltaE, "3");
    CChromaticParametersDlg again(TheInstrument(), &frame);
    EXPECT_EQ(again.Tolerance()->text(), "3.000");
    again.OnSetDefault();
    // The default is shown with two decimals, unlike the three used on opening.
    EXPECT_EQ(again.Tolerance()->text(), "0.50");
    EXPECT_EQ(again.ColourSystems()->currentIndex(), 0);
    // Read fetches 2, 10 and 1.5 from the simulator and also stores them.
    again.OnRead();
    EXPECT_EQ(again.ColourSystems()->currentData().toInt(), 2);
    EXPECT_EQ(again.Formulas()->currentData().toInt(), 10);
    EXPECT_EQ(again.Tolerance()->text(), "1.500");
    EXPECT_EQ(Chromatic("m_colorSystem"), "2");
    EXPECT_EQ(Chromatic("m_toleranceDeltaE"), "1.500000");
}

TEST_F(SettingsDialogsTest, ChromaticParametersAreStoredEvenWhenRefusedOrOffline)
{
    StartSim(3, {"--status", "A3=1"});
    CMainFrame& frame = Start();
    CChromaticParametersDlg dialog(TheInstrument(), &frame);
    dialog.Tolerance()->setText("99.9");
    dialog.OnWrite();
    EXPECT_EQ(Shown(), QStringList{"Chromatic aberration formual is not supported"});
    // Even a refused write is stored, and it is stored as a float, so 99.9 becomes 99.900002.
    EXPECT_EQ(Chromatic("m_toleranceDeltaE"), "99.900002");  // the float the instrument is sent

    sims.clear();  // the cable is pulled
    // Polls the event loop for up to 3000 ms until the program notices the lost instrument.
    ASSERT_TRUE(WaitUntil([] { return !IsInstrumentConnected(); }, 3000));
    messages.Clear();
    dialog.Tolerance()->setText("not a number");
    dialog.OnWrite();
    dialog.OnRead();
    EXPECT_EQ(Shown(), (QStringList{Failure("Failure writing to device：%1", PV_INVALID_HANDLE),
                                    Failure("Failure reading from device：%1", PV_INVALID_HANDLE)}));
    // An unparsable tolerance is stored as 0, even though both the write and the read fail with
    // PV_INVALID_HANDLE.
    EXPECT_EQ(Chromatic("m_toleranceDeltaE"), "0.000000");
}

TEST_F(SettingsDialogsTest, MainWindowCommandsOpenTheDialogs)
{
    CMainFrame& frame = Start();
    for (const auto& [id, name] : {std::pair{cmd::MeasurementParameters, "CMeasureParametersSettingDlg"},
                                   std::pair{cmd::ChromaticParameters, "CChromaticParametersDlg"}}) {
        QString opened;
        // Catches the modal dialog that each command opens, records its objectName and closes it,
        // so that RunCommand returns.
        WhenModal([&](QWidget* w) {
            opened = w->objectName();
            w->close();
        });
        frame.RunCommand(id);
        EXPECT_EQ(opened, name);
    }
}

}  // namespace
