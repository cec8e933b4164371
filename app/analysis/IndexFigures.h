#pragma once
// The whiteness, yellowness and fastness indices as the index windows and the
// index report show them: the names offered for each index kind and the value
// text of one of them.
#include <span>
#include <string>
#include <string_view>

#include "colour/ColourSettings.h"
#include "records/FileNode.h"

namespace analysis {

// Index kinds as the main window sets them.
enum IndexKind : int { kFastnessIndex = 0, kYellownessIndex = 1, kWhitenessIndex = 2 };

// The English names offered for a kind, in list order (none for another kind).
std::span<const std::string_view> IndexNames(int kind);

// The value of name number item of the kind with "%.3f"; empty when a record
// is missing (no name; fastness needs both) or the index has no value (a
// yellowness with Y = 0). Fastness takes the standard first, the sample second;
// the other kinds use the sample only.
std::string IndexValueText(int kind, int item, const T_FILE_NODE& standard, const T_FILE_NODE& sample,
                           const colour::ColourSettings& settings);

}  // namespace analysis
