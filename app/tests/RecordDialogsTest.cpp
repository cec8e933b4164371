// The record dialogs and the two settings dialogs without instrument, on real
// files in a started program: what they list, what OK does to list and file,
// every message, and the main window commands that open them.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "RecordTestFiles.h"
#include "Screenshot.h"
#include "app/shell/AppRecords.h"
#include "app/shell/ChromaticityExportDlg.h"
#include "app/shell/ColorDiffGradeSettingDlg.h"
#include "app/shell/Commands.h"
#include "app/shell/DataCommands.h"
#include "app/shell/RecordDeleteDlg.h"
#include "app/shell/RecordTabs.h"
#include "app/shell/SetUserDataDlg.h"
#include "app/shell/SettingsTable.h"
#include "app/shell/StandardRenameDlg.h"
#include "platform/IniFile.h"
#include "platform/tests/TempDir.h"

namespace {

// Fixture over RecordShellTest that adds readers for what these tests compare: the texts of shown
// messages, the items of a list control, the stored names of one record list, and a picture
// helper.
class RecordDialogsTest : public RecordShellTest {
protected:
    // Keeps only the text of each message the fixture recorded, in the order shown, and drops the
    // captions so a test compares the texts alone.
    QStringList Shown() const
    {
        QStringList texts;
        for (const ShownMessage& m : messages.Shown()) texts << m.text;
        return texts;
    }
    static QStringList Items(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }
    // Reads the names straight from AppRecords for one list (0 for standards and 1 for samples
    // below). Each stored code page 936 name is converted to UTF-8 so it compares with QString
    // literals.
    QStringList Names(int selector) const
    {
        QStringList names;
        for (const T_FILE_NODE& r : AppRecords().List(selector))
            names << QString::fromStdString(platform::GbkToUtf8(records::RecordName(r)));
        return names;
    }
    // Sizes the window to its contents before the grab. SaveScreenshot does nothing unless the
    // screenshots folder is named, so pictures never affect the assertions.
    static void Picture(QWidget* window, const QString& name)
    {
        window->adjustSize();
        SaveScreenshot(window, name);
    }
};

// Four records with one name repeated show that the dialog lists duplicates and keeps the file
// order. Ticking both "A" rows deletes exactly those two records and keeps the others.
TEST_F(RecordDialogsTest, DeleteDialogDeletesTheTickedRecordsAndStaysOpenRefilled)
{
    WriteTestRecords(Standards(), {"B", "A", "A", "C"});
    Start();
    CRecordDeleteDlg dialog(0, &Frame());
    EXPECT_EQ(dialog.windowTitle(), "Delete Standard Record");
    EXPECT_EQ(Items(dialog.List()), (QStringList{"B", "A", "A", "C"}));
    Picture(&dialog, "delete");
    // SelectAll is tied to the items both ways: clicking it ticks every item, unticking any one
    // item clears it, and ticking that item back sets it again.
    dialog.SelectAll()->click();
    EXPECT_EQ(dialog.List()->item(3)->checkState(), Qt::Checked);
    dialog.List()->item(3)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(dialog.SelectAll()->isChecked());
    dialog.List()->item(3)->setCheckState(Qt::Checked);
    EXPECT_TRUE(dialog.SelectAll()->isChecked());
    // The second click unticks everything, so only rows 1 and 2, the two "A" records, are ticked
    // when OK runs.
    dialog.SelectAll()->click();
    dialog.List()->item(1)->setCheckState(Qt::Checked);
    dialog.List()->item(2)->setCheckState(Qt::Checked);
    // OK deletes the records and refills the list from the new record list with every box cleared.
    // The dialog stays open instead of being accepted.
    dialog.OnOK();
    EXPECT_EQ(Shown(), QStringList{"Standard record delete successful"});
    EXPECT_EQ(Items(dialog.List()), (QStringList{"B", "C"}));
    EXPECT_EQ(dialog.List()->item(0)->checkState(), Qt::Unchecked);
    records::RecordList reloaded;
    records::ReadRecordFile(Standards(), reloaded);
    EXPECT_EQ(reloaded.size(), 2u);

    messages.Clear();
    dialog.OnOK();  // nothing ticked: nothing happens
    EXPECT_TRUE(Shown().isEmpty());
    // Deleting every record leaves a file of just the 4-byte record count, which is zero here.
    dialog.SelectAll()->click();
    dialog.OnOK();
    EXPECT_EQ(testing_support::ReadBytes(Standards()), std::string(4, '\0'));
}

TEST_F(RecordDialogsTest, AFailedDeleteOrRenameLeavesListFileAndDialogAlone)
{
    WriteTestRecords(Samples(), {"A", "B"});
    WriteTestRecords(Standards(), {"S"});
    Start();
    // These bytes are compared later with the moved copy, proving that the failed write left the
    // old file untouched.
    const std::string before = testing_support::ReadBytes(Samples());
    // The data folder becomes a plain file: no rewrite can succeed, even as root.
    std::filesystem::rename(home.DataFolder(), home.Root() + "moved");
    testing_support::WriteBytes(home.Root() + "Documents/Tavella/data", "not a folder");

    // Selector 1 opens the sample variant. After the failed delete, the in-memory list, the tick
    // and the file bytes must all be as before.
    CRecordDeleteDlg dialog(1, &Frame());
    EXPECT_EQ(dialog.windowTitle(), "Delete Sample Record");
    dialog.List()->item(0)->setCheckState(Qt::Checked);
    dialog.OnOK();
    EXPECT_EQ(Shown(), QStringList{"Fail to write rec to file."});
    EXPECT_EQ(Names(1), (QStringList{"A", "B"}));
    EXPECT_EQ(dialog.List()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(testing_support::ReadBytes(home.Root() + "moved/SampleData.dat"), before);

    messages.Clear();
    // Rename works on the standards list. Its failed write must also leave the dialog unaccepted
    // and the name unchanged.
    CStandardRenameDlg rename(&Frame());
    rename.NewName()->setText("T");
    rename.OnOK();
    EXPECT_EQ(Shown(), QStringList{"Fail to write rec to file."});
    EXPECT_EQ(Names(0), QStringList{"S"});
    EXPECT_EQ(rename.result(), QDialog::Rejected);
}

// A new name is compared after trimming and after cutting to the stored length. " A " becomes "A",
// and "ABCDEFGHIJKLMNOPQRS" collides with the 15-character name already present, so both are
// refused like "B".
TEST_F(RecordDialogsTest, RenameChecksTheNameAsItWillBeStored)
{
    WriteTestRecords(Standards(), {"B", "ABCDEFGHIJKLMNO", "A"});
    Start();
    CStandardRenameDlg dialog(&Frame());
    EXPECT_EQ(dialog.windowTitle(), "Rename Standard Record on PC");
    ASSERT_EQ(dialog.Names()->count(), 3);
    // The combo box lists the names in list order, so "B", its first entry, is the record that the
    // accepted rename below replaces.
    EXPECT_EQ(dialog.Names()->currentText(), "B");  // the first in list order
    Picture(&dialog, "rename");
    for (const char* refused : {" A ", "ABCDEFGHIJKLMNOPQRS", "B"}) {
        dialog.NewName()->setText(refused);
        dialog.OnOK();
    }
    EXPECT_EQ(Shown(), QStringList(3, "Same name record has existed!"));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    messages.Clear();
    // The blanks around the new name are trimmed before it is stored, so the record is kept as
    // "New name".
    dialog.NewName()->setText("  New name  ");
    dialog.OnOK();
    EXPECT_EQ(Shown(), QStringList{"Rename record successfully!"});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Names(0), (QStringList{"New name", "ABCDEFGHIJKLMNO", "A"}));
}

TEST_F(RecordDialogsTest, ExportDialogAppendsTheTickedRecordsWithTheCheckedColumns)
{
    WriteTestRecords(Standards(), {"STD"});
    WriteTestRecords(Samples(), {"S2", "S1"});
    Start();
    WriteSetting(SettingKey::m_colorSystem, "1");
    CChromaticityExportDlg dialog(1, &Frame());
    EXPECT_EQ(dialog.windowTitle(), "Export Color Diff Data");
    EXPECT_EQ(dialog.TargetPath()->text().toStdString(), home.DataFolder() + "SampleData.csv");
    // The sample list is shown in display order: "S1" comes before "S2", though the file holds
    // "S2" first.
    EXPECT_EQ(Items(dialog.Records()), (QStringList{"S1", "S2"}));
    EXPECT_TRUE(dialog.Standards()->isEnabled());
    for (int id : {1109, 1112, 1115}) EXPECT_TRUE(dialog.Box(id)->isChecked()) << id;
    for (int id : {1118, 1111, 1124, 1125}) EXPECT_FALSE(dialog.Box(id)->isChecked()) << id;
    Picture(&dialog, "export");

    const std::string out = home.Root() + "out.csv";
    QString offered;
    // Replacing the save chooser keeps any real file dialog from opening. It records the path it
    // is offered and answers with out.
    dialog.SetSaveChooser([&](QWidget*, const QString& initial) {
        offered = initial;
        return QString::fromStdString(out);
    });
    // The chooser is asked first, as the offered path shows, but with no record ticked the export
    // refuses and writes no file.
    dialog.OnExport();  // nothing ticked
    EXPECT_EQ(Shown(), QStringList{"Please choose the correct sample record"});
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(offered.toStdString(), home.DataFolder() + "SampleData.csv");

    messages.Clear();
    // Row 0 is "S1", written second, so it has L 42, a 1, b -2 against the standard's 41, 0.5, -1.
    // The first three differences are 1.000, 0.500 and -1.000, and the last is sqrt(1 + 0.25 + 1)
    // = 1.500. Names are right-aligned to 10 characters.
    dialog.Records()->item(0)->setCheckState(Qt::Checked);
    dialog.OnExport();
    EXPECT_EQ(Shown(), QStringList{"Export success"});
    // These two raw bytes precede each difference column name in the header and are compared byte
    // for byte.
    const std::string t = "\xA1\xF7";
    EXPECT_EQ(testing_support::ReadBytes(out),
              "Standard/Sample Name,L*,a*,b*," + t + "L*," + t + "a*," + t + "b*," + t + "C*," + t + "H*," + t + "E*," +
                  std::string(16, ' ') + "Note" + std::string(20, ' ') + "\n" +
                  "       STD,41.000,0.500,-1.000,,,,,,\n"
                  "        S1,42.000,1.000,-2.000,1.000,0.500,-1.000,0.000,1.118,1.500\n");

    messages.Clear();
    // An empty path from the chooser counts as a cancel.
    dialog.SetSaveChooser([](QWidget*, const QString&) { return QString(); });
    dialog.OnExport();  // a cancelled save dialog writes and shows nothing
    EXPECT_TRUE(Shown().isEmpty());
}

// Browse creates the chosen file at once, before any export, and shows its path. In the standards
// variant (selector 0) the standards control is disabled.
TEST_F(RecordDialogsTest, ExportBrowseCreatesTheChosenFileAtOnce)
{
    Start();
    CChromaticityExportDlg dialog(0, &Frame());
    EXPECT_FALSE(dialog.Standards()->isEnabled());
    const std::string chosen = home.Root() + "new.csv";
    dialog.SetBrowseChooser([&](QWidget*, const QString&) { return QString::fromStdString(chosen); });
    dialog.OnBrowse();
    EXPECT_TRUE(std::filesystem::exists(chosen));
    EXPECT_EQ(dialog.TargetPath()->text().toStdString(), chosen);
}

// The limits are stored as the raw typed text, with no number check, and only when OK is pressed.
TEST_F(RecordDialogsTest, GradingStoresTheNineLimitsAsTypedOnlyOnOK)
{
    Start();
    // The dialog is built on the heap so the cancelled one can be thrown away and a fresh one read
    // from the settings.
    auto grading = std::make_unique<CColorDiffGradeSettingDlg>(&Frame());
    EXPECT_EQ(grading->Limit(0)->text(), "14.60");
    Picture(grading.get(), "grading");
    grading->Limit(0)->setText("abc");
    grading->reject();  // Cancel stores nothing
    // The "<missing>" default proves that Cancel wrote no key at all, not even an empty one.
    EXPECT_EQ(platform::ReadProfileString(home.SettingsPath(), "SCDJ Parameter", "level1", "<missing>"), "<missing>");
    grading = std::make_unique<CColorDiffGradeSettingDlg>(&Frame());
    grading->Limit(8)->setText("-1");
    // Restoring the defaults puts index 8 back to 0.20, and the untyped limits are then stored
    // with their default text.
    grading->OnDefaultValue();
    EXPECT_EQ(grading->Limit(8)->text(), "0.20");
    grading->Limit(4)->setText("not a number");
    grading->OnOK();
    // The keys step by half levels from level1, so index 4 is "level3" and index 7 is "level4.5".
    // The typed text is stored without any check.
    EXPECT_EQ(platform::ReadProfileString(home.SettingsPath(), "SCDJ Parameter", "level3", ""), "not a number");
    EXPECT_EQ(platform::ReadProfileString(home.SettingsPath(), "SCDJ Parameter", "level4.5", ""), "1.00");

    // The grade table is found by its object name. A renamed table therefore fails the ASSERT
    // instead of crashing on a null pointer.
    CColorDiffGradeTableDlg table(&Frame());
    auto* cells = table.findChild<QTableWidget*>("gradeTable");
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->item(3, 1)->text(), "2.5??0.35");
    Picture(&table, "gradetable");
}

// OK writes the four text keys of its section. An untouched field is stored as an empty string
// rather than left missing, and the other key in that section survives.
TEST_F(RecordDialogsTest, UserProfileStoresTheFourTextsAndKeepsLifeng)
{
    platform::WriteProfileString(home.SettingsPath(), "User Data Parameter", "lifeng", "kept");
    platform::WriteProfileString(home.SettingsPath(), "User Data Parameter", "name_cn", "旧公司");
    Start();
    CsetUserData dialog(&Frame());
    EXPECT_EQ(dialog.Field(1017)->text(), "旧公司");
    dialog.Field(1018)->setText("Tavella Labs");
    dialog.Field(1019)->setText("上海市");
    Picture(&dialog, "userprofile");
    dialog.OnOK();
    const auto read = [&](const char* key) {
        return platform::ReadProfileString(home.SettingsPath(), "User Data Parameter", key, "<missing>");
    };
    EXPECT_EQ(read("name_cn"), "旧公司");
    EXPECT_EQ(read("name_en"), "Tavella Labs");
    EXPECT_EQ(read("addr_cn"), "上海市");
    EXPECT_EQ(read("addr_en"), "");
    EXPECT_EQ(read("lifeng"), "kept");
}

// For each command, WhenModal records the object name of the dialog that opens modally and closes
// it so the run can go on. An empty name means that no dialog opened.
TEST_F(RecordDialogsTest, MainWindowCommandsOpenTheirDialogs)
{
    Start();
    const std::pair<int, const char*> commands[] = {
        {cmd::DeleteStandardRecord, "CRecordDeleteDlg"}, {cmd::DeleteSampleRecord, "CRecordDeleteDlg"},
        {cmd::RenameStandardRecord, "CStandardRenameDlg"}, {cmd::ExportChromaticity, "CChromaticityExportDlg"},
        {cmd::ExportColorDiff, "CChromaticityExportDlg"}, {cmd::ColorDiffGrading, "CColorDiffGradeSettingDlg"},
        {cmd::UserProfile, "CsetUserData"}};
    // The callback is set again for each command, so each check sees only the dialog that its own
    // command opened.
    for (const auto& [id, name] : commands) {
        QString opened;
        WhenModal([&](QWidget* w) {
            opened = w->objectName();
            w->close();
        });
        Frame().RunCommand(id);
        EXPECT_EQ(opened, name) << id;
    }
}

}  // namespace
