#pragma once
// Texts several reports share: translations, numbers, record names and values,
// the standard line and the component heads of each colour system.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/analysis/CumulativeStatistics.h"
#include "app/analysis/DifferenceFigures.h"
#include "app/reports/ReportInputs.h"
#include "colour/Evaluation.h"
#include "records/RecordStore.h"

namespace reports {

std::string Translate(std::string_view scope, std::string_view source);
// A caption of the printed pages and Word documents, translated in scope "Report".
std::string Rp(std::string_view source);
// The record of that UTF-8 name in a list (0 standards, 1 samples, 2 database); all zero when absent.
T_FILE_NODE Lookup(const records::RecordStore& store, int list, const std::string& name);
std::vector<std::string> Numbers(const analysis::Components& values);
// "%s, L*=%.3f,..." of the standard in the colour system (translated in scope "Report").
std::string StandardLine(int system, const T_FILE_NODE& standard, int illuminant);
// "Average(%s, Φ%s,%s)" of light, aperture and specular mode.
std::string AverageCaption(const ReportInputs& in);
// The colour difference title with "Report", as the printed pages show it.
std::string PrintedTitle(std::string_view title);
// The statistics below the cumulative average row: captions and values, empty
// values for figures that do not exist.
std::vector<std::pair<std::string, std::string>> StatisticsTexts(const analysis::CumulativeSummary& summary);
// "L*/dL*", ... of the colour difference table, translated.
std::vector<std::string> ValueHeads(int system);
// "%s( %s, Φ%s)" of the colour difference table's heading, light and aperture.
std::string DifferenceHeading(const ReportInputs& in);
// The shade words of a sample against its standard; in Hunter Lab from the Hunter
// values with the records' C* and h.
colour::DifferenceWords ShadeWords(int system, const T_FILE_NODE& standard, const T_FILE_NODE& sample,
                                   int illuminant);
// The direction labels of the difference diagram for the standard.
colour::DirectionLabels DirectionWords(int system, const T_FILE_NODE& standard);
// The two-line footnote of the colour difference reports with the instrument model.
std::string FootnoteText(const std::string& model);
// "Pass" or "Fail" translated in the scope.
std::string VerdictText(std::string_view scope, bool passes);

}  // namespace reports
