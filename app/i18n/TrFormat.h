#pragma once
// Filling translated format strings. A language file is outside input, so a
// translation is used as a format only when its conversions are exactly those
// of the English source; otherwise the source format is used.
#include <cstdio>
#include <string>
#include <string_view>

#include "app/i18n/Translator.h"

namespace i18n {

// The conversions of a printf format in order ("%-4d %ls %%" gives "d,ls,");
// "?" for anything this program never passes (%n, %*d, unknown letters).
std::string FormatSignature(std::string_view format);

// The translation of format in scope when its signature matches, else format.
std::string CheckedFormat(std::string_view scope, const char* format);

template <typename... Args>
std::string TrFormat(std::string_view scope, const char* format, Args... args)
{
    const std::string chosen = CheckedFormat(scope, format);
    const int n = std::snprintf(nullptr, 0, chosen.c_str(), args...);
    if (n < 0) return {};
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), chosen.c_str(), args...);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// TrFormat in scope "Global".
template <typename... Args>
std::string trf(const char* format, Args... args)
{
    return TrFormat("Global", format, args...);
}

}  // namespace i18n
