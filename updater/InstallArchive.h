#pragma once
// Replaces the files of an installation by those of an update archive: the
// archive is extracted into a staging folder beside it, then every file is
// moved into place by rename. On any failure the installation is left as it
// was and the archive stays.
#include <string>

namespace updater {

struct InstallResult {
    bool ok = false;
    int filesWritten = 0;
    std::string reason;
};

InstallResult InstallArchive(const std::string& archivePath, const std::string& installRoot);

}  // namespace updater
