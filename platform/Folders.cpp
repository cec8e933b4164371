/*
 * Works out the program's folders from /proc/self/exe and the XDG environment variables. XdgBase
 * and DocumentsFromUserDirs find the user's base and documents folders, and DataFolder,
 * SettingsPath and UserDataFolder build the program's paths beneath them. WithSlash gives every
 * folder a trailing '/', so callers append file names directly. DocumentsFolder and UserDataFolder
 * also create their folder on each call.
 */
#include "platform/Folders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// An XDG base folder must be absolute; anything else is ignored.
std::string XdgBase(const char* variable, const char* fallbackUnderHome) {
    std::string v = Env(variable);
    // A relative value is ignored, and with HOME unset as well the result is empty. Example: no
    // XDG_CONFIG_HOME and HOME=/home/u give /home/u/.config/.
    if (!v.empty() && v.front() == '/') return WithSlash(v);
    std::string home = Env("HOME");
    return home.empty() ? "" : WithSlash(home) + fallbackUnderHome;
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs: a line XDG_DOCUMENTS_DIR="$HOME/..." or "/...".
std::string DocumentsFromUserDirs(const std::string& home) {
    std::string config = XdgBase("XDG_CONFIG_HOME", ".config/");
    if (config.empty()) return "";
    std::ifstream in(config + "user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(in, line)) {
        auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        // Only a double-quoted value is accepted; any text after the closing quote is ignored.
        if (value.size() < 2 || value.front() != '"') continue;
        auto close = value.find('"', 1);
        if (close == std::string::npos) continue;
        value = value.substr(1, close - 1);
        // Example: "$HOME/Docs" with home /home/u gives /home/u/Docs/. "$HOMEX" does not match
        // here, and as it is relative it is skipped.
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
            return WithSlash(home + value.substr(5));
        }
        if (!value.empty() && value.front() == '/') return WithSlash(value);
    }
    return "";
}

}  // namespace

std::string ProgramFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc/self/exe, the current folder is used.
    if (ec) return "./";
    return WithSlash(exe.parent_path().string());
}

std::string ShippedFolder() {
    std::string program = ProgramFolder();
    std::error_code ec;
    if (fs::is_directory(program + "lang", ec)) return program;
    // Example: /usr/bin/app gives the program folder /usr/bin/. The first parent_path only drops
    // the trailing slash and the second gives /usr, so the result is /usr/share/tavella/.
    fs::path installed = (fs::path(program).parent_path().parent_path() / "share" / "tavella");
    return WithSlash(installed.lexically_normal().string());
}

std::string DocumentsFolder() {
    std::string home = Env("HOME");
    if (home.empty()) return "";
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    std::string documents = DocumentsFromUserDirs(home);
    if (documents.empty()) documents = WithSlash(home) + "Documents/";
    // Created before any caller writes below it; a failure is not reported here.
    CreateFolderPath(documents.c_str());
    return documents;
}

std::string DataFolder() {
    std::string documents = DocumentsFolder();
    // Without HOME the data folder sits beside the executable.
    if (documents.empty()) return ProgramFolder() + "data/";
    return documents + "Tavella/data/";
}

std::string SettingsPath() {
    std::string documents = DocumentsFolder();
    if (documents.empty()) return "Tavella_cfg.ini";
    return documents + "Tavella/Tavella_cfg.ini";
}

std::string UserDataFolder() {
    std::string base = XdgBase("XDG_DATA_HOME", ".local/share/");
    if (base.empty()) return "";
    std::string folder = base + "Tavella/";
    CreateFolderPath(folder.c_str());
    return folder;
}

int CreateFolderPath(const char* path) {
    if (!path) return -1;
    if (*path == '\0') return 0;
    std::error_code ec;
    // Errors stay in ec and are not reported; 0 is returned either way.
    fs::create_directories(path, ec);
    return 0;
}

bool FileExists(const std::string& path) {
    return !path.empty() && access(path.c_str(), F_OK) == 0;
}

}  // namespace platform
