#pragma once
// Code page 936 (GBK) <-> UTF-8. In memory the program works in UTF-8;
// record files, the settings file and CSV files keep code page 936 bytes.
#include <string>
#include <string_view>

namespace platform {

// Characters that have no counterpart become '?', as the Windows edition does.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

// Cuts GBK text to at most maxBytes bytes without splitting a double-byte character.
std::string_view CutGbk(std::string_view gbk, std::size_t maxBytes);

}  // namespace platform
