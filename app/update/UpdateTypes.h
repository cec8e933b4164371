#pragma once
// What the update service answers and how an update step fails.
#include <cstdint>
#include <string>

namespace update {

// The parsed answer of the publish service.
struct UpdateInfo {
    std::string title;
    std::string url;
    std::string version;
    std::string fileName;
    std::int64_t fileSize = 0;  // 0 when the answer gives none
};

// code 1..17 as in UpdateErrorSource; detail is the HTTP status for code 6.
struct UpdateError {
    int code = 0;
    unsigned detail = 0;
    bool cancelled = false;  // the user stopped it: nothing to report
};

enum UpdateErrorCode {
    kInvalidServerUrl = 1,
    kNetworkInit = 2,
    kConnectFailed = 3,
    kCreateRequest = 4,
    kRequestFailed = 5,
    kHttpStatus = 6,
    kReadResponse = 7,
    kInvalidLocalVersion = 8,
    kInvalidPublishResponse = 9,
    kInvalidDownloadUrl = 10,
    kDownloadRequest = 11,
    kCreateFile = 12,
    kReadDownload = 13,
    kWriteFile = 14,
    kInvalidPackage = 15,
    kLaunchFailed = 16,
    kEmptyDownloadUrl = 17,
};

// The English text of an error (to be translated in scope "About Tavella");
// code 6 gives the format "HTTP error (status %u)" unless its detail is 0.
const char* UpdateErrorSource(const UpdateError& error);

}  // namespace update
