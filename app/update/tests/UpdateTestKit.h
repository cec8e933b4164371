#pragma once
// Shared pieces of the update tests: scratch folders, ZIP archives built entry
// by entry, a loopback HTTPS server with a test CA, and scratch installations
// whose program is a stand-in that writes a marker when it starts.
#include <sys/types.h>

#include <QProcess>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace updatetest {

namespace fs = std::filesystem;

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text, unsigned mode = 0644);
// Polls until done() holds or the limit passes.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20));

struct ZipEntry {
    std::string name;
    std::string data;
    unsigned mode = 0100644;  // Unix type and permissions; 0 writes none
};
// Stored (uncompressed) entries, so that tests can find and damage the bytes.
void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries);

// python3 update_server.py, started on a free port; stopped by the destructor.
class HttpsServer {
public:
    explicit HttpsServer(bool selfSigned = false);
    ~HttpsServer();
    bool Running() const { return port_ != 0; }
    std::string Url(const std::string& path = "") const;
    std::string CaFile() const { return folder_ / "ca.pem"; }
    // The answers: path → route object as JSON text, e.g. {"status":404}.
    void SetRoutes(const std::vector<std::pair<std::string, std::string>>& routes);
    std::string Folder() const { return folder_.Path(); }

private:
    ScratchFolder folder_;
    QProcess process_;
    int port_ = 0;
};

// A scratch installation: bin/Tavella (the stand-in), lib/libPelvar.so and
// share/tavella/version.txt holding "old", update/ empty. The stand-in appends
// the installation's version.txt to the file named by TAVELLA_STANDIN_MARKER;
// with "--stay" it then waits for a signal, with "--stay-hard" it ignores SIGTERM.
class ScratchInstallation {
public:
    ScratchInstallation();
    std::string Root() const { return folder_.Path(); }
    std::string Program() const { return folder_ / "bin/Tavella"; }
    std::string Marker() const { return folder_ / "marker.txt"; }
    std::string Version() const { return ReadText(folder_ / "share/tavella/version.txt"); }
    // An archive for this layout that sets version.txt to version.
    std::vector<ZipEntry> UpdateEntries(const std::string& version) const;
    // Starts the installed stand-in with arg; the pid.
    pid_t Start(const std::string& arg) const;

private:
    ScratchFolder folder_;
};

}  // namespace updatetest
