#pragma once
// Code page 936 (GBK) <-> UTF-8. In memory the program works in UTF-8;
// record files, the settings file and CSV files keep code page 936 bytes.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Converts code page 936 bytes to UTF-8. A byte sequence that is no valid
// character becomes '?' (one per bad byte), as the Windows edition does.
std::string GbkToUtf8(std::string_view gbk);
// Converts UTF-8 to code page 936. A character that code page 936 cannot hold,
// or a malformed UTF-8 sequence, becomes '?'.
std::string Utf8ToGbk(std::string_view utf8);
// The code page 936 form of the text when it converts back to exactly the same
// UTF-8; nothing when a character has no code page 936 form or the text is no
// valid UTF-8.
std::optional<std::string> Utf8ToGbkExact(std::string_view utf8);

// True when the byte starts a double-byte character of code page 936.
constexpr bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Cuts GBK text to at most maxBytes bytes without splitting a double-byte character.
// The view points into the argument.
std::string_view CutGbk(std::string_view gbk, std::size_t maxBytes);

}  // namespace platform
