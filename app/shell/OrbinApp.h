#pragma once
// The application object: start-up, the language list and the user manual.
#include <QApplication>
#include <memory>
#include <string>

#include "app/i18n/Languages.h"
#include "app/i18n/QtOwnTexts.h"
#include "app/shell/MessageBox.h"

class CMainFrame;

class COrbinApp : public QApplication {
    Q_OBJECT
public:
    COrbinApp(int& argc, char** argv, Languages languages = Languages::ForProgram());
    ~COrbinApp() override;
    static COrbinApp* Instance();

    // Data folder, languages, main window; false ends the program at once.
    bool InitInstance();
    int ExitInstance();
    // Destroys the main window (template saved, instrument released).
    void CloseMainFrame();
    // A request from outside to end (a termination signal): closes the open
    // dialogs and the main window, then leaves the event loop.
    void CloseOnRequest();
    CMainFrame* MainFrame() const { return mainFrame_.get(); }

    Languages& LanguageSet() { return languages_; }
    void BuildLanguageList() { languages_.BuildLanguageList(); }
    std::string GetLanguageFilePath() const { return languages_.GetLanguageFilePath(); }
    std::string GetLanguageCode() const { return languages_.GetLanguageCode(); }
    bool SwitchLanguage(const std::string& path);
    int ComputeLanguageIndex() { return languages_.ComputeLanguageIndex(); }
    int LanguageIndex() const { return languages_.LanguageIndex(); }
    std::string GetLanguageDisplayName(const std::string& code) const
    {
        return languages_.GetLanguageDisplayName(code);
    }
    int GetMessageBoxLanguageId() const { return languages_.GetMessageBoxLanguageId(); }
    // A message box in the interface language (the user manual and update messages).
    MsgAnswer LocalizedMessageBox(QWidget* owner, const QString& text, MsgButtons buttons, MsgIcon icon);

    // Runs "Language Setting"; true when the user switched language.
    bool RunLanguageSetting(QWidget* owner);
    void OpenUserManual(QWidget* owner);
    void OnAppAbout(QWidget* owner);
    // Where the user manual is looked for (the shipped folder by default).
    void SetManualFolder(std::string folder) { manualFolder_ = std::move(folder); }

private:
    // Qt's own texts follow the interface language.
    void UseQtOwnTexts() { qtOwnTexts_.Use(GetLanguageCode()); }

    Languages languages_;
    QtOwnTexts qtOwnTexts_;
    std::string manualFolder_;
    std::unique_ptr<CMainFrame> mainFrame_;
    bool closeRequested_ = false;
};
