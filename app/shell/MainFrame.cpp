/*
 * Builds the main window: menu, toolbar, status bar and the record tables in the central area.
 * Every triggered command goes through RunCommand to the connection, data, measure and analysis
 * groups in turn, and the window handles whatever none of them claims. Menu and tool-tip texts
 * start in English from the command tables and are translated in scope "Menu", so ReloadMenu
 * rebuilds them after a language switch. Connection changes update the title, the Disconnect
 * action and the windows registered with AddNotifyWindow. The shared instrument is created here
 * when none exists and released in the destructor.
 */
#include "app/shell/MainFrame.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "app/analysis/AnalysisCommands.h"
#include "app/connection/ConnectionCommands.h"
#include "app/connection/TheConnection.h"
#include "app/measure/MeasureCommands.h"
#include "app/i18n/QtTranslate.h"
#include "app/i18n/TrFormat.h"
#include "app/i18n/Translator.h"
#include "app/shell/AppRecords.h"
#include "app/shell/DataCommands.h"
#include "app/shell/RecordTabs.h"
#include "app/shell/DataFiles.h"
#include "app/shell/Instrument.h"
#include "app/shell/LockKeys.h"
#include "app/shell/MessageBox.h"
#include "app/shell/OrbinApp.h"
#include "app/shell/SettingViews.h"
#include "app/shell/SettingsTable.h"
#include "app/shell/ToolbarIcons.h"
#include "instrument/api/Pelvar.h"
#include "platform/Folders.h"

namespace {

constexpr const char* kDataFileFilter = "Tavella file(*.dat)|*.dat|All Files (*.*)|*.*||";
constexpr const char* kIndicatorTexts[3] = {"CAP", "NUM", "SCRL"};

// "Text(*.x)|*.x|All (*.*)|*.*||" becomes "Text(*.x);;All (*.*)", descriptions translated.
QString QtFileFilter(const char* filter)
{
    // The data file filter splits into "Tavella file(*.dat)", "*.dat", "All Files (*.*)", "*.*"
    // and two empty parts. The third pair starts empty and stops the loop, which gives "Tavella
    // file(*.dat);;All Files (*.*)".
    const QStringList parts = QString::fromUtf8(filter).split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        QString description = TrQ(parts[i].toStdString());
        const QString pattern = parts[i + 1];
        // If a translation drops the pattern, it is appended again in parentheses, where Qt reads
        // a name filter's patterns.
        if (!description.contains(QLatin1Char('(') + pattern + QLatin1Char(')')))
            description += QStringLiteral(" (") + pattern + QLatin1Char(')');
        out << description;
    }
    return out.join(QStringLiteral(";;"));
}

QString ChooseWithDialog(QWidget* parent, const QString& title, const QString& initialPath, const QString& filter)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A name that does not exist yet may be typed: the file is then created.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    dialog.setNameFilter(filter);
    dialog.selectFile(initialPath);
    // Cancel or an empty selection returns an empty string, which the caller treats as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

// A record store message: translated, then filled when it names a file.
void ShowRecordMessage(QWidget* owner, std::string_view text, std::string_view fill)
{
    if (fill.empty()) {
        ShowTrMessage(owner, text);
        return;
    }
    // Copied into strings because a string_view need not end in a null character, and the format
    // call needs one.
    const std::string format(text), filling(fill);
    ShowMessage(owner, QString::fromStdString(i18n::trf(format.c_str(), filling.c_str())));
}

void ApplyMnemonics(const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        // Applied recursively so that submenus get their mnemonics too.
        action->setText(QtMenuText(action->text()));
        if (QMenu* sub = action->menu()) ApplyMnemonics(sub->actions());
    }
}

}  // namespace

CMainFrame::CMainFrame(COrbinApp& app) : app_(app), chooser_(ChooseWithDialog)
{
    setObjectName(QStringLiteral("CMainFrame"));
    // Created before the other steps, so they and every dialog can reach it through TheInstrument.
    if (!TheInstrument()) SetTheInstrument(Pelvar::Create());
    LoadSettings();
    // The sink is set before SetUpDataFiles so that messages from the first loads are shown by
    // this window.
    AppRecords().SetMessageSink(
        [this](std::string_view text, std::string_view fill) { ShowRecordMessage(this, text, fill); });
    SetUpDataFiles();

    data_ = new DataCommands(*this);
    // The tables belong to DataCommands, so it must exist before the central widget is set.
    setCentralWidget(data_->Tables());
    CreateActions();
    CreateToolBar();
    CreateStatusBar();
    // BuildMenu sets action texts and tool tips, so it runs after CreateActions has made every
    // action.
    BuildMenu();
    connect(this, &CMainFrame::bleConnectionChanged, this, &CMainFrame::ConnectionChange);
    // Until the connection layer connects at start, the title shows the state as it is.
    SetTitleFromConnection();
    // RunCommand uses connection_, measure_ and analysis_ without a null check, so they must exist
    // before any action fires.
    connection_ = new ConnectionCommands(*this, TheConnection());
    connection_->StartUp();
    measure_ = new MeasureCommands(*this);
    analysis_ = new AnalysisCommands(*this);
}

CMainFrame::~CMainFrame()
{
    // The template holds every text met during the run, for translators. Its
    // per-user folder exists only once a language was switched: make it first.
    platform::CreateFolderPath(app_.LanguageSet().WritableFolder().c_str());
    Translator::Instance().Save(app_.LanguageSet().TemplatePath());
    if (Pelvar* instrument = TheInstrument()) {
        Pelvar::Release(instrument);
        SetTheInstrument(nullptr);
    }
    // Cleared so that the record store no longer calls into this window once it is gone.
    AppRecords().SetMessageSink(records::FilledMessageSink{});
}

QAction* CMainFrame::Action(int id) const
{
    const auto found = actions_.find(id);
    // An unknown id gives null rather than inserting an entry.
    return found == actions_.end() ? nullptr : found->second;
}

void CMainFrame::CreateActions()
{
    for (const CommandText& text : CommandTexts()) {
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("cmd%1").arg(text.id));
        // Only actions with command texts are wired to RunCommand; the seven ids below get actions
        // with no trigger connection.
        connect(action, &QAction::triggered, this, [this, id = text.id] { RunCommand(id); });
        actions_[text.id] = action;
    }
    for (int id : {cmd::FileNew, cmd::Nothing, cmd::FileOpen, cmd::FileSave, cmd::FilePrint, cmd::NextPane,
                   cmd::PreviousPane}) {
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("cmd%1").arg(id));
        actions_[id] = action;
    }
    std::map<int, QList<QKeySequence>> keys;
    for (const Accelerator& a : Accelerators()) keys[a.id] << QKeySequence(QString::fromLatin1(a.keys));
    // Grouping by id lets one action carry several shortcuts.
    for (auto& [id, sequences] : keys) actions_[id]->setShortcuts(sequences);
    // Accelerators work whether or not their command has a menu entry.
    for (auto& [id, action] : actions_) addAction(action);
}

void CMainFrame::BuildMenu()
{
    // BuildMenu runs again on every ReloadMenu, so the old menus are dropped first; deleteLater
    // keeps them alive until control returns to the event loop.
    for (QMenu* menu : menus_) menu->deleteLater();
    menus_.clear();
    menuBar()->clear();
    for (const MenuItem& popup : MainMenu()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.text));
        menus_.push_back(menu);
        AddMenuItems(menu, popup.items);
    }
    // Items are added with their English texts and translated in one pass afterwards, and
    // mnemonics are then applied to the translated texts.
    TranslateMenu(menuBar(), "Menu");
    ApplyMnemonics(menuBar()->actions());
    // Tool tips and prompts come from the command strings.
    for (const CommandText& text : CommandTexts()) {
        QAction* action = actions_[text.id];
        action->setToolTip(TrQ("Menu", text.toolTip));
        action->setStatusTip(TrQ("Menu", text.prompt));
    }
    UpdateCommandStates();
}

void CMainFrame::AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items)
{
    for (const MenuItem& item : items) {
        if (item.id == 0) {
            menu->addSeparator();
        } else if (item.id < 0) {
            QMenu* sub = menu->addMenu(QString::fromUtf8(item.text));
            connect(sub, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
            AddMenuItems(sub, item.items);
        } else {
            // The same action may also sit on the toolbar, so the text set here shows there too.
            QAction* action = actions_[item.id];
            action->setText(QString::fromUtf8(item.text));
            menu->addAction(action);
        }
    }
    // Every menu, submenus included, refreshes command states just before it opens.
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates, Qt::UniqueConnection);
}

void CMainFrame::CreateToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("Standard"));
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->setMovable(false);
    bar->setIconSize(QSize(20, 20));
    bar->toggleViewAction()->setVisible(false);
    for (int id : ToolbarButtons()) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = actions_[id];
        action->setIcon(ToolbarIcon(id));
        bar->addAction(action);
    }
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    ready_ = new QLabel(bar);
    ready_->setObjectName(QStringLiteral("statusMessage"));
    bar->addWidget(ready_, 1);
    for (int i = 0; i < 3; ++i) {
        indicators_[i] = new QLabel(bar);
        indicators_[i]->setObjectName(QStringLiteral("indicator%1").arg(kIndicatorTexts[i]));
        indicators_[i]->setAlignment(Qt::AlignCenter);
        // Sized for the widest text, "SCRL", plus a margin, so a panel keeps its width as its
        // indicator turns on and off.
        indicators_[i]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 16);
        indicators_[i]->setFrameShape(QFrame::Panel);
        indicators_[i]->setFrameShadow(QFrame::Sunken);
        bar->addPermanentWidget(indicators_[i]);
    }
    indicatorTimer_ = new QTimer(this);
    connect(indicatorTimer_, &QTimer::timeout, this, &CMainFrame::UpdateIndicators);
    // The lock keys are polled every 250 ms.
    indicatorTimer_->start(250);
    RefreshStatusText();
}

void CMainFrame::RefreshStatusText()
{
    ready_->setText(TrQ("StatusBar", "Ready"));
    statusBar()->clearMessage();
    UpdateIndicators();
}

void CMainFrame::UpdateIndicators()
{
    const LockKeys keys = QueryLockKeys();
    const bool on[3] = {keys.caps, keys.num, keys.scroll};
    for (int i = 0; i < 3; ++i) {
        const QString text = TrQ("StatusBar", kIndicatorTexts[i]);
        // A key that is off shows an empty panel.
        indicators_[i]->setText(on[i] ? text : QString());
    }
}

void CMainFrame::UpdateCommandStates()
{
    // Disconnect is the only action whose enabled state is set here.
    actions_[cmd::Disconnect]->setEnabled(IsInstrumentConnected());
}

void CMainFrame::ReloadMenu()
{
    BuildMenu();
    RefreshStatusText();
    data_->Retranslate();
}

QString CMainFrame::ConnectionTitle() const
{
    // When set, the hooks replace the built-in title and connection check.
    if (titleHook_) return titleHook_();
    // When connected, for example, the title becomes "Tavella - [USB CONNECTED]"; the format is
    // translated before it is filled.
    const char* format = IsInstrumentConnected() ? "%s - [USB CONNECTED]" : "%s - [DISCONNECTED]";
    return QString::fromStdString(i18n::trf(format, "Tavella"));
}

void CMainFrame::SetTitleFromConnection() { setWindowTitle(ConnectionTitle()); }

bool CMainFrame::IsInstrumentConnected() const
{
    if (connectedHook_) return connectedHook_();
    Pelvar* instrument = TheInstrument();
    return instrument && instrument->IsOpen();
}

void CMainFrame::AddNotifyWindow(QObject* window) { notifyList_.emplace_back(window); }

void CMainFrame::RemoveNotifyWindow(QObject* window)
{
    // Destroyed windows are dropped as well, since their guarded pointers are null.
    std::erase_if(notifyList_, [window](const QPointer<QObject>& w) { return w.isNull() || w == window; });
}

void CMainFrame::NotifyConnection(bool connected)
{
    // The loop runs over a copy, so a window that adds or removes itself during the call does not
    // disturb it.
    const auto list = notifyList_;
    for (const QPointer<QObject>& window : list)
        if (window) QMetaObject::invokeMethod(window, "onConnectionNotify", Qt::DirectConnection, Q_ARG(bool, connected));
    emit connectionNotify(connected);
}

void CMainFrame::ConnectionChange(bool was, bool now)
{
    UpdateCommandStates();
    // On connect, device info and measurement parameters are read and stored only when the
    // instrument reports success.
    if (now) {
        SetTitleFromConnection();
        if (Pelvar* instrument = TheInstrument()) {
            DeviceInfo info{};
            if (instrument->GetDeviceInfo(&info) == PV_SUCCESS) StoreDeviceInfo(info);
            MeasureParameters params{};
            if (instrument->GetMeasureParameters(&params) == PV_SUCCESS) StoreMeasureParams(params);
        }
        NotifyConnection(true);
    } else if (was) {
        SetTitleFromConnection();
        NotifyConnection(false);
    }
}

QPrinter& CMainFrame::Printer()
{
    // Created once and kept, so page settings chosen in Print Setup last for the whole run.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void CMainFrame::ChooseDataFile(int kind)
{
    static const char* const kTitles[3] = {"Specify Standard File Name", "Specify Sample File Name",
                                           "Specify Database File Name"};
    // kind indexes kTitles, so it must be 0, 1 or 2; the dialog starts at the kind's default path.
    const QString chosen = chooser_(this, TrQ(kTitles[kind]), QString::fromStdString(DefaultDataPath(kind)),
                                    QtFileFilter(kDataFileFilter));
    if (!chosen.isEmpty()) UseDataFile(kind, chosen.toStdString());
    // The list is reloaded even when the dialog was cancelled.
    ReloadDataList(kind);
}

void CMainFrame::RunCommand(int id)
{
    // Connection commands and the instrument status belong to the connection layer.
    if (connection_->Run(id)) return;
    // Order matters: the first group that claims the id ends the dispatch.
    if (data_->Run(id)) return;
    if (measure_->Run(id)) return;
    // The index kind stays set for the index window and its report.
    if (id == cmd::WhitenessIndex) indexKind_ = 2;
    if (id == cmd::YellownessIndex) indexKind_ = 1;
    if (id == cmd::FastnessIndex) indexKind_ = 0;
    if (analysis_->Run(id)) return;
    switch (id) {
    case cmd::SpecifyStandardFile: ChooseDataFile(0); break;
    case cmd::SpecifySampleFile: ChooseDataFile(1); break;
    case cmd::SpecifyDatabaseFile: ChooseDataFile(2); break;
    case cmd::PrintSetup: {
        QPageSetupDialog dialog(&Printer(), this);
        dialog.exec();
        break;
    }
    case cmd::Exit: close(); break;
    case cmd::LanguageSetting:
        // Only a successful switch rebuilds the menus, status texts, tables and title.
        if (app_.RunLanguageSetting(this)) {
            ReloadMenu();
            SetTitleFromConnection();
        }
        break;
    case cmd::UserManual: app_.OpenUserManual(this); break;
    case cmd::About: app_.OnAppAbout(this); break;
    default:
        // The dialogs of the other commands are added with their features.
        break;
    }
}
