/*
 * Gives each test a temporary home. The constructor saves five environment variables, points HOME
 * and XDG_CONFIG_HOME into a fresh mkdtemp folder and PELVAR_SYSFS_ROOT at a subfolder that is
 * never created, and unsets the other two. The destructor deletes the folder and puts back each
 * saved value, unsetting those that were absent.
 */
#include "TempHome.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const char* const kVariables[5] = {"HOME", "XDG_CONFIG_HOME", "PELVAR_SYSFS_ROOT", "XDG_DATA_HOME",
                                   "XDG_DOCUMENTS_DIR"};

}  // namespace

TempHome::TempHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tavella-conn-XXXXXX").string();
    root_ = std::string(mkdtemp(pattern.data())) + "/";
    for (int i = 0; i < 5; ++i)
        if (const char* value = std::getenv(kVariables[i])) saved_[i] = value, had_[i] = true;
    setenv("HOME", root_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", ConfigFolder().c_str(), 1);
    setenv("PELVAR_SYSFS_ROOT", (root_ + "no-sysfs").c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DOCUMENTS_DIR");
    std::filesystem::create_directories(root_ + "Documents/Tavella");
    std::filesystem::create_directories(ConfigFolder());
}

TempHome::~TempHome()
{
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
    for (int i = 0; i < 5; ++i) {
        if (had_[i])
            setenv(kVariables[i], saved_[i].c_str(), 1);
        else
            unsetenv(kVariables[i]);
    }
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
