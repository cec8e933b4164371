#pragma once
// Where the update service is and how long a request may take.
#include <string>

namespace update {

inline constexpr const char* kDefaultServerUrl = "https://updates.tavella-qc.com:7000";

struct UpdateSettings {
    std::string serverUrl = kDefaultServerUrl;
    // A PEM file of CA certificates trusted instead of the system store (private CAs, tests).
    std::string caFile;
    long connectTimeoutSeconds = 30;
    // A transfer slower than one byte per second for this long is abandoned.
    long lowSpeedSeconds = 30;
    // Whole publish request (the download has no overall limit, only the low-speed one).
    long requestTimeoutSeconds = 60;
};

// "ServerUrl" (and "CaFile" beside it) from "AppConfig.json", else from
// "Update.json", in folder (ending in '/'); the defaults otherwise. A UTF-8
// byte-order mark is skipped; a file that is not a JSON object is ignored.
UpdateSettings LoadUpdateSettings(const std::string& folder);

// The settings of the program folder, loaded on first use.
const UpdateSettings& ProgramUpdateSettings();

}  // namespace update
