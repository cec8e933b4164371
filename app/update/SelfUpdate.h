#pragma once
// Hands a downloaded archive to the update script: the archive is checked and
// extracted into a staging folder beside the installation, the script is
// written into a private folder and started detached; the program then exits
// and the script moves the staged files into place and restarts it.
#include <sys/types.h>

#include <string>

namespace update {

struct SelfUpdateRequest {
    std::string archivePath;
    std::string newVersion;   // digits and dots only
    std::string programPath;  // <installRoot>/bin/Tavella
    std::string installRoot;
    std::string stateFolder;  // private folder of the log and the restart marker
    pid_t pid = 0;            // the process the script waits for
    int waitSeconds = 60;     // then it ends that process
};

// True when the script was written and started.
bool LaunchZipSelfUpdate(const SelfUpdateRequest& request);

// Appends "YYYY-MM-DD hh:mm:ss text" to the update log of the state folder.
void AppendUpdateLog(const std::string& stateFolder, const std::string& text);
std::string UpdateLogPath(const std::string& stateFolder);
std::string RestartMarkerPath(const std::string& stateFolder);

}  // namespace update
