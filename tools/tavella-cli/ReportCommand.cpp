// tavella-cli report: the printed page (PDF) or the Word document of the colour
// difference and cumulative analyses, drawn by the program's own report code.
#include <QApplication>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <ostream>
#include <string>

#include "app/reports/PrintedReports.h"
#include "app/reports/ReportPainter.h"
#include "app/reports/WordReportBuilders.h"
#include "app/reports/WordReportMessages.h"
#include "app/shell/SettingsTable.h"
#include "platform/CodePage.h"
#include "records/ListOrder.h"
#include "records/RecordLookup.h"
#include "records/RecordNames.h"
#include "tools/tavella-cli/Commands.h"
#include "tools/tavella-cli/Options.h"
#include "tools/tavella-cli/Output.h"

namespace cli {
namespace {

constexpr const char* kHelp =
    "Usage: tavella-cli report difference --standards FILE --standard NAME\n"
    "                                     --samples FILE --sample NAME (--pdf OUT | --docx OUT)\n"
    "       tavella-cli report cumulative --standards FILE --standard NAME\n"
    "                                     --samples FILE [--sample NAME]... (--pdf OUT | --docx OUT)\n"
    "Write the report of one standard against one sample (difference) or against\n"
    "many samples (cumulative) as the program prints it (PDF) or writes it for a\n"
    "word processor (.docx). The cumulative report takes every sample of the file,\n"
    "in the order the program lists them, unless samples are named; named samples\n"
    "appear in the order given.\n"
    "\n"
    "The colour system, difference formula, tolerance, light, aperture, user\n"
    "profile and instrument model come from the program's settings file. Without\n"
    "a display the page is drawn off screen.\n"
    "\n"
    "Options:\n"
    "      --standards FILE  record file holding the standard\n"
    "      --standard NAME   name of the standard (exact, case-sensitive)\n"
    "      --samples FILE    record file of the samples\n"
    "      --sample NAME     a sample's name; repeat it for several samples\n"
    "      --pdf OUT         write the printed page as a PDF file\n"
    "      --docx OUT        write the Word document\n"
    "  -h, --help            display this help and exit\n"
    "\n"
    "Exit status: 0 on success; 1 when a file cannot be read or written, or a\n"
    "record is not in its file; 2 when the command line is wrong.\n";

// All six options take a value and none has a short letter; a repeated --sample is read from
// opts.repeated rather than opts.values.
constexpr OptionSpec kSpecs[] = {{"standards", 0}, {"standard", 0}, {"samples", 0},
                                 {"sample", 0},    {"pdf", 0},      {"docx", 0}};

// Only whether the file opened is checked, so a file that loads as damaged still goes ahead with
// the records that were read.
bool Load(const std::string& path, records::RecordList& list, Io io)
{
    if (records::ReadRecordFile(path, list).opened) return true;
    io.err << "tavella-cli: cannot read the record file '" << path << "'\n";
    return false;
}

// The UTF-8 name from the command line goes through Utf8ToGbk before the exact lookup, so the
// match is made on the name as the record file encodes it.
bool Has(const records::RecordList& list, const std::string& name)
{
    return records::FindIndexByName(list, platform::Utf8ToGbk(name)) >= 0;
}

// The windowing system of the drawing code; off screen without a display.
std::unique_ptr<QApplication> StartQt()
{
    // When a Qt application already exists, it is left in place and the returned pointer owns
    // nothing.
    if (QCoreApplication::instance()) return nullptr;
    // The offscreen platform is chosen only without DISPLAY and WAYLAND_DISPLAY; setenv with
    // overwrite 0 keeps any QT_QPA_PLATFORM the user already set.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt warns on standard error without one; a script's error output should hold our messages only.
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        // A per-user folder named by uid with mode 0700; if it already exists it is used as it is.
        const std::string runtime = "/tmp/runtime-" + std::to_string(getuid());
        if (mkdir(runtime.c_str(), 0700) == 0 || errno == EEXIST) setenv("XDG_RUNTIME_DIR", runtime.c_str(), 0);
    }
    // Static because QApplication keeps references to argc and argv, so both must outlive the
    // application object.
    static int argc = 1;
    static char name[] = "tavella-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

int Write(const reports::ReportRequest& request, const records::RecordStore& store, const ParsedOptions& opts, Io io)
{
    // Settings must be loaded before InputsFromSettings reads them.
    LoadSettings();
    const reports::ReportInputs inputs = reports::InputsFromSettings();
    // The time is taken once and passed to whichever builder runs, so the report carries a single
    // time.
    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    // Held until Write returns, so the application stays alive through building and writing the
    // document.
    const auto qt = StartQt();
    // RunReport has already ensured exactly one of --pdf and --docx, so when pdf is absent,
    // at("docx") below cannot throw.
    if (opts.values.contains("pdf")) {
        const std::string& out = opts.values.at("pdf");
        const reports::ReportDocument doc = reports::BuildPrintedReport(request, inputs, store, now);
        for (const auto& message : doc.messages) io.err << "tavella-cli: " << message << '\n';
        // Any message at all counts as failure, even when blocks were built, so no page is printed
        // from a document with problems.
        if (doc.blocks.empty() || !doc.messages.empty()) return kExitBadLine;
        const reports::PaintResult result = reports::PrintToPdf(doc, out);
        // Paint errors are printed, but only result.started decides failure, so a started print
        // that reports errors still exits 0.
        for (const auto& error : result.errors) io.err << "tavella-cli: " << error << '\n';
        if (!result.started) {
            io.err << "tavella-cli: " << SaveFailureText(out) << '\n';
            return kExitBadLine;
        }
        return kExitOk;
    }
    const std::string& out = opts.values.at("docx");
    const reports::WordOutcome outcome = reports::WriteWordDocument(request, inputs, store, now, out);
    // NoTemplate and NotSaved get their own texts; any other status that is not Saved prints
    // outcome.detail as it is.
    switch (outcome.status) {
    case reports::WordOutcome::Saved: return kExitOk;
    case reports::WordOutcome::NoTemplate: io.err << "tavella-cli: " << TemplateFailureText(outcome.detail) << '\n'; break;
    case reports::WordOutcome::NotSaved: io.err << "tavella-cli: " << SaveFailureText(out) << '\n'; break;
    default: io.err << "tavella-cli: " << outcome.detail << '\n';
    }
    return kExitBadLine;
}

}  // namespace

// The kind must be the first argument, and options are parsed only after it; files are loaded and
// names checked before any settings or Qt work starts.
int RunReport(std::span<const std::string> args, Io io)
{
    // Help is checked before the kind, so "report --help" works without naming a kind.
    if (!args.empty() && (args[0] == "-h" || args[0] == "--help")) {
        io.out << kHelp;
        return kExitOk;
    }
    if (args.empty()) return UsageError(io, "report", "missing report kind (difference or cumulative)");
    const std::string& kind = args[0];
    if (kind != "difference" && kind != "cumulative")
        return UsageError(io, "report", "unknown report kind '" + kind + "'");
    const ParsedOptions opts = ParseOptions(args.subspan(1), kSpecs);
    if (!opts.error.empty()) return UsageError(io, "report", opts.error);
    if (opts.help) {
        io.out << kHelp;
        return kExitOk;
    }
    if (!opts.operands.empty()) return UsageError(io, "report", "unexpected operand '" + opts.operands[0] + "'");
    // --sample is not among these because a cumulative report may omit it; the difference case is
    // checked separately below.
    for (const char* required : {"standards", "standard", "samples"})
        if (!opts.values.contains(required))
            return UsageError(io, "report", std::string("missing option '--") + required + "'");
    const bool difference = kind == "difference";
    const auto named = opts.repeated.contains("sample") ? opts.repeated.at("sample") : std::vector<std::string>{};
    // A difference report needs exactly one --sample: both zero and two are usage errors.
    if (difference && named.size() != 1) return UsageError(io, "report", "a difference report needs one '--sample'");
    // Equal presence means both were given or neither was, and each case is rejected.
    if (opts.values.contains("pdf") == opts.values.contains("docx"))
        return UsageError(io, "report", "give either '--pdf OUT' or '--docx OUT'");

    records::RecordStore store;
    // Each List call returns the store's list, which Load fills in place; a standards file that
    // cannot be read stops the command before the samples file is read.
    if (!Load(opts.values.at("standards"), store.List(records::kStandardList), io) ||
        !Load(opts.values.at("samples"), store.List(records::kSampleList), io))
        return kExitBadLine;
    reports::ReportRequest request;
    request.kind = difference ? reports::ReportKind::Difference : reports::ReportKind::Cumulative;
    request.standardName = opts.values.at("standard");
    // The standard is checked first, then each named sample in the order given, and the first
    // missing name ends the command.
    if (!Has(store.List(records::kStandardList), request.standardName)) {
        io.err << "tavella-cli: no standard named '" << request.standardName << "' in '"
               << opts.values.at("standards") << "'\n";
        return kExitBadLine;
    }
    for (const auto& name : named)
        if (!Has(store.List(records::kSampleList), name)) {
            io.err << "tavella-cli: no sample named '" << name << "' in '" << opts.values.at("samples") << "'\n";
            return kExitBadLine;
        }
    const auto& samples = store.List(records::kSampleList);
    if (difference) {
        request.sampleName = named.front();
    } else if (!named.empty()) {
        request.sampleNames = named;
    } else {
        // Without named samples, every sample is used in the list order for samples (true), with
        // each name converted back to UTF-8 for the request.
        for (std::size_t i : records::ListControlOrder(records::NamesOf(samples), true))
            request.sampleNames.push_back(records::RecordNameUtf8(samples[i]));
    }
    return Write(request, store, opts, io);
}

}  // namespace cli
