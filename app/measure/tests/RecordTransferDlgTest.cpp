// The instrument's records through the dialogs, against pelvar-sim: the record
// management dialog, the upload dialog and the standard download, with the
// record files checked byte for byte.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include "MeasureFixture.h"
#include "app/measure/DownloadStandardToInstrumentDlg.h"
#include "app/measure/InstrumentRecordManagementDlg.h"
#include "app/measure/UploadRecordToPC.h"
#include "app/shell/Commands.h"
#include "app/shell/Instrument.h"
#include "instrument/api/Pelvar.h"
#include "records/RecordNames.h"

namespace {

using Dlg = CInstrumentRecordManagementDlg;

// The PC record an instrument record becomes under name.
T_FILE_NODE TakenOver(const InstrumentRecord& in, const std::string& name)
{
    // Value-initialised so every byte the copies below do not touch, such as the rest of the name
    // and the note, stays zero; the byte-for-byte file comparison depends on it.
    T_FILE_NODE r{};
    std::memcpy(r.name, name.data(), name.size());
    r.number = in.number;
    r.day = in.day;
    r.month = in.month;
    r.year = in.year;
    r.second = in.second;
    r.minute = in.minute;
    r.hour = in.hour;
    r.L = in.L;
    r.a = in.a;
    r.b = in.b;
    r.C = in.C;
    r.h = in.h;
    r.illuminant = in.illuminant;
    r.aperture = in.aperture;
    r.specular = in.specular;
    return r;
}

// The instrument's records of a kind, read straight through the interface.
std::vector<InstrumentRecord> InstrumentList(uint8_t kind, uint16_t standard)
{
    // A first request with no buffer and a count of 0 asks only how many records there are and
    // where they start; the second reads them into a vector of that size.
    TransferRequest query{kind, 0, standard, 0, 0, nullptr};
    if (TheInstrument()->TransferData(&query) != PV_SUCCESS || query.count == 0) return {};
    std::vector<InstrumentRecord> records(query.count);
    TransferRequest request{kind, 0, standard, query.start, query.count, records.data()};
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_EQ(TheInstrument()->TransferData(&request), PV_SUCCESS);
    return records;
}

class RecordTransferTest : public MeasureTest {};

TEST_F(RecordTransferTest, SixtyStandardsAreListedAndStoredAsPrefixDotNumber)
{
    StartSim(3, {"--standards", "60"});
    Start();
    // Read straight from the instrument before the dialog opens, so the dialog's table and the
    // stored file can be checked against it.
    const std::vector<InstrumentRecord> held = InstrumentList(0, 0);
    ASSERT_EQ(held.size(), 60u);
    RunDialog<Dlg>(cmd::ManageInstrumentRecord, [&](Dlg* d) {
        EXPECT_EQ(d->StandardList()->rowCount(), 60);
        EXPECT_EQ(d->standardTotal, 60);
        // The first column numbers the rows from 1, so row 59 shows "60"; the second column shows
        // L to three decimals.
        EXPECT_EQ(d->StandardList()->item(59, 0)->text(), "60");
        EXPECT_EQ(d->StandardList()->item(0, 1)->text(), QString::asprintf("%.3f", double(held[0].L)));
        // The progress bar ends at the number of records read.
        EXPECT_EQ(d->Progress()->value(), 60);
        d->Button(1137)->click();  // nothing selected
        d->Button(1263)->click();  // Select All
        // The prefix is typed with surrounding spaces, yet the names expected below are "X.1" to
        // "X.60", so the dialog trims it.
        d->findChild<QLineEdit*>("1262")->setText(" X ");
        d->Button(1137)->click();
    });
    // The first click, made with no rows selected, yields only the warning; the second stores the
    // records.
    EXPECT_EQ(Shown(), (QStringList{"There is no standard selected.", "The standards you selected has stored."}));
    std::vector<T_FILE_NODE> expected;
    // Each record is named prefix, dot and its instrument number, and records are stored in the
    // instrument's order.
    for (const InstrumentRecord& r : held) expected.push_back(TakenOver(r, "X." + std::to_string(r.number)));
    EXPECT_EQ(FileBytes(RecordFile(0)), ExpectedFile(expected));
}

TEST_F(RecordTransferTest, SamplesOfOneStandardAreNamedAfterItAndAClashIsAskedOnce)
{
    StartSim(3, {"--standards", "3", "--samples", "5"});
    Start();
    const std::vector<InstrumentRecord> samples = InstrumentList(1, 1);
    ASSERT_EQ(samples.size(), 5u);
    // Two of the names are on the PC already.
    std::vector<T_FILE_NODE> before;
    // "Keep" clashes with no sample name and must survive both runs.
    for (const char* name : {"Std.1-Sample.2", "Keep", "Std.1-Sample.4"}) {
        T_FILE_NODE r{};
        records::SetRecordName(r, name);
        ASSERT_TRUE(AppRecords().Append(r, 1));
        before.push_back(r);
    }
    const auto storeAll = [&](MsgAnswer answer) {
        // Answers are consumed in the order the boxes appear: first the "no current standard" box,
        // then the overwrite question.
        messages.QueueAnswer(MsgAnswer::Ok);  // "There is no current standard ..."
        messages.QueueAnswer(answer);
        RunDialog<Dlg>(cmd::ManageInstrumentRecord, [&](Dlg* d) {
            d->Button(1138)->click();  // no current standard yet
            d->StandardList()->selectRow(0);
            // Selecting a row alone does not make a standard current; the cellClicked signal does,
            // and it marks the row with "* ".
            emit d->StandardList()->cellClicked(0, 0);
            EXPECT_EQ(d->currentStandard, 1);
            EXPECT_EQ(d->StandardList()->item(0, 0)->text(), "* 1");
            EXPECT_EQ(d->StandardList()->item(1, 0)->text(), "2");
            EXPECT_EQ(d->SampleList()->rowCount(), 5);
            d->Button(1264)->click();
            d->Button(1138)->click();
        });
    };
    // On Cancel, the clashing names (samples 2 and 4) are skipped and samples 1, 3 and 5 are
    // appended after the existing records.
    storeAll(MsgAnswer::Cancel);
    std::vector<T_FILE_NODE> expected = before;
    for (int i : {0, 2, 4}) expected.push_back(TakenOver(samples[i], "Std.1-Sample." + std::to_string(i + 1)));
    EXPECT_EQ(FileBytes(RecordFile(1)), ExpectedFile(expected));
    // The three boxes are the no-current-standard box, the overwrite question and the stored
    // notice.
    ASSERT_EQ(messages.Shown().size(), 3u);
    EXPECT_EQ(messages.Shown()[1].caption, "Prompt");
    EXPECT_EQ(messages.Shown()[1].text, "In sample databases have the same entry, cover?");
    EXPECT_EQ(messages.Shown()[2].text, "The samples you selected has stored.");

    messages.Clear();
    // By now all five names exist on the PC, from the start of the test and from the first run.
    storeAll(MsgAnswer::Ok);
    // Now every name clashes: one question for the batch, and each record is
    // replaced in turn, moving to the end.
    expected = {before[1]};
    for (int i = 0; i < 5; ++i) expected.push_back(TakenOver(samples[i], "Std.1-Sample." + std::to_string(i + 1)));
    // There is still one question for the whole batch, not one per clashing record.
    ASSERT_EQ(messages.Shown().size(), 3u);
    EXPECT_EQ(FileBytes(RecordFile(1)), ExpectedFile(expected));
}

TEST_F(RecordTransferTest, ATransferTheInstrumentEndsEarlyKeepsWhatCameAndSaysSo)
{
    // The simulator stops sending after 7 of the 30 standards it announces.
    StartSim(3, {"--standards", "30", "--end-transfer-after", "7"});
    Start();
    RunDialog<Dlg>(cmd::ManageInstrumentRecord, [&](Dlg* d) {
        // standardTotal keeps the count the instrument announced, while the table holds only the
        // records that came.
        EXPECT_EQ(d->standardTotal, 30);
        EXPECT_EQ(d->StandardList()->rowCount(), 7);
        d->Button(1263)->click();
        d->Button(1137)->click();
    });
    EXPECT_EQ(Shown(), (QStringList{"The instrument sent only 7 of 30 records.", "The standards you selected has stored."}));
    ASSERT_EQ(AppRecords().Count(0), 7u);
    // With no prefix typed, a standard is stored under just its number.
    EXPECT_EQ(records::RecordName(AppRecords().List(0).back()), "7");
}

TEST_F(RecordTransferTest, DeleteAllClearsTheStandardsOrTheSamplesOfTheCurrentStandard)
{
    // StartSim returns the fixture's simulator, so its log can be counted after the dialog closes.
    SimProcess& sim = StartSim(3, {"--standards", "3", "--samples", "4"});
    Start();
    // The confirmation comes before the current-standard check, so this Yes is used up and the box
    // that follows is the no-current-standard one.
    messages.QueueAnswer(MsgAnswer::Yes);
    RunDialog<Dlg>(cmd::ManageInstrumentRecord, [&](Dlg* d) {
        d->Button(1259)->click();  // Yes, but no current standard
        emit d->StandardList()->cellClicked(0, 0);
        // Answering No leaves the samples in place.
        messages.QueueAnswer(MsgAnswer::No);
        d->Button(1259)->click();
        EXPECT_EQ(d->SampleList()->rowCount(), 4);
        messages.QueueAnswer(MsgAnswer::Yes);
        d->Button(1259)->click();
        EXPECT_EQ(d->SampleList()->rowCount(), 0);
        EXPECT_EQ(d->StandardList()->rowCount(), 3);
        messages.QueueAnswer(MsgAnswer::Yes);
        d->Button(1258)->click();
        EXPECT_EQ(d->StandardList()->rowCount(), 0);
        messages.QueueAnswer(MsgAnswer::Yes);
        // With no standards left, the confirmation still comes first, followed by "There is no
        // standard."
        d->Button(1258)->click();
    });
    EXPECT_EQ(Shown(), (QStringList{"Are you sure you want to delete all samples in the instrument?",
                                    "There is no current standard (Click a standard item to set.)",
                                    "Are you sure you want to delete all samples in the instrument?",
                                    "Are you sure you want to delete all samples in the instrument?",
                                    "Are you sure you want to delete all standards in the instrument?",
                                    "Are you sure you want to delete all standards in the instrument?",
                                    "There is no standard."}));
    // The simulator logs what it receives; each of these two entries must appear once over all the
    // clicks above.
    EXPECT_EQ(sim.Count("rx AB 01 00 01"), 1);
    EXPECT_EQ(sim.Count("rx AB 00 FF FF"), 1);
    // Read again from the instrument itself, not from the dialog.
    EXPECT_TRUE(InstrumentList(0, 0).empty());
}

TEST_F(RecordTransferTest, UploadDialogTakesARangeOfSamplesOfThePcStandardsInstrumentNumber)
{
    StartSim(3, {"--standards", "2", "--samples", "5"});
    Start();
    T_FILE_NODE standard{};
    records::SetRecordName(standard, "X.1");
    // The PC standard "X.1" is the combo's choice, and the dialog takes standard number 1 from it.
    ASSERT_TRUE(AppRecords().Append(standard, 0));
    const std::vector<InstrumentRecord> samples = InstrumentList(1, 1);
    RunDialog<CUploadRecordToPC>(cmd::UploadSampleData, [&](CUploadRecordToPC* d) {
        EXPECT_EQ(d->windowTitle(), "Read out or Delete Sample Data");
        EXPECT_EQ(d->StandardCombo()->currentText(), "X.1");
        EXPECT_EQ(d->ComboStandardNumber(), 1);
        d->Button(1)->click();  // nothing typed
        // Asking for 5 samples from number 4 goes past the 5 held and is refused with the valid
        // range.
        d->FirstEdit()->setText("4");
        d->CountEdit()->setText("5");
        d->Button(1)->click();  // beyond what is held
        // Samples 2 to 4 are asked for, which are indices 1 to 3 of the list read directly.
        d->FirstEdit()->setText("2");
        d->CountEdit()->setText("3");
        d->Button(1)->click();
        EXPECT_EQ(d->findChild<QLineEdit*>("1067")->text(), "3");
    });
    EXPECT_EQ(Shown(), (QStringList{"Starting Sample No. and Sample Number must be greater than zero",
                                    "Invalid range (Valid range is 1-5).", "Uploading completed!"}));
    std::vector<T_FILE_NODE> expected;
    for (int i = 1; i < 4; ++i) expected.push_back(TakenOver(samples[i], "Std.1-Sample." + std::to_string(i + 1)));
    EXPECT_EQ(FileBytes(RecordFile(1)), ExpectedFile(expected));

    // Each opening starts with empty fields.
    RunDialog<CUploadRecordToPC>(cmd::UploadRecords, [&](CUploadRecordToPC* d) {
        // A second opening, for standards, starts with empty fields, a disabled standard combo and
        // the progress at 0.
        EXPECT_EQ(d->windowTitle(), "Read out or Delete Standard Data");
        EXPECT_TRUE(d->FirstEdit()->text().isEmpty());
        EXPECT_FALSE(d->StandardCombo()->isEnabled());
        EXPECT_EQ(d->Progress()->value(), 0);
    });
}

TEST_F(RecordTransferTest, UnplugMidUploadSaysSoAndLeavesTheFileWhole)
{
    // Owned here by a unique_ptr rather than by StartSim, so the handler below can end the
    // simulator during the transfer.
    auto sim = std::make_unique<SimProcess>(home.Root(), 3, std::vector<std::string>{"--standards", "200"});
    ASSERT_TRUE(sim->Ready());
    Start();
    T_FILE_NODE kept{};
    records::SetRecordName(kept, "Kept");
    ASSERT_TRUE(AppRecords().Append(kept, 0));
    // The file's bytes before the upload, for checking that a failed upload leaves it as it was.
    const std::string before = FileBytes(RecordFile(0));
    RunDialog<CUploadRecordToPC>(cmd::UploadRecords, [&](CUploadRecordToPC* d) {
        // Pull the cable once some ranges have come in.
        QObject::connect(d->Progress(), &QProgressBar::valueChanged, d, [&](int value) {
            // Testing sim makes the reset happen only once, although valueChanged keeps firing
            // after it.
            if (value >= 60 && sim) sim.reset();
        });
        d->FirstEdit()->setText("1");
        d->CountEdit()->setText("200");
        d->Button(1)->click();
    });
    // Confirms the simulator really was ended during the upload.
    EXPECT_EQ(sim, nullptr);
    ASSERT_EQ(Shown().size(), 1);
    // On failure the whole message is printed to help find the cause.
    EXPECT_TRUE(Shown()[0].startsWith("Uploading failed: ")) << Shown()[0].toStdString();
    // The records that arrived before the unplug are not written, so the file keeps only "Kept".
    EXPECT_EQ(FileBytes(RecordFile(0)), before);
    EXPECT_EQ(AppRecords().Count(0), 1u);
}

TEST_F(RecordTransferTest, DownloadSendsTheListPositionsAsCodesAndSaveStoresTheTypedStandard)
{
    // No standards are held at the start, so the two downloads become the instrument's only
    // standards.
    SimProcess& sim = StartSim(3);
    Start();
    T_FILE_NODE pc{};
    records::SetRecordName(pc, "Imported");
    pc.L = 61.25f;
    pc.a = -2.5f;
    pc.b = 7.25f;
    pc.illuminant = 4;
    pc.aperture = 3;
    pc.specular = 1;
    ASSERT_TRUE(AppRecords().Append(pc, 0));
    RunDialog<CDownloadStandardToInstrumentDlg>(cmd::DownloadStandard, [&](CDownloadStandardToInstrumentDlg* d) {
        EXPECT_EQ(d->LightCombo()->count(), 11);
        d->LEdit()->setText("50");
        d->AEdit()->setText("0");
        d->BEdit()->setText("-5");
        d->LightCombo()->setCurrentIndex(1);
        d->ApertureCombo()->setCurrentText("8+");
        d->ModeCombo()->setCurrentText("SCE");
        d->Button(1)->click();  // Download
        // Saving with an empty name stores the typed standard under the name "2" and number 2, as
        // the expected record below shows.
        d->Button(3)->click();  // Save, with an empty name

        d->StoredList()->setCurrentRow(0);
        d->Button(4)->click();  // Import
        // The imported L is shown with a leading space, and the imported codes 3 and 4 select "20"
        // and "F2" in the combos.
        EXPECT_EQ(d->LEdit()->text(), " 61.25");
        EXPECT_EQ(d->NameEdit()->text(), "Imported");
        EXPECT_EQ(d->ApertureCombo()->currentText(), "20");
        EXPECT_EQ(d->LightCombo()->currentText(), "F2");
        d->Button(1)->click();
    });
    EXPECT_EQ(Shown(), (QStringList{"Writing standard record to instrument successful",
                                    "Succeed to add the record to database",
                                    "Writing standard record to instrument successful"}));
    // L*, a*, b* as big-endian floats, then illuminant, aperture and specular.
    EXPECT_EQ(sim.Count("rx AD 42 48 00 00 00 00 00 00 C0 A0 00 00 01 02 01"), 1);
    EXPECT_EQ(sim.Count("rx AD 42 75 00 00 C0 20 00 00 40 E8 00 00 04 03 01"), 1);
    const std::vector<InstrumentRecord> held = InstrumentList(0, 0);
    ASSERT_EQ(held.size(), 2u);
    // Codes are positions in the lists, so choosing "8+" sends aperture 2 while the imported
    // record keeps its code 3.
    EXPECT_EQ(held[0].aperture, 2);
    EXPECT_EQ(held[1].aperture, 3);

    ASSERT_EQ(AppRecords().Count(0), 2u);
    const T_FILE_NODE& saved = AppRecords().List(0)[1];
    T_FILE_NODE expected{};
    records::SetRecordName(expected, "2");
    std::memcpy(expected.note, "not", 3);
    expected.number = 2;
    // The seven bytes from day on hold the saving time, which cannot be predicted, so they are
    // copied from the saved record.
    std::memcpy(&expected.day, &saved.day, 7);  // the local time of saving
    expected.L = 50;
    expected.a = 0;
    expected.b = -5;
    // From a = 0 and b = -5: C = sqrt(0² + 5²) = 5, and the hue angle of (0, -5) is -90°, stored
    // as 270.
    expected.C = 5;
    expected.h = 270;
    expected.illuminant = 1;
    expected.aperture = 2;
    expected.specular = 1;
    EXPECT_EQ(FileBytes(RecordFile(0)), ExpectedFile({pc, expected}));
}

TEST_F(RecordTransferTest, SavingAnExistingStandardAsksAndCancelLeavesTheFile)
{
    // No simulator is started, so the download at the end has no instrument to write to.
    Start();
    T_FILE_NODE pc{};
    records::SetRecordName(pc, "S");
    ASSERT_TRUE(AppRecords().Append(pc, 0));
    const std::string before = FileBytes(RecordFile(0));
    messages.QueueAnswer(MsgAnswer::Cancel);
    RunDialog<CDownloadStandardToInstrumentDlg>(cmd::DownloadStandard, [&](CDownloadStandardToInstrumentDlg* d) {
        d->NameEdit()->setText("S");
        d->LEdit()->setText("40");
        d->Button(3)->click();
        // Cancelling the overwrite question leaves the file as it was, byte for byte.
        EXPECT_EQ(FileBytes(RecordFile(0)), before);
        messages.QueueAnswer(MsgAnswer::Ok);
        d->Button(3)->click();
        d->Button(1)->click();  // no instrument
    });
    EXPECT_EQ(Shown(), (QStringList{"In databases have the same entry, cover?", "In databases have the same entry, cover?",
                                    "Succeed to add the record to database",
                                    "Writing standard record to instrument failed"}));
    // Answering Ok replaces the record "S" in place, so the count stays 1 and L becomes 40.
    ASSERT_EQ(AppRecords().Count(0), 1u);
    EXPECT_FLOAT_EQ(AppRecords().List(0)[0].L, 40);
}

}  // namespace
