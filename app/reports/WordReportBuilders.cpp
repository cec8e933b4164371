/*
 * Turns a report request into the cell entries and texts of the Word reports for colour
 * difference, cumulative difference and opacity, then writes the document. Each builder looks
 * records up by name and computes the figures under the inputs' rules. It lists WordEntry values
 * addressed by template row and column, which the Fill functions then place. WriteWordDocument
 * picks the builder by report kind and stops on what a builder rejects; only then does it open the
 * template and save the filled copy.
 */
#include "app/reports/WordReportBuilders.h"

#include <cmath>
#include <cstdio>

#include "app/analysis/ChartScale.h"
#include "app/analysis/ChromaticityFigures.h"
#include "app/analysis/CumulativeStatistics.h"
#include "app/i18n/TrFormat.h"
#include "app/i18n/Translator.h"
#include "app/reports/OpacityFigures.h"
#include "app/reports/ReportTexts.h"
#include "colour/CodeTables.h"
#include "colour/Evaluation.h"
#include "records/RecordNames.h"

namespace reports {
namespace {

WordHeader Header(const ReportInputs& in, std::string title)
{
    return {in.nameCn, in.nameEn, in.addrCn, in.addrEn, std::move(title)};
}

std::string SignatureLine(std::string_view scope)
{
    // The padding spaces are part of the format, which is also the translation key in the scope.
    return i18n::TrFormat(scope, "%s                    %s                ", Translate(scope, "Test:").c_str(),
                          Translate(scope, "Audit:").c_str());
}

// The autoscale of a single point.
analysis::AxisScale ScaleOf(double x, double y)
{
    const double xs[] = {x}, ys[] = {y};
    // Without a scale, the default AxisScale is used.
    return analysis::Autoscale(xs, ys).value_or(analysis::AxisScale{});
}

void Put(std::vector<WordEntry>& entries, int row, int column, std::string text, int align = kAlignCenter)
{
    entries.push_back({CellAddress(row, column), std::move(text), align});
}

void AddResult(DifferenceWordReport& r, const ReportInputs& in, const T_FILE_NODE& standard, const T_FILE_NODE& sample)
{
    const int system = in.system;
    const int illuminant = in.rules.illuminant;
    const bool hunter = system == 3;
    // The diagram always uses CIELab differences (system 1), or Hunter differences in Hunter Lab,
    // whatever the table's system is.
    const auto d = analysis::DifferencesIn(hunter ? 3 : 1, standard, sample, illuminant).value;
    const double dL = d[0], da = d[1], db = d[2];
    const analysis::AxisScale ab = ScaleOf(da, db);
    // Each difference becomes a fraction of its axis's full span, which is columns or rows times
    // the unit. For example, da = 0.6 with 4 columns of 0.5 gives abX = 0.3.
    r.abX = da / (ab.columns * ab.unit);
    r.abY = db / (ab.rows * ab.unit);
    const analysis::AxisScale light = ScaleOf(da, dL);
    r.lightnessY = dL / (light.rows * light.unit);

    const auto words = DirectionWords(system, standard);
    // The axis labels show half the span, cut to an integer, so a span of 2 is labelled +1 and -1.
    const int half = static_cast<int>(ab.columns * ab.unit / 2);
    auto& l = r.labels;
    Put(l, 1, 1, Rp("Test Result"));
    Put(l, 2, 1, words.negativeA, kAlignRight);
    Put(l, 2, 2, words.positiveB, kAlignRight);
    Put(l, 2, 3, "+" + std::to_string(half));
    Put(l, 2, 4, words.positiveA, kAlignLeft);
    Put(l, 2, 6, words.positiveL, kAlignLeft);
    Put(l, 4, 2, words.negativeB, kAlignRight);
    Put(l, 4, 3, "-" + std::to_string(half));
    Put(l, 4, 6, words.negativeL, kAlignLeft);
    Put(l, 5, 1, DifferenceHeading(in));
    Put(l, 7, 1, Rp("Standard"));
    Put(l, 8, 1, Rp("Sample"));
    Put(l, 9, 1, Rp("Color Diff"));
    Put(l, 10, 1, Rp("Result"));
    Put(l, 11, 1, Rp("Remark"));

    const auto heads = ValueHeads(system);
    // System 0 has five components in columns 2..6, and the others have three in columns 2..4. The
    // formula and dE* follow in column n + 1 and the shade heads in columns n + 2..n + 4. System 1
    // therefore puts them in columns 5 and 6..8.
    const int n = system == 0 ? 6 : 4;
    r.columns = n;
    const auto figures = analysis::FiguresOf(in.rules, standard, sample);
    const auto sv = Numbers(analysis::ValuesIn(system, standard, illuminant));
    const auto tv = Numbers(analysis::ValuesIn(system, sample, illuminant));
    const auto dv = Numbers(figures.differences);
    auto& v = r.values;
    Put(v, 6, n + 1, std::string(colour::FormulaName(in.rules.formula)));
    Put(v, 9, n + 1, analysis::ThreeDecimals(figures.dE));
    for (int c = 2; c <= n; ++c) {
        const auto i = static_cast<std::size_t>(c - 2);
        Put(v, 6, c, heads[i]);
        Put(v, 7, c, sv[i]);
        Put(v, 8, c, tv[i]);
        Put(v, 9, c, dv[i]);
    }
    const auto shade = ShadeWords(system, standard, sample, illuminant);
    Put(v, 6, n + 2, Rp("Color Shade"));
    Put(v, 6, n + 3, Rp("Hue"));
    Put(v, 6, n + 4, Rp("Chroma"));
    Put(v, 7, n + 2, shade.lightness);
    Put(v, 7, n + 3, shade.hue);
    Put(v, 7, n + 4, shade.chroma);
    Put(v, 10, 2, VerdictText("Report", figures.passes));
    Put(v, 11, 2,
        FootnoteText(in.model),
        kAlignLeft);
}

CumulativeWordReport::Row RowOf(const analysis::SampleFigures& f)
{
    CumulativeWordReport::Row row;
    row.deltaE = analysis::ThreeDecimals(f.dE);
    row.differences = Numbers(f.differences);
    row.verdict = VerdictText("Report", f.passes);
    return row;
}

}  // namespace

std::optional<DifferenceWordReport> DifferenceWord(const ReportRequest& rq, const ReportInputs& in,
                                                   const records::RecordStore& store, std::int64_t now,
                                                   std::string& error)
{
    if (!analysis::KnownColourSystem(in.system)) {
        error = tr("error bsx_flag!");
        return std::nullopt;
    }
    // A name that is not found gives an all-zero record. Its empty name switches the result part
    // off below, while the sample information is still written.
    const T_FILE_NODE standard = Lookup(store, records::kStandardList, rq.standardName);
    const T_FILE_NODE sample = Lookup(store, records::kSampleList, rq.sampleName);
    DifferenceWordReport r;
    r.header = Header(in, Rp("Color Difference Analysis"));
    auto& t = r.table1;
    Put(t, 1, 1, Rp("No.:"), kAlignLeft);
    Put(t, 1, 2, Translator::FormatDate(now), kAlignRight);
    Put(t, 2, 1, Rp("Sample Information"));
    Put(t, 3, 2, Rp("Standard"));
    Put(t, 3, 3, Rp("Sample"));
    Put(t, 4, 1, Rp("Name"));
    Put(t, 4, 2, records::RecordNameUtf8(standard));
    Put(t, 4, 3, records::RecordNameUtf8(sample));
    Put(t, 5, 1, Rp("From"));
    Put(t, 6, 1, Rp("Batch No."));
    Put(t, 7, 1, Rp("Character"));
    Put(t, 8, 1, Rp("Test Time"));
    Put(t, 8, 2, RecordTimeText(standard));
    Put(t, 8, 3, RecordTimeText(sample));
    r.withResult = standard.name[0] != '\0' && sample.name[0] != '\0';
    if (r.withResult) AddResult(r, in, standard, sample);
    r.signature = SignatureLine("Report");
    return r;
}

std::optional<CumulativeWordReport> CumulativeWord(const ReportRequest& rq, const ReportInputs& in,
                                                   const records::RecordStore& store, std::int64_t now,
                                                   std::string& error)
{
    const int system = in.system;
    if (!analysis::KnownColourSystem(system)) {
        error = tr("error bsx_flag!");
        return std::nullopt;
    }
    const T_FILE_NODE standard = Lookup(store, records::kStandardList, rq.standardName);
    std::vector<T_FILE_NODE> samples;
    for (const auto& name : rq.sampleNames) samples.push_back(Lookup(store, records::kSampleList, name));
    // Figures come in the order of sampleNames, so row k + 1 belongs to the k-th name. A name that
    // is not found still gets a row, built from its all-zero record.
    const auto figures = analysis::FiguresOfAll(in.rules, standard, samples);

    CumulativeWordReport r;
    r.header = Header(in, Rp("Color Difference Analysis"));
    r.standardLine = Rp("Standrad Name:") + StandardLine(system, standard, in.rules.illuminant);
    r.numberHead = Rp("No.");
    r.nameHead = Rp("Sample Name");
    r.deltaEHead = tr("dE*");
    r.resultHead = Rp("Result");
    for (const auto& head : analysis::DifferenceHeads(system)) r.differenceHeads.push_back(tr(head));
    for (std::size_t k = 0; k < samples.size(); ++k) {
        auto row = RowOf(figures[k]);
        row.number = std::to_string(k + 1);
        row.name = records::RecordNameUtf8(samples[k]);
        r.samples.push_back(row);
    }
    r.averageCaption = AverageCaption(in);
    // The average row keeps one empty cell per difference head, so the template row is filled the
    // same way when there are no samples.
    const std::vector<std::string> blanks(r.differenceHeads.size());
    r.average.differences = blanks;
    const analysis::CumulativeSummary s = analysis::Summarise(figures);
    if (s.meanDE) {  // no mean of nothing: the cells stay empty without samples
        analysis::SampleFigures mean;
        mean.dE = *s.meanDE;
        mean.differences = *s.meanDifferences;
        // The mean's verdict is judged against the rules' tolerance.
        mean.passes = colour::Passes(mean.dE, in.rules.tolerance, true);
        r.average = RowOf(mean);
    }
    r.statistics = StatisticsTexts(s);
    r.date = Translator::FormatDate(now);
    // The signature is translated in scope "Global" here, unlike the difference report's "Report".
    r.signature = SignatureLine("Global");
    return r;
}

OpacityWordReport OpacityWord(const ReportRequest& rq, const ReportInputs& in, std::int64_t now)
{
    // The opacity readings come from the request itself through OpacityFiguresOf, and this builder
    // has no refusal path.
    const OpacityFigures f = OpacityFiguresOf(rq, in, true);
    OpacityWordReport r;
    r.header = Header(in, tr("Opacity Testing Report"));
    r.date = Translator::FormatDate(now);
    r.condition = f.condition;
    r.whiteCaption = tr("White Base Sample");
    r.blackCaption = tr("Black Base Sample");
    r.opacityCaption = tr("Opacity");
    r.heads = f.heads;
    r.white = f.white;
    r.black = f.black;
    r.opacity = f.opacity;
    r.instrument = tr("Instrument: ") + in.model;
    r.signature = i18n::trf("%s                %s               ", tr("Test:").c_str(), tr("Audit:").c_str());
    return r;
}

std::string WordPrefix(ReportKind kind)
{
    // Only the three kinds with a Word document have a prefix; the others get an empty text.
    switch (kind) {
    case ReportKind::Difference: return "SCFX";
    case ReportKind::Cumulative: return "SCLJFX";
    case ReportKind::Opacity: return "Opacity";
    default: return {};
    }
}

namespace {

template <typename Content, typename Fill>
WordOutcome Write(const char* templateFile, const Content& content, Fill fill, const std::string& path)
{
    // A template that fails to open yields NoTemplate with its path, and fill runs only on an
    // opened template. A failed save yields NotSaved with the target path.
    const std::string templatePath = ReportTemplatePath(templateFile);
    WordReport doc;
    if (doc.Open(templatePath) != TemplateStatus::Ok) return {WordOutcome::NoTemplate, templatePath};
    fill(doc, content);
    return doc.SaveAs(path) ? WordOutcome{} : WordOutcome{WordOutcome::NotSaved, path};
}

}  // namespace

WordOutcome WriteWordDocument(const ReportRequest& rq, const ReportInputs& in, const records::RecordStore& store,
                              std::int64_t now, const std::string& path)
{
    std::string error;
    switch (rq.kind) {
    case ReportKind::Difference:
        // The difference and cumulative builders can refuse an unknown colour system. The refusal
        // carries their error text, and no template is opened.
        if (const auto r = DifferenceWord(rq, in, store, now, error))
            return Write(kDifferenceTemplate, *r, FillDifferenceReport, path);
        return {WordOutcome::Refused, error};
    case ReportKind::Cumulative:
        if (const auto r = CumulativeWord(rq, in, store, now, error))
            return Write(kCumulativeTemplate, *r, FillCumulativeReport, path);
        return {WordOutcome::Refused, error};
    case ReportKind::Opacity: return Write(kOpacityTemplate, OpacityWord(rq, in, now), FillOpacityReport, path);
    // Kinds without a Word template give NotWord.
    default: return {WordOutcome::NotWord, {}};
    }
}

}  // namespace reports
