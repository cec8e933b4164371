#pragma once
// Ends the running main program of one installation: only processes of the
// given user whose executable is that installation's program are signalled.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace updater {

// Processes of uid running programPath (also after the file was replaced), not this one.
std::vector<pid_t> FindProgramProcesses(const std::string& programPath, uid_t uid);

// SIGTERM, up to termWait for them to end, then SIGKILL and up to killWait.
// True when none is left.
bool EndProgramProcesses(const std::string& programPath, uid_t uid, std::chrono::milliseconds termWait,
                         std::chrono::milliseconds killWait);

}  // namespace updater
