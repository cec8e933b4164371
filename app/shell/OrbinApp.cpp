#include "app/shell/OrbinApp.h"

#include <QDesktopServices>
#include <QScreen>
#include <QUrl>
#include <clocale>

#include "app/i18n/QtTranslate.h"
#include "app/i18n/Translator.h"
#include "app/shell/AboutDlg.h"
#include "app/shell/LanguageSettingDlg.h"
#include "app/shell/MainFrame.h"
#include "platform/Folders.h"

COrbinApp::COrbinApp(int& argc, char** argv, Languages languages)
    : QApplication(argc, argv), languages_(std::move(languages)), manualFolder_(platform::ShippedFolder())
{
    // Numbers and dates follow the user's regional settings.
    std::setlocale(LC_ALL, "");
    setApplicationName(QStringLiteral("Tavella"));
}

COrbinApp::~COrbinApp() { CloseMainFrame(); }

COrbinApp* COrbinApp::Instance() { return qobject_cast<COrbinApp*>(QCoreApplication::instance()); }

bool COrbinApp::InitInstance()
{
    platform::CreateFolderPath(platform::DataFolder().c_str());
    languages_.BuildLanguageList();
    languages_.LoadCurrent();
    languages_.ComputeLanguageIndex();
    UseQtOwnTexts();
    mainFrame_ = std::make_unique<CMainFrame>(*this);
    mainFrame_->SetTitleFromConnection();
    // Without a window manager "maximised" means nothing; start at full size anyway.
    if (QScreen* screen = mainFrame_->screen()) mainFrame_->setGeometry(screen->availableGeometry());
    mainFrame_->showMaximized();
    if (closeRequested_) {
        closeRequested_ = false;
        QMetaObject::invokeMethod(this, &COrbinApp::CloseOnRequest, Qt::QueuedConnection);
    }
    return true;
}

int COrbinApp::ExitInstance()
{
    CloseMainFrame();
    return 0;
}

void COrbinApp::CloseMainFrame() { mainFrame_.reset(); }

void COrbinApp::CloseOnRequest()
{
    // A modal dialog runs a loop of its own; it goes first, as a user would close it.
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* modal = activeModalWidget();
        if (!modal || !modal->close()) break;
    }
    // Still starting (a message box of the start-up ran the loop): end once the window is up.
    if (!mainFrame_ || !mainFrame_->isVisible()) {
        closeRequested_ = true;
        return;
    }
    if (!mainFrame_->close()) return;
    // Every loop ends, also that of a message box that refused to close.
    exit(0);
}

bool COrbinApp::SwitchLanguage(const std::string& path)
{
    if (!languages_.SwitchLanguage(path)) return false;
    UseQtOwnTexts();
    return true;
}

MsgAnswer COrbinApp::LocalizedMessageBox(QWidget* owner, const QString& text, MsgButtons buttons, MsgIcon icon)
{
    return ShowMessage(owner, text, buttons, icon, GetMessageBoxLanguageId());
}

bool COrbinApp::RunLanguageSetting(QWidget* owner)
{
    languages_.BuildLanguageList();
    CLanguageSettingDlg dialog(languages_, owner);
    if (dialog.exec() != QDialog::Accepted) return false;
    UseQtOwnTexts();
    return true;
}

void COrbinApp::OpenUserManual(QWidget* owner)
{
    const std::string code = GetLanguageCode();
    const std::string name = code == "en_US" ? std::string("UserManual.doc") : ::tr("UserManual.doc");
    const std::string path = manualFolder_ + name;
    if (!platform::FileExists(path)) {
        const char* text = code == "en_US"   ? "User manual file not found."
                           : code == "tw_CN" ? "未找到用戶手冊檔案。"
                                             : "未找到用户手册文件。";
        LocalizedMessageBox(owner, QString::fromUtf8(text), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void COrbinApp::OnAppAbout(QWidget* owner)
{
    CAboutDlg dialog(owner);
    dialog.exec();
}
