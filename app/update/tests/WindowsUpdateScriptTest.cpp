// The Windows edition's batch text and uninstall entries, as text.
#include <gtest/gtest.h>

#include <map>

#include "app/update/WindowsUpdateScript.h"

namespace {

using namespace update;

TEST(NewDisplayName, TheExamples)
{
    struct Case {
        const char* oldName;
        const char* oldVersion;
        const char* expected;
    };
    const Case cases[] = {
        {"Tavella 1.2.0.0", "1.2.0.0", "Tavella 1.3.0.0"},
        {"Tavella", "", "Tavella 1.3.0.0"},
        {"Tavella \xE7\x89\x88\xE6\x9C\xAC" "1.2", "1.2", "Tavella \xE7\x89\x88\xE6\x9C\xAC 1.3.0.0"},
        {"Tavella (x64)", "1.2.0.0", "Tavella (x64) 1.3.0.0"},
        {"Tavella V1.2.0.0\t", "v1.2.0.0", "Tavella V1.2.0.0\t 1.3.0.0"},
        {"TAVELLA 1.2A", "1.2a", "TAVELLA 1.3.0.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(NewDisplayName(c.oldName, c.oldVersion, "1.3.0.0"), c.expected) << c.oldName;
    EXPECT_FALSE(NewDisplayName("", "1.2", "1.3.0.0"));
}

class FakeRegistry : public UninstallRegistry {
public:
    std::map<std::pair<std::string, std::string>, UninstallValues> keys;  // (root key + view, sub-key)

    std::vector<std::string> SubKeys(const UninstallRoot& root) const override
    {
        std::vector<std::string> names;
        for (const auto& [key, v] : keys)
            if (key.first == Id(root)) names.push_back(key.second);
        return names;
    }
    std::optional<UninstallValues> Read(const UninstallRoot& root, const std::string& subKey) const override
    {
        auto it = keys.find({Id(root), subKey});
        return it == keys.end() ? std::nullopt : std::optional(it->second);
    }
    static std::string Id(const UninstallRoot& root) { return std::string(root.label) + root.key; }
};

TEST(FindUninstallEntries, InstallerKeyFirstThenMatchingKeysOnce)
{
    const std::string program = "C:\\Apps\\Tavella\\Tavella.exe";
    const std::string folder = "C:\\Apps\\Tavella";
    FakeRegistry registry;
    const std::string hklm = FakeRegistry::Id(kUninstallRoots[0]);
    const std::string wow = FakeRegistry::Id(kUninstallRoots[1]);
    const std::string hkcu = FakeRegistry::Id(kUninstallRoots[2]);
    // The installer's key needs no path match.
    registry.keys[{hkcu, kInstallerAppId}] = {"Tavella 1.2", "", "", "D:\\elsewhere", "msiexec /x", "1.2"};
    registry.keys[{hklm, "ByIcon"}] = {"Colour QC", "Kestrin Instruments", "c:\\apps\\tavella\\TAVELLA.EXE", "", "u", ""};
    registry.keys[{wow, "ByUninstaller"}] = {"Tavella", "", "", "", "C:\\APPS\\Tavella\\unins000.exe", "1.0"};
    registry.keys[{hkcu, "ByLocation"}] = {"tavella", "", "", "c:\\apps\\tavella", "u", ""};
    registry.keys[{hkcu, "OtherProduct"}] = {"Other", "Other Corp", program, folder, "u", ""};
    registry.keys[{hkcu, "NoUninstaller"}] = {"Tavella", "", program, folder, "", ""};
    registry.keys[{hkcu, "OtherFolder"}] = {"Tavella", "", "C:\\Apps\\Tavella2\\Tavella.exe", "", "C:\\Apps\\Tavella2\\u.exe", ""};

    const auto entries = FindUninstallEntries(registry, program, folder);
    const std::string uninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
    const std::vector<UninstallEntry> expected = {
        {"HKCU\\" + uninstall + kInstallerAppId, "", "Tavella 1.2", "1.2"},
        {"HKLM\\" + uninstall + "ByIcon", "", "Colour QC", ""},
        {"HKLM\\Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ByUninstaller", "/reg:32",
         "Tavella", "1.0"},
        {"HKCU\\" + uninstall + "ByLocation", "", "tavella", ""},
    };
    EXPECT_EQ(entries, expected);
}

TEST(NeedsElevation, ProgramFilesOrAMachineEntry)
{
    EXPECT_TRUE(NeedsElevation("C:\\Program Files (x86)\\Tavella", {}));
    EXPECT_FALSE(NeedsElevation("C:\\Users\\me\\Tavella", {{"HKCU\\Software\\x", "", "", ""}}));
    EXPECT_TRUE(NeedsElevation("C:\\Users\\me\\Tavella", {{"HKLM\\Software\\x", "", "", ""}}));
}

TEST(WindowsUpdateScript, TheWholeText)
{
    WindowsScriptInput in;
    in.programPath = "C:\\Apps\\50%\\Tavella.exe";
    in.programFolder = "C:\\Apps\\50%";
    in.archivePath = "C:\\Apps\\50%\\update\\Tavella-Update.zip";
    in.logPath = "C:\\Temp\\\\tavella_update.log";
    in.flagPath = "C:\\Temp\\\\tavella_restarted.flag";
    in.newVersion = "1.3.0.0";
    in.entries = {{"HKCU\\Soft\\Tavella", "", "Tavella 1.2", "1.2"}, {"HKLM\\Soft\\Old", "/reg:32", "", ""}};
    in.year = 2026, in.month = 3, in.day = 7;
    const std::string expected =
        "@echo off\r\n"
        "chcp 65001 >nul\r\n"
        "set \"UPDATE_LOG=C:\\Temp\\\\tavella_update.log\"\r\n"
        "echo [%date% %time%] Batch started>> \"%UPDATE_LOG%\"\r\n"
        "cd /d \"C:\\Apps\\50%%\" 2>> \"%UPDATE_LOG%\"\r\n"
        "echo cwd=%cd%>> \"%UPDATE_LOG%\"\r\n"
        "echo Waiting for application to exit...>> \"%UPDATE_LOG%\"\r\n"
        "taskkill /f /im \"Tavella.exe\" 2>nul\r\n"
        "echo Unblocking zip...>> \"%UPDATE_LOG%\"\r\n"
        "del /f /q \"C:\\Apps\\50%%\\update\\Tavella-Update.zip:Zone.Identifier\" 2>nul\r\n"
        "echo Extracting with tar...>> \"%UPDATE_LOG%\"\r\n"
        "tar -xf \"C:\\Apps\\50%%\\update\\Tavella-Update.zip\" -C \"C:\\Apps\\50%%\" >> \"%UPDATE_LOG%\" 2>&1\r\n"
        "if not errorlevel 1 goto :extract_ok\r\n"
        "echo tar failed, try powershell Expand-Archive...>> \"%UPDATE_LOG%\"\r\n"
        "powershell -NoProfile -ExecutionPolicy Bypass -Command \"try { Unblock-File -LiteralPath "
        "'C:\\Apps\\50%%\\update\\Tavella-Update.zip' -ErrorAction SilentlyContinue } catch {}; Expand-Archive "
        "-LiteralPath 'C:\\Apps\\50%%\\update\\Tavella-Update.zip' -DestinationPath 'C:\\Apps\\50%%' -Force\" >> "
        "\"%UPDATE_LOG%\" 2>&1\r\n"
        "if errorlevel 1 (\r\n"
        "    echo Extract failed>> \"%UPDATE_LOG%\"\r\n"
        "    exit /b 1\r\n"
        ")\r\n"
        ":extract_ok\r\n"
        "del /f /q \"C:\\Apps\\50%%\\Tavella.exe:Zone.Identifier\" 2>nul\r\n"
        "echo Restarting application...>> \"%UPDATE_LOG%\"\r\n"
        "echo updated> \"C:\\Temp\\\\tavella_restarted.flag\"\r\n"
        "start \"\" \"C:\\Apps\\50%%\\Tavella.exe\"\r\n"
        "echo Updating uninstall registry version...>> \"%UPDATE_LOG%\"\r\n"
        "echo registry entries=2>> \"%UPDATE_LOG%\"\r\n"
        "echo reg key HKCU\\Soft\\Tavella>> \"%UPDATE_LOG%\"\r\n"
        "reg query \"HKCU\\Soft\\Tavella\" >nul 2>&1\r\n"
        "if errorlevel 1 (\r\n"
        "    echo skip missing reg key>> \"%UPDATE_LOG%\"\r\n"
        ") else (\r\n"
        "    reg add \"HKCU\\Soft\\Tavella\" /v DisplayVersion /t REG_SZ /d \"1.3.0.0\" /f\r\n"
        "    reg add \"HKCU\\Soft\\Tavella\" /v DisplayName /t REG_SZ /d \"Tavella 1.3.0.0\" /f\r\n"
        "    reg add \"HKCU\\Soft\\Tavella\" /v InstallDate /t REG_SZ /d \"20260307\" /f\r\n"
        ")\r\n"
        "echo reg key HKLM\\Soft\\Old>> \"%UPDATE_LOG%\"\r\n"
        "reg query \"HKLM\\Soft\\Old\" /reg:32 >nul 2>&1\r\n"
        "if errorlevel 1 (\r\n"
        "    echo skip missing reg key>> \"%UPDATE_LOG%\"\r\n"
        ") else (\r\n"
        "    reg add \"HKLM\\Soft\\Old\" /v DisplayVersion /t REG_SZ /d \"1.3.0.0\" /f /reg:32\r\n"
        "    reg add \"HKLM\\Soft\\Old\" /v InstallDate /t REG_SZ /d \"20260307\" /f /reg:32\r\n"
        ")\r\n"
        "echo Update finished>> \"%UPDATE_LOG%\"\r\n"
        "echo Cleaning up...>> \"%UPDATE_LOG%\"\r\n"
        "del \"C:\\Apps\\50%%\\update\\Tavella-Update.zip\" 2>nul\r\n"
        "del \"%~f0\" 2>nul\r\n";
    EXPECT_EQ(BuildWindowsUpdateScript(in), expected);

    in.entries.clear();
    const std::string none = *BuildWindowsUpdateScript(in);
    EXPECT_NE(none.find("echo registry entries=0>> \"%UPDATE_LOG%\"\r\n"
                        "echo no uninstall registry entry matched>> \"%UPDATE_LOG%\"\r\n"),
              std::string::npos);
    in.newVersion = "1.3\" & calc & \"";
    EXPECT_FALSE(BuildWindowsUpdateScript(in));
}

}  // namespace
