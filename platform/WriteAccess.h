#pragma once
// Whether the program may change a file. A file whose mode grants no write
// permission to anyone is read-only, also for a superuser, who would otherwise
// pass every access check.
#include <string>

namespace platform {

// True for a path where nothing exists yet (it may be created), and for an
// existing file that has a write bit and that this process may write.
bool MayWriteFile(const std::string& path);

}  // namespace platform
