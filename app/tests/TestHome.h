#pragma once
// A temporary home folder for one test: HOME points into it and the XDG
// variables are cleared, so the program's files land there and nowhere else.
#include <string>

class TestHome {
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    const std::string& Root() const { return root_; }    // ends with '/'
    std::string Documents() const { return root_ + "Documents/"; }
    std::string SettingsPath() const { return root_ + "Documents/Tavella/Tavella_cfg.ini"; }
    std::string DataFolder() const { return root_ + "Documents/Tavella/data/"; }

private:
    std::string root_;
    std::string oldHome_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
