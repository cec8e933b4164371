/*
 * Turns an update error into its English text for translation by indexing a table of seventeen
 * texts with the code minus one.
 */
#include "app/update/UpdateTypes.h"

namespace update {

const char* UpdateErrorSource(const UpdateError& error)
{
    static constexpr const char* kTexts[] = {
        "Invalid update server URL.",
        "Failed to initialize network (WinHttpOpen).",
        "Failed to connect to update server.",
        "Failed to create HTTP request.",
        "HTTP request failed.",
        "HTTP error (status %u)",
        "Failed to read server response.",
        "Invalid local version.",
        "Invalid publish response from server.",
        "Invalid download URL.",
        "Download request failed.",
        "Cannot create update file.",
        "Failed to read download data.",
        "Failed to write update file.",
        "Invalid update package (ZIP).",
        "Failed to launch update process.",
        "Empty download URL.",
    };
    // The status format would leave %u unfilled when there is no status.
    if (error.code == kHttpStatus && error.detail == 0) return "Unknown error.";
    if (error.code < 1 || error.code > 17) return "Unknown error.";
    // The table order must follow UpdateErrorCode; code 15 gives index 14, "Invalid update package
    // (ZIP).".
    return kTexts[error.code - 1];
}

}  // namespace update
