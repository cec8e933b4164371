// The record search over a real record file, offscreen, with the message boxes
// answered by the interceptor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cstring>
#include <filesystem>

#include "app/analysis/FindDlg.h"
#include "app/analysis/tests/PictureOutput.h"
#include "app/i18n/QtTranslate.h"
#include "app/i18n/Translator.h"
#include "app/shell/MessageBox.h"
#include "app/tests/TestHome.h"
#include "platform/CodePage.h"
#include "records/RecordNames.h"
#include "records/RecordStore.h"

namespace {

// Builds a record holding only a name, already given in code-page 936 bytes, and a number.
T_FILE_NODE Named(std::string_view gbkName, int number)
{
    T_FILE_NODE r{};
    records::SetRecordName(r, gbkName);
    r.number = number;
    return r;
}

// Each test gets a fresh dialog over a seven-record sample file in its own test home. The dialog
// is declared after the store because it is constructed from it, and members are built in
// declaration order.
class FindDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // English is loaded so the message texts the tests compare are the source texts.
        Translator::Instance().Load(TAVELLA_SOURCE_DIR "/lang/lang.en_US.xml");
        const std::string path = home.Root() + "SampleData.dat";
        // "丄x" is 81 41 78 in code page 936: its second byte is the letter 'A'.
        const records::RecordList list{Named("S1", 1),  Named("S10", 2), Named("A2", 3),
                                       Named("\x81\x41x", 4), Named(platform::Utf8ToGbk("标准1"), 5),
                                       Named("D", 6), Named("D", 7)};
        ASSERT_TRUE(records::WriteRecordFile(path, list));
        store.SetPath(records::kSampleList, path);
        // The store must read back all seven records before the dialog is pointed at the sample
        // list and shown.
        ASSERT_EQ(store.Load(records::kSampleList).loaded, list.size());
        dialog.SetListSelector(records::kSampleList);
        dialog.show();
    }
    // English is loaded again so a test that switched to Chinese does not leave it for the next
    // one.
    void TearDown() override { Translator::Instance().Load(TAVELLA_SOURCE_DIR "/lang/lang.en_US.xml"); }

    // Fills the field, runs the search and returns the shown names from top to bottom.
    QStringList Search(const QString& text)
    {
        dialog.NameEdit()->setText(text);
        dialog.OnSearch();
        QStringList names;
        for (int i = 0; i < dialog.List()->topLevelItemCount(); ++i) names << dialog.List()->topLevelItem(i)->text(0);
        return names;
    }
    // Returns an empty string while no message box has been shown.
    QString LastMessage() const { return messages.Shown().empty() ? QString() : messages.Shown().back().text; }

    TestHome home;
    MessageBoxInterceptor messages;
    records::RecordStore store;
    CFindDlg dialog{store};
};

TEST_F(FindDlgTest, ListsEveryNameHoldingTheTextInListOrder)
{
    // "1" matches anywhere in a name, not only at its start. Matches come in file order: S1, S10,
    // 标准1.
    EXPECT_EQ(Search("1"), (QStringList{"S1", "S10", "标准1"}));
    EXPECT_EQ(Search("标准"), QStringList{"标准1"});
    EXPECT_EQ(Search("D"), (QStringList{"D", "D"}));  // duplicates twice
    // The 'A' inside a Chinese character's bytes is no match.
    EXPECT_EQ(Search("A"), QStringList{"A2"});
    ASSERT_EQ(platform::Utf8ToGbk("丄"), "\x81\x41");
    // The search text goes through the same code page, so the whole character matches as one unit.
    EXPECT_EQ(Search("丄"), QStringList{"丄x"});
    // None of these searches, including the one without a match in Latin letters, shows a message.
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(FindDlgTest, EmptyFieldAndNoMatchAreTold)
{
    Search("1");
    // "s1" matches nothing because the search is case-sensitive.
    EXPECT_EQ(Search("s1"), QStringList{});  // case matters, and the old list is gone
    EXPECT_EQ(LastMessage(), "Do not find record!");
    EXPECT_EQ(Search(" S1"), QStringList{});  // not trimmed
    EXPECT_EQ(Search(""), QStringList{});
    EXPECT_EQ(LastMessage(), "Name is empty!");
    // Three boxes in all: two for no match and one for the empty name.
    EXPECT_EQ(messages.Shown().size(), 3u);
}

TEST_F(FindDlgTest, SelectNeedsAChosenEntry)
{
    Search("1");
    // Selecting with entries listed but none current shows a message and leaves the dialog open
    // and not accepted.
    dialog.OnSelect();
    EXPECT_EQ(LastMessage(), "Please select record!");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    dialog.List()->setCurrentItem(dialog.List()->topLevelItem(2));
    // The button named "1" is Select. With the third entry current, clicking it accepts and hides
    // the dialog.
    QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ResultName(), "标准1");
    // ResultName is the shown text, while ResultRecordName keeps the stored code-page bytes.
    EXPECT_EQ(dialog.ResultRecordName(), platform::Utf8ToGbk("标准1"));
}

TEST_F(FindDlgTest, DoubleClickSelectsAndEnterInTheFieldSearches)
{
    dialog.NameEdit()->setText("S");
    // Return in the field runs the search without closing the dialog, and "S" matches S1 and S10.
    QTest::keyClick(dialog.NameEdit(), Qt::Key_Return);
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 2);
    EXPECT_TRUE(dialog.isVisible());
    QTreeWidgetItem* second = dialog.List()->topLevelItem(1);
    // A double-click on an entry accepts the dialog with that entry.
    emit dialog.List()->itemDoubleClicked(second, 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ResultName(), "S10");
}

TEST_F(FindDlgTest, EveryOpeningStartsEmptyAndTranslated)
{
    // A selection is made first so the next opening can be seen to clear it.
    Search("S");
    dialog.List()->setCurrentItem(dialog.List()->topLevelItem(0));
    dialog.OnSelect();
    ASSERT_EQ(dialog.ResultName(), "S1");

    Translator::Instance().Load(TAVELLA_SOURCE_DIR "/lang/lang.zh_CN.xml");
    dialog.show();
    EXPECT_TRUE(dialog.NameEdit()->text().isEmpty());
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 0);
    EXPECT_TRUE(dialog.ResultName().isEmpty());
    EXPECT_EQ(dialog.windowTitle(), TrQ("Search", "Search"));
    // The Chinese title must differ from the English source, which proves a translation was
    // applied when the dialog was shown.
    EXPECT_NE(dialog.windowTitle(), "Search");
    EXPECT_EQ(dialog.findChild<QPushButton*>("1")->text(), TrQ("Search", "Select"));
    EXPECT_EQ(dialog.List()->headerItem()->text(0), TrQ("Record Name"));
    // Showing the dialog puts the focus in the name field.
    EXPECT_EQ(dialog.focusWidget(), dialog.NameEdit());
    Search("1");
    SavePicture(dialog.grab(), "find-dialog-zh_CN.png");

    // Back in English on the next opening: the texts start from the English source.
    dialog.hide();
    Translator::Instance().Load(TAVELLA_SOURCE_DIR "/lang/lang.en_US.xml");
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Search");
    // The button named "3" is Search.
    EXPECT_EQ(dialog.findChild<QPushButton*>("3")->text(), "Search");
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), "Name:");
    Search("1");
    SavePicture(dialog.grab(), "find-dialog-en_US.png");
}

}  // namespace
