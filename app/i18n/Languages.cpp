/*
 * Finds the language files a user can pick and decides which one is current. BuildLanguageList
 * puts the three shipped files first and then any other lang*.xml of the shipped folder in name
 * order, without duplicates. The current file is the one named under Language/File in the
 * settings, else the copy lang.xml in the writable folder, else the first listed. SwitchLanguage
 * records the choice, copies the file over lang.xml, loads that copy and recomputes the index that
 * GetLanguageCode falls back on for the copy.
 */
#include "app/i18n/Languages.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/i18n/TextNames.h"
#include "app/i18n/Translator.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"

namespace {

using i18n::EqualNoCase;
using i18n::FileName;
using i18n::Lower;

// "lang.fr_FR.xml" gives "fr_FR"; any other name gives nothing.
bool MiddleCode(const std::string& name, std::string& code)
{
    const std::string lower = Lower(name);
    // At least "lang." plus ".xml", so "lang.xml" itself (8 characters) is rejected. The test
    // ignores case, but the code is cut from the unchanged name, so "LANG.fr_FR.XML" gives
    // "fr_FR".
    if (lower.size() < 9 || lower.rfind("lang.", 0) != 0 || !lower.ends_with(".xml")) return false;
    code = name.substr(5, name.size() - 9);
    return true;
}

bool CopyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    // Only a read error fails; an empty file is copied as empty content.
    if (in.bad()) return false;
    return platform::ReplaceFileContent(to, content.str());
}

}  // namespace

Languages::Languages(std::string shippedFolder, std::string writableFolder)
    : shipped_(std::move(shippedFolder)), writable_(std::move(writableFolder))
{
}

Languages Languages::ForProgram()
{
    const std::string shipped = platform::ShippedFolder() + "lang/";
    // When the shipped folder can be written, it also holds lang.xml and its template.
    if (access(shipped.c_str(), W_OK) == 0) return Languages(shipped, shipped);
    return Languages(shipped, platform::UserDataFolder() + "lang/");
}

void Languages::BuildLanguageList()
{
    list_.clear();
    for (const char* name : {"lang.zh_CN.xml", "lang.tw_CN.xml", "lang.en_US.xml"})
        Offer(shipped_ + name);
    std::error_code error;
    std::vector<std::string> found;
    // With the error-code form, a missing shipped folder yields no entries instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(shipped_, error)) {
        const std::string name = entry.path().filename().string();
        // The three shipped files are found again here; Offer drops them because they are already
        // listed.
        if (entry.is_directory(error) || !Lower(name).starts_with("lang") || !Lower(name).ends_with(".xml"))
            continue;
        found.push_back(entry.path().string());
    }
    // Directory order is arbitrary on Linux; name order keeps the list stable.
    std::sort(found.begin(), found.end());
    for (const auto& path : found) Offer(path);
}

void Languages::Offer(const std::string& path)
{
    if (!platform::FileExists(path)) return;
    const std::string name = FileName(path);
    // The template "lang.xml~", any other name containing '~', and the current copy lang.xml are
    // never offered.
    if (name.find('~') != std::string::npos || EqualNoCase(name, "lang.xml")) return;
    std::string code;
    // A name outside the lang.<code>.xml form, such as "language.xml", uses the whole name as its
    // code.
    if (!MiddleCode(name, code)) code = name;
    for (const auto& entry : list_)
        if (EqualNoCase(entry.path, path)) return;
    list_.push_back({code, "", path});
}

std::string Languages::PathOfName(const std::string& name) const
{
    // Only lang.xml lives in the writable folder; every other name is looked for in the shipped
    // folder.
    return (EqualNoCase(name, "lang.xml") ? writable_ : shipped_) + name;
}

std::string Languages::GetLanguageFilePath() const
{
    std::string name =
        platform::ReadProfileString(platform::SettingsPath(), "Language", "File", "lang.xml");
    if (name.size() > 259) name.resize(259);
    // A stored name "lang.en_US.xml" that exists gives its shipped path; otherwise the copy is
    // used if present, else the first listed file. With an empty list the copy's path comes back
    // even though the file does not exist.
    if (!name.empty() && platform::FileExists(PathOfName(name))) return PathOfName(name);
    if (platform::FileExists(CurrentCopyPath())) return CurrentCopyPath();
    if (list_.empty()) return CurrentCopyPath();
    return list_.front().path;
}

std::string Languages::GetLanguageCode() const
{
    const std::string path = GetLanguageFilePath();
    for (const auto& entry : list_)
        if (EqualNoCase(entry.path, path)) return entry.code;
    const std::string name = FileName(path);
    // The copy carries no code in its name, so the index from the last ComputeLanguageIndex
    // decides; before any call it is 0, which gives zh_CN.
    if (EqualNoCase(name, "lang.xml")) return index_ == 1 ? "en_US" : index_ == 2 ? "tw_CN" : "zh_CN";
    std::string code;
    return MiddleCode(name, code) ? code : std::string();
}

int Languages::ComputeLanguageIndex()
{
    const std::string code = GetLanguageCode();
    // Any code other than tw_CN and en_US counts as 0, the same as zh_CN.
    index_ = EqualNoCase(code, "tw_CN") ? 2 : EqualNoCase(code, "en_US") ? 1 : 0;
    return index_;
}

bool Languages::SwitchLanguage(const std::string& path)
{
    if (!platform::FileExists(path)) return false;
    platform::WriteProfileString(platform::SettingsPath(), "Language", "File", FileName(path));
    const std::string target = CurrentCopyPath();
    platform::CreateFolderPath(writable_.c_str());
    // When the chosen file is already the copy, nothing is copied.
    if (!EqualNoCase(path, target) && !CopyFile(path, target)) return false;
    // The copy is loaded, not the chosen file.
    Translator::Instance().Load(target);
    ComputeLanguageIndex();
    return true;
}

bool Languages::LoadCurrent()
{
    return Translator::Instance().Load(GetLanguageFilePath());
}

std::string Languages::GetLanguageDisplayName(std::string_view code) const
{
    Translator& t = Translator::Instance();
    if (EqualNoCase(code, "zh_CN")) return t.Translate("Language Setting", "Simplified Chinese");
    if (EqualNoCase(code, "tw_CN")) return t.Translate("Language Setting", "Traditional Chinese");
    if (EqualNoCase(code, "en_US")) return t.Translate("Language Setting", "English");
    return std::string(code);
}

int Languages::GetMessageBoxLanguageId() const
{
    const std::string code = GetLanguageCode();
    if (EqualNoCase(code, "en_US")) return 1033;
    if (EqualNoCase(code, "tw_CN")) return 1028;
    return 2052;
}
