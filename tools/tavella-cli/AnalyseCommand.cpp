// tavella-cli analyse: the cumulative analysis of a sample file against one standard.
#include <charconv>
#include <ostream>
#include <string>
#include <vector>

#include "app/analysis/CumulativeStatistics.h"
#include "app/analysis/DifferenceFigures.h"
#include "app/shell/SettingsColourSettings.h"
#include "app/shell/SettingsTable.h"
#include "colour/Evaluation.h"
#include "platform/CodePage.h"
#include "records/ListOrder.h"
#include "records/RecordLookup.h"
#include "records/RecordNames.h"
#include "tools/tavella-cli/Commands.h"
#include "tools/tavella-cli/Options.h"
#include "tools/tavella-cli/Output.h"
#include "tools/tavella-cli/RecordListing.h"

namespace cli {
namespace {

constexpr const char* kHelp =
    "Usage: tavella-cli analyse --standards FILE --standard NAME --samples FILE\n"
    "                           [--formula N] [--tolerance T] [--csv]\n"
    "Compare every sample of a record file with one standard, as the cumulative\n"
    "analysis of the program does.\n"
    "\n"
    "One line per sample, in the order the program lists them: the name, dL*,\n"
    "da*, db*, dC*, dH* (sample minus standard), dE with the formula, and Pass\n"
    "when dE is at most the tolerance, else Fail; fields are separated by tabs.\n"
    "Then the summary: the number of samples, the mean, standard deviation and\n"
    "maximum of dE, the mean of each difference and the pass rate. A figure that\n"
    "does not exist (no samples, a single sample's spread) is printed as '-'.\n"
    "Numbers are printed with six decimals.\n"
    "\n"
    "Options:\n"
    "      --standards FILE  record file holding the standard\n"
    "      --standard NAME   name of the standard (exact, case-sensitive)\n"
    "      --samples FILE    record file of the samples\n"
    "  -f, --formula N       colour difference formula, code or name as in\n"
    "                        'tavella-cli de --help' (default: the program's setting)\n"
    "  -t, --tolerance T     tolerance of dE (default: the program's setting)\n"
    "      --csv             comma-separated output with a header line; the\n"
    "                        summary follows after an empty line\n"
    "  -h, --help            display this help and exit\n"
    "\n"
    "Exit status: 0 on success; 1 when a file cannot be read or the standard is\n"
    "not in it; 2 when the command line is wrong.\n";

// The options the parser accepts; all take a value except csv, whose third field is false, and
// formula and tolerance also have short letters.
constexpr OptionSpec kSpecs[] = {{"standards", 0},  {"standard", 0},  {"samples", 0},
                                 {"formula", 'f'},  {"tolerance", 't'}, {"csv", 0, false}};

// The heads of the five differences and dE; WriteSummary uses the first five for its mean rows, in
// the same order as differences.view() in the table rows.
constexpr const char* kHeads[] = {"dL*", "da*", "db*", "dC*", "dH*", "dE"};

// names and figures run in parallel: entry i of both is the same sample, in listing order.
struct Table {
    std::vector<std::string> names;  // UTF-8
    std::vector<analysis::SampleFigures> figures;
};

// Writes each row as tab-separated fields, or as commas with each field passed through CsvField.
class Writer {
public:
    Writer(std::ostream& out, bool csv) : out_(out), csv_(csv) {}

    void Row(const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i) out_ << (csv_ ? ',' : '\t');
            out_ << (csv_ ? CsvField(fields[i]) : fields[i]);
        }
        out_ << '\n';
    }

private:
    std::ostream& out_;
    bool csv_;
};

// '-' stands for a figure that does not exist.
std::string Figure(const std::optional<double>& value) { return value ? FormatNumber(*value) : "-"; }

// Only a whole-string number is accepted: "1.5x" fails the end check, and from_chars also rejects
// a leading '+' or spaces.
std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reports the unreadable path on stderr; only a file that cannot be opened counts as a failure
// here.
bool LoadFile(const std::string& path, records::RecordList& list, Io io) {
    if (!records::ReadRecordFile(path, list).opened) {
        io.err << "tavella-cli: cannot read the record file '" << path << "'\n";
        return false;
    }
    return true;
}

// Puts the samples into list order by their names, then computes every sample's figures against
// the standard in one call.
Table Analyse(const T_FILE_NODE& standard, const records::RecordList& samples, const analysis::FigureRules& rules) {
    Table table;
    std::vector<T_FILE_NODE> ordered;
    for (std::size_t i : records::ListControlOrder(records::NamesOf(samples), true)) {
        ordered.push_back(samples[i]);
        table.names.push_back(records::RecordNameUtf8(samples[i]));
    }
    table.figures = analysis::FiguresOfAll(rules, standard, ordered);
    return table;
}

// Only CSV gets a header line; plain output starts directly with the sample rows.
void WriteTable(const Table& table, Writer& w, bool csv) {
    if (csv) {
        std::vector<std::string> head{"Name"};
        head.insert(head.end(), std::begin(kHeads), std::end(kHeads));
        head.emplace_back("Verdict");
        w.Row(head);
    }
    for (std::size_t i = 0; i < table.names.size(); ++i) {
        const auto& f = table.figures[i];
        std::vector<std::string> row{table.names[i]};
        for (double d : f.differences.view()) row.push_back(FormatNumber(d));
        row.push_back(FormatNumber(f.dE));
        row.emplace_back(f.passes ? "Pass" : "Fail");
        w.Row(row);
    }
}

void WriteSummary(const analysis::CumulativeSummary& s, Writer& w, std::ostream& out, bool csv) {
    if (csv) out << '\n';
    w.Row({"Samples", std::to_string(s.count)});
    w.Row({"Mean dE", Figure(s.meanDE)});
    w.Row({"Std dev dE", Figure(s.stdDevDE)});
    w.Row({"Max dE", Figure(s.maxDE)});
    // One mean row per difference head; when meanDifferences is absent, each row prints '-'.
    for (std::size_t i = 0; i < 5; ++i) {
        const auto mean = s.meanDifferences ? std::optional<double>(s.meanDifferences->value[i]) : std::nullopt;
        w.Row({std::string("Mean ") + kHeads[i], Figure(mean)});
    }
    const auto rate = s.passRate();
    // passRate is a fraction and is printed times 100 with a percent sign, so 0.75 becomes 75 with
    // six decimals and '%'.
    w.Row({"Pass rate", rate ? FormatNumber(*rate * 100) + "%" : "-"});
}

}  // namespace

// Option errors, help, stray operands and missing required options all end through UsageError
// before any setting or file is read.
int RunAnalyse(std::span<const std::string> args, Io io) {
    const ParsedOptions opts = ParseOptions(args, kSpecs);
    if (!opts.error.empty()) return UsageError(io, "analyse", opts.error);
    if (opts.help) {
        io.out << kHelp;
        return kExitOk;
    }
    if (!opts.operands.empty()) return UsageError(io, "analyse", "unexpected operand '" + opts.operands[0] + "'");
    for (const char* required : {"standards", "standard", "samples"}) {
        if (!opts.values.contains(required)) {
            return UsageError(io, "analyse", std::string("missing option '--") + required + "'");
        }
    }
    // The program's settings give the default formula and tolerance; --formula and --tolerance
    // then override them in rules.
    LoadSettings();
    SettingsColourSettings settings;
    auto rules = analysis::RulesFrom(0, settings, colour::ParseTolerance(ReadSetting(SettingKey::m_toleranceDeltaE)),
                                     analysis::VerdictRule::Screen);
    if (opts.values.contains("formula")) {
        const auto formula = FormulaFromText(opts.values.at("formula"));
        if (!formula) return UsageError(io, "analyse", "unknown formula '" + opts.values.at("formula") + "'");
        rules.formula = *formula;
    }
    if (opts.values.contains("tolerance")) {
        const auto tolerance = ParseNumber(opts.values.at("tolerance"));
        if (!tolerance) return UsageError(io, "analyse", "tolerance '" + opts.values.at("tolerance") + "' is no number");
        rules.tolerance = *tolerance;
    }

    records::RecordList standards, samples;
    // Either file being unreadable ends the command with the exit status the help gives as 1.
    if (!LoadFile(opts.values.at("standards"), standards, io) || !LoadFile(opts.values.at("samples"), samples, io)) {
        return kExitBadLine;
    }
    const std::string& name = opts.values.at("standard");
    // The UTF-8 name from the command line is converted with Utf8ToGbk before the lookup; an index
    // below 0 means no match.
    const int index = records::FindIndexByName(standards, platform::Utf8ToGbk(name));
    if (index < 0) {
        io.err << "tavella-cli: no standard named '" << name << "' in '" << opts.values.at("standards") << "'\n";
        return kExitBadLine;
    }
    const bool csv = opts.values.contains("csv");
    const Table table = Analyse(standards[static_cast<std::size_t>(index)], samples, rules);
    Writer writer(io.out, csv);
    WriteTable(table, writer, csv);
    // The summary is computed from the same figures as the rows, so its count and means match the
    // printed table.
    WriteSummary(analysis::Summarise(table.figures), writer, io.out, csv);
    return kExitOk;
}

}  // namespace cli
