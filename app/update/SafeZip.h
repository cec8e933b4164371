#pragma once
// Update archives read entry by entry: only plain files and folders with
// relative names inside the archive's root are accepted, and every entry is
// read whole so that its CRC is checked.
#include <cstdint>
#include <string>

namespace update {

// A relative name without "..", backslashes or control characters.
bool IsSafeEntryName(const std::string& name);

struct ZipReport {
    bool ok = false;
    int filesWritten = 0;  // by ExtractArchive
    std::string reason;    // for the log, when not ok
};

// A complete ZIP (end record, central directory, CRCs) of safe entries with at
// least one file; its size must be expectedSize when that is above 0.
ZipReport CheckUpdateArchive(const std::string& path, std::int64_t expectedSize = 0);

// Extracts into stagingFolder (an existing, empty folder). An entry without Unix
// permissions is made executable when the installed file it replaces
// (installRoot + name) is. Stops at the first bad entry.
ZipReport ExtractArchive(const std::string& path, const std::string& stagingFolder, const std::string& installRoot);

}  // namespace update
