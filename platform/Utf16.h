#pragma once
// UTF-8 <-> UTF-16, the wide texts of the instrument library's interface (port
// names, BLE names and addresses). A unit that starts no valid sequence becomes
// U+FFFD and conversion goes on.
#include <string>
#include <string_view>

namespace platform {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// Text of a possibly null, zero-terminated wide string.
inline std::u16string_view WideView(const char16_t* s) { return s ? std::u16string_view(s) : std::u16string_view(); }

}  // namespace platform
