/*
 * Shows the program's About dialog: an icon, a translated version line, a purpose line, an OK
 * button and a button that starts an update check. The constructor builds and translates the
 * layout, then fixes the dialog's size. CheckForUpdates uses the stored update context if one was
 * given, otherwise the program's own. When the context has no quit action, it supplies one that
 * closes this dialog and the main window and then ends the application.
 */
#include "app/shell/AboutDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QApplication>
#include <QTimer>

#include "app/i18n/QtTranslate.h"
#include "app/i18n/TrFormat.h"
#include "app/shell/ToolbarIcons.h"
#include "app/shell/Commands.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Tavella"));
    auto* icon = new QLabel(this);
    icon->setPixmap(ToolbarIcon(cmd::ChromaticityIndex).pixmap(48, 48));
    version_ = new QLabel(this);
    version_->setObjectName(QStringLiteral("version"));
    auto* purpose = new QLabel(QStringLiteral("Color quality control software for the portable colorimeter"), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    check_ = new QPushButton(QStringLiteral("Check for Updates"), this);
    check_->setObjectName(QStringLiteral("checkForUpdates"));
    connect(check_, &QPushButton::clicked, this, &CAboutDlg::CheckForUpdates);

    auto* text = new QVBoxLayout;
    text->addWidget(version_);
    text->addWidget(purpose);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(check_);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    TranslateWindow(this, "About Tavella");
    // The version line is set after TranslateWindow, formatted through the same "About Tavella"
    // context with the program name and kVersion.
    version_->setText(QString::fromStdString(
        i18n::TrFormat("About Tavella", "%s Version %s", "Tavella", kVersion)));
    // The size is fixed after all texts are set, so it fits the translated texts.
    setFixedSize(sizeHint());
}

// The button stays disabled while a check runs, so a second click cannot start a second download.
void CAboutDlg::CheckForUpdates()
{
    // A copy is used, so the quit action added below does not change a stored context.
    update::UpdateContext context = context_ ? *context_ : update::ProgramUpdateContext();
    if (!context.quit) {
        // The dialog is accepted at once. Closing the main window and quitting are posted with a
        // zero timer, so they run only after control returns to the event loop. The QPointer skips
        // the close if the window is already gone.
        context.quit = [this] {
            accept();
            QWidget* mainWindow = parentWidget() ? parentWidget()->window() : nullptr;
            QTimer::singleShot(0, qApp, [mainWindow = QPointer<QWidget>(mainWindow)] {
                if (mainWindow) mainWindow->close();
                QCoreApplication::quit();
            });
        };
    }
    check_->setEnabled(false);
    // The result of the check is kept in lastCheck_.
    lastCheck_ = update::CheckForUpdates(this, context);
    check_->setEnabled(true);
}
