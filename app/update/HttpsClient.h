#pragma once
// The update service over verified HTTPS (libcurl): the publish request and the
// archive download. Blocking calls, safe to run off the window's thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "app/update/UpdateSettings.h"
#include "app/update/UpdateTypes.h"

namespace update {

struct PublishResult {
    UpdateInfo info;
    UpdateError error;  // code 0 on success
};

// POSTs the local version to the publish URL of settings.serverUrl and parses the answer.
// A set cancel flag stops it (error.cancelled).
PublishResult RequestLatestVersion(const UpdateSettings& settings, const std::string& localVersion,
                                   const std::atomic<bool>* cancel = nullptr);

// Called with the bytes written so far.
using DownloadProgress = std::function<void(std::int64_t written)>;

// GETs info.url into archivePath (created or replaced). Any transfer error
// deletes the partial file; a set cancel flag stops the transfer (error.cancelled).
UpdateError DownloadUpdate(const UpdateSettings& settings, const UpdateInfo& info, const std::string& archivePath,
                           const DownloadProgress& progress = {}, const std::atomic<bool>* cancel = nullptr);

// 100 × written / total in 64 bits, capped at 100; -1 when total is not above 0.
int ProgressPercent(std::int64_t written, std::int64_t total);

}  // namespace update
