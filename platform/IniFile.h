#pragma once
// INI files with the semantics of the Windows profile functions: section and key
// names match without regard to case (ASCII letters), a write leaves every other
// line alone and creates the file when missing. Texts are UTF-8 here.
//
// Encoding on disk: code page 936, so settings files move to and from the
// Windows edition, as long as every text fits it. A text that code page 936
// cannot hold turns the whole file into UTF-8 with a byte-order mark, so no
// path or name is ever stored as '?'. On reading, the mark decides: a file
// without it is code page 936. A file that has the mark keeps it.
//
// File layout: "[section]" lines, "key=value" lines, comment lines starting with
// ';'. Names and values are read with surrounding blanks removed and one pair of
// matching quotes ("..." or '...') around a value stripped. When a section or
// key appears twice, the first one counts. New files are written with "\r\n"
// unless told otherwise; an existing file keeps its own line ends.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One INI file in memory, read once and looked up many times.
class IniFile {
public:
    // The file as it is stored (with or without the UTF-8 byte-order mark).
    // newLine is the line end of a file that has none yet.
    static IniFile Parse(std::string_view bytes, std::string_view newLine = "\r\n");
    // The file at path; an empty file when it does not exist, nothing when it
    // exists but cannot be read.
    static std::optional<IniFile> Load(const std::string& path, std::string_view newLine = "\r\n");
    // The file at path for reading only: an empty file when it is missing or
    // cannot be read, as every key then takes its default.
    static IniFile LoadOrEmpty(const std::string& path);

    // The value of key in the first section of that name; nothing when missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    // Names of the sections in file order, a repeated name once.
    std::vector<std::string> SectionNames() const;
    // (key, value) of every key line of the first section of that name, in file order.
    std::vector<std::pair<std::string, std::string>> Keys(std::string_view section) const;

    // Sets (section, key) in the first section of that name, adding the section
    // or key when missing. The value is cut at its first line break.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    // Removes every section of that name with its lines; false when there was none.
    bool RemoveSection(std::string_view section);

    // The content as it is to be stored.
    std::string Bytes() const;
    // Replaces the file through a temporary file, so a crash never leaves half
    // a file. False when it cannot be written; the old file then stays whole.
    bool Save(const std::string& path) const;
    // True when the file is (or is to be) stored as UTF-8 with a byte-order mark.
    bool IsUtf8() const { return utf8_; }

private:
    struct Line {
        enum Kind { Other, Section, Key };
        std::string text;  // without its line end, in the file's encoding
        Kind kind = Other;
        std::string name;   // section or key name, trimmed
        std::string value;  // key value, trimmed
    };

    Line Classify(std::string text) const;
    // The text in the file's encoding; nothing when code page 936 cannot hold it.
    std::optional<std::string> Encode(std::string_view utf8) const;
    std::string Decode(std::string_view stored) const;
    void ConvertToUtf8();
    long FindKeyLine(std::string_view section, std::string_view key) const;
    long InsertionPoint(std::string_view section) const;

    std::vector<Line> lines_;
    std::string newLine_;
    bool utf8_ = false;
};

// The value of (section, key), or defaultValue (without trailing blanks) when
// the file, section or key is missing.
std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view defaultValue);
// The decimal (or "0x" hexadecimal) integer at the start of the value; 0 when
// the value holds no number; defaultValue when the key is missing or empty.
int ReadProfileInt(const std::string& path, std::string_view section,
                   std::string_view key, int defaultValue);
// The same rule on a value already read.
int ProfileInt(const std::optional<std::string>& value, int defaultValue);
// Sets (section, key) to value in the file (IniFile::Set, then Save). Returns
// false when the file cannot be read or written; the old file then stays
// whole. Folders are not created.
bool WriteProfileString(const std::string& path, std::string_view section,
                        std::string_view key, std::string_view value);

}  // namespace platform
