#pragma once
// Replacing a file so that a crash or a failed write never leaves it empty or
// half written: the new content goes to a temporary file beside it, is flushed
// to disk and then renamed over the old one.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Calls write with a stream opened on a temporary file in the target's folder;
// when write returns true and everything reached the disk, the temporary file
// replaces path (following a symbolic link to its target). Otherwise the
// temporary file is removed, path stays as it was and the result is false.
// A new file gets the usual permissions (0666 less the umask); an existing
// file keeps its own.
bool ReplaceFile(const std::string& path, const std::function<bool(std::FILE*)>& write);

// ReplaceFile with the whole content in one block.
bool ReplaceFileContent(const std::string& path, std::string_view content);

// ReplaceFile's temporary file is named "<target name>.XXXXXX" (six letters or
// digits) and lies beside the target. For such a file name this gives the
// target's name; for any other name, "".
std::string ReplacedFileName(std::string_view temporaryName);

}  // namespace platform
