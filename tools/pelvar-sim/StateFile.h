#pragma once
// Keeps the instrument's state (parameters, calibration, stored records) in a
// text file, so a demo instrument remembers its standards across runs.
#include <optional>
#include <string>

#include "InstrumentModel.h"

namespace pelvarsim {

std::string FormatState(const InstrumentState& state);
// Empty with a message in `error` when the text is not a state file.
std::optional<InstrumentState> ParseState(const std::string& text, std::string& error);

// Empty state and no error when the file does not exist yet.
std::optional<InstrumentState> LoadState(const std::string& path, std::string& error);
// Writes through a temporary file and a rename; false when that fails.
bool SaveState(const std::string& path, const std::string& text);

}  // namespace pelvarsim
