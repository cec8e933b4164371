#pragma once
// Serial port names as the instrument library takes them: "COM7", or for ports
// from 10 up the device form "\\.\COM12".
#include <string>
#include <string_view>

// "COM%d" below 10, else "\\.\COM%d".
std::string PortDeviceName(int port);
// "COM%d".
std::string ComName(int port);
// The number after "COM" (any case) once the prefix is skipped; 0 for other names.
int ComNumberOfPortName(std::string_view name);
bool EqualNoCase(std::string_view a, std::string_view b);
