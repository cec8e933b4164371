// The main window's record tables: they show the current files in list order,
// follow every change of a list at once, filter by name part and carry a
// hundred thousand records.
#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>

#include "RecordTestFiles.h"
#include "Screenshot.h"
#include "platform/IniFile.h"
#include "app/shell/AppRecords.h"
#include "app/shell/DataCommands.h"
#include "app/shell/RecordTableModel.h"
#include "app/shell/RecordTabs.h"
#include "colour/Simulation.h"
#include "records/TakeOver.h"

namespace {

// Fixture that reads the main window's record tables through its data view. Selectors 0, 1 and 2
// pick the standards, samples and third tab.
class RecordTablesTest : public RecordShellTest {
protected:
    RecordTabs& Tabs() { return *Frame().Data()->Tables(); }
    // Reads one column's display text for every row the model shows, so after filtering only the
    // kept rows appear.
    QStringList Column(int selector, int column = RecordTableModel::Name)
    {
        RecordTableModel* model = Tabs().Model(selector);
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row) texts << model->index(row, column).data().toString();
        return texts;
    }
};

TEST_F(RecordTablesTest, ShowTheCurrentFilesInListOrderWithEveryColumn)
{
    WriteTestRecords(Standards(), {"S.3", "S.1", "T.1"});
    WriteTestRecords(Samples(), {"A2", "S10", "S1"});
    Start();
    // Standards appear in list order, which puts "S.1" before "S.3" though the file holds them the
    // other way round.
    EXPECT_EQ(Column(0), (QStringList{"S.1", "S.3", "T.1"}));
    EXPECT_EQ(Column(1), (QStringList{"A2", "S10", "S1"}));  // "S10" and "S1" tie by prefix
    EXPECT_EQ(Column(2), QStringList{});
    RecordTableModel* model = Tabs().Model(0);
    QStringList first;
    // Every column left of the swatch is read as text. "S.1" was written second, so
    // WriteTestRecords gave it number 2, L 42, a 1 and b -2.
    for (int c = 0; c < RecordTableModel::Swatch; ++c) first << model->index(0, c).data().toString();
    EXPECT_EQ(first, (QStringList{"S.1", "2", "2024-03-01 10:20:00", "42.000", "1.000", "-2.000", "0.000", "0.000",
                                  "D65", "\u03A68mm", "SCI"}));
    // The swatch column has no text. Its background must equal the colour simulated from the same
    // L, a and b values.
    const colour::DisplayColour c = colour::SimulateColour(42, 1, -2);
    EXPECT_EQ(model->index(0, RecordTableModel::Swatch).data(Qt::BackgroundRole).value<QColor>(),
              QColor(int(c.R), int(c.G), int(c.B)));
    EXPECT_EQ(model->headerData(RecordTableModel::DateTime, Qt::Horizontal, Qt::DisplayRole).toString(), "Date and Time");
    EXPECT_EQ(Tabs().tabText(1), "Samples");
}

TEST_F(RecordTablesTest, FollowAStoreAnUploadADeleteAndAnotherFileAtOnce)
{
    WriteTestRecords(Standards(), {"A", "B"});
    Start();
    // A change made through AppRecords reaches the model with no refresh call.
    ASSERT_TRUE(AppRecords().Append(TestRecord("C", 3), 0));
    EXPECT_EQ(Column(0), (QStringList{"A", "B", "C"}));

    // An upload: instrument records taken over into the samples.
    records::TakeOverRecords(AppRecords(), {TestRecord("U.1", 1), TestRecord("U.2", 2)}, 1, [] { return true; });
    EXPECT_EQ(Column(1), (QStringList{"U.1", "U.2"}));

    // A delete from the table's context menu, after the question.
    Tabs().View(0)->selectRow(1);
    // The menu is built for the current selection and owned by the test. Its actions are looked up
    // by object name.
    std::unique_ptr<QMenu> menu(Tabs().ContextMenu(0));
    QAction* remove = menu->findChild<QAction*>("deleteRows");
    ASSERT_NE(remove, nullptr);
    remove->trigger();
    EXPECT_EQ(Column(0), (QStringList{"A", "C"}));
    // The question, which is accepted here since no answer is queued, is shown before the success
    // message.
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[0].text, "Delete the 1 selected records?");
    EXPECT_EQ(messages.Shown()[1].text, "Standard record delete successful");

    const std::string other = home.Root() + "other.dat";
    WriteTestRecords(other, {"X"});
    // The chooser is stubbed to return other, so the command switches the standards list to that
    // file and the table follows.
    Frame().SetFileChooser([&](QWidget*, const QString&, const QString&, const QString&) {
        return QString::fromStdString(other);
    });
    Frame().RunCommand(cmd::SpecifyStandardFile);
    EXPECT_EQ(Column(0), (QStringList{"X"}));
}

TEST_F(RecordTablesTest, ADeleteTheQuestionCancelsChangesNothing)
{
    WriteTestRecords(Standards(), {"A", "B"});
    Start();
    Tabs().View(0)->selectAll();
    // A queued Cancel answers the delete question, so the selected rows stay.
    messages.QueueAnswer(MsgAnswer::Cancel);
    std::unique_ptr<QMenu> menu(Tabs().ContextMenu(0));
    menu->findChild<QAction*>("deleteRows")->trigger();
    EXPECT_EQ(Column(0), (QStringList{"A", "B"}));
    // Two rows give no rename; the database offers nothing.
    EXPECT_EQ(menu->findChild<QAction*>("renameRow"), nullptr);
    Tabs().View(2)->selectAll();
    EXPECT_TRUE(std::unique_ptr<QMenu>(Tabs().ContextMenu(2))->isEmpty());
}

// Matching is a case-sensitive substring search on the decoded names, and the rows keep list
// order.
TEST_F(RecordTablesTest, TheFilterKeepsNamesContainingItsTextInListOrder)
{
    // 0x81 0x41 is one Chinese character whose second byte reads as 'A'.
    const std::string hidden = platform::GbkToUtf8("\x81\x41");
    WriteTestRecords(Samples(), {"S1", "S10", "A2", hidden});
    Start();
    QLineEdit* filter = Tabs().FilterEdit(1);
    filter->setText("1");
    EXPECT_EQ(Column(1), (QStringList{"S1", "S10"}));
    // "s1" finds nothing because the search is case-sensitive.
    filter->setText("s1");
    EXPECT_EQ(Column(1), QStringList{});
    filter->setText("A");
    EXPECT_EQ(Column(1), (QStringList{"A2"}));
    // The filter stays while the list changes.
    ASSERT_TRUE(AppRecords().Append(TestRecord("A3", 5), 1));
    EXPECT_EQ(Column(1), (QStringList{"A2", "A3"}));
    filter->clear();
    // Clearing the filter shows all five records again, including the one with the Chinese name.
    EXPECT_EQ(Column(1).size(), 5);
}

TEST_F(RecordTablesTest, TitlesFollowTheLanguage)
{
    WriteTestRecords(Standards(), {"蓝色标样", "S.2", "S.1", "Red"});
    WriteTestRecords(Samples(), {"S1", "S2"});
    // Each pass writes the language file into the settings before starting. The window is closed
    // at the end of each pass, so the next start builds its titles afresh.
    for (const char* language : {"lang.en_US.xml", "lang.zh_CN.xml"}) {
        Start(language);
        Frame().resize(1100, 500);
        const bool chinese = std::string(language) == "lang.zh_CN.xml";
        EXPECT_EQ(Tabs().tabText(0), chinese ? QString::fromUtf8("标样") : QString("Standards"));
        EXPECT_EQ(Tabs().Model(0)->headerData(RecordTableModel::Name, Qt::Horizontal, Qt::DisplayRole).toString(),
                  chinese ? QString::fromUtf8("名称") : QString("Name"));
        SaveScreenshot(&Frame(), QStringLiteral("main-") + language);
        App().CloseMainFrame();
    }
}

TEST_F(RecordTablesTest, AHundredThousandRecordsOpenAndScroll)
{
    records::RecordList list;
    // The file is built directly as R.1 to R.100000, each numbered by its position.
    for (int i = 1; i <= 100000; ++i) list.push_back(TestRecord("R." + std::to_string(i), i));
    std::filesystem::create_directories(home.DataFolder());
    ASSERT_TRUE(records::WriteRecordFile(Standards(), list));
    Start();
    QTableView* view = Tabs().View(0);
    RecordTableModel* model = Tabs().Model(0);
    ASSERT_EQ(model->rowCount(), 100000);
    EXPECT_EQ(model->index(99999, 0).data().toString(), "R.100000");
    Frame().resize(1000, 700);
    Frame().show();
    view->scrollToBottom();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
    // The row at the bottom edge of the viewport must be among the last ten. This proves that the
    // rows, not just the scroll bar, reached the end.
    EXPECT_EQ(view->rowAt(view->viewport()->height() - 2) >= 99990, true);
    Tabs().FilterEdit(0)->setText("R.9999");
    EXPECT_EQ(model->rowCount(), 11);  // R.9999 and R.99990 ... R.99999
}

}  // namespace
