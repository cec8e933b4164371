#pragma once
// Where the library keeps its own small configuration files:
// $XDG_CONFIG_HOME/Pelvar/ (default ~/.config/Pelvar/).
#include <string>

namespace pelvar {

// Folder ending in '/'; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string ConfigFolder();
// The port table "ports.ini".
std::string PortTablePath();
// The library settings "pelvar.ini".
std::string LibrarySettingsPath();
// Creates the folder and its parents; false when that fails.
bool MakeFolders(const std::string& folder);

}  // namespace pelvar
