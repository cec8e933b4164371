#pragma once
// A temporary home folder for one test: HOME and XDG_CONFIG_HOME (and so the
// settings file and the port table) point into it, the other XDG variables are
// cleared and the machine's own USB serial devices stay out of every port search.
// Every variable it changes is restored afterwards.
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
    std::string ConfigFolder() const { return root_ + "config/"; }

private:
    static constexpr int kVariables = 5;
    std::string root_;
    std::string saved_[kVariables];
    bool had_[kVariables] = {};
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
