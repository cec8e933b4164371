/*
 * Converts between COM numbers and the port names the instrument library opens, and compares names
 * without regard to case. Only ports from 10 up get the device prefix, and reading a number back
 * strips that prefix first.
 */
#include "app/connection/PortNames.h"

#include <algorithm>
#include <cctype>

#include "platform/PortName.h"

namespace {

constexpr std::string_view kDevicePrefix = "\\\\.\\";

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::string ComName(int port) { return "COM" + std::to_string(port); }

std::string PortDeviceName(int port)
{
    // Example: port 9 gives "COM9" and port 12 gives "\\.\COM12".
    return port < 10 ? ComName(port) : std::string(kDevicePrefix) + ComName(port);
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

int ComNumberOfPortName(std::string_view name)
{
    return platform::ComNumberOfName(platform::WithoutDevicePrefix(name)).value_or(0);
}
