#pragma once
// INI files with the semantics of the Windows profile functions: section and key
// names match without regard to case (ASCII letters), a write leaves every other
// line alone and creates the file when missing. Texts are UTF-8 here and code
// page 936 on disk, so settings files move to and from the Windows edition.
//
// File layout: "[section]" lines, "key=value" lines, comment lines starting with
// ';'. Names and values are read with surrounding blanks removed and one pair of
// matching quotes ("..." or '...') around a value stripped. When a section or
// key appears twice, the first one counts. New files are written with "\r\n";
// an existing file keeps its own line ends.
#include <string>
#include <string_view>

namespace platform {

// The value of (section, key), or defaultValue (without trailing blanks) when
// the file, section or key is missing.
std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view defaultValue);
// The decimal (or "0x" hexadecimal) integer at the start of the value; 0 when
// the value holds no number; defaultValue when the key is missing or empty.
int ReadProfileInt(const std::string& path, std::string_view section,
                   std::string_view key, int defaultValue);
// Sets (section, key) to value, adding the section and key when missing. A
// value is kept on one line: it is cut at its first line break. The file is
// replaced through a temporary file, so a crash never leaves half a file.
// Returns false when the file cannot be read or written; the old file then
// stays whole. Folders are not created.
bool WriteProfileString(const std::string& path, std::string_view section,
                        std::string_view key, std::string_view value);

}  // namespace platform
