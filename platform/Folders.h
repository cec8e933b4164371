#pragma once
// Where the program and its files live. Every folder text ends with '/'.
// Apart from the program folder, the answers depend only on the environment
// (HOME, XDG_CONFIG_HOME, XDG_DATA_HOME) and are computed anew on every call.
#include <string>

namespace platform {

// Folder of the running executable (from /proc/self/exe).
std::string ProgramFolder();
// Folder holding the shipped read-only files (lang/, templates/, the manual):
// the program folder when it holds lang/ (build tree), else
// <program folder>/../share/tavella/ (installed).
std::string ShippedFolder();
// XDG documents folder (XDG_DOCUMENTS_DIR of $XDG_CONFIG_HOME/user-dirs.dirs,
// "$HOME" expanded), falling back to $HOME/Documents; created when missing.
// Empty when HOME is not set.
std::string DocumentsFolder();
// <Documents>/Tavella/data/, or <program folder>data/ without a Documents folder.
std::string DataFolder();
// <Documents>/Tavella/Tavella_cfg.ini, or the bare name without a Documents folder.
std::string SettingsPath();
// Per-user writable folder ($XDG_DATA_HOME/Tavella/, default $HOME/.local/share/Tavella/);
// created when missing. Empty when neither variable gives a folder.
std::string UserDataFolder();

// Creates every folder along the path; -1 for a null path, else 0 (existing
// folders and failures to create are not reported, as at start-up nothing
// depends on them).
int CreateFolderPath(const char* path);
// True when something exists at path (a file or a folder).
bool FileExists(const std::string& path);

}  // namespace platform
