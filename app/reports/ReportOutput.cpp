/*
 * Connects the report buttons to output. Each call builds the report from fresh settings, the
 * app's record store and the current time, shows the report's messages, and then prints, writes a
 * PDF or writes a Word document. The file and print dialogs are reached through function objects
 * held in function-local statics. Tests can swap these out and restore the real dialogs by passing
 * an empty one.
 */
#include "app/reports/ReportOutput.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <ctime>

#include "app/i18n/QtTranslate.h"
#include "app/reports/OpenDocument.h"
#include "app/reports/PrintedReports.h"
#include "app/reports/ReportFileName.h"
#include "app/reports/ReportHooks.h"
#include "app/reports/ReportPainter.h"
#include "app/reports/WordReportBuilders.h"
#include "app/reports/WordReportMessages.h"
#include "app/shell/AppRecords.h"
#include "app/shell/MessageBox.h"
#include "platform/Folders.h"

namespace reports {
namespace {

QString ChooseWithDialog(QWidget* parent, const QString& title, const QString& initialPath, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, title, initialPath, filter);
}

bool RunPrintDialog(QWidget* parent, QPrinter& printer, bool plain)
{
    QPrintDialog dialog(&printer, parent);
    // Clearing all options hides those choices; otherwise the dialog keeps Qt's default options.
    if (plain) dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
    return dialog.exec() == QDialog::Accepted;
}

ReportFileChooser& Chooser()
{
    // The static starts as the real dialog on first use, so a replacement set later overrides it
    // for every following call.
    static ReportFileChooser chooser = ChooseWithDialog;
    return chooser;
}

PrintDialogRunner& Runner()
{
    static PrintDialogRunner runner = RunPrintDialog;
    return runner;
}

ReportDocument Build(const ReportRequest& request)
{
    // Settings are read on every call, so each report reflects the settings as they stand at that
    // moment.
    return BuildPrintedReport(request, InputsFromSettings(), AppRecords(), static_cast<std::int64_t>(std::time(nullptr)));
}

// The report's errors, then whether there is a page to print.
bool Ready(QWidget* parent, const ReportDocument& doc)
{
    for (const auto& message : doc.messages) ShowMessage(parent, QString::fromStdString(message));
    // Messages are shown even when blocks exist, so a report that stopped partway still prints its
    // blocks up to the error.
    return !doc.blocks.empty();
}

void ShowDrawingErrors(QWidget* parent, const PaintResult& result)
{
    for (const auto& error : result.errors) ShowTrMessage(parent, error);
}

// A file name from the report's name, without characters a path cannot hold.
QString PdfName(const std::string& name)
{
    QString file = QString::fromStdString(name).trimmed();
    // Only '/' is replaced: "A/B" becomes "A-B.pdf", and a blank name becomes "Report.pdf".
    file.replace(QLatin1Char('/'), QLatin1Char('-'));
    return (file.isEmpty() ? QStringLiteral("Report") : file) + QStringLiteral(".pdf");
}

}  // namespace

ReportFileChooser SetReportFileChooser(ReportFileChooser chooser)
{
    ReportFileChooser previous = Chooser();
    // An empty std::function throws when called, so it is replaced by the real dialog instead of
    // being stored.
    Chooser() = chooser ? std::move(chooser) : ReportFileChooser(ChooseWithDialog);
    return previous;
}

PrintDialogRunner SetPrintDialogRunner(PrintDialogRunner runner)
{
    PrintDialogRunner previous = Runner();
    Runner() = runner ? std::move(runner) : PrintDialogRunner(RunPrintDialog);
    return previous;
}

}  // namespace reports

using namespace reports;

void PrintReport(QWidget* parent, QPrinter& printer, const ReportRequest& request)
{
    const ReportDocument doc = Build(request);
    if (!Ready(parent, doc)) return;
    // The report is built and its messages are shown before the dialog, so an empty report never
    // asks for a printer; Opacity reports get the plain dialog.
    if (!Runner()(parent, printer, request.kind == ReportKind::Opacity)) return;
    ShowDrawingErrors(parent, PaintReport(printer, doc));
}

void SaveReportAsPdf(QWidget* parent, const ReportRequest& request)
{
    const ReportDocument doc = Build(request);
    if (!Ready(parent, doc)) return;
    // The file name is appended to the data folder text with no separator added in between.
    const QString initial = QString::fromStdString(platform::DataFolder()) + PdfName(doc.name);
    QString path = Chooser()(parent, TrQ("Save as PDF"), initial, TrQ("PDF files (*.pdf)"));
    if (path.isEmpty()) return;
    // The suffix test ignores case, so "x.PDF" is kept as it is rather than becoming "x.PDF.pdf".
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    const PaintResult result = PrintToPdf(doc, path.toStdString());
    // Ready has already ruled out an empty report, so started is false here only when the painter
    // could not begin on that file.
    if (!result.started) {
        ShowMessage(parent, QString::fromStdString(SaveFailureText(path.toStdString())));
        return;
    }
    ShowDrawingErrors(parent, result);
}

void WriteWordReport(QWidget* parent, const ReportRequest& request)
{
    const std::time_t now = std::time(nullptr);
    const std::string prefix = WordPrefix(request.kind);
    // An empty prefix ends the call without any message.
    if (prefix.empty()) return;
    std::tm local{};
    // The same now feeds both the file name and the document, so the minute in the name matches
    // the time written inside.
    localtime_r(&now, &local);
    const std::string path = UniqueReportPath(platform::DataFolder(), prefix, local);
    const WordOutcome outcome =
        WriteWordDocument(request, InputsFromSettings(), AppRecords(), static_cast<std::int64_t>(now), path);
    // NotWord shows nothing; Saved and NotSaved both reach FinishWordReport, which is told whether
    // the save succeeded.
    switch (outcome.status) {
    case WordOutcome::Refused: ShowMessage(parent, QString::fromStdString(outcome.detail)); break;
    case WordOutcome::NoTemplate: ShowTemplateFailure(parent, QString::fromStdString(outcome.detail)); break;
    case WordOutcome::NotWord: break;
    case WordOutcome::Saved:
    case WordOutcome::NotSaved: FinishWordReport(parent, outcome.status == WordOutcome::Saved, QString::fromStdString(path));
    }
}
