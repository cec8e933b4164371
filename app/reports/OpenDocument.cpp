/*
 * Opens finished reports through a replaceable opener function that lives in one function-local
 * static. The static starts as the desktop's default handler, and SetDocumentOpener swaps it and
 * returns the previous opener. FinishWordReport either opens the saved file or shows the save
 * failure text.
 */
#include "app/reports/OpenDocument.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/reports/WordReportMessages.h"
#include "app/shell/MessageBox.h"

namespace {
bool DesktopOpen(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

DocumentOpener& Opener()
{
    // Held in a function-local static, so it is set up on first use.
    static DocumentOpener opener = DesktopOpen;
    return opener;
}
}  // namespace

DocumentOpener SetDocumentOpener(DocumentOpener opener)
{
    DocumentOpener previous = Opener();
    // Passing an empty function restores the desktop opener, so the stored opener is never empty.
    Opener() = opener ? std::move(opener) : DocumentOpener(DesktopOpen);
    return previous;
}

bool OpenDocument(const QString& path) { return Opener()(path); }

void FinishWordReport(QWidget* owner, bool saved, const QString& path)
{
    if (!saved) {
        ShowMessage(owner, QString::fromStdString(SaveFailureText(path.toStdString())));
        return;
    }
    OpenDocument(path);
}

void ShowTemplateFailure(QWidget* owner, const QString& templatePath)
{
    ShowMessage(owner, QString::fromStdString(TemplateFailureText(templatePath.toStdString())));
}
