#pragma once
// "Check for Updates": asks the service, tells the user, downloads the archive
// off the window's thread behind a modal progress window, and hands it to the
// update script.
#include <sys/types.h>

#include <functional>
#include <string>

#include "app/update/UpdateSettings.h"

class QWidget;

namespace update {

struct UpdateContext {
    UpdateSettings settings;
    std::string localVersion;
    std::string programPath;
    std::string installRoot;
    std::string stateFolder;
    pid_t pid = 0;
    int waitSeconds = 60;
    std::function<void()> quit;  // closes the main window and ends the program
};

// The running program's context (quit is left to the caller).
UpdateContext ProgramUpdateContext();

enum class CheckOutcome { Failed, UpToDate, ManagedInstallation, Declined, Cancelled, Launched };

// The whole dialogue; messages go through the message-box layer.
CheckOutcome CheckForUpdates(QWidget* owner, const UpdateContext& context);

}  // namespace update
