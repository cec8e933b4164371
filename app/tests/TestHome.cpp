/*
 * Makes a fresh temporary folder as the fake home, saves the five variables it changes and points
 * them into it. On destruction it deletes the folder and restores each variable, unsetting those
 * that were unset before. ReadFile and WriteFile move whole files as raw bytes.
 */
#include "TestHome.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Entries pair by index with saved_ and had_; the count must equal kVariables, as the
// static_assert checks.
const char* const kNames[] = {"HOME", "XDG_CONFIG_HOME", "PELVAR_SYSFS_ROOT", "XDG_DATA_HOME",
                              "XDG_DOCUMENTS_DIR"};

}  // namespace

TestHome::TestHome()
{
    static_assert(std::size(kNames) == kVariables);
    std::string pattern = (std::filesystem::temp_directory_path() / "tavella-home-XXXXXX").string();
    // mkdtemp replaces XXXXXX in place, so the buffer must be writable; the trailing slash lets
    // paths be built by plain concatenation.
    root_ = std::string(mkdtemp(pattern.data())) + "/";
    for (int i = 0; i < kVariables; ++i)
        if (const char* value = std::getenv(kNames[i])) saved_[i] = value, had_[i] = true;
    setenv("HOME", root_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", ConfigFolder().c_str(), 1);
    setenv("PELVAR_SYSFS_ROOT", (root_ + "no-sysfs").c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DOCUMENTS_DIR");
    // The folder of the settings file, as the program makes it at start.
    std::filesystem::create_directories(Documents() + "Tavella");
    std::filesystem::create_directories(ConfigFolder());
}

TestHome::~TestHome()
{
    std::error_code ignored;
    // Removal errors go to the error code, so the destructor never throws and the variables are
    // still restored.
    std::filesystem::remove_all(root_, ignored);
    for (int i = 0; i < kVariables; ++i) {
        if (had_[i])
            setenv(kNames[i], saved_[i].c_str(), 1);
        else
            unsetenv(kNames[i]);
    }
}

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const std::string& path, const std::string& content)
{
    // Parent folders are made first, so a test can write into a new subfolder.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}
