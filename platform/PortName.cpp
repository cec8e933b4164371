/*
 * Recognises serial port names: it reads the number out of a "COM" name and detects or strips the
 * "\\.\" device prefix, matching letters in any case.
 */
#include "platform/PortName.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {
namespace {

constexpr std::string_view kDevicePrefix = "\\\\.\\";

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // The size check runs first so std::equal never reads past the end of text. Each char goes
    // through unsigned char because tolower is undefined for negative values.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

std::optional<int> ComNumberOfName(std::string_view name)
{
    if (!StartsWithNoCase(name, "COM")) return std::nullopt;
    const std::string_view digits = name.substr(3);
    const bool decimal = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
    if (!decimal) return std::nullopt;
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Only digits remain here, so from_chars fails only on overflow, which gives 0. For example,
    // "COM7" gives 7 and "COM99999999999" gives 0.
    return ec == std::errc() ? n : 0;
}

bool HasDevicePrefix(std::string_view name) { return StartsWithNoCase(name, kDevicePrefix); }

std::string_view WithoutDevicePrefix(std::string_view name)
{
    return HasDevicePrefix(name) ? name.substr(kDevicePrefix.size()) : name;
}

}  // namespace platform
