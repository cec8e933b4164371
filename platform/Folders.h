#pragma once
// Where the program and its files live. Every folder text ends with '/'.
#include <string>

namespace platform {

// Folder of the running executable.
std::string ProgramFolder();
// Folder holding the shipped read-only files (lang/, templates/, the manual):
// the program folder in the build tree, <prefix>/share/tavella/ once installed.
std::string ShippedFolder();
// XDG documents folder, falling back to ~/Documents; created when missing.
// Empty when no home folder can be found.
std::string DocumentsFolder();
// <Documents>/Tavella/data/, or <program folder>data/ without a Documents folder.
std::string DataFolder();
// <Documents>/Tavella/Tavella_cfg.ini, or the bare name without a Documents folder.
std::string SettingsPath();
// Per-user writable folder ($XDG_DATA_HOME/Tavella/, default ~/.local/share/Tavella/).
std::string UserDataFolder();

// Creates every folder along the path; -1 for a null path, else 0.
int CreateFolderPath(const char* path);
bool FileExists(const std::string& path);

}  // namespace platform
