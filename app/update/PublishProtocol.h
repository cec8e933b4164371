#pragma once
// The publish service's texts: the request body, the publish URL, the answer
// and the version comparison. Pure functions.
#include <optional>
#include <string>
#include <string_view>

#include "app/update/UpdateTypes.h"

namespace update {

inline constexpr const char* kPublishPath = "/api/app/appversions/publish";
// Larger answers are refused: the service answers a few hundred bytes.
inline constexpr std::size_t kMaxPublishAnswer = 64 * 1024;

// 1 when a is newer than b, -1 when older, 0 when equal; parts missing count as 0.
int CompareVersions(std::string_view a, std::string_view b);
// True for digits and dots only, as "3.26.3.1" (the text goes into scripts).
bool IsPlainVersion(std::string_view version);
// Server address with trailing '/' and '\\' removed and the publish path appended
// unless it is already there.
std::string BuildPublishUrl(std::string_view server);
// The JSON body of the publish request for the local version.
std::string BuildPublishBody(std::string_view localVersion);
// The answer's fields; nullopt when it is not a JSON object with the string keys
// "version" (digits and dots) and "url", or an optional key has the wrong type.
std::optional<UpdateInfo> ParsePublishAnswer(std::string_view body);

}  // namespace update
