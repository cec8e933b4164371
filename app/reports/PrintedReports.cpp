/*
 * Lays out the printed reports as an ordered list of blocks: captions, tables, text lines and a
 * difference diagram. BuildPrintedReport chooses a page by the request's kind. It first adds the
 * shared header (profile, title and a number-and-date line) for kinds 1 to 4, while the retrieval
 * page has no header and the opacity page sets its own margins and profile. Each page builder
 * appends its blocks in print order and reads its records by name from the store's standard,
 * sample or database lists. A page whose colour system is not known adds an error text to
 * doc.messages and returns with no page blocks, though a header added earlier stays.
 */
#include "app/reports/PrintedReports.h"

#include <cmath>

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

constexpr TextStyle kHei14{Face::Hei, 14, false};
constexpr TextStyle kHei12{Face::Hei, 12, false};
constexpr TextStyle kTableText{Face::Arial, 13, false};

// Shown, translated, whenever a page meets a colour system that analysis::KnownColourSystem
// rejects.
const char* const kSystemError = "error bsx_flag in ondraw3()";

std::vector<Cell> Cells(const std::vector<std::string>& texts)
{
    std::vector<Cell> cells;
    for (const auto& t : texts) cells.push_back({t});
    return cells;
}

// A one-cell caption table.
TableBlock Caption(const std::string& text, int gapBefore = 8, TextStyle style = kHei14)
{
    TableBlock t;
    t.segments = {{1, 1}};
    t.rows = {{Cell{text}}};
    t.style = style;
    t.gapBefore = gapBefore;
    return t;
}

LineBlock Line(std::string left, TextStyle style, int gapBefore = 6)
{
    LineBlock l;
    l.left = std::move(left);
    l.style = style;
    l.gapBefore = gapBefore;
    return l;
}

LineBlock Signature(int gapBefore = 24)
{
    LineBlock l = Line(Rp("Test:"), kHei14, gapBefore);
    l.at = {{0.5, Rp("Audit:")}};
    return l;
}

LineBlock Centred(std::string text, TextStyle style, int gapBefore)
{
    LineBlock l;
    l.centre = std::move(text);
    l.style = style;
    l.gapBefore = gapBefore;
    return l;
}

// The user profile and the title; the English name is bold on the analysis pages only.
void AddProfile(ReportDocument& doc, const ReportInputs& in, const std::string& title, bool boldName, bool boldTitle,
                int top)
{
    LineBlock addr;
    addr.left = in.addrCn;
    addr.style = {Face::Hei, 12, false};
    addr.right = in.addrEn;
    addr.rightStyle = TextStyle{Face::Arial, 12, false};
    addr.gapBefore = 12;
    // Adds, in print order: the Chinese name at the top gap, the English name 2 below it, the
    // address line (Chinese on the left, English on the right) and the title 24 below.
    doc.blocks.insert(doc.blocks.end(), {Centred(in.nameCn, {Face::Hei, 30, false}, top),
                                         Centred(in.nameEn, {Face::Arial, 20, boldName}, 2), addr,
                                         Centred(title, {Face::Hei, 24, boldTitle}, 24)});
}

// The header block of kinds 1 to 4: profile, title, date and the number label.
void AddHeader(ReportDocument& doc, const ReportInputs& in, const std::string& title, const std::string& numberLabel,
               std::int64_t now)
{
    // The analysis pages use a top gap of 60, a bold English name and a plain title; the opacity
    // page calls AddProfile with the opposite settings.
    AddProfile(doc, in, title, true, false, 60);
    LineBlock date;
    date.left = numberLabel;
    date.right = Translator::FormatDateTime(now);
    date.style = kHei14;
    date.gapBefore = 30;
    doc.blocks.push_back(date);
}

// Kind 1: one standard against one sample.
void DifferencePage(ReportDocument& doc, const ReportRequest& rq, const ReportInputs& in,
                    const records::RecordStore& store)
{
    const int system = in.system;
    const T_FILE_NODE standard = Lookup(store, records::kStandardList, rq.standardName);
    const T_FILE_NODE sample = Lookup(store, records::kSampleList, rq.sampleName);
    // The records are looked up before this check, but nothing from them is printed when the
    // system is unknown.
    if (!analysis::KnownColourSystem(system)) {
        doc.messages.push_back(tr(kSystemError));
        return;
    }
    doc.blocks.push_back(Caption(Rp("Sample Information"), 10));
    TableBlock info;
    info.segments = {{1, 1}, {4, 2}};
    info.gapBefore = 0;
    // The From, Batch No. and Character rows are left blank for filling in by hand.
    info.rows = {Cells({"", Rp("Standard"), Rp("Sample")}),
                 Cells({Rp("Name"), records::RecordNameUtf8(standard), records::RecordNameUtf8(sample)}),
                 Cells({Rp("From"), "", ""}),
                 Cells({Rp("Batch No."), "", ""}),
                 Cells({Rp("Character"), "", ""}),
                 Cells({Rp("Test Time"), RecordTimeText(standard), RecordTimeText(sample)})};
    doc.blocks.push_back(info);
    doc.blocks.push_back(Caption(Rp("Test Result")));

    const int illuminant = in.rules.illuminant;
    const bool hunter = system == 3;
    // The diagram always uses difference system 3 for Hunter and 1 otherwise, so its three axes
    // are the lightness and two opponent differences even when the table shows other components.
    const auto diagram = analysis::DifferencesIn(hunter ? 3 : 1, standard, sample, illuminant).value;
    const auto words = DirectionWords(system, standard);
    DiagramBlock chart;
    chart.dL = diagram[0];
    chart.da = diagram[1];
    chart.db = diagram[2];
    chart.right = words.positiveA;
    chart.left = words.negativeA;
    chart.top = words.positiveB;
    chart.bottom = words.negativeB;
    chart.lightTop = words.positiveL;
    chart.lightBottom = words.negativeL;
    chart.height = 230;
    chart.gapBefore = 0;
    doc.blocks.push_back(chart);

    doc.blocks.push_back(Caption(DifferenceHeading(in)));
    const analysis::SampleFigures figures = analysis::FiguresOf(in.rules, standard, sample);
    std::vector<std::string> head = ValueHeads(system);
    head.emplace_back(colour::FormulaName(in.rules.formula));
    // n is the number of value heads plus one column for the colour-difference formula.
    const int n = static_cast<int>(head.size());
    TableBlock values;
    values.segments = {{1, 1}, {std::max(4, n), n}};
    values.gapBefore = 0;
    auto row = [&](const std::string& label, std::vector<std::string> texts, bool last) {
        std::vector<Cell> cells{Cell{label}};
        for (auto& t : texts) cells.push_back({t});
        // Each row is padded or cut to the label plus n cells, so rows line up even though the
        // Standard and Sample rows have no value for the formula column.
        cells.resize(static_cast<std::size_t>(n) + 1);
        if (last) cells.back().red = true;
        return cells;
    };
    values.rows.push_back(row("", head, false));
    values.rows.push_back(row(Rp("Standard"), Numbers(analysis::ValuesIn(system, standard, illuminant)), false));
    values.rows.push_back(row(Rp("Sample"), Numbers(analysis::ValuesIn(system, sample, illuminant)), false));
    // In the Standard and Sample rows the formula column has nothing to show, so it is struck
    // through.
    values.rows[1].back().struck = values.rows[2].back().struck = true;
    auto diff = Numbers(figures.differences);
    // dE goes last, under the formula's name, and that cell of the difference row is printed red.
    diff.push_back(analysis::ThreeDecimals(figures.dE));
    values.rows.push_back(row(Rp("Color Diff"), diff, true));
    doc.blocks.push_back(values);

    const auto shade = ShadeWords(system, standard, sample, illuminant);
    TableBlock shades;
    shades.segments = {{1, 3}};
    shades.rows = {Cells({Rp("Color Shade"), Rp("Hue"), Rp("Chroma")}),
                   Cells({shade.lightness, shade.hue, shade.chroma})};
    doc.blocks.push_back(shades);

    doc.blocks.push_back(Caption(Rp("MI")));
    TableBlock mi;
    mi.segments = {{1, 2}};
    mi.rows = {Cells({"", ""})};
    mi.gapBefore = 0;
    doc.blocks.push_back(mi);
    TableBlock result;
    result.segments = {{1, 1}, {4, 1}};
    result.rows = {Cells({Rp("Result"), VerdictText("Report", figures.passes)}), Cells({Rp("Remark"), ""})};
    result.rows[0][1].red = true;
    doc.blocks.push_back(result);

    const std::string note = FootnoteText(in.model);
    // The footnote prints as two lines when it contains a newline; with none, substr(0, npos)
    // prints it whole on one line.
    const auto cut = note.find('\n');
    doc.blocks.push_back(Line(note.substr(0, cut), kHei12, 10));
    if (cut != std::string::npos) doc.blocks.push_back(Line(note.substr(cut + 1), kHei12, 2));
    doc.blocks.push_back(Signature(16));
}

std::vector<std::string> ComponentHeads(int system)
{
    switch (system) {
    case 0: return {"L*", "a*", "b*", "c*", "h*"};
    case 1: return {"L*", "a*", "b*"};
    case 2: return {"X*", "Y*", "Z*"};
    default: return {"HL*", "Ha*", "Hb*"};
    }
}

// Kind 2: the listed samples' coordinates and their plain averages.
void ChromaticityPage(ReportDocument& doc, const ReportRequest& rq, const ReportInputs& in,
                      const records::RecordStore& store)
{
    // The chromaticity window prints the space it shows.
    const int system = rq.colourSpace >= 0 ? rq.colourSpace : in.system;
    if (!analysis::KnownColourSystem(system)) {
        doc.messages.push_back(tr(kSystemError));
        return;
    }
    const auto heads = ComponentHeads(system);
    const std::size_t count = heads.size();
    std::vector<analysis::Components> values;
    for (const auto& name : rq.sampleNames)
        values.push_back(analysis::ValuesIn(system, Lookup(store, records::kSampleList, name), in.rules.illuminant));

    doc.blocks.push_back(Caption(AverageCaption(in), 10));
    // With two samples whose first component is 50 and 52, that column averages to 51, formatted
    // by ThreeDecimals.
    std::vector<std::string> averages(count);  // empty without samples: there is no mean of nothing
    if (!values.empty())
        for (std::size_t c = 0; c < count; ++c) {
            double sum = 0;
            for (const auto& v : values) sum += v.value[c];
            averages[c] = analysis::ThreeDecimals(sum / static_cast<double>(values.size()));
        }
    TableBlock mean;
    mean.segments = {{1, static_cast<int>(count)}};
    mean.head = {Cells(heads)};
    mean.rows = {Cells(averages)};
    mean.gapBefore = 0;
    doc.blocks.push_back(mean);
    doc.blocks.push_back(Line(Rp("Instrument: ") + in.model, kHei14, 12));
    doc.blocks.push_back(Signature(8));

    TableBlock table;
    table.segments = {{1, 1}, {3, 1}, {static_cast<int>(count) * 2, static_cast<int>(count)}};
    std::vector<std::string> head{Rp("No."), system == 0 ? Rp("Sample Name") : Rp("Name")};
    head.insert(head.end(), heads.begin(), heads.end());
    table.head = {Cells(head)};
    // values was filled in the order of rq.sampleNames, so index k refers to the same sample in
    // both.
    for (std::size_t k = 0; k < values.size(); ++k) {
        const T_FILE_NODE sample = Lookup(store, records::kSampleList, rq.sampleNames[k]);
        std::vector<std::string> row{std::to_string(k + 1), records::RecordNameUtf8(sample)};
        for (const auto& v : Numbers(values[k])) row.push_back(v);
        table.rows.push_back(Cells(row));
    }
    table.gapBefore = 16;
    doc.blocks.push_back(table);
}

// A row is lead cells, then dE, then each difference, then the verdict; the verdict is red only
// when red is requested and the sample fails.
std::vector<Cell> CumulativeCells(std::vector<std::string> lead, const analysis::SampleFigures& f, bool red)
{
    lead.push_back(analysis::ThreeDecimals(f.dE));
    for (const auto& d : Numbers(f.differences)) lead.push_back(d);
    lead.push_back(VerdictText("Report", f.passes));
    auto cells = Cells(lead);
    cells.back().red = red && !f.passes;
    return cells;
}

// Kind 3: one standard against many samples, the averages and the statistics.
void CumulativePage(ReportDocument& doc, const ReportRequest& rq, const ReportInputs& in,
                    const records::RecordStore& store)
{
    const int system = in.system;
    if (!analysis::KnownColourSystem(system)) {
        doc.messages.push_back(tr(kSystemError));
        // This page reports two error texts for an unknown system, unlike the other pages.
        doc.messages.push_back(tr("error bsx flag , in ondraw3."));
        return;
    }
    const T_FILE_NODE standard = Lookup(store, records::kStandardList, rq.standardName);
    doc.blocks.push_back(Line(Rp("Standrad Name:") + StandardLine(system, standard, in.rules.illuminant), kHei14, 10));

    std::vector<T_FILE_NODE> samples;
    for (const auto& name : rq.sampleNames) samples.push_back(Lookup(store, records::kSampleList, name));
    const auto figures = analysis::FiguresOfAll(in.rules, standard, samples);
    const auto diffHeads = analysis::DifferenceHeads(system);
    // m counts the difference columns plus dE and Result, which are the columns after No. and
    // Sample Name.
    const int m = static_cast<int>(diffHeads.size()) + 2;

    TableBlock table;
    table.segments = {{1, 1}, {3, 1}, {m + m / 2, m}};
    std::vector<std::string> head{Rp("No."), Rp("Sample Name"), "dE*"};
    head.insert(head.end(), diffHeads.begin(), diffHeads.end());
    head.push_back(Rp("Result"));
    table.head = {Cells(head)};
    for (std::size_t k = 0; k < samples.size(); ++k)
        table.rows.push_back(CumulativeCells({std::to_string(k + 1), records::RecordNameUtf8(samples[k])}, figures[k], true));
    doc.blocks.push_back(table);

    const analysis::CumulativeSummary summary = analysis::Summarise(figures);
    TableBlock average;
    average.segments = {{4, 1}, {m + m / 2, m}};
    average.gapBefore = 0;
    // Without a mean, as with no samples, the average row is just its caption followed by empty
    // cells.
    std::vector<Cell> cells(static_cast<std::size_t>(m) + 1);
    cells[0].text = AverageCaption(in);
    if (summary.meanDE) {
        analysis::SampleFigures mean;
        mean.dE = *summary.meanDE;
        mean.differences = *summary.meanDifferences;
        // The mean's verdict is worked out again from the mean dE and the tolerance; it is not
        // taken from the samples' verdicts.
        mean.passes = colour::Passes(mean.dE, in.rules.tolerance, true);
        cells = CumulativeCells({AverageCaption(in)}, mean, true);
    }
    average.rows = {cells};
    doc.blocks.push_back(average);

    TableBlock stats;
    stats.segments = {{4, 1}, {m + m / 2, 1}};
    stats.gapBefore = 0;
    // One row per caption and value pair from StatisticsTexts.
    for (const auto& [caption, value] : StatisticsTexts(summary)) stats.rows.push_back(Cells({caption, value}));
    doc.blocks.push_back(stats);
    doc.blocks.push_back(Signature());
}

// Kind 4: the index of one sample as the index window shows it.
void IndexPage(ReportDocument& doc, const ReportRequest& rq, const ReportInputs& in)
{
    doc.blocks.push_back(Caption(Rp("Sample Information"), 10));
    TableBlock info;
    info.segments = {{1, 1}, {4, 1}};
    info.gapBefore = 0;
    info.rows = {Cells({Rp("Name"), rq.sampleName}), Cells({Rp("From"), ""}), Cells({Rp("Batch No."), ""}),
                 Cells({Rp("Character"), ""}), Cells({Rp("Test Time"), ""})};
    doc.blocks.push_back(info);
    doc.blocks.push_back(Caption(Rp("Test Result")));
    doc.blocks.push_back(Caption(Rp("Paste Sample"), 0));
    TableBlock paste;
    paste.segments = {{1, 1}};
    paste.rows = {{Cell{}}};
    // Leaves an empty box four rows of 22 high for a pasted sample.
    paste.rowHeight = 4 * 22;
    paste.gapBefore = 0;
    doc.blocks.push_back(paste);

    static const char* const kIndexNames[] = {"Fastness Index", "Yellowness Index", "Whiteness Index"};
    // An index kind outside 0 to 2 is printed as the first name.
    const int kind = rq.indexKind >= 0 && rq.indexKind <= 2 ? rq.indexKind : 0;
    const std::string heading =
        Rp(kIndexNames[kind]) + i18n::TrFormat("Report", "(%s, Φ%s)", in.light.c_str(), ApertureSizeOf(in).c_str());
    doc.blocks.push_back(Caption(heading));
    TableBlock result;
    result.segments = {{1, 2}};
    result.rows = {Cells({rq.indexName, rq.indexValue})};
    result.gapBefore = 0;
    doc.blocks.push_back(result);
    TableBlock notes;
    notes.segments = {{1, 1}, {4, 1}};
    notes.rows = {Cells({Rp("Instrument"), in.model}),
                  Cells({Rp("Notes"), Rp("The result is only responsible for this test")})};
    doc.blocks.push_back(notes);
    doc.blocks.push_back(Line(Rp("Instrument: ") + in.model, kHei14, 16));
    doc.blocks.push_back(Signature(12));
}

std::string Assignments(const std::vector<std::string>& names, const analysis::Components& values)
{
    std::string text;
    // Pairs names with values up to the shorter of the two, as in "L*=50.000,a*=1.250".
    for (std::size_t i = 0; i < values.count && i < names.size(); ++i)
        text += (i ? "," : "") + names[i] + "=" + analysis::ThreeDecimals(values.value[i]);
    return text;
}

// Kind 5: a sample against a database record, without the header block.
void RetrievalPage(ReportDocument& doc, const ReportRequest& rq, const ReportInputs& in,
                   const records::RecordStore& store)
{
    const int system = in.system;
    if (!analysis::KnownColourSystem(system)) {
        doc.messages.push_back(tr(kSystemError));
        return;
    }
    const T_FILE_NODE sample = Lookup(store, records::kSampleList, rq.sampleName);
    const T_FILE_NODE stored = Lookup(store, records::kDatabaseList, rq.storedName);
    const int illuminant = in.rules.illuminant;
    const auto heads = ComponentHeads(system);
    const auto diffHeads = analysis::DifferenceHeads(system);
    // The same fallback text is passed for both the sample's time and the stored record's time.
    const std::string fallback = FallbackTimeText();
    doc.blocks.push_back(Line(Rp("Sample Name: ") + records::RecordNameUtf8(sample), kHei14, 60));
    doc.blocks.push_back(Line(Rp("Sample Color: ") + Assignments(heads, analysis::ValuesIn(system, sample, illuminant)), kHei14, 10));
    doc.blocks.push_back(Line(Rp("Stored Sample Name: ") + records::RecordNameUtf8(stored), kHei14, 24));
    doc.blocks.push_back(Line(Rp("Color Diff with Sample: ") +
                                  Assignments(diffHeads, analysis::DifferencesIn(system, stored, sample, illuminant)) +
                                  i18n::TrFormat("Report", " (%s, Φ%s,%s)", in.light.c_str(), ApertureSizeOf(in).c_str(),
                                                 in.mode.c_str()),
                              kHei14, 10));
    doc.blocks.push_back(Line(Rp("Test Time: ") + RecordTimeText(sample, fallback), kHei14, 24));
    doc.blocks.push_back(Line(Rp("Archive Time: ") + RecordTimeText(stored, fallback), kHei14, 10));
}

// The opacity printout: its own margins and header, the condition line and the table.
void OpacityPage(ReportDocument& doc, const ReportRequest& rq, const ReportInputs& in)
{
    // This page alone sets margins; the other kinds keep the document's defaults.
    doc.margins = {32, 48, 32, 48};
    AddProfile(doc, in, tr("Opacity Testing Report"), false, true, 0);


    const OpacityFigures figures = OpacityFiguresOf(rq, in);
    TableBlock condition = Caption(figures.condition, 24);
    condition.rowHeight = 40;
    doc.blocks.push_back(condition);

    TableBlock table;
    table.segments = {{1, 4}};
    table.style = {Face::Arial, 16, false};
    table.gapBefore = 0;
    const int rows = static_cast<int>(figures.heads.size()) + 1;
    // The table keeps about 160 high whatever the row count: five heads give 6 rows of 26, three
    // heads give 4 rows of 40.
    table.rowHeight = 160 / rows;
    std::vector<Cell> head = Cells({"", tr("White Base Sample"), tr("Black Base Sample"), tr("Opacity")});
    for (auto& c : head) c.silver = true;
    table.rows.push_back(head);
    for (std::size_t r = 0; r < figures.heads.size(); ++r)
        table.rows.push_back(Cells({figures.heads[r], figures.white[r], figures.black[r], ""}));
    // A single merged cell in the fourth column carries figures.opacity across the rows-1 value
    // rows.
    table.merges.push_back({2, 4, rows - 1, 1, figures.opacity});
    doc.blocks.push_back(table);

    LineBlock model;
    model.right = tr("Instrument: ") + in.model;
    model.style = kHei14;
    model.gapBefore = 24;
    doc.blocks.push_back(model);
    LineBlock sign;
    sign.style = kHei14;
    sign.gapBefore = 16;
    // On this page the two signature labels sit at 0.25 and 0.5, while Signature() puts "Test:" at
    // the left.
    sign.at = {{0.25, tr("Test:")}, {0.5, tr("Audit:")}};
    doc.blocks.push_back(sign);
}

}  // namespace

ReportDocument BuildPrintedReport(const ReportRequest& rq, const ReportInputs& in, const records::RecordStore& store,
                                  std::int64_t now)
{
    ReportDocument doc;
    switch (rq.kind) {
    case ReportKind::Difference:
        doc.name = PrintedTitle("Color Difference Analysis");
        AddHeader(doc, in, doc.name, Rp("No.: "), now);
        DifferencePage(doc, rq, in, store);
        break;
    case ReportKind::Chromaticity:
        doc.name = PrintedTitle("Chromaticity Index Analysis");
        AddHeader(doc, in, doc.name, Rp("NO.: "), now);
        ChromaticityPage(doc, rq, in, store);
        break;
    case ReportKind::Cumulative:
        doc.name = PrintedTitle("Color Difference Analysis");
        AddHeader(doc, in, doc.name, Rp("No.: "), now);
        CumulativePage(doc, rq, in, store);
        break;
    case ReportKind::Index:
        doc.name = rq.indexName;
        // An index report is named and titled after the index itself rather than a fixed title.
        AddHeader(doc, in, rq.indexName, Rp("No.: "), now);
        IndexPage(doc, rq, in);
        break;
    case ReportKind::Retrieval:
        // The retrieval page has no header block, so its first line carries its own top gap of 60.
        doc.name = PrintedTitle("Retrieve Database");
        RetrievalPage(doc, rq, in, store);
        break;
    case ReportKind::Opacity:
        doc.name = "Opacity Testing Report";
        OpacityPage(doc, rq, in);
        break;
    // An unknown kind gives a document with no blocks and only this message.
    default: doc.messages.push_back(tr("error, when call printer."));
    }
    return doc;
}

}  // namespace reports
