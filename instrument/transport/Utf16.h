#pragma once
// UTF-8 <-> UTF-16 for the wide texts of the interface (port names, BLE names and
// addresses). Invalid UTF-8 bytes become U+FFFD.
#include <string>
#include <string_view>

namespace pelvar {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// Text of a possibly null, zero-terminated wide string.
inline std::u16string_view WideView(const char16_t* s) { return s ? std::u16string_view(s) : std::u16string_view(); }

}  // namespace pelvar
