/*
 * Builds a printf conversion signature for a format and lets CheckedFormat use a translated format
 * only when its signature equals the source's, so a language file cannot change which arguments
 * snprintf reads.
 */
#include "app/i18n/TrFormat.h"

#include <cctype>
#include <cstring>

namespace i18n {

std::string FormatSignature(std::string_view format)
{
    std::string signature;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        ++i;
        while (i < format.size() && std::strchr("-+ #0", format[i])) ++i;
        while (i < format.size() && (std::isdigit(static_cast<unsigned char>(format[i])) || format[i] == '.')) ++i;
        std::string modifiers;
        while (i < format.size() && std::strchr("hlLqjzt", format[i])) modifiers += format[i++];
        // A format that ends inside a conversion, such as one ending in a lone "%", gives the
        // whole signature "?", whatever came before it.
        if (i >= format.size()) return "?";
        const char c = format[i];
        if (c == '%' && modifiers.empty()) continue;
        // Length modifiers count: "%d" and "%lld" read different arguments.
        signature += modifiers;
        signature += (c != '%' && std::strchr("diouxXeEfFgGcsp", c)) ? c : '?';
        signature += ',';
    }
    return signature;
}

std::string CheckedFormat(std::string_view scope, const char* format)
{
    std::string translated = Translator::Instance().Translate(scope, format);
    const std::string wanted = FormatSignature(format);
    // Lookup and signature check in that order: the lookup is recorded even when the translation
    // is then refused and the English source is returned.
    if (FormatSignature(translated) != wanted) return format;
    return translated;
}

}  // namespace i18n
