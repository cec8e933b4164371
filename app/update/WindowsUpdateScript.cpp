/*
 * Builds the Windows self-update as text, without touching the registry or any file.
 * FindUninstallEntries looks up the product's uninstall keys through the UninstallRegistry
 * interface, and its result feeds WindowsScriptInput.entries and NeedsElevation.
 * BuildWindowsUpdateScript writes a batch that ends the program and extracts the archive over its
 * folder, with tar first and PowerShell as fallback. The batch then writes the restart marker,
 * restarts the program, rewrites each entry's version values through RegistryLines, and deletes
 * the archive and itself.
 */
#include "app/update/WindowsUpdateScript.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "app/update/PublishProtocol.h"

namespace update {

// These are in search order; an entry's viewSwitch is appended to each of its reg commands, so the
// commands for an entry address the same registry view it was found in.
const UninstallRoot kUninstallRoots[3] = {
    {"HKLM", "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", ""},
    {"HKLM", "Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall", "/reg:32"},
    {"HKCU", "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", ""},
};

namespace {

std::string Lower(std::string text)
{
    // Only A to Z are lowered; every other byte, including all non-ASCII bytes, stays as it is.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
    return text;
}

bool Contains(const std::string& text, const char* part) { return Lower(text).find(part) != std::string::npos; }

bool PassesNameTest(const UninstallValues& v)
{
    return Contains(v.displayName, "tavella") || Contains(v.publisher, "kestrin");
}

bool PassesPathTest(const UninstallValues& v, const std::string& programPath, const std::string& programFolder)
{
    const std::string folder = Lower(programFolder);
    return Lower(v.displayIcon) == Lower(programPath) || Lower(v.installLocation) == folder ||
           Lower(v.uninstallString).rfind(folder + "\\", 0) == 0;
}

std::string TrimTrailingBlanks(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

// A value as the batch text takes it: '%' doubled, '"' written as \".
std::string Quoted(const std::string& value)
{
    std::string out;
    for (char c : value) {
        // Doubling keeps cmd from reading % as the start of a variable.
        if (c == '%') out += "%%";
        else if (c == '"') out += "\\\"";
        else out += c;
    }
    return out;
}

std::string FileNameOf(const std::string& path)
{
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

class BatchText {
public:
    void Line(const std::string& line) { text_ += line + "\r\n"; }
    void Log(const std::string& message, const std::string& indent = "")
    {
        // This needs the UPDATE_LOG variable that the script sets first, so no Log call may come
        // before that line.
        Line(indent + "echo " + message + ">> \"%UPDATE_LOG%\"");
    }
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

void RegistryLines(BatchText& b, const WindowsScriptInput& in, const std::string& date)
{
    b.Log("Updating uninstall registry version...");
    b.Log("registry entries=" + std::to_string(in.entries.size()));
    for (const auto& e : in.entries) {
        const std::string key = "\"" + Quoted(e.keyPath) + "\"";
        const std::string view = e.viewSwitch.empty() ? "" : " " + e.viewSwitch;
        b.Log("reg key " + Quoted(e.keyPath));
        // The query only tests whether the key exists; its output is discarded, and errorlevel 1
        // means the key is missing.
        b.Line("reg query " + key + view + " >nul 2>&1");
        b.Line("if errorlevel 1 (");
        b.Log("skip missing reg key", "    ");
        b.Line(") else (");
        b.Line("    reg add " + key + " /v DisplayVersion /t REG_SZ /d \"" + Quoted(in.newVersion) + "\" /f" + view);
        if (auto name = NewDisplayName(e.displayName, e.displayVersion, in.newVersion))
            b.Line("    reg add " + key + " /v DisplayName /t REG_SZ /d \"" + Quoted(*name) + "\" /f" + view);
        b.Line("    reg add " + key + " /v InstallDate /t REG_SZ /d \"" + date + "\" /f" + view);
        b.Line(")");
    }
    if (in.entries.empty()) b.Log("no uninstall registry entry matched");
}

}  // namespace

std::vector<UninstallEntry> FindUninstallEntries(const UninstallRegistry& registry, const std::string& programPath,
                                                 const std::string& programFolder)
{
    std::vector<UninstallEntry> entries;
    std::set<std::string> seen;
    auto add = [&](const UninstallRoot& root, const std::string& subKey, const UninstallValues& v) {
        const std::string path = std::string(root.label) + "\\" + root.key + "\\" + subKey;
        // seen holds full key paths, so a key found by both passes is listed once, in the place
        // where it was first found.
        if (seen.insert(path).second) entries.push_back({path, root.viewSwitch, v.displayName, v.displayVersion});
    };
    for (const auto& root : kUninstallRoots) {
        // First pass: the installer's fixed sub-key in each root, taken on the name test alone.
        const auto v = registry.Read(root, kInstallerAppId);
        if (v && !v->uninstallString.empty() && PassesNameTest(*v)) add(root, kInstallerAppId, *v);
    }
    for (const auto& root : kUninstallRoots) {
        for (const auto& subKey : registry.SubKeys(root)) {
            const auto v = registry.Read(root, subKey);
            // Second pass: every sub-key must also point at this program's files; in both passes
            // an entry needs a non-empty uninstall string.
            if (v && !v->uninstallString.empty() && PassesNameTest(*v) && PassesPathTest(*v, programPath, programFolder))
                add(root, subKey, *v);
        }
    }
    return entries;
}

std::optional<std::string> NewDisplayName(const std::string& oldName, const std::string& oldVersion,
                                          const std::string& newVersion)
{
    if (oldName.empty()) return std::nullopt;
    static const std::string kVersionWord = "\xE7\x89\x88\xE6\x9C\xAC";  // 版本
    // When the version word is present, everything from its last occurrence on is replaced: "X
    // <word> 1.2" becomes "X <word> 1.3".
    const auto word = oldName.rfind(kVersionWord);
    if (word != std::string::npos)
        return TrimTrailingBlanks(oldName.substr(0, word)) + " " + kVersionWord + " " + newVersion;
    std::string name = oldName;
    // Otherwise a trailing old version is cut, ignoring case: "Foo 1.2" with old version "1.2" and
    // new "1.3" becomes "Foo" and then "Foo 1.3"; a name without the version just gets " 1.3"
    // appended.
    if (!oldVersion.empty() && name.size() >= oldVersion.size() &&
        Lower(name.substr(name.size() - oldVersion.size())) == Lower(oldVersion))
        name = TrimTrailingBlanks(name.substr(0, name.size() - oldVersion.size()));
    if (!name.empty() && name.back() != ' ') name += ' ';
    return name + newVersion;
}

bool NeedsElevation(const std::string& programFolder, const std::vector<UninstallEntry>& entries)
{
    // The match ignores case and may occur anywhere, so both "Program Files" and "Program Files
    // (x86)" count.
    if (Contains(programFolder, "program files")) return true;
    return std::any_of(entries.begin(), entries.end(), [](const UninstallEntry& e) { return e.keyPath.rfind("HKLM", 0) == 0; });
}

std::optional<std::string> BuildWindowsUpdateScript(const WindowsScriptInput& in)
{
    if (!IsPlainVersion(in.newVersion)) return std::nullopt;
    const std::string zip = Quoted(in.archivePath);
    const std::string folder = Quoted(in.programFolder);
    const std::string program = Quoted(in.programPath);
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", in.year, in.month, in.day);

    BatchText b;
    b.Line("@echo off");
    // This switches the console to UTF-8 code page 65001, so non-ASCII paths in the text are read
    // as written.
    b.Line("chcp 65001 >nul");
    b.Line("set \"UPDATE_LOG=" + Quoted(in.logPath) + "\"");
    b.Log("[%date% %time%] Batch started");
    b.Line("cd /d \"" + folder + "\" 2>> \"%UPDATE_LOG%\"");
    b.Log("cwd=%cd%");
    b.Log("Waiting for application to exit...");
    b.Line("taskkill /f /im \"" + Quoted(FileNameOf(in.programPath)) + "\" 2>nul");
    b.Log("Unblocking zip...");
    // This deletes the Zone.Identifier stream that Windows attaches to downloaded files.
    b.Line("del /f /q \"" + zip + ":Zone.Identifier\" 2>nul");
    b.Log("Extracting with tar...");
    b.Line("tar -xf \"" + zip + "\" -C \"" + folder + "\" >> \"%UPDATE_LOG%\" 2>&1");
    // An errorlevel below 1 means tar succeeded; otherwise PowerShell extracts the archive with
    // -Force over the existing files.
    b.Line("if not errorlevel 1 goto :extract_ok");
    b.Log("tar failed, try powershell Expand-Archive...");
    b.Line("powershell -NoProfile -ExecutionPolicy Bypass -Command \"try { Unblock-File -LiteralPath '" + zip +
           "' -ErrorAction SilentlyContinue } catch {}; Expand-Archive -LiteralPath '" + zip +
           "' -DestinationPath '" + folder + "' -Force\" >> \"%UPDATE_LOG%\" 2>&1");
    b.Line("if errorlevel 1 (");
    b.Log("Extract failed", "    ");
    // If both extractions failed, the program is not restarted, the registry is left as it is and
    // the archive is kept.
    b.Line("    exit /b 1");
    b.Line(")");
    b.Line(":extract_ok");
    b.Line("del /f /q \"" + program + ":Zone.Identifier\" 2>nul");
    b.Log("Restarting application...");
    // The marker is written before start, so it already exists when the new process begins.
    b.Line("echo updated> \"" + Quoted(in.flagPath) + "\"");
    b.Line("start \"\" \"" + program + "\"");
    RegistryLines(b, in, date);
    b.Log("Update finished");
    b.Log("Cleaning up...");
    b.Line("del \"" + zip + "\" 2>nul");
    // %~f0 is the running batch file's own full path, so the script deletes itself last.
    b.Line("del \"%~f0\" 2>nul");
    return b.Take();
}

}  // namespace update
