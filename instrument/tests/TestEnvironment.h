#pragma once
// A private configuration folder and an empty sysfs for one test, so port discovery
// sees only what the test registers.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace pelvar::test {

class TempConfig {
public:
    TempConfig() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelvar-test-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(root_ + "/sys/class/tty");
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
        setenv("PELVAR_SYSFS_ROOT", (root_ + "/sys").c_str(), 1);
    }
    ~TempConfig() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempConfig(const TempConfig&) = delete;
    TempConfig& operator=(const TempConfig&) = delete;
    const std::string& Root() const { return root_; }

private:
    std::string root_;
};

}  // namespace pelvar::test
