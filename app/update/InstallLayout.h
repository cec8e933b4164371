#pragma once
// Where an installation and its update files are: the installation root is the
// folder holding bin/, lib/ and share/; an update archive mirrors it.
#include <string>

namespace update {

inline constexpr const char* kArchiveName = "Tavella-Update.zip";

// Full path of the running program.
std::string ProgramPath();
// The root of the installation holding programPath (<root>/bin/Tavella).
std::string InstallRootOf(const std::string& programPath);
// <root>/update/: the updater, the downloaded archive and the staging folders.
std::string UpdateFolder(const std::string& installRoot);
std::string ArchivePath(const std::string& installRoot);
// True when the user can replace files everywhere in the installation.
bool InstallationWritable(const std::string& installRoot);
// The private per-user folder of the update log and marker
// ($XDG_STATE_HOME/Tavella/, default ~/.local/state/Tavella/), made with mode
// 0700; empty when it cannot be made or is not a folder of this user.
std::string UpdateStateFolder();

}  // namespace update
