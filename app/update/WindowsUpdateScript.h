#pragma once
// The Windows edition's self-update: the batch text and the uninstall entries
// it updates, with the registry behind an interface. Pure functions.
#include <optional>
#include <string>
#include <vector>

namespace update {

struct UninstallEntry {
    std::string keyPath;     // "HKLM\\...\\Uninstall\\<sub-key>"
    std::string viewSwitch;  // "" or "/reg:32"
    std::string displayName;
    std::string displayVersion;
    bool operator==(const UninstallEntry&) const = default;
};

struct UninstallValues {
    std::string displayName, publisher, displayIcon, installLocation, uninstallString, displayVersion;
};

// One of the three uninstall roots, in search order.
struct UninstallRoot {
    const char* label;  // "HKLM" or "HKCU"
    const char* key;
    const char* viewSwitch;
};
extern const UninstallRoot kUninstallRoots[3];

class UninstallRegistry {
public:
    virtual ~UninstallRegistry() = default;
    virtual std::vector<std::string> SubKeys(const UninstallRoot& root) const = 0;
    virtual std::optional<UninstallValues> Read(const UninstallRoot& root, const std::string& subKey) const = 0;
};

inline constexpr const char* kInstallerAppId = "{7C4E2A90-51D3-4B8E-A6F2-0D9B3E71C5A4}";

std::vector<UninstallEntry> FindUninstallEntries(const UninstallRegistry& registry, const std::string& programPath,
                                                 const std::string& programFolder);

// The DisplayName after an update to newVersion; nullopt when the old name is empty.
std::optional<std::string> NewDisplayName(const std::string& oldName, const std::string& oldVersion,
                                          const std::string& newVersion);

// Under "program files", or any entry under HKLM.
bool NeedsElevation(const std::string& programFolder, const std::vector<UninstallEntry>& entries);

struct WindowsScriptInput {
    std::string programPath, programFolder, archivePath, logPath, flagPath, newVersion;
    std::vector<UninstallEntry> entries;
    int year = 1970, month = 1, day = 1;  // today, for InstallDate
};

// The batch text (CRLF lines); nullopt when the version is not digits and dots.
std::optional<std::string> BuildWindowsUpdateScript(const WindowsScriptInput& input);

}  // namespace update
