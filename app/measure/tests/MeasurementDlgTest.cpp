// Calibration and standard and sample measurement through the dialogs, against
// pelvar-sim: storing by hand, automatically and averaged, the overwrite
// question, a store that fails, and the four colour systems.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>

#include "MeasureFixture.h"
#include "app/measure/CalibrationDlg.h"
#include "app/measure/MeasurementDlg.h"
#include "app/measure/MeasurementViews.h"
#include "app/measure/TipShow.h"
#include "app/shell/Commands.h"
#include "app/shell/SettingsTable.h"
#include "records/RecordNames.h"

namespace {

// Sim readings in turn: "L* a* b*".
const char* const kReadings = "50.5 1.25 -3.75\n60 2 3\n70 -1 4\n";

// Runs the program against pelvar-sim. StartMeasuring makes the simulator return the readings of
// kReadings in turn, one per measurement.
class MeasurementTest : public MeasureTest {
protected:
    CMainFrame& StartMeasuring()
    {
        // The simulator is started with the readings file before the program itself.
        StartSim(3, {"--measurements", WriteMeasurements(kReadings)});
        return Start();
    }
    // The record a reading of the settings makes, with the stamp of the stored one.
    static T_FILE_NODE Expected(const char* name, int number, const T_FILE_NODE& stored)
    {
        // Zero-filled so that it can match the stored record byte for byte in ExpectedFile.
        T_FILE_NODE r{};
        records::SetRecordName(r, name);
        // Three bytes are copied into a zeroed note, so it ends with a terminator.
        std::memcpy(r.note, "not", 3);
        r.number = number;
        // The stamp is copied from the stored record, since the exact time of storing cannot be
        // predicted.
        r.day = stored.day;
        r.month = stored.month;
        r.year = stored.year;
        r.second = stored.second;
        r.minute = stored.minute;
        r.hour = stored.hour;
        float* values[5] = {&r.L, &r.a, &r.b, &r.C, &r.h};
        const SettingKey keys[5] = {SettingKey::m_l, SettingKey::m_a, SettingKey::m_b, SettingKey::m_c, SettingKey::m_h};
        // The values come from the settings the dialog writes after a reading, parsed back from
        // their six-decimal text.
        for (int i = 0; i < 5; ++i) *values[i] = std::strtof(::Setting(keys[i]).value.c_str(), nullptr);
        // The simulator's conditions: D65, the 8 mm aperture, SCI.
        r.illuminant = 0;
        r.aperture = 0;
        r.specular = 0;
        return r;
    }
    // In these tests selector 0 holds standards and selector 1 holds samples.
    static const T_FILE_NODE& Last(int selector) { return AppRecords().List(selector).back(); }
    // Clicks Store with Auto Store off; returns the tip's text (empty when none came up).
    static QString StoreByHand(CMeasurementDlg* d)
    {
        QString tip;
        // Set up before the click: the tip runs modally inside click(), and the polling timer
        // closes it from that nested event loop.
        WhenShown<TIP_SHOW>([&tip](TIP_SHOW* t) {
            tip = t->TextLabel()->text();
            t->reject();
        });
        d->StoreButton()->click();
        return tip;
    }
};

TEST_F(MeasurementTest, BlackAndWhiteCalibrationWithAndWithoutTheInstrument)
{
    SimProcess& sim = StartSim(3);
    Start();
    struct Case {
        int command;
        QString caption, instruction, done;
    };
    const Case cases[] = {
        {cmd::BlackCalibration, "Black Calibration", "Please perform black calibration", "Black calibration completed"},
        {cmd::WhiteCalibration, "White Calibration", "Please place the white calibration plate",
         "White calibration completed"},
    };
    for (const Case& c : cases) {
        RunDialog<CCalibrationDlg>(c.command, [&](CCalibrationDlg* d) {
            EXPECT_EQ(d->windowTitle(), c.caption);
            d->StartButton()->click();
            // Calibration finishes inside the click, so the completed status and the enabled Start
            // button can be checked right after it.
            EXPECT_EQ(d->StatusLabel()->text(), c.done);
            EXPECT_TRUE(d->StartButton()->isEnabled());
        });
    }
    // The simulator received each calibration command exactly once.
    EXPECT_EQ(sim.Count("rx A5 00"), 1);
    EXPECT_EQ(sim.Count("rx A5 01"), 1);
    EXPECT_TRUE(Shown().isEmpty());

    sim.Stop();
    // After the simulator stops, the title reports the lost connection before the next calibration
    // is tried.
    ASSERT_TRUE(TitleBecomes("Tavella - [DISCONNECTED]"));
    RunDialog<CCalibrationDlg>(cmd::BlackCalibration, [&](CCalibrationDlg* d) {
        // Before Start the status shows the instruction; a failed calibration replaces it and
        // leaves Start enabled.
        EXPECT_EQ(d->StatusLabel()->text(), "Keep the measuring port more than 3m away from any lights and reflective items");
        d->StartButton()->click();
        EXPECT_EQ(d->StatusLabel()->text(), "Black calibration failed");
        EXPECT_TRUE(d->StartButton()->isEnabled());
    });
    // The failure also raises a single message box.
    EXPECT_EQ(Shown(), QStringList{"Operation failed, please try it again after a while."});
}

TEST_F(MeasurementTest, StoreByHandAndAutoStoreAppendNumberedRecordsAndHandThemOver)
{
    CMainFrame& frame = StartMeasuring();
    std::vector<T_FILE_NODE> expected;
    RunDialog<CMeasurementDlg>(cmd::SampleMeasurement, [&](CMeasurementDlg* d) {
        EXPECT_EQ(d->windowTitle(), "Sample Measurement");
        // A sample measurement opens with Auto Store on, the next name 1 and the SCI mode.
        EXPECT_TRUE(d->AutoStoreBox()->isChecked());
        EXPECT_EQ(d->NameEdit()->text(), "1");
        EXPECT_EQ(d->ModeCombo()->currentText(), "SCI");
        // Auto Store: the reading is stored at once, without the tip.
        d->MeasureButton()->click();
        EXPECT_EQ(::Setting(SettingKey::m_l).value, "50.500000");
        EXPECT_EQ(::Setting(SettingKey::m_b).value, "-3.750000");
        ASSERT_EQ(AppRecords().Count(1), 1u);
        // Record number 1 is the count before storing plus one.
        expected.push_back(Expected("1", 1, Last(1)));
        EXPECT_EQ(d->RecordsEdit()->text(), "1");
        EXPECT_EQ(d->NameEdit()->text(), "2");
        // newRecordStored counts hand-overs to the main window. It is reset so that the next steps
        // can be checked on their own.
        EXPECT_EQ(frame.newRecordStored, 1);
        frame.newRecordStored = 0;

        // With Auto Store off, a reading only updates the values until Store is pressed.
        d->AutoStoreBox()->click();
        EXPECT_TRUE(d->StoreButton()->isEnabled());
        d->MeasureButton()->click();
        EXPECT_EQ(AppRecords().Count(1), 1u);
        EXPECT_EQ(frame.newRecordStored, 0);
        // The prefix is trimmed before it is joined, so "  A " and "7" give the name "A7".
        d->PrefixEdit()->setText("  A ");
        d->NameEdit()->setText("7");
        EXPECT_EQ(StoreByHand(d), "Saved successfully");
        ASSERT_EQ(AppRecords().Count(1), 2u);
        expected.push_back(Expected("A7", 2, Last(1)));
        // After two stored records, the name field moves on to 3.
        EXPECT_EQ(d->NameEdit()->text(), "3");
    });
    // The file holds a 4-byte count followed by both records in the order they were stored.
    EXPECT_EQ(FileBytes(RecordFile(1)), ExpectedFile(expected));
    EXPECT_EQ(frame.newRecordStored, 1);
    // The main window keeps a copy of the last record handed over.
    EXPECT_EQ(std::memcmp(&frame.lastStoredRecord, &expected.back(), sizeof(T_FILE_NODE)), 0);
    // The stamp carries a real year, so the clock was read.
    EXPECT_GE(expected[0].year, 2024);
    EXPECT_EQ(AppRecords().Count(0), 0u);
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(MeasurementTest, AveragingThreeReadingsStoresTheMeanOnceAndAnEmptyAverageStoresNothing)
{
    CMainFrame& frame = StartMeasuring();
    RunDialog<CMeasurementDlg>(cmd::StandardMeasurement, [&](CMeasurementDlg* d) {
        // Once averaging starts, Store is disabled and the swatch asks for the sample.
        d->AverageButton()->click();
        EXPECT_EQ(d->AverageButton()->text(), "Average End");
        EXPECT_FALSE(d->StoreButton()->isEnabled());
        EXPECT_EQ(d->Swatch()->Prompt(), "Please place\nthe sample");
        for (int i = 0; i < 3; ++i) d->MeasureButton()->click();
        // Readings taken while averaging are never stored on their own.
        EXPECT_EQ(AppRecords().Count(0), 0u);
        d->AverageButton()->click();
        EXPECT_EQ(d->AverageButton()->text(), "Average Start");
        EXPECT_TRUE(d->StoreButton()->isEnabled());
        // The mean of 50.5, 60 and 70 is 180.5/3, stored as 60.166668; a* is (1.25 + 2 - 1)/3 =
        // 0.75.
        EXPECT_EQ(::Setting(SettingKey::m_l).value, "60.166668");
        EXPECT_EQ(::Setting(SettingKey::m_a).value, "0.750000");
        // Ending the average stores the mean once, named 1.
        ASSERT_EQ(AppRecords().Count(0), 1u);
        EXPECT_EQ(FileBytes(RecordFile(0)), ExpectedFile({Expected("1", 1, Last(0))}));
        // The mean is also written to the settings file under the JZret Parameter section.
        EXPECT_EQ(Setting("JZret Parameter", "m_l"), "60.166668");

        // "Average End" without a reading: nothing written, nothing stored.
        frame.newRecordStored = 0;
        // Start is followed at once by End, with no reading in between.
        d->AverageButton()->click();
        d->AverageButton()->click();
        EXPECT_EQ(d->AverageButton()->text(), "Average Start");
        EXPECT_TRUE(d->StoreButton()->isEnabled());
        EXPECT_EQ(::Setting(SettingKey::m_l).value, "60.166668");
        EXPECT_EQ(AppRecords().Count(0), 1u);
        EXPECT_EQ(frame.newRecordStored, 0);

        // Leaving while averaging: the next opening starts afresh.
        d->AverageButton()->click();
    });
    // At the second opening, the name field shows 2 because one standard already exists.
    RunDialog<CMeasurementDlg>(cmd::StandardMeasurement, [&](CMeasurementDlg* d) {
        EXPECT_FALSE(d->averaging);
        EXPECT_EQ(d->AverageButton()->text(), "Average Start");
        EXPECT_TRUE(d->StoreButton()->isEnabled());
        EXPECT_TRUE(d->Swatch()->Prompt().isEmpty());
        EXPECT_EQ(d->RecordsEdit()->text(), "1");
        EXPECT_EQ(d->NameEdit()->text(), "2");
        // A fresh opening shows zeros until the first reading.
        EXPECT_EQ((*d->Table()->Rows())[0].second, "0.000");
    });
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(MeasurementTest, OverwriteQuestionCancelKeepsTheFileAndOkReplacesTheRecord)
{
    StartMeasuring();
    RunDialog<CMeasurementDlg>(cmd::SampleMeasurement, [&](CMeasurementDlg* d) {
        // Two readings are stored as S1 and S2 by Auto Store.
        for (const char* name : {"S1", "S2"}) {
            d->NameEdit()->setText(name);
            d->MeasureButton()->click();
        }
        const std::string before = FileBytes(RecordFile(1));
        // Cancel on the overwrite question leaves the file unchanged byte for byte.
        messages.QueueAnswer(MsgAnswer::Cancel);
        d->NameEdit()->setText("S1");
        d->MeasureButton()->click();
        EXPECT_EQ(FileBytes(RecordFile(1)), before);
        EXPECT_EQ(d->RecordsEdit()->text(), "2");
        EXPECT_EQ(d->NameEdit()->text(), "3");  // emptied, so the next number shows

        // OK removes the old S1 and appends the new one at the end.
        messages.QueueAnswer(MsgAnswer::Ok);
        d->NameEdit()->setText("S1");
        d->MeasureButton()->click();
    });
    // Each clash asks once, with OK and Cancel buttons.
    ASSERT_EQ(messages.Shown().size(), 2u);
    for (const ShownMessage& m : messages.Shown()) {
        EXPECT_EQ(m.caption, "prompt");
        EXPECT_EQ(m.text, "In databases have the same entry, cover?");
        EXPECT_EQ(m.buttons, MsgButtons::OkCancel);
    }
    const records::RecordList& list = AppRecords().List(1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(records::RecordName(list[0]), "S2");
    EXPECT_EQ(records::RecordName(list[1]), "S1");
    EXPECT_EQ(list[1].number, 3);  // the count before storing, plus one
    EXPECT_FLOAT_EQ(list[1].L, 50.5f);  // the fourth reading, from the top of the list again
    records::RecordList reloaded;
    // Reading the file back gives the same list as the one in memory.
    records::ReadRecordFile(RecordFile(1), reloaded);
    EXPECT_EQ(ExpectedFile(reloaded), ExpectedFile(list));
}

TEST_F(MeasurementTest, AFailedStoreSaysNothingOfSuccessAndHandsNothingOver)
{
    CMainFrame& frame = StartMeasuring();
    // A folder that is a plain file: no one, root included, can create a file below it.
    const std::string plain = home.Root() + "plain";
    std::ofstream(plain) << "x";
    // Only the sample file is pointed below the plain file.
    AppRecords().SetPath(1, plain + "/SampleData.dat");
    RunDialog<CMeasurementDlg>(cmd::SampleMeasurement, [&](CMeasurementDlg* d) {
        d->MeasureButton()->click();  // Auto Store
        EXPECT_EQ(d->RecordsEdit()->text(), "0");
        EXPECT_EQ(d->NameEdit()->text(), "1");
        d->AutoStoreBox()->click();
        // A failed store shows no success tip; each of the two failures shows the write message.
        EXPECT_TRUE(StoreByHand(d).isEmpty());
        EXPECT_EQ(d->RecordsEdit()->text(), "0");
    });
    EXPECT_EQ(Shown(), (QStringList{"Fail to write rec to file.", "Fail to write rec to file."}));
    // Nothing is handed to the main window after a failed store.
    EXPECT_EQ(frame.newRecordStored, 0);
    EXPECT_EQ(AppRecords().Count(1), 0u);
}

TEST_F(MeasurementTest, WithoutTheInstrumentMeasureSaysWhyAndKeepsTheReading)
{
    // The program starts without a simulator, so there is no device to measure with.
    Start();
    RunDialog<CMeasurementDlg>(cmd::StandardMeasurement, [&](CMeasurementDlg* d) {
        d->MeasureButton()->click();
        // No value came back, so the L* setting stays empty.
        EXPECT_EQ(::Setting(SettingKey::m_l).value, "");
    });
    EXPECT_EQ(Shown(), QStringList{"Measure failed: Invalid device handle"});
    EXPECT_EQ(AppRecords().Count(0), 0u);
}

TEST_F(MeasurementTest, EveryColourSystemHasItsTableAndAnUnknownOneIsSaidOnce)
{
    StartMeasuring();
    const struct {
        const char* system;
        QStringList labels;
    } cases[] = {{"0", {"L*", "a*", "b*", "C*", "h*"}}, {"1", {"L*", "a*", "b*"}}, {"2", {"X*", "Y*", "Z*"}},
                 {"3", {"Hl*", "Ha*", "Hb*"}}};
    for (const auto& c : cases) {
        ::WriteSetting(SettingKey::m_colorSystem, c.system);
        RunDialog<CMeasurementDlg>(cmd::StandardMeasurement, [&](CMeasurementDlg* d) {
            d->AutoStoreBox()->click();
            d->MeasureButton()->click();
            QStringList labels;
            for (const auto& row : *d->Table()->Rows()) labels << QString::fromStdString(row.first);
            EXPECT_EQ(labels, c.labels);
            // A measured reading paints the swatch in a colour other than black.
            EXPECT_NE(d->Swatch()->Colour(), QColor(Qt::black));
        });
    }
    ::WriteSetting(SettingKey::m_colorSystem, "7");
    RunDialog<CMeasurementDlg>(cmd::StandardMeasurement, [&](CMeasurementDlg* d) {
        d->AutoStoreBox()->click();
        d->MeasureButton()->click();
        // Two readings are taken, yet the unsupported message must appear only once.
        d->MeasureButton()->click();
        // Pending events are run so that any queued table update has happened before the check.
        QCoreApplication::processEvents();
        EXPECT_FALSE(d->Table()->Rows());
        // The swatch is still painted.
        d->grab();
    });
    EXPECT_EQ(Shown(), QStringList{"The color system which you selected is not supported."});
}

}  // namespace
