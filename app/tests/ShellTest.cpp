/*
 * Drives the started main window through the ShellTest fixture and checks what a user would see or
 * cause: the files written on first start, where the translation template lands at shutdown, the
 * file-choosing commands, the menu, toolbar and shortcut layout, language switching, connection
 * state and notification, and the translated message boxes. Each test starts the program, swaps in
 * a callback for the file chooser or the modal dialog before triggering an action, and reads the
 * outcome back from the frame, the record store, the settings file or the intercepted message
 * boxes. Restart reuses the same home, so any check after it proves persistence.
 */
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

#include <cstring>

#include "ShellFixture.h"
#include "app/shell/AboutDlg.h"
#include "app/shell/AppRecords.h"
#include "app/shell/Commands.h"
#include "app/shell/LanguageSettingDlg.h"
#include "platform/IniFile.h"
#include "records/RecordFile.h"

namespace {

// Collects the shown text of each top-level menu bar entry in bar order, so a test can look at the
// first one after a language switch.
QStringList TopMenuTexts(CMainFrame& frame)
{
    QStringList texts;
    for (QAction* a : frame.menuBar()->actions()) texts << a->text();
    return texts;
}

// The menu as "text" lines, popups indented, separators as "-".
void Describe(const QList<QAction*>& actions, const QString& indent, QStringList& out)
{
    for (QAction* a : actions) {
        if (a->isSeparator()) {
            out << indent + "-";
            continue;
        }
        // A popup entry is written by its text alone and then expanded two spaces deeper; a
        // command item is prefixed by its object name, e.g. Exit under File gives "  cmd57665
        // Exit".
        out << indent + (a->menu() ? QString() : a->objectName() + " ") + a->text();
        if (a->menu()) Describe(a->menu()->actions(), indent + "  ", out);
    }
}

TEST_F(ShellTest, FirstStartCreatesDataFilesAndSettingsSecondWritesNothing)
{
    Start();
    const std::string data = home.DataFolder();
    // Each of the three data files must exist and be empty after the first start.
    for (const char* name : {"TargetData.dat", "SampleData.dat", "TechData.lib"})
        EXPECT_EQ(std::filesystem::file_size(data + name), 0u) << name;
    const std::string settings = ReadFile(home.SettingsPath());
    // The settings file holds exactly this one section with CRLF line ends, naming each data file
    // by its full path with its flag at 1.
    EXPECT_EQ(settings, "[Current file name Parameter]\r\n"
                        "cur_biaoyangFile=" + data + "TargetData.dat\r\ncur_biaoyangFlag=1\r\n"
                        "cur_shiyangFile=" + data + "SampleData.dat\r\ncur_shiyangFlag=1\r\n"
                        "cur_cunyangFile=" + data + "TechData.lib\r\ncur_cunyangFlag=1\r\n");
    // The write time is taken before restarting, so the second start is shown to leave the file
    // untouched rather than rewrite the same bytes.
    const auto stamp = std::filesystem::last_write_time(home.SettingsPath());
    Restart();
    EXPECT_EQ(ReadFile(home.SettingsPath()), settings);
    EXPECT_EQ(std::filesystem::last_write_time(home.SettingsPath()), stamp);
    // After the restart the title shows the not-connected state in the default interface language,
    // and the window opens maximized.
    EXPECT_EQ(Frame().windowTitle(), QString::fromUtf8("Tavella - [未连接]"));
    EXPECT_TRUE(Frame().isMaximized());
}

TEST_F(ShellTest, ShutDownSavesTheTemplateBesideTheCopy)
{
    Start();
    App().CloseMainFrame();
    // Closing the frame writes the recorded template as lang.xml~ in the installed language
    // folder; & in a source is escaped as &amp;, and a text that already had a translation keeps
    // it.
    const std::string saved = ReadFile(lang + "lang.xml~");
    EXPECT_NE(saved.find("<source>File[&amp;F]</source>"), std::string::npos);
    EXPECT_NE(saved.find("<translation>就绪</translation>"), std::string::npos);
}

TEST_F(ShellTest, ShutDownSavesTheTemplateInAPerUserFolderNotMadeYet)
{
    // An installed program whose shipped folder cannot be written, before any language switch.
    const std::string user = home.Root() + "user/lang/";
    // The per-user folder does not exist yet, so saving the template there must also create it.
    App().LanguageSet() = Languages(lang, user);
    Start();
    App().CloseMainFrame();
    EXPECT_NE(ReadFile(user + "lang.xml~").find("<source>File[&amp;F]</source>"), std::string::npos);
}

TEST_F(ShellTest, FileCommandsCreateStoreAndLoadTheChosenFile)
{
    CMainFrame& frame = Start();
    QString chosen, seenTitle, seenInitial, seenFilter;
    // The stub records the title, starting path and filter it was given and returns whatever
    // chosen holds when the command runs; an empty chosen stands for cancelling.
    frame.SetFileChooser([&](QWidget*, const QString& title, const QString& initial, const QString& filter) {
        seenTitle = title;
        seenInitial = initial;
        seenFilter = filter;
        return chosen;
    });
    // A new name creates an empty file that becomes the standard file.
    chosen = QString::fromStdString(home.Root() + "lab/标样 2024.dat");
    std::filesystem::create_directories(home.Root() + "lab");
    frame.Action(cmd::SpecifyStandardFile)->trigger();
    EXPECT_EQ(seenTitle, QString::fromUtf8("指定标样文件"));
    // The dialog starts at the currently configured standard file, which is the default made at
    // first start.
    EXPECT_EQ(seenInitial, QString::fromStdString(home.DataFolder() + "TargetData.dat"));
    EXPECT_EQ(seenFilter, QString::fromUtf8("Tavella 数据文件(*.dat);;所有文件 (*.*)"));
    EXPECT_TRUE(std::filesystem::exists(chosen.toStdString()));
    const std::string ini = home.SettingsPath();
    EXPECT_EQ(platform::ReadProfileString(ini, "Current file name Parameter", "cur_biaoyangFile", ""),
              chosen.toStdString());
    // Store slot 0 holds the standard list, matching cur_biaoyangFile, and slot 1 the sample list;
    // a new file gives an empty list.
    EXPECT_EQ(AppRecords().Path(0), chosen.toStdString());
    EXPECT_EQ(AppRecords().Count(0), 0u);

    // An existing file is loaded into the sample list.
    T_FILE_NODE record{};
    // Two records are written so the loaded count differs from an empty list.
    std::strcpy(record.name, "S12");
    const std::string samples = home.Root() + "lab/samples.dat";
    ASSERT_TRUE(records::WriteRecordFile(samples, {record, record}));
    chosen = QString::fromStdString(samples);
    frame.Action(cmd::SpecifySampleFile)->trigger();
    EXPECT_EQ(seenTitle, QString::fromUtf8("指定试样文件"));
    EXPECT_EQ(AppRecords().Count(1), 2u);

    // Cancelling changes nothing but reloads the list from its file.
    ASSERT_TRUE(records::WriteRecordFile(samples, {record}));
    chosen.clear();
    frame.Action(cmd::SpecifySampleFile)->trigger();
    EXPECT_EQ(AppRecords().Count(1), 1u);
    EXPECT_EQ(platform::ReadProfileString(ini, "Current file name Parameter", "cur_shiyangFile", ""), samples);

    // The choice holds at the next start.
    Restart();
    // The path with a space and non-ASCII characters survives a restart through the settings file.
    EXPECT_EQ(AppRecords().Path(0), home.Root() + "lab/标样 2024.dat");
    EXPECT_EQ(AppRecords().Count(1), 1u);
}

TEST_F(ShellTest, ChosenFilesOfAnyScriptHoldAfterRestarts)
{
    T_FILE_NODE record{};
    std::strcpy(record.name, "T1");
    // Latin, Hangul and Han names are tried, the last two also in folder names; two restarts show
    // that what one start reads is still intact for the next.
    for (const char* name : {"Björn.dat", "문서/표준.dat", "黑体/标样.dat"}) {
        CMainFrame& frame = Start();
        const std::string chosen = home.Root() + name;
        std::filesystem::create_directories(std::filesystem::path(chosen).parent_path());
        ASSERT_TRUE(records::WriteRecordFile(chosen, {record}));
        // The chooser captures chosen by reference; it is only called inside the trigger below,
        // while chosen is still alive.
        frame.SetFileChooser([&](QWidget*, const QString&, const QString&, const QString&) {
            return QString::fromStdString(chosen);
        });
        frame.Action(cmd::SpecifyStandardFile)->trigger();
        Restart();
        Restart();
        EXPECT_EQ(AppRecords().Path(0), chosen) << name;
        EXPECT_EQ(AppRecords().Count(0), 1u) << name;
        // Closing at the end of each round lets the next round's Start begin from a closed frame.
        App().CloseMainFrame();
    }
}

TEST_F(ShellTest, MenuHoldsEveryPopupAndItemInOrder)
{
    CMainFrame& frame = Start();
    // Switching to English first keeps the expected texts independent of the default language.
    SwitchLanguageTo(frame, QString::fromUtf8("English"));
    QStringList menu;
    Describe(frame.menuBar()->actions(), "", menu);
    // Top-level popups carry no object name; the USB and Bluetooth popups inside Connect put their
    // items four spaces in. Order and separators are both fixed by this list.
    const QStringList expected = {
        "&File", "  cmd32784 Specify Standard File Name", "  cmd32785 Specify Sample File Name",
        "  cmd32786 Specify Database File Name", "  -", "  cmd57606 Print Setting...", "  -", "  cmd57665 Exit",
        "&Setting", "  cmd57637 Measurement Parameters",
        "  cmd32771 Color Space, Color Diff Formula and Tolerance Setting", "  cmd32772 Color Diff Grading Setting",
        "  cmd57643 User Profile Setting", "  cmd32797 Language Setting...",
        "Co&nnect", "  USB", "    cmd32798 Connect", "    cmd32799 Select Device", "  Bluetooth",
        "    cmd32800 Connect", "    cmd32801 Select Device", "  -", "  cmd57634 Instrument Status",
        "  cmd32802 Disconnect",
        "&Measurement", "  cmd59392 Black Calibration", "  cmd59393 White Calibration",
        "  cmd32773 Standard Measurement", "  cmd32774 Sample Measurement",
        "  cmd32775 Color Diff Measurement and Analysis", "  cmd32776 Color Diff Cumulative Analysis",
        "  cmd32795 Opacity Measurement",
        "Other Parameters(&C)", "  cmd32777 Chromaticity Index", "  cmd32787 Whiteness Index",
        "  cmd32788 Yellowness Index", "  cmd32789 Fastness Index",
        "&Data", "  cmd32778 Export Chromaticity Data", "  cmd32779 Export Color Diff Data",
        "  cmd32796 Manage Instrument Record", "  cmd32782 Download Standard Data to the Instrument",
        "  cmd32791 Delete Standard Record on PC", "  cmd32793 Delete Sample Record on PC",
        "  cmd32794 Rename Standard Record on PC",
        "Data&base", "  cmd160 Retrieve Database",
        "&Help", "  cmd57669 User Manual", "  cmd57664 About Tavella...",
    };
    EXPECT_EQ(menu, expected);
}

TEST_F(ShellTest, ToolbarButtonsInOrderWithTranslatedTips)
{
    CMainFrame& frame = Start();
    auto* bar = frame.findChild<QToolBar*>("toolbar");
    ASSERT_NE(bar, nullptr);
    QStringList buttons;
    for (QAction* a : bar->actions()) {
        // Separators become "-", and every other button must carry an icon.
        buttons << (a->isSeparator() ? QString("-") : a->objectName());
        if (!a->isSeparator()) EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
    }
    // The toolbar holds commands that are not on the menu, such as cmd32783 and cmd32781, and
    // skips others that are.
    EXPECT_EQ(buttons, (QStringList{"cmd32784", "cmd32785", "cmd32786", "-", "cmd57634", "cmd57637", "-",
                                    "cmd59392", "-", "cmd59393", "cmd32775", "cmd32777", "cmd32783", "cmd32781",
                                    "cmd32782"}));
    // Tooltips are checked in the default language, with no switch made.
    EXPECT_EQ(frame.Action(cmd::UploadSampleData)->toolTip(), QString::fromUtf8("上传试样数据到电脑"));
    EXPECT_EQ(frame.Action(cmd::RetrieveDatabaseTool)->toolTip(), QString::fromUtf8("数据库检索"));
}

// One expected shortcut: the key text as QKeySequence parses it and the number that follows "cmd"
// in the owning action's object name.
struct KeyCase {
    const char* keys;
    int id;
};

TEST_F(ShellTest, EveryAcceleratorReachesItsCommand)
{
    CMainFrame& frame = Start();
    // Some ids carry two keys, e.g. 57634 on Ctrl+C and Ctrl+Ins, and some such as 57600 belong to
    // actions that are not on the menu.
    const KeyCase cases[] = {{"Ctrl+C", 57634}, {"Ctrl+Ins", 57634}, {"Ctrl+N", 57600}, {"Ctrl+O", 57601},
                             {"Ctrl+P", 57607}, {"Ctrl+S", 57603}, {"Ctrl+V", 57637}, {"Shift+Ins", 57637},
                             {"Alt+Backspace", 57643}, {"Ctrl+Z", 57643}, {"Shift+Del", 57635},
                             {"Ctrl+X", 57635}, {"F1", 57669}, {"F6", 57680}, {"Shift+F6", 57681}};
    int found = 0;
    // Every shortcut of every frame action must match a case with the right object name; the total
    // of 15, the table's length, also catches shortcuts added beyond it.
    for (QAction* a : frame.actions()) {
        for (const QKeySequence& k : a->shortcuts()) {
            ++found;
            bool listed = false;
            for (const KeyCase& c : cases)
                if (k == QKeySequence(c.keys)) {
                    EXPECT_EQ(a->objectName(), QString("cmd%1").arg(c.id)) << c.keys;
                    listed = true;
                }
            EXPECT_TRUE(listed) << k.toString().toStdString();
        }
    }
    EXPECT_EQ(found, 15);
}

TEST_F(ShellTest, LanguageSwitchRetitlesMenuTipsAndStatusAtOnce)
{
    CMainFrame& frame = Start();
    EXPECT_EQ(TopMenuTexts(frame).front(), QString::fromUtf8("文件(&F)"));
    EXPECT_EQ(frame.StatusMessageLabel()->text(), QString::fromUtf8("就绪"));
    // The switch goes through the real dialog, and the checks below run with no restart, so menu
    // texts, tips, status tips, the status label and the title must all be retranslated at once.
    SwitchLanguageTo(frame, QString::fromUtf8("繁体中文"));
    EXPECT_EQ(TopMenuTexts(frame).front(), QString::fromUtf8("檔案(&F)"));
    EXPECT_EQ(frame.Action(cmd::SpecifyStandardFile)->toolTip(), QString::fromUtf8("指定標準樣檔案"));
    EXPECT_EQ(frame.Action(cmd::BlackCalibration)->statusTip(), QString::fromUtf8("對儀器進行黑校正"));
    EXPECT_EQ(frame.StatusMessageLabel()->text(), QString::fromUtf8("就緒"));
    EXPECT_EQ(frame.windowTitle(), QString::fromUtf8("Tavella - [未連線]"));

    SwitchLanguageTo(frame, QString::fromUtf8("English"));
    EXPECT_EQ(TopMenuTexts(frame).front(), "&File");
    EXPECT_EQ(frame.Action(cmd::SpecifyStandardFile)->toolTip(), "Specify Standard File Name");
    EXPECT_EQ(frame.StatusMessageLabel()->text(), "Ready");
    EXPECT_EQ(frame.windowTitle(), "Tavella - [DISCONNECTED]");
    // The chosen file name is stored under Language/File, which is what the next start reads.
    EXPECT_EQ(platform::ReadProfileString(home.SettingsPath(), "Language", "File", ""), "lang.en_US.xml");

    // The next start is English, and so is the message box language.
    Restart();
    EXPECT_EQ(TopMenuTexts(Frame()).front(), "&File");
    // The manual is absent, so the command reports it; the message's language id follows the
    // interface language, 1033 here against 2052 before any switch.
    Frame().Action(cmd::UserManual)->trigger();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].languageId, 1033);
    EXPECT_EQ(messages.Shown()[0].text, "User manual file not found.");
}

TEST_F(ShellTest, LanguageDialogWithoutSelectionAsksAndStaysOpen)
{
    CMainFrame& frame = Start();
    // The dialog is built directly instead of through the command, so OnOK can be called without a
    // modal loop.
    CLanguageSettingDlg dialog(App().LanguageSet(), &frame);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("语言设置"));
    EXPECT_EQ(dialog.List()->currentItem()->text(), QString::fromUtf8("简体中文"));
    // With nothing selected, OnOK shows one message and leaves the result at 0 instead of
    // accepting.
    dialog.List()->clearSelection();
    dialog.OnOK();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, QString::fromUtf8("请选择一种语言。"));
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(ShellTest, DisconnectIsGreyedWhileNotConnected)
{
    CMainFrame& frame = Start();
    // Right after start no instrument is connected, so Disconnect is disabled.
    EXPECT_FALSE(frame.Action(cmd::Disconnect)->isEnabled());
    bool connected = true;
    frame.SetConnectedHook([&] { return connected; });
    // States follow the hook only when recomputed: here by UpdateCommandStates, below by the
    // Connect menu's aboutToShow.
    frame.UpdateCommandStates();
    EXPECT_TRUE(frame.Action(cmd::Disconnect)->isEnabled());
    connected = false;
    // The third top-level entry is the Connect popup; emitting its aboutToShow refreshes the
    // states as opening it would.
    emit frame.menuBar()->actions()[2]->menu()->aboutToShow();
    EXPECT_FALSE(frame.Action(cmd::Disconnect)->isEnabled());
    EXPECT_TRUE(frame.Action(cmd::UsbConnect)->isEnabled());
}

// Gets the connection states sent to the frame's notify list through onConnectionNotify and keeps
// them in arrival order.
class NotifiedWindow : public QObject {
    Q_OBJECT
public:
    std::vector<bool> seen;
public slots:
    void onConnectionNotify(bool connected) { seen.push_back(connected); }
};

TEST_F(ShellTest, ConnectionChangesReachTheNotifyList)
{
    CMainFrame& frame = Start();
    NotifiedWindow window;
    std::vector<bool> signalled;
    QObject::connect(&frame, &CMainFrame::connectionNotify, [&](bool c) { signalled.push_back(c); });
    frame.AddNotifyWindow(&window);
    bool connected = true;
    frame.SetConnectedHook([&] { return connected; });
    frame.SetConnectionTitleHook([&] { return QString(connected ? "up" : "down"); });
    // A change from false to true retitles the frame through the title hook and notifies both the
    // signal and the window.
    emit frame.bleConnectionChanged(false, true);
    EXPECT_EQ(frame.windowTitle(), "up");
    connected = false;
    emit frame.bleConnectionChanged(true, false);
    EXPECT_EQ(frame.windowTitle(), "down");
    emit frame.bleConnectionChanged(false, false);  // nothing changed: nobody hears of it
    frame.RemoveNotifyWindow(&window);
    // After removal a direct ConnectionChange still emits connectionNotify but no longer reaches
    // the window, so the window holds two states and the signal three.
    frame.ConnectionChange(false, true);
    EXPECT_EQ(window.seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(signalled, (std::vector<bool>{true, false, true}));
}

TEST_F(ShellTest, InstrumentStatusWithoutInstrumentSaysSo)
{
    CMainFrame& frame = Start();
    frame.Action(cmd::InstrumentStatus)->trigger();
    ASSERT_EQ(messages.Shown().size(), 1u);
    // The caption is the program name, not the command's text.
    EXPECT_EQ(messages.Shown()[0].caption, "Tavella");
    EXPECT_EQ(messages.Shown()[0].text, QString::fromUtf8("仪器未连接"));
}

TEST_F(ShellTest, MissingUserManualIsReportedInTheInterfaceLanguage)
{
    CMainFrame& frame = Start();
    frame.Action(cmd::UserManual)->trigger();
    // Each message records its own text and language id, so the two reports differ after the
    // switch.
    SwitchLanguageTo(frame, QString::fromUtf8("繁体中文"));
    frame.Action(cmd::UserManual)->trigger();
    ASSERT_EQ(messages.Shown().size(), 2u);
    EXPECT_EQ(messages.Shown()[0].text, QString::fromUtf8("未找到用户手册文件。"));
    EXPECT_EQ(messages.Shown()[0].languageId, 2052);
    EXPECT_EQ(messages.Shown()[1].text, QString::fromUtf8("未找到用戶手冊檔案。"));
    EXPECT_EQ(messages.Shown()[1].languageId, 1028);
}

TEST_F(ShellTest, AboutBoxShowsTheVersionLine)
{
    CMainFrame& frame = Start();
    QString version, title;
    WhenModal([&](QWidget* w) {
        auto* about = qobject_cast<CAboutDlg*>(w);
        ASSERT_NE(about, nullptr);
        version = about->VersionLabel()->text();
        title = about->windowTitle();
        // Clicking the box's push button ends its modal run, so trigger returns and the captured
        // texts can be checked.
        about->findChild<QPushButton*>()->click();
    });
    frame.Action(cmd::About)->trigger();
    EXPECT_EQ(version, QString::fromUtf8("Tavella 版本 3.26.3.1"));
    EXPECT_EQ(title, QString::fromUtf8("关于 Tavella"));
}

TEST_F(ShellTest, RecordWriteFailureIsShownTranslated)
{
    Start();
    records::RecordStore& store = AppRecords();
    // The folder does not exist, so the file cannot be written; Append returns false and shows one
    // translated message box.
    store.SetPath(0, home.Root() + "no such folder/x.dat");
    T_FILE_NODE record{};
    EXPECT_FALSE(store.Append(record, 0));
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text, QString::fromUtf8("记录写入文件失败。"));
}

}  // namespace

#include "ShellTest.moc"
