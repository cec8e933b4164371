/*
 * Reads and edits the port table, which maps COM numbers to device paths and names as "COMn"
 * sections with Device and Name keys. Changes hold an exclusive flock on a ".lock" file beside the
 * table for the whole load, edit and save. Concurrent registrations therefore do not lose each
 * other's sections.
 */
#include "instrument/transport/PortTable.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/IniFile.h"
#include "platform/PortName.h"

namespace pelvar {
namespace {

// Exclusive advisory lock beside the table for the duration of one change.
class TableLock {
public:
    explicit TableLock(const std::string& path) {
        // The lock file is never removed. If it cannot be opened, the change proceeds unlocked.
        fd_ = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // Blocks until other holders release; closing the descriptor releases the lock.
        if (fd_ >= 0) flock(fd_, LOCK_EX);
    }
    ~TableLock() {
        if (fd_ >= 0) close(fd_);
    }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

private:
    int fd_ = -1;
};

int ComNumberOfSection(const std::string& name) {
    const int n = platform::ComNumberOfName(name).value_or(0);
    return n >= 1 && n <= 254 ? n : 0;
}

std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    // Example: "/a/b/ports.ini" gives "/a/b"; "ports.ini" gives ".".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

std::vector<PortTableEntry> ReadPortTable(const std::string& path) {
    std::vector<PortTableEntry> entries;
    std::optional<platform::IniFile> ini = LoadLibraryIni(path);
    if (!ini) return entries;
    for (const std::string& section : ini->SectionNames()) {
        PortTableEntry e;
        e.com = ComNumberOfSection(section);
        e.device = ini->Find(section, "Device").value_or("");
        e.name = ini->Find(section, "Name").value_or("");
        // Sections not named COM1-COM254, or without a Device value, are ignored.
        if (e.com != 0 && !e.device.empty()) entries.push_back(std::move(e));
    }
    return entries;
}

bool RegisterPort(const PortTableEntry& entry, const std::string& path) {
    if (path.empty() || entry.com < 1 || entry.com > 254 || entry.device.empty()) return false;
    if (!MakeFolders(FolderOf(path))) return false;
    TableLock lock(path);
    std::optional<platform::IniFile> ini = LoadLibraryIni(path);
    if (!ini) return false;  // an unreadable table is never replaced
    std::string section = "COM" + std::to_string(entry.com);
    // Removing first drops any other keys the section held, so it ends with just Device and Name.
    ini->RemoveSection(section);
    ini->Set(section, "Device", entry.device);
    ini->Set(section, "Name", entry.name);
    return ini->Save(path);
}

bool UnregisterPort(int com, const std::string& device, const std::string& path) {
    if (path.empty()) return false;
    TableLock lock(path);
    std::optional<platform::IniFile> ini = LoadLibraryIni(path);
    if (!ini) return false;
    std::string section = "COM" + std::to_string(com);
    // With a device given, the entry is removed only while it still names that device. An entry
    // another process re-registered under the same number stays. An empty device removes it
    // regardless.
    if (!device.empty() && ini->Find(section, "Device").value_or("") != device) return false;
    // false when the section did not exist or the save failed.
    return ini->RemoveSection(section) && ini->Save(path);
}

}  // namespace pelvar
