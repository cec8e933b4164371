// Splits arbitrary dongle text into lines and parses every line as a scan result.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "instrument/transport/AtInterface.h"

using Kestrin::EhMc17AtInterface;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    const size_t half = size / 2;
    EhMc17AtInterface::AppendLines(lines, text.substr(0, half), false);
    EhMc17AtInterface::AppendLines(lines, text.substr(half), true);
    for (const std::string& line : lines) (void)EhMc17AtInterface::ParseScanLine(line);
    return 0;
}
