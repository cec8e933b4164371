/*
 * Shared helpers for the update tests. ScratchFolder creates a unique folder under the temp
 * directory and deletes it when destroyed. Text files are read and written whole, with a chosen
 * mode, and WaitUntil polls a condition. WriteZip builds uncompressed ZIP archives carrying Unix
 * modes through QuaZip. HttpsServer runs a python3 script on loopback in its own folder, and
 * SetRoutes can rewrite that folder's routes.json at any time between requests.
 * ScratchInstallation lays out a program copy plus old library and version files, and offers
 * matching update entries.
 */
#include "app/update/tests/UpdateTestKit.h"

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace updatetest {

ScratchFolder::ScratchFolder()
{
    std::string pattern = (fs::temp_directory_path() / "tavella-update-test.XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place. If it fails, path_ stays empty and the destructor
    // removes nothing.
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) fs::remove_all(path_, ec);
}

std::string ReadText(const std::string& path)
{
    // A missing file gives an empty string, which tests rely on for a marker not yet written.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text, unsigned mode)
{
    // Parent folders are created first, so callers can write into nested paths right away.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    ::chmod(path.c_str(), mode);
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // The condition is tested before the deadline is, so a condition already true returns true
        // even with a zero limit. Polling runs every 50 ms.
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    QuaZip zip(QString::fromStdString(path));
    zip.setOsCode(3);  // Unix, so that the modes count
    zip.open(QuaZip::mdCreate);
    for (const auto& e : entries) {
        QuaZipNewInfo info(QString::fromStdString(e.name));
        // The mode goes in the upper 16 bits of the external attributes. A mode of 0 leaves no
        // Unix mode on the entry.
        info.externalAttr = static_cast<quint32>(e.mode) << 16;
        QuaZipFile file(&zip);
        // Method 0 and level 0 store entries uncompressed.
        file.open(QIODevice::WriteOnly, info, nullptr, 0, 0);
        file.write(e.data.data(), static_cast<qint64>(e.data.size()));
        file.close();
    }
    zip.close();
}

HttpsServer::HttpsServer(bool selfSigned)
{
    // An empty route table is written before the script starts, so routes.json exists from the
    // start.
    SetRoutes({});
    QStringList args{QStringLiteral(UPDATE_SERVER_SCRIPT), QStringLiteral("--dir"), QString::fromStdString(Folder())};
    if (selfSigned) args << QStringLiteral("--self-signed");
    process_.start(QStringLiteral("python3"), args);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    QByteArray out;
    // Waits up to 30 s for the first line of output, and stops early if the process exits.
    while (!out.contains('\n') && std::chrono::steady_clock::now() < deadline &&
           process_.state() != QProcess::NotRunning) {
        process_.waitForReadyRead(200);
        out += process_.readAllStandardOutput();
    }
    // Without a "PORT n" first line, port_ keeps its initial value.
    if (out.startsWith("PORT ")) port_ = out.mid(5).trimmed().toInt();
}

HttpsServer::~HttpsServer()
{
    process_.kill();
    process_.waitForFinished(5000);
}

std::string HttpsServer::Url(const std::string& path) const
{
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpsServer::SetRoutes(const std::vector<std::pair<std::string, std::string>>& routes)
{
    std::string json = "{";
    // Paths go between quotes as they are, and each route is pasted in as raw JSON text. Callers
    // must pass valid, escaped JSON.
    for (const auto& [path, route] : routes) json += (json.size() > 1 ? "," : "") + ("\"" + path + "\":" + route);
    WriteText(folder_ / "routes.tmp", json + "}");
    // Writes a temporary file and renames it over the old one. On POSIX the rename replaces the
    // file in one step, so the server never sees a half-written table.
    fs::rename(folder_ / "routes.tmp", folder_ / "routes.json");
}

ScratchInstallation::ScratchInstallation()
{
    fs::create_directories(folder_ / "bin");
    fs::copy_file(UPDATE_STANDIN, Program());
    WriteText(folder_ / "lib/libPelvar.so", "old library");
    WriteText(folder_ / "share/tavella/version.txt", "old");
    fs::create_directories(folder_ / "update");
}

std::vector<ZipEntry> ScratchInstallation::UpdateEntries(const std::string& version) const
{
    // The archive holds a directory entry, the program with regular-file mode 0100755, and files
    // without a mode. scfx.dot is new to the installation.
    return {{"bin/", "", 040755},
            {"bin/Tavella", ReadText(UPDATE_STANDIN), 0100755},
            {"lib/libPelvar.so", "new library"},
            {"share/tavella/version.txt", version},
            {"share/tavella/templates/scfx.dot", "template"}};
}

pid_t ScratchInstallation::Start(const std::string& arg) const
{
    const std::string program = Program();
    // program and arg outlive the spawn, so the argv pointers stay valid for the call.
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(arg.c_str()), nullptr};
    pid_t pid = 0;
    // Returns 0 when spawning fails. The fixture's TearDown kills only pids above 0.
    return ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0 ? pid : 0;
}

}  // namespace updatetest
