#pragma once

#include <string>
#include <string_view>

// Name comparisons shared by the language list and the translator: file and language names
// are matched without regard to case, as the program always has.
namespace i18n {

std::string Lower(std::string_view text);
bool EqualNoCase(std::string_view a, std::string_view b);

// The part of a path after the last of the separator characters.
std::string FileName(const std::string& path, const char* separators = "/");

}  // namespace i18n
