/*
 * Tests TranslateWindow, TranslateMenu and QtMenuText against a test file whose Probe scope
 * translates ten words. TranslateWindow walks a window's child widgets and looks each shown text
 * up in the scope named by the window title, or the one passed in, or Global when there is
 * neither. It replaces a text when a translation exists and records the text in that scope when
 * none does. The controls of a child dialog are left to that dialog. QtMenuText turns a stored
 * menu mark into a Qt mnemonic.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ShellFixture.h"
#include "app/i18n/QtTranslate.h"
#include "app/i18n/Translator.h"

namespace {

class TranslateWindowTest : public ShellTest {
protected:
    TranslateWindowTest()
    {
        WriteFile(lang + "lang.test.xml",
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?><TS language=\"zh_CN\"><scope><name>Probe</name>"
                  "<message><source>Probe</source><translation>探针</translation></message>"
                  "<message><source>Label</source><translation>标签</translation></message>"
                  "<message><source>Button</source><translation>按钮</translation></message>"
                  "<message><source>Group</source><translation>分组</translation></message>"
                  "<message><source>Check</source><translation>勾选</translation></message>"
                  "<message><source>Item</source><translation>项目</translation></message>"
                  "<message><source>Edit</source><translation>编辑</translation></message>"
                  "<message><source>Tab</source><translation>页</translation></message>"
                  "<message><source>Menu</source><translation>菜单</translation></message>"
                  "<message><source>Entry</source><translation>条目</translation></message>"
                  "</scope></TS>");
        // The test file is loaded into the shared Translator instance, which the TranslateWindow
        // and TranslateMenu calls below look up.
        Translator::Instance().Load(lang + "lang.test.xml");
    }
};

TEST_F(TranslateWindowTest, TranslatesTitleAndEveryDescendantText)
{
    QDialog dialog;
    dialog.setWindowTitle("Probe");
    auto* layout = new QVBoxLayout(&dialog);
    auto* group = new QGroupBox("Group");
    auto* inner = new QVBoxLayout(group);
    auto* label = new QLabel("Label");
    auto* check = new QCheckBox("Check");
    inner->addWidget(label);
    inner->addWidget(check);
    layout->addWidget(group);
    auto* button = new QPushButton("Button");
    auto* combo = new QComboBox;
    combo->addItems({"Item", "Other"});
    auto* edit = new QLineEdit("Edit");
    auto* spin = new QSpinBox;
    auto* tabs = new QTabWidget;
    tabs->addTab(new QWidget, "Tab");
    auto* bar = new QMenuBar;
    QMenu* menu = bar->addMenu("Menu");
    menu->addAction("Entry");
    // Adding the widgets through the layout makes them the dialog's children, so the walk reaches
    // them.
    for (QWidget* w : std::initializer_list<QWidget*>{button, combo, edit, spin, tabs, bar}) layout->addWidget(w);

    TranslateWindow(&dialog);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("探针"));
    EXPECT_EQ(label->text(), QString::fromUtf8("标签"));
    EXPECT_EQ(check->text(), QString::fromUtf8("勾选"));
    EXPECT_EQ(group->title(), QString::fromUtf8("分组"));
    EXPECT_EQ(button->text(), QString::fromUtf8("按钮"));
    EXPECT_EQ(combo->itemText(0), QString::fromUtf8("项目"));
    // Other has no translation and is kept unchanged.
    EXPECT_EQ(combo->itemText(1), "Other");
    EXPECT_EQ(edit->text(), QString::fromUtf8("编辑"));
    EXPECT_EQ(tabs->tabText(0), QString::fromUtf8("页"));
    EXPECT_EQ(menu->title(), QString::fromUtf8("菜单"));
    EXPECT_EQ(menu->actions()[0]->text(), QString::fromUtf8("条目"));
    // Untranslated texts are recorded in the dialog's scope; spin box digits are not texts.
    const auto& messages = Translator::Instance().Scopes().at("Probe")->messages;
    EXPECT_EQ(messages.count("Other"), 1u);
    EXPECT_EQ(messages.count("0"), 0u);
}

TEST_F(TranslateWindowTest, WindowWithoutTitleUsesGlobalScope)
{
    QDialog dialog;
    auto* label = new QLabel("Label", &dialog);
    TranslateWindow(&dialog);
    // Without a title the Global scope is used; it lacks Label, so the text stays and is recorded
    // there. Naming Probe explicitly then translates it.
    EXPECT_EQ(label->text(), "Label");
    EXPECT_EQ(Translator::Instance().Scopes().at("Global")->messages.count("Label"), 1u);
    TranslateWindow(&dialog, "Probe");
    EXPECT_EQ(label->text(), QString::fromUtf8("标签"));
}

TEST_F(TranslateWindowTest, LeavesTheControlsOfAKeptChildDialogToItsOwnScope)
{
    QDialog dialog;
    dialog.setWindowTitle("Probe");
    auto* own = new QPushButton("Button", &dialog);
    auto* kept = new QDialog(&dialog);  // a window of its own, kept by its owner
    auto* inner = new QLabel("Label", kept);
    TranslateWindow(&dialog);
    EXPECT_EQ(own->text(), QString::fromUtf8("按钮"));
    // The child dialog is a window of its own, so its label keeps its text.
    EXPECT_EQ(inner->text(), "Label");
}

TEST_F(TranslateWindowTest, TranslatesMenusInTheirScope)
{
    QMenu menu;
    menu.addAction("Entry");
    menu.addSeparator();
    QMenu* sub = menu.addMenu("Menu");
    sub->addAction("Label");
    // The separator is passed over, and the submenu's title and entries are translated in the same
    // scope.
    TranslateMenu(&menu, "Probe");
    EXPECT_EQ(menu.actions()[0]->text(), QString::fromUtf8("条目"));
    EXPECT_EQ(sub->title(), QString::fromUtf8("菜单"));
    EXPECT_EQ(sub->actions()[0]->text(), QString::fromUtf8("标签"));
    // An empty scope name falls back to Global, which then exists in the Translator.
    TranslateMenu(&menu, "");
    EXPECT_TRUE(Translator::Instance().Scopes().count("Global"));
}

// One stored menu text paired with the text Qt should show.
struct MnemonicCase {
    const char* stored;
    const char* shown;
};

TEST(QtMenuText, TurnsStoredMarksIntoMnemonics)
{
    // A trailing [&X] or [X] puts & before the first letter matching X in either case, as Co&nnect
    // and Data&base show. With no match, as in Other Parameters or the Chinese word, it becomes
    // (&X). Texts already in Qt form, with no mark, or with brackets that are not at the end stay
    // unchanged.
    const MnemonicCase cases[] = {
        {"File[&F]", "&File"},           {"Connect[&N]", "Co&nnect"},
        {"Database[B]", "Data&base"},    {"Other Parameters[&C]", "Other Parameters(&C)"},
        {"文件[&F]", "文件(&F)"},        {"文件(&F)", "文件(&F)"},
        {"Exit", "Exit"},                {"A [x] b", "A [x] b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtMenuText(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown)) << c.stored;
}

}  // namespace
