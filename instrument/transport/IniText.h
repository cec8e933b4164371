#pragma once
// A small INI document (sections of key=value lines) for the library's own files.
// Section and key names match without regard to case; order is kept.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelvar {

class IniText {
public:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    static IniText Parse(std::string_view text);
    // Empty document when the file is missing or unreadable.
    static IniText Load(const std::string& path);
    std::string Serialize() const;
    // Writes through a temporary file and a rename, so readers never see half a file.
    bool Save(const std::string& path) const;

    const std::vector<Section>& Sections() const { return sections_; }
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    void Set(std::string_view section, std::string_view key, std::string_view value);
    bool RemoveSection(std::string_view section);

private:
    Section* Find(std::string_view name);
    const Section* Find(std::string_view name) const;
    std::vector<Section> sections_;
};

bool EqualNoCase(std::string_view a, std::string_view b);

}  // namespace pelvar
