/*
 * Derives the library's configuration file paths from XDG_CONFIG_HOME or HOME, loads its INI files
 * with "\n" line ends and creates folders.
 */
#include "instrument/transport/ConfigPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace pelvar {

std::string ConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // A relative XDG_CONFIG_HOME is ignored. Example: "/cfg" gives "/cfg/Pelvar/", else HOME
    // "/home/u" gives "/home/u/.config/Pelvar/".
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return {};
        base = std::string(home) + "/.config";
    }
    // base is never empty here, since both branches keep a non-empty value.
    if (base.back() != '/') base += '/';
    return base + "Pelvar/";
}

std::string PortTablePath() {
    std::string folder = ConfigFolder();
    return folder.empty() ? std::string() : folder + "ports.ini";
}

std::string LibrarySettingsPath() {
    std::string folder = ConfigFolder();
    return folder.empty() ? std::string() : folder + "pelvar.ini";
}

std::optional<platform::IniFile> LoadLibraryIni(const std::string& path) {
    if (path.empty()) return std::nullopt;
    return platform::IniFile::Load(path, "\n");
}

bool MakeFolders(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // An existing folder counts as success, as would one made by another process.
    return std::filesystem::is_directory(folder, ec);
}

}  // namespace pelvar
