#pragma once
// The dialogs the report buttons open, replaceable so that tests answer them.
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace reports {

// Returns the chosen path, or an empty text when the user cancels.
using ReportFileChooser = std::function<QString(QWidget* parent, const QString& title, const QString& initialPath,
                                                const QString& filter)>;
// Lets the user choose and set up the printer; false when cancelled. plain:
// without page range, selection and print to file.
using PrintDialogRunner = std::function<bool(QWidget* parent, QPrinter& printer, bool plain)>;

// Each installs a replacement (an empty one restores the real dialog) and returns the previous one.
ReportFileChooser SetReportFileChooser(ReportFileChooser chooser);
PrintDialogRunner SetPrintDialogRunner(PrintDialogRunner runner);

}  // namespace reports
