#include "platform/Utf16.h"

#include <algorithm>
#include <cwchar>
#include <locale>

namespace platform {
namespace {

using Utf8Utf16Facet = std::codecvt<char16_t, char8_t, std::mbstate_t>;

const Utf8Utf16Facet& Utf8Utf16() { return std::use_facet<Utf8Utf16Facet>(std::locale::classic()); }

// Runs one direction of the standard UTF-8/UTF-16 conversion over the whole text;
// a unit that starts no valid sequence becomes the replacement and conversion goes on.
template <class From, class To, class Step>
std::basic_string<To> Convert(std::basic_string_view<From> text, std::basic_string_view<To> replacement, Step step)
{
    std::basic_string<To> out(text.size() * 3, To{});  // room for the longest result either way
    const From* from = text.data();
    const From* const end = from + text.size();
    To* to = out.data();
    while (from != end) {
        std::mbstate_t state{};
        step(state, from, end, from, to, out.data() + out.size(), to);
        if (from == end) break;
        to = std::copy(replacement.begin(), replacement.end(), to);
        ++from;
    }
    out.resize(std::size_t(to - out.data()));
    return out;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text)
{
    const std::u8string bytes(text.begin(), text.end());
    return Convert(std::u8string_view(bytes), std::u16string_view(u"\uFFFD"),
                   [](auto&&... a) { return Utf8Utf16().in(a...); });
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    const std::u8string bytes = Convert(text, std::u8string_view(u8"\uFFFD"),
                                        [](auto&&... a) { return Utf8Utf16().out(a...); });
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace platform
