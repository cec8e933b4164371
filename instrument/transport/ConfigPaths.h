#pragma once
// Where the library keeps its own small configuration files:
// $XDG_CONFIG_HOME/Pelvar/ (default ~/.config/Pelvar/).
#include <optional>
#include <string>

#include "platform/IniFile.h"

namespace pelvar {

// Folder ending in '/'; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string ConfigFolder();
// The port table "ports.ini".
std::string PortTablePath();
// The library settings "pelvar.ini".
std::string LibrarySettingsPath();
// One of the library's INI files, read like the program's settings file (code
// page 936, or UTF-8 with a byte-order mark); a new file gets "\n" line ends.
// An empty file when it does not exist; nothing for an empty path or a file
// that cannot be read.
std::optional<platform::IniFile> LoadLibraryIni(const std::string& path);
// Creates the folder and its parents; false when that fails.
bool MakeFolders(const std::string& folder);

}  // namespace pelvar
