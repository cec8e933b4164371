/*
 * Turns a library result code into display text. The code indexes a fixed English table, and that
 * text is then translated.
 */
#include "app/connection/ResultCodeText.h"

#include <array>

#include "app/i18n/Translator.h"

namespace {

// The position in this array is the result code: entry 0 means success and entry 11 is the last
// code that has its own text.
constexpr std::array<const char*, 12> kResultTexts = {
    "The operation is successful",
    "Device not found",
    "Device has opened",
    "Open device failed",
    "Invalid device handle",
    "Overtime",
    "Device is busy",
    "Invalid command",
    "Execute command failed",
    "Get result failed",
    "Invalid parameters",
    "System call error",
};
constexpr const char* kUnknownResult = "Unknown error";

}  // namespace

const char* ResultCodeSource(int code)
{
    // Negative codes and codes of 12 or more fall back to the unknown text.
    return code >= 0 && code < static_cast<int>(kResultTexts.size()) ? kResultTexts[static_cast<std::size_t>(code)]
                                                                      : kUnknownResult;
}

std::string ResultCodeText(int code) { return tr(ResultCodeSource(code)); }
