#pragma once
// The serial ports present on this machine, each with a COM number (1-254), a device
// path and a friendly name ending in " (COMn)":
//  - USB serial devices found under <sysfs>/class/tty (sysfs is /sys, or the folder
//    named by the environment variable PELVAR_SYSFS_ROOT, used by tests);
//  - the entries of the port table ports.ini whose device exists; an entry replaces
//    a USB port of the same number.
// A USB device keeps its COM number across plug cycles: the number is remembered in
// usb-ports.ini beside the port table, keyed by vendor:product:serial (or, without a
// serial number, vendor:product@USB port path) and the interface; a new device gets
// the smallest number from 3 up that no remembered device and no table entry uses.
#include <string>
#include <string_view>
#include <vector>

namespace pelvar {

struct SerialPortInfo {
    int com = 0;
    std::string device;
    std::string friendlyName;
};

std::string SysfsRoot();
std::string UsbPortNumbersPath();

// Present ports in enumeration order (USB devices by tty name, then table entries).
std::vector<SerialPortInfo> ListPresentPorts();
// COM numbers of the ports whose friendly name starts with prefix (case ignored),
// read from the "(COM" text of the name, 1-254 only, in enumeration order.
std::vector<int> ListPortsByPrefix(const std::vector<SerialPortInfo>& ports, std::string_view prefix);
// "SCI USB2Serial" ports, else "SPRD U2S Diag" ports; ascending.
std::vector<int> ListUsbInstrumentPorts();
// "USB-SERIAL CH340" ports; ascending.
std::vector<int> ListDonglePorts();
// Smallest number above `after` in the ascending list, or 0.
int FindNextPort(const std::vector<int>& sorted, int after);
// Device path of a present COM port, empty when none.
std::string DevicePathOfCom(int com);
// Friendly name the driver of a USB bridge shows, else the product text.
std::string UsbFriendlyName(std::string_view vendor, std::string_view product, std::string_view productText);

}  // namespace pelvar
