/*
 * Builds the translated texts that the printed and Word reports share. Captions go through the
 * Translator singleton, mostly in scope "Report". Several format strings are themselves the
 * translation keys that TrFormat fills with names and three-decimal values. Records are found by
 * their UTF-8 names, and colour values come from the analysis figures for the chosen system and
 * illuminant, so each text matches what the analysis windows compute.
 */
#include "app/reports/ReportTexts.h"

#include <cstdio>

#include "app/analysis/ChromaticityFigures.h"
#include "app/i18n/TrFormat.h"
#include "app/i18n/Translator.h"
#include "platform/CodePage.h"
#include "records/RecordLookup.h"
#include "records/RecordNames.h"

namespace reports {

std::string Translate(std::string_view scope, std::string_view source)
{
    return Translator::Instance().Translate(scope, source);
}

std::string Rp(std::string_view source) { return Translate("Report", source); }

T_FILE_NODE Lookup(const records::RecordStore& store, int list, const std::string& name)
{
    // The store is searched with the GBK form of the name, so the UTF-8 text from a window is
    // converted before the lookup.
    const std::string gbk = platform::Utf8ToGbk(name);
    return records::GetRecordByName(&store.List(list), gbk.c_str(), false);
}


std::vector<std::string> Numbers(const analysis::Components& values)
{
    std::vector<std::string> texts;
    for (double v : values.view()) texts.push_back(analysis::ThreeDecimals(v));
    return texts;
}

// System 0 shows five components (L*, a*, b*, c*, h*), systems 1 to 3 show three each, and any
// other system shows only the record's name; each pattern string is also its translation key.
std::string StandardLine(int system, const T_FILE_NODE& standard, int illuminant)
{
    const auto v = analysis::ValuesIn(system, standard, illuminant).value;
    const std::string name = records::RecordNameUtf8(standard);
    switch (system) {
    case 0:
        return i18n::TrFormat("Report", "%s, L*=%.3f,a*=%.3f,b*=%.3f,c*=%.3f,h*=%.3f", name.c_str(), v[0], v[1], v[2],
                              v[3], v[4]);
    case 1: return i18n::TrFormat("Report", "%s, L*=%.3f,a*=%.3f,b*=%.3f", name.c_str(), v[0], v[1], v[2]);
    case 2: return i18n::TrFormat("Report", "%s, X*=%.3f,Y*=%.3f,Z*=%.3f", name.c_str(), v[0], v[1], v[2]);
    case 3: return i18n::TrFormat("Report", "%s, HL*=%.3f,Ha*=%.3f,Hb*=%.3f", name.c_str(), v[0], v[1], v[2]);
    default: return name;
    }
}

std::string AverageCaption(const ReportInputs& in)
{
    return i18n::TrFormat("Report", "Average(%s, Φ%s,%s)", in.light.c_str(), ApertureSizeOf(in).c_str(), in.mode.c_str());
}

std::string PrintedTitle(std::string_view title)
{
    // The space is added only in the English interface, so "Color Difference" becomes "Color
    // Difference Report"; other interfaces join the two translations directly.
    return Translate("Report", title) + (EnglishInterface() ? " " : "") + Translate("Report", "Report");
}

std::vector<std::pair<std::string, std::string>> StatisticsTexts(const analysis::CumulativeSummary& s)
{
    auto figure = [](const std::optional<double>& v) { return v ? analysis::ThreeDecimals(*v) : std::string(); };
    std::string rate;
    // The rate text exists only when the summary gives a rate. The rate is a fraction shown as a
    // percentage, so 3 passed of 4 gives "3/4 (75.0%)". Without a rate the value stays empty.
    if (const auto r = s.passRate()) {
        char text[64];
        std::snprintf(text, sizeof text, "%zu/%zu (%.1f%%)", s.passed, s.count, *r * 100);
        rate = text;
    }
    return {{Translate("Report", "Standard deviation of dE*"), figure(s.stdDevDE)},
            {Translate("Report", "Maximum dE*"), figure(s.maxDE)},
            {Translate("Report", "Pass rate"), rate}};
}

std::vector<std::string> ValueHeads(int system)
{
    static const std::vector<std::vector<std::string>> kHeads = {
        {"L*/dL*", "a*/da*", "b*/db*", "c*/dc*", "h*/dh*"},
        {"L*/dL*", "a*/da*", "b*/db*"},
        {"X*/dX*", "Y*/dY*", "Z*/dZ*"},
        {"HL*/dHL*", "Ha*/dHa*", "Hb*/dHb*"}};
    std::vector<std::string> heads;
    // Systems outside 0..3 get an empty list. The table is built once, and each head is translated
    // on every call.
    if (system < 0 || system > 3) return heads;
    for (const auto& head : kHeads[static_cast<std::size_t>(system)]) heads.push_back(Translate("Report", head));
    return heads;
}

std::string DifferenceHeading(const ReportInputs& in)
{
    return i18n::TrFormat("Report", "%s( %s, Φ%s)",
                          Translate("Report", "Chromaticity Index and Color Difference").c_str(), in.light.c_str(),
                          ApertureSizeOf(in).c_str());
}

colour::DifferenceWords ShadeWords(int system, const T_FILE_NODE& standard, const T_FILE_NODE& sample, int illuminant)
{
    colour::ColourValue s = colour::ValueOf(standard), t = colour::ValueOf(sample);
    // In Hunter Lab (system 3) the first three components are replaced by the Hunter values under
    // the illuminant, while C* and h stay the records' own. Other systems use the record values as
    // they are.
    if (system == 3) {
        const auto hs = analysis::ValuesIn(3, standard, illuminant).value;
        const auto ht = analysis::ValuesIn(3, sample, illuminant).value;
        s = {float(hs[0]), float(hs[1]), float(hs[2]), standard.C, standard.h};
        t = {float(ht[0]), float(ht[1]), float(ht[2]), sample.C, sample.h};
    }
    return colour::DescribeDifference(s, t, [](std::string_view k) { return tr(k); });
}

colour::DirectionLabels DirectionWords(int system, const T_FILE_NODE& standard)
{
    return colour::DirectionLabelsFor(standard.a, standard.b, system == 3, [](std::string_view k) { return tr(k); });
}

std::string FootnoteText(const std::string& model)
{
    static constexpr const char* kFootnote = "1. The result is only responsible for this test.\n2. Instrument: %s.";
    return i18n::TrFormat("Report", kFootnote, model.c_str());
}

std::string VerdictText(std::string_view scope, bool passes)
{
    return passes ? Translate(scope, "Pass") : Translate(scope, "Fail");
}

}  // namespace reports
