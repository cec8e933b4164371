#pragma once
// The port table "ports.ini": serial ports that the system does not list as USB
// devices (pseudo-terminals of a simulator, fixed serial lines), one section per port:
//   [COM3]
//   Device=/dev/pts/4
//   Name=SCI USB2Serial
// An entry replaces a discovered USB port of the same number. Writers hold an
// exclusive lock on "ports.ini.lock" while they change the file.
#include <string>
#include <vector>

#include "instrument/transport/ConfigPaths.h"

namespace pelvar {

struct PortTableEntry {
    int com = 0;          // 1..254
    std::string device;   // device path
    std::string name;     // friendly name without the " (COMn)" suffix
};

// Entries with a valid number and a device path, in file order.
std::vector<PortTableEntry> ReadPortTable(const std::string& path = PortTablePath());
// Adds or replaces the section of entry.com; creates the folder and file as needed.
bool RegisterPort(const PortTableEntry& entry, const std::string& path = PortTablePath());
// Removes [COMn]; with a device given, only when the entry still names that device.
bool UnregisterPort(int com, const std::string& device = {}, const std::string& path = PortTablePath());

}  // namespace pelvar
