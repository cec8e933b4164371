#include "TestHome.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

TestHome::TestHome()
{
    if (const char* home = std::getenv("HOME")) oldHome_ = home;
    std::string pattern = (std::filesystem::temp_directory_path() / "tavella-home-XXXXXX").string();
    root_ = std::string(mkdtemp(pattern.data())) + "/";
    setenv("HOME", root_.c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) unsetenv(name);
    // The folder of the settings file, as the program makes it at start.
    std::filesystem::create_directories(Documents() + "Tavella");
}

TestHome::~TestHome()
{
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
    setenv("HOME", oldHome_.c_str(), 1);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const std::string& path, const std::string& content)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}
