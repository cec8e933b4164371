/*
 * Tests serial port discovery against a fake sysfs and a port table, both kept in the private
 * folder that TempConfig points the library at through environment variables. Plug builds the
 * folders and link that discovery walks to find a USB device's ids, product text and serial, and
 * Unplug takes them away. The tests check how COM numbers are handed out and kept per device, and
 * how table entries override or reserve those numbers. They also check how friendly names are
 * matched by prefix to split instrument ports from dongle ports. The last tests check that the
 * table and settings file cope with non-ASCII paths and an unreadable table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "instrument/tests/TestEnvironment.h"
#include "instrument/transport/DongleSettings.h"
#include "instrument/transport/PortDiscovery.h"
#include "instrument/transport/PortTable.h"

namespace fs = std::filesystem;

namespace pelvar {
namespace {

class Discovery : public ::testing::Test {
protected:
    // A USB serial device as the kernel shows it: the tty's class entry links to the
    // port folder below the interface below the USB device.
    void Plug(const std::string& tty, const std::string& vendor, const std::string& product,
              const std::string& productText, const std::string& serial, const std::string& usbPath) {
        // The id files sit in the USB device folder; the port folder is two levels below it, under
        // an interface folder named after the USB path plus ":1.0".
        fs::path usb = sys() / "devices/pci0000:00/0000:00:14.0/usb1" / usbPath;
        fs::path port = usb / (usbPath + ":1.0") / tty;
        fs::create_directories(port);
        Write(usb / "idVendor", vendor);
        Write(usb / "idProduct", product);
        if (!productText.empty()) Write(usb / "product", productText);
        if (!serial.empty()) Write(usb / "serial", serial);
        fs::create_directories(sys() / "class/tty" / tty);
        // Discovery follows this device link from the tty name back up to the USB device.
        fs::create_directory_symlink(port, sys() / "class/tty" / tty / "device");
    }
    void Unplug(const std::string& tty) {
        fs::remove_all(sys() / "class/tty" / tty);
        // Removes the whole device tree, so a test can only unplug while a single device is
        // plugged.
        fs::remove_all(sys() / "devices");
    }
    fs::path sys() const { return fs::path(env_.Root()) / "sys"; }
    // Each value ends with a newline, as the kernel writes it, so the names read back must come
    // out without it.
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text << "\n"; }

    // An empty file stands in for a device node, because a table entry counts as present only when
    // its path exists, as the "gone" entry below shows.
    std::string Existing(const std::string& name) {
        std::string path = env_.Root() + "/" + name;
        std::ofstream(path) << "";
        return path;
    }

    test::TempConfig env_;
};

TEST_F(Discovery, UsbBridgesGetDriverNamesAndOtherTtysAreSkipped) {
    Plug("ttyUSB0", "1a86", "7523", "USB Serial", "", "1-2");
    Plug("ttyACM0", "0483", "5740", "SCI USB2Serial", "A1B2", "1-3");
    // ttyS0 links to a platform device with no USB parent and tty0 has no device link; neither may
    // be listed.
    fs::create_directories(sys() / "devices/platform/serial8250/tty/ttyS0");
    fs::create_directories(sys() / "class/tty/ttyS0");
    fs::create_directory_symlink(sys() / "devices/platform/serial8250", sys() / "class/tty/ttyS0/device");
    fs::create_directories(sys() / "class/tty/tty0");

    auto ports = ListPresentPorts();
    ASSERT_EQ(ports.size(), 2u);
    // The ACM device gets COM3 and the bridge COM4. The bridge's friendly name is a driver name,
    // not its product text "USB Serial", and that name is what lists it among the dongle ports.
    EXPECT_EQ(ports[0].device, "/dev/ttyACM0");
    EXPECT_EQ(ports[0].friendlyName, "SCI USB2Serial (COM3)");
    EXPECT_EQ(ports[1].device, "/dev/ttyUSB0");
    EXPECT_EQ(ports[1].friendlyName, "USB-SERIAL CH340 (COM4)");
    EXPECT_EQ(ListUsbInstrumentPorts(), std::vector<int>{3});
    EXPECT_EQ(ListDonglePorts(), std::vector<int>{4});
    EXPECT_EQ(DevicePathOfCom(4), "/dev/ttyUSB0");
    // A number with no present port gives an empty path.
    EXPECT_EQ(DevicePathOfCom(5), "");
}

TEST_F(Discovery, ADeviceKeepsItsNumberWhenPluggedInAgain) {
    Plug("ttyUSB0", "1a86", "7523", "", "", "1-2");
    ASSERT_EQ(ListDonglePorts(), std::vector<int>{3});
    Unplug("ttyUSB0");
    // The new device gets 4 although it sits on the same tty, so numbers follow the device, not
    // the tty name.
    Plug("ttyUSB0", "0483", "5740", "SCI USB2Serial", "SN7", "1-4");  // another device takes the tty
    EXPECT_EQ(ListUsbInstrumentPorts(), std::vector<int>{4});
    Unplug("ttyUSB0");
    Plug("ttyUSB1", "1a86", "7523", "", "", "1-2");  // the first one back, under another tty name
    // Without a serial the device is recognised by its USB path 1-2, so it gets 3 back under
    // ttyUSB1.
    EXPECT_EQ(ListDonglePorts(), std::vector<int>{3});
    Unplug("ttyUSB1");
    Plug("ttyUSB3", "0483", "5740", "SCI USB2Serial", "SN7", "1-1");  // same serial, other socket
    // With serial SN7 the device keeps 4 even on socket 1-1.
    EXPECT_EQ(ListUsbInstrumentPorts(), std::vector<int>{4});
}

TEST_F(Discovery, PortTableEntryReplacesUsbPortOfTheSameNumber) {
    Plug("ttyUSB0", "1a86", "7523", "", "", "1-2");
    ASSERT_EQ(ListDonglePorts(), std::vector<int>{3});
    std::string pty = Existing("pty-stand-in");
    // The table entry takes number 3 from the USB bridge, so the bridge drops out of the list and
    // the dongle list is empty.
    ASSERT_TRUE(RegisterPort({3, pty, "SCI USB2Serial"}));
    ASSERT_TRUE(RegisterPort({9, env_.Root() + "/gone", "SCI USB2Serial"}));  // device missing: not present
    auto ports = ListPresentPorts();
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0].device, pty);
    EXPECT_EQ(ports[0].friendlyName, "SCI USB2Serial (COM3)");
    EXPECT_TRUE(ListDonglePorts().empty());
}

TEST_F(Discovery, NewUsbDevicesAvoidNumbersOfTheTable) {
    ASSERT_TRUE(RegisterPort({3, Existing("a"), "SCI USB2Serial"}));
    Plug("ttyUSB0", "1a86", "7523", "", "", "1-2");
    // The table already holds 3, so the first USB device gets 4.
    EXPECT_EQ(ListDonglePorts(), std::vector<int>{4});
}

TEST_F(Discovery, InstrumentSearchPrefersSciPortsAndEnumeratesAscending) {
    ASSERT_TRUE(RegisterPort({12, Existing("a"), "SCI USB2Serial"}));
    // Name matching ignores case, so this lower-case entry still counts as an instrument port; the
    // SPRD entry is left out while any SCI port exists.
    ASSERT_TRUE(RegisterPort({4, Existing("b"), "sci usb2serial"}));
    ASSERT_TRUE(RegisterPort({6, Existing("c"), "SPRD U2S Diag"}));
    auto ports = ListUsbInstrumentPorts();
    EXPECT_EQ(ports, (std::vector<int>{4, 12}));
    // FindNextPort gives the port after the one passed in the ascending list and 0 after the last,
    // so a caller can cycle 0, 4, 12 and back to 0.
    EXPECT_EQ(FindNextPort(ports, 0), 4);
    EXPECT_EQ(FindNextPort(ports, 4), 12);
    EXPECT_EQ(FindNextPort(ports, 12), 0);
    ASSERT_TRUE(UnregisterPort(12));
    ASSERT_TRUE(UnregisterPort(4));
    // With no SCI port left, the SPRD prefix is used instead.
    EXPECT_EQ(ListUsbInstrumentPorts(), std::vector<int>{6});  // fallback prefix
}

struct NameCase {
    std::string friendlyName;
    std::string prefix;
    std::vector<int> expected;
};

class PrefixRules : public ::testing::TestWithParam<NameCase> {};

TEST_P(PrefixRules, ReadTheNumberAfterCom) {
    std::vector<SerialPortInfo> ports{{0, "/dev/x", GetParam().friendlyName}};
    EXPECT_EQ(ListPortsByPrefix(ports, GetParam().prefix), GetParam().expected);
}

// The number after "(COM" must be 1 to 254, so 0 and 255 give nothing, as do a missing "(COMn)"
// and a prefix differing in one character; text between the prefix and "(COM" is allowed.
INSTANTIATE_TEST_SUITE_P(
    Table, PrefixRules,
    ::testing::Values(NameCase{"SCI USB2Serial (COM3)", "SCI USB2Serial", {3}},
                      NameCase{"sci usb2serial (com3)", "SCI USB2Serial", {3}},
                      NameCase{"USB-SERIAL CH340 (COM255)", "USB-SERIAL CH340", {}},
                      NameCase{"USB-SERIAL CH340 (COM0)", "USB-SERIAL CH340", {}},
                      NameCase{"USB-SERIAL CH340", "USB-SERIAL CH340", {}},
                      NameCase{"USB-SERIAL CH341 (COM5)", "USB-SERIAL CH340", {}},
                      NameCase{"SCI USB2Serial Port (COM254)", "SCI USB2Serial", {254}}));

TEST_F(Discovery, UnregisterKeepsAnEntryThatNamesAnotherDevice) {
    ASSERT_TRUE(RegisterPort({3, "/dev/pts/40", "SCI USB2Serial"}));
    // Removal with a device path only takes an entry whose device matches, so a number now used by
    // another pseudo-terminal is kept.
    EXPECT_FALSE(UnregisterPort(3, "/dev/pts/41"));
    ASSERT_EQ(ReadPortTable().size(), 1u);
    EXPECT_TRUE(UnregisterPort(3, "/dev/pts/40"));
    EXPECT_TRUE(ReadPortTable().empty());
}

TEST_F(Discovery, PortTableKeepsDevicePathsOfAnyScript) {
    // Latin, Hangul and Han folder names check that device paths are stored and read back
    // unchanged.
    for (const char* folder : {"Björn", "문서", "标样"}) {
        fs::create_directories(env_.Root() + "/" + folder);
        std::string device = Existing(std::string(folder) + "/pty");
        ASSERT_TRUE(RegisterPort({5, device, "SCI USB2Serial"})) << folder;
        auto table = ReadPortTable();
        ASSERT_EQ(table.size(), 1u);
        EXPECT_EQ(table[0].device, device);
        EXPECT_EQ(DevicePathOfCom(5), device);
    }
}

TEST_F(Discovery, UnreadablePortTableIsNeverReplaced) {
    // A folder at the table path cannot be read as a table, so RegisterPort must fail and leave it
    // rather than write a new table over it.
    fs::create_directories(PortTablePath());  // a folder where the table should be
    EXPECT_FALSE(RegisterPort({3, Existing("a"), "SCI USB2Serial"}));
    EXPECT_TRUE(fs::is_directory(PortTablePath()));
}

TEST_F(Discovery, DongleAccessCodeComesFromTheSettingOrTheDefault) {
    EXPECT_EQ(DongleAccessCode(), kDefaultDongleAccessCode);
    // TempConfig does not create the configuration folder, so it is made before the settings file
    // is written.
    fs::create_directories(ConfigFolder());
    std::ofstream(LibrarySettingsPath()) << "[Dongle]\nAccessCode=00112233445566778899AABBCCDDEEFF\n";
    EXPECT_EQ(DongleAccessCode(), "00112233445566778899AABBCCDDEEFF");
}

}  // namespace
}  // namespace pelvar
