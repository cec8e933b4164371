#pragma once
// INI files with the semantics of the Windows profile functions: section and key
// names match without regard to case, a write leaves every other line alone and
// creates the file when missing. Texts are UTF-8 here and code page 936 on disk.
#include <string>
#include <string_view>

namespace platform {

std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view defaultValue);
int ReadProfileInt(const std::string& path, std::string_view section,
                   std::string_view key, int defaultValue);
// Returns false when the file cannot be written; the old file then stays whole.
bool WriteProfileString(const std::string& path, std::string_view section,
                        std::string_view key, std::string_view value);

}  // namespace platform
