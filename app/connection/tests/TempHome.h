#pragma once
// A private home for one test: HOME and XDG_CONFIG_HOME (and so the settings
// file and the port table) point into a temporary folder, and the machine's own
// USB serial devices stay out of every port search.
#include <string>

class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& Root() const { return root_; }  // ends with '/'
    std::string SettingsPath() const { return root_ + "Documents/Tavella/Tavella_cfg.ini"; }
    std::string ConfigFolder() const { return root_ + "config/"; }
    std::string PortTablePath() const { return root_ + "config/Pelvar/ports.ini"; }

private:
    std::string root_;
    std::string saved_[5];
    bool had_[5] = {};
};

std::string ReadText(const std::string& path);
