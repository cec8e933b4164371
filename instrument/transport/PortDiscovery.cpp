/*
 * Lists serial ports with stable COM numbers and filters them by friendly-name prefix. FindUsbTtys
 * walks sysfs for ttys on USB devices, and AssignUsbNumbers gives each a number remembered in
 * usb-ports.ini. ListPresentPorts merges these with port table entries whose device exists.
 * ListPortsByPrefix reads the numbers back out of the " (COMn)" suffix. Each listing or device
 * lookup redoes the whole enumeration and may write usb-ports.ini.
 */
#include "instrument/transport/PortDiscovery.h"

#include <algorithm>
#include <boost/algorithm/string.hpp>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <unistd.h>

#include "instrument/transport/ConfigPaths.h"
#include "instrument/transport/TextCase.h"
#include "instrument/transport/PortTable.h"
#include "platform/PortName.h"

namespace fs = std::filesystem;

namespace pelvar {
namespace {

constexpr const char* kInstrumentPrefix = "SCI USB2Serial";
constexpr const char* kInstrumentFallbackPrefix = "SPRD U2S Diag";
constexpr const char* kDonglePrefix = "USB-SERIAL CH340";
constexpr const char* kUsbSection = "UsbPorts";
// Lowest number handed to a newly seen USB device.
constexpr int kFirstUsbCom = 3;

struct UsbTty {
    std::string tty;       // e.g. ttyUSB0
    std::string identity;  // stable key of the device and interface
    std::string vendor, product, productText;
};

// First line of a sysfs attribute, trimmed; empty when the file is missing.
std::string ReadAttribute(const fs::path& file) {
    std::ifstream in(file);
    std::string value;
    std::getline(in, value);
    boost::algorithm::trim(value);
    return value;
}

std::string KeySafe(std::string s) {
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':' && c != '@') c = '_';
    return s;
}

// Finds the USB device above a tty's device folder; false for ttys not on USB.
bool DescribeUsbTty(const fs::path& root, const fs::directory_entry& entry, UsbTty& out) {
    std::error_code ec;
    // Canonical form, so the prefix test below compares real paths under the canonical root.
    fs::path dev = fs::canonical(entry.path() / "device", ec);
    if (ec) return false;
    fs::path below;
    // Climbs parent folders but stays inside the sysfs root; the first folder with idVendor and
    // idProduct is the USB device.
    for (fs::path d = dev; d != d.parent_path() && d.string().starts_with(root.string()); d = d.parent_path()) {
        if (fs::exists(d / "idVendor", ec) && fs::exists(d / "idProduct", ec)) {
            out.tty = entry.path().filename().string();
            out.vendor = ReadAttribute(d / "idVendor");
            out.product = ReadAttribute(d / "idProduct");
            out.productText = ReadAttribute(d / "product");
            std::string serial = ReadAttribute(d / "serial");
            // below is the child one level down, whose name after ':' is the interface. Example:
            // "1-2:1.0" gives "1.0"; with no child, "0".
            std::string iface = below.filename().string();
            auto colon = iface.find(':');
            iface = colon == std::string::npos ? std::string("0") : iface.substr(colon + 1);
            // Without a serial number, the device folder name (its place on the bus) keeps the
            // identity stable instead.
            std::string where = serial.empty() ? "@" + d.filename().string() : ":" + serial;
            out.identity = KeySafe(out.vendor + ":" + out.product + where + "#" + iface);
            return true;
        }
        below = d;
    }
    return false;
}

std::vector<UsbTty> FindUsbTtys() {
    std::vector<UsbTty> found;
    std::error_code ec;
    fs::path root = fs::canonical(SysfsRoot(), ec);
    if (ec) return found;
    // Devices come and go while we look: iterate without exceptions.
    for (fs::directory_iterator it(root / "class" / "tty", ec), end; !ec && it != end; it.increment(ec)) {
        UsbTty t;
        if (DescribeUsbTty(root, *it, t)) found.push_back(std::move(t));
    }
    // Plain string order: "ttyUSB10" sorts before "ttyUSB2".
    std::sort(found.begin(), found.end(), [](const UsbTty& a, const UsbTty& b) { return a.tty < b.tty; });
    return found;
}

int ParseCom(const std::string& text) {
    int n = std::atoi(text.c_str());
    // Anything outside 1-254, or not a number, becomes 0.
    return n >= 1 && n <= 254 ? n : 0;
}

// Stable COM numbers of the given devices; new devices are remembered.
std::map<std::string, int> AssignUsbNumbers(const std::vector<UsbTty>& ttys, const std::vector<PortTableEntry>& table) {
    const std::string path = UsbPortNumbersPath();
    std::optional<platform::IniFile> stored = LoadLibraryIni(path);
    // Numbers of a file that cannot be read are assigned for this search only.
    const bool writable = stored.has_value();
    platform::IniFile ini = stored ? std::move(*stored) : platform::IniFile::Parse("", "\n");
    std::set<int> used;
    // Every remembered number in any section, plus every table number, is taken. The 0 of an
    // unparsable value is harmless, since allocation starts at 3.
    for (const std::string& section : ini.SectionNames())
        for (const auto& [key, value] : ini.Keys(section)) used.insert(ParseCom(value));
    for (const auto& e : table) used.insert(e.com);

    std::map<std::string, int> numbers;
    bool changed = false;
    for (const UsbTty& t : ttys) {
        int n = ParseCom(ini.Find(kUsbSection, t.identity).value_or(""));
        if (n == 0) {
            n = kFirstUsbCom;
            while (n <= 254 && used.count(n)) ++n;
            // With 3-254 all used, the device gets no number and is left out of the listing.
            if (n > 254) continue;
            used.insert(n);
            ini.Set(kUsbSection, t.identity, std::to_string(n));
            changed = true;
        }
        numbers[t.identity] = n;
    }
    // Saved only when something new was assigned, the file was readable and the folder exists. A
    // failed save is ignored, so numbers then last for this search only.
    if (changed && writable && MakeFolders(ConfigFolder())) ini.Save(path);
    return numbers;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

std::string SysfsRoot() {
    const char* root = std::getenv("PELVAR_SYSFS_ROOT");
    return root && *root ? std::string(root) : std::string("/sys");
}

std::string UsbPortNumbersPath() {
    std::string folder = ConfigFolder();
    return folder.empty() ? std::string() : folder + "usb-ports.ini";
}

std::string UsbFriendlyName(std::string_view vendor, std::string_view product, std::string_view productText) {
    // The CH340 vendor and product IDs always get the dongle prefix, whatever product text the
    // device reports.
    if (EqualNoCase(vendor, "1a86") && EqualNoCase(product, "7523")) return kDonglePrefix;
    if (!productText.empty()) return std::string(productText);
    return "USB Serial Device";
}

std::vector<SerialPortInfo> ListPresentPorts() {
    const std::vector<PortTableEntry> table = ReadPortTable();
    const std::vector<UsbTty> ttys = FindUsbTtys();
    const auto numbers = AssignUsbNumbers(ttys, table);

    std::vector<SerialPortInfo> ports;
    for (const UsbTty& t : ttys) {
        auto it = numbers.find(t.identity);
        if (it == numbers.end()) continue;
        ports.push_back({it->second, "/dev/" + t.tty, UsbFriendlyName(t.vendor, t.product, t.productText)});
    }
    for (const PortTableEntry& e : table) {
        // Table entries whose device is gone are skipped.
        if (access(e.device.c_str(), F_OK) != 0) continue;  // left behind by a program that ended
        // A table entry takes over its COM number from any port listed before it.
        std::erase_if(ports, [&](const SerialPortInfo& p) { return p.com == e.com; });
        ports.push_back({e.com, e.device, e.name});
    }
    for (SerialPortInfo& p : ports) p.friendlyName += " (COM" + std::to_string(p.com) + ")";
    return ports;
}

std::vector<int> ListPortsByPrefix(const std::vector<SerialPortInfo>& ports, std::string_view prefix) {
    std::vector<int> numbers;
    for (const SerialPortInfo& p : ports) {
        const std::string& name = p.friendlyName;
        if (!StartsWithNoCase(name, prefix)) continue;
        // The first "(COM" in the name is used, found case-insensitively.
        auto range = boost::algorithm::ifind_first(name, "(COM");
        if (range.empty()) continue;
        // at points at the 'C', and end runs over the digits after "(COM". Example: "X (COM12)"
        // parses "COM12" to 12.
        const size_t at = size_t(range.begin() - name.begin()) + 1;
        size_t end = size_t(range.end() - name.begin());
        while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
        const int n = platform::ComNumberOfName(std::string_view(name).substr(at, end - at)).value_or(0);
        if (n >= 1 && n <= 254) numbers.push_back(n);
    }
    return numbers;
}

std::vector<int> ListUsbInstrumentPorts() {
    auto ports = ListPresentPorts();
    auto numbers = ListPortsByPrefix(ports, kInstrumentPrefix);
    // The fallback prefix is used only when no primary instrument port is present.
    if (numbers.empty()) numbers = ListPortsByPrefix(ports, kInstrumentFallbackPrefix);
    return Sorted(numbers);
}

std::vector<int> ListDonglePorts() {
    return Sorted(ListPortsByPrefix(ListPresentPorts(), kDonglePrefix));
}

int FindNextPort(const std::vector<int>& sorted, int after) {
    // Example: list {3, 5, 9}, after 5 gives 9, after 9 gives 0, after 0 gives 3.
    auto it = std::upper_bound(sorted.begin(), sorted.end(), after);
    return it == sorted.end() ? 0 : *it;
}

std::string DevicePathOfCom(int com) {
    for (const SerialPortInfo& p : ListPresentPorts())
        if (p.com == com) return p.device;
    return {};
}

}  // namespace pelvar
