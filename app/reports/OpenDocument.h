#pragma once
// Opens a finished report with the desktop's default application; tests
// replace the opener so that nothing is started.
#include <QString>
#include <functional>

class QWidget;

using DocumentOpener = std::function<bool(const QString& path)>;

// Installs an opener (an empty one restores the desktop's); returns the previous one.
DocumentOpener SetDocumentOpener(DocumentOpener opener);
bool OpenDocument(const QString& path);

// After a report was written: opens it, or shows why it could not be saved.
void FinishWordReport(QWidget* owner, bool saved, const QString& path);
// Shows that the template could not be opened.
void ShowTemplateFailure(QWidget* owner, const QString& templatePath);
