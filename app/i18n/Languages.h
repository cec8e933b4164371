#pragma once
// The languages offered to the user and the current language file.
// Shipped language files are read from the shipped folder; the current-language
// copy "lang.xml" and the template "lang.xml~" go to a writable folder, which is
// the shipped folder itself unless that one is read-only (an installed program).
#include <string>
#include <string_view>
#include <vector>

struct LanguageEntry {
    std::string code;         // e.g. "zh_CN"
    std::string displayName;  // always empty; computed when shown
    std::string path;
};

class Languages {
public:
    // Both folders end with '/'.
    Languages(std::string shippedFolder, std::string writableFolder);
    // The folders of the running program: <shipped>/lang/ and, when that cannot
    // be written, <user data>/lang/.
    static Languages ForProgram();

    void BuildLanguageList();
    const std::vector<LanguageEntry>& List() const { return list_; }

    std::string GetLanguageFilePath() const;
    std::string GetLanguageCode() const;
    // 0 Simplified Chinese, 1 English, 2 Traditional Chinese.
    int ComputeLanguageIndex();
    int LanguageIndex() const { return index_; }
    // Makes the chosen file the current language and loads it.
    bool SwitchLanguage(const std::string& path);
    // Resolves the current language file and loads it into the translator.
    bool LoadCurrent();
    std::string GetLanguageDisplayName(std::string_view code) const;
    // 1033 English, 1028 Traditional Chinese, 2052 otherwise.
    int GetMessageBoxLanguageId() const;

    const std::string& ShippedFolder() const { return shipped_; }
    const std::string& WritableFolder() const { return writable_; }
    std::string CurrentCopyPath() const { return writable_ + "lang.xml"; }
    std::string TemplatePath() const { return writable_ + "lang.xml~"; }

private:
    void Offer(const std::string& path);
    std::string PathOfName(const std::string& name) const;

    std::string shipped_;
    std::string writable_;
    std::vector<LanguageEntry> list_;
    int index_ = 0;
};
