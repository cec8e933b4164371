/*
 * Holds an INI file as a list of classified lines, each keeping its original bytes so that
 * untouched lines are written back exactly. Parse picks the encoding from the byte-order mark and
 * the line end from the first "\r\n", then Classify marks each line as a section header, a key or
 * other. Lookups turn the UTF-8 argument into the file's encoding with Encode, compare stored
 * bytes and return results through Decode. Set may switch the whole file to UTF-8 first, and Save
 * writes Bytes through an atomic replacement. The profile functions wrap a load, one lookup or
 * Set, and a save.
 */
#include "platform/IniFile.h"

#include <cerrno>
#include <cstdio>

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"

namespace platform {
namespace {

// '\r' is among the blanks, so a carriage return left inside a line's end does not become part of
// a name or value.
constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
    auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

// Lowers ASCII letters only; bytes of 0x80 and above are left alone, so code page 936 and UTF-8
// bytes compare exactly.
char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// In code page 936 the trail byte of a double-byte character may look like a
// letter, '=' or ']'; in UTF-8 no byte of a multi-byte character is ASCII.
bool StartsDoubleByte(bool gbk, std::string_view s, std::size_t i) {
    // A lead byte in the last position counts as a single byte.
    return gbk && IsGbkLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size();
}

// Case-insensitive for ASCII letters only.
bool SameName(bool gbk, std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Both bytes of a double-byte character must match exactly; folding a trail byte that
        // looks like a letter would make different characters equal.
        if (StartsDoubleByte(gbk, a, i)) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (Fold(a[i]) != Fold(b[i])) {
            return false;
        }
    }
    return true;
}

// Position of the first 'c' that is not part of a double-byte character.
std::size_t FindChar(bool gbk, std::string_view s, char c) {
    // Example in code page 936: the bytes 81 3D '=' give position 2, because the 3D after the lead
    // 81 is a trail byte.
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == c) return i;
        if (StartsDoubleByte(gbk, s, i)) ++i;
    }
    return std::string_view::npos;
}

std::string_view StripQuotes(std::string_view v) {
    // Example: "abc" and 'abc' lose their quotes, while "abc' and a lone quote stay as they are.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// Whole file, or nothing when it does not exist; nullopt when it exists but cannot be read.
std::optional<std::string> ReadWhole(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // A missing file reads as empty, so a later write can create it. Any other open failure, or a
    // read error, gives nullopt.
    if (!file) return errno == ENOENT ? std::optional<std::string>(std::string()) : std::nullopt;
    std::string content;
    char buffer[8192];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, n);
    bool failed = std::ferror(file);
    std::fclose(file);
    if (failed) return std::nullopt;
    return content;
}

}  // namespace

IniFile IniFile::Parse(std::string_view bytes, std::string_view newLine) {
    IniFile ini;
    // Only a leading byte-order mark selects UTF-8; every other file is read as code page 936.
    ini.utf8_ = bytes.starts_with(kByteOrderMark);
    if (ini.utf8_) bytes.remove_prefix(kByteOrderMark.size());
    if (bytes.empty()) ini.newLine_ = newLine;
    else ini.newLine_ = bytes.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    while (!bytes.empty()) {
        std::size_t nl = bytes.find('\n');
        std::string_view text = bytes.substr(0, nl);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        ini.lines_.push_back(ini.Classify(std::string(text)));
        // A final line end produces no empty last line: "a\r\nb\r\n" gives two lines, and Bytes
        // adds the line end back after each.
        if (nl == std::string_view::npos) break;
        bytes.remove_prefix(nl + 1);
    }
    return ini;
}

std::optional<IniFile> IniFile::Load(const std::string& path, std::string_view newLine) {
    std::optional<std::string> content = ReadWhole(path);
    if (!content) return std::nullopt;
    return Parse(*content, newLine);
}

IniFile IniFile::LoadOrEmpty(const std::string& path) {
    std::optional<IniFile> ini = Load(path);
    return ini ? std::move(*ini) : Parse("");
}

IniFile::Line IniFile::Classify(std::string text) const {
    const bool gbk = !utf8_;
    Line line;
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '[') {
        std::string_view inner = t.substr(1);
        line.kind = Line::Section;
        // Without ']' the rest of the line is the name, and text after ']' is ignored.
        line.name = Trim(inner.substr(0, FindChar(gbk, inner, ']')));
    } else if (!t.empty() && t.front() != ';') {
        std::size_t eq = FindChar(gbk, t, '=');
        if (eq != std::string_view::npos) {
            line.kind = Line::Key;
            line.name = Trim(t.substr(0, eq));
            line.value = Trim(t.substr(eq + 1));
        }
    }
    line.text = std::move(text);
    return line;
}

std::optional<std::string> IniFile::Encode(std::string_view utf8) const {
    // In a code page 936 file, a text that would not convert back exactly yields nothing. Callers
    // treat that as "not found", or switch the file to UTF-8.
    if (utf8_) return std::string(utf8);
    return Utf8ToGbkExact(utf8);
}

std::string IniFile::Decode(std::string_view stored) const {
    return utf8_ ? std::string(stored) : GbkToUtf8(stored);
}

void IniFile::ConvertToUtf8() {
    if (utf8_) return;
    utf8_ = true;
    // Each line is reclassified because its name and value bytes change with the encoding; Bytes
    // adds the byte-order mark.
    for (Line& line : lines_) line = Classify(GbkToUtf8(line.text));
}

// Index of the line holding key in the first section named section; -1 when there is none.
long IniFile::FindKeyLine(std::string_view section, std::string_view key) const {
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Line::Section) {
            // Stops at the next header, so only the first section of that name is searched.
            if (inSection) break;  // a later section of the same name is not read
            inSection = SameName(!utf8_, line.name, section);
        } else if (inSection && line.kind == Line::Key && SameName(!utf8_, line.name, key)) {
            return long(i);
        }
    }
    return -1;
}

// Where a new key of the section goes: after its last key line, or after its header.
long IniFile::InsertionPoint(std::string_view section) const {
    long header = -1, after = -1;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Line::Section) {
            if (header >= 0) break;
            // header and after both start at the header, so in a section without keys a new key
            // goes right below the header. Blank or comment lines after a section's last key stay
            // after the new key.
            if (SameName(!utf8_, lines_[i].name, section)) header = after = long(i);
        } else if (header >= 0 && lines_[i].kind == Line::Key) {
            after = long(i);
        }
    }
    return after < 0 ? -1 : after + 1;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
    // Names are compared in the file's encoding, so the arguments are encoded rather than the
    // stored lines decoded.
    std::optional<std::string> s = Encode(section), k = Encode(key);
    if (!s || !k) return std::nullopt;  // a name code page 936 cannot hold is not in such a file
    long at = FindKeyLine(*s, *k);
    if (at < 0) return std::nullopt;
    return Decode(StripQuotes(lines_[at].value));
}

std::vector<std::string> IniFile::SectionNames() const {
    std::vector<std::string> stored;
    for (const Line& line : lines_) {
        if (line.kind != Line::Section) continue;
        bool seen = false;
        // A name repeated with different case keeps the spelling it has the first time it appears.
        for (const std::string& s : stored) seen = seen || SameName(!utf8_, s, line.name);
        if (!seen) stored.push_back(line.name);
    }
    std::vector<std::string> names;
    for (const std::string& s : stored) names.push_back(Decode(s));
    return names;
}

std::vector<std::pair<std::string, std::string>> IniFile::Keys(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> keys;
    std::optional<std::string> s = Encode(section);
    if (!s) return keys;
    bool inSection = false;
    for (const Line& line : lines_) {
        if (line.kind == Line::Section) {
            if (inSection) break;
            inSection = SameName(!utf8_, line.name, *s);
        } else if (inSection && line.kind == Line::Key) {
            keys.emplace_back(Decode(line.name), Decode(StripQuotes(line.value)));
        }
    }
    return keys;
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    // Cut at the first line break, since a value containing one would spill into a line of its
    // own.
    value = value.substr(0, value.find_first_of("\r\n"));
    std::optional<std::string> s = Encode(section), k = Encode(key), v = Encode(value);
    if (!s || !k || !v) {
        // Code page 936 would lose a character: the whole file becomes UTF-8.
        ConvertToUtf8();
        s = std::string(section), k = std::string(key), v = std::string(value);
    }
    long at = FindKeyLine(*s, *k);
    if (at >= 0) {
        // The line is rebuilt from the stored name, so the key keeps its spelling in the file; the
        // old spacing and quotes around the value are not kept.
        lines_[at] = Classify(lines_[at].name + "=" + *v);
        return;
    }
    long insertAt = InsertionPoint(*s);
    if (insertAt < 0) {
        // A missing section is appended at the end of the file, and insertAt then points just past
        // its header.
        lines_.push_back(Classify("[" + *s + "]"));
        insertAt = long(lines_.size());
    }
    lines_.insert(lines_.begin() + insertAt, Classify(*k + "=" + *v));
}

bool IniFile::RemoveSection(std::string_view section) {
    std::optional<std::string> s = Encode(section);
    if (!s) return false;
    bool removed = false, inSection = false;
    std::vector<Line> kept;
    for (Line& line : lines_) {
        // Each header decides anew, so every section of that name goes, while lines before the
        // first header are kept.
        if (line.kind == Line::Section) inSection = SameName(!utf8_, line.name, *s);
        if (inSection) removed = true;
        else kept.push_back(std::move(line));
    }
    lines_ = std::move(kept);
    return removed;
}

std::string IniFile::Bytes() const {
    std::string out(utf8_ ? kByteOrderMark : std::string_view());
    // Every line, the last one included, ends with the file's line end.
    for (const Line& line : lines_) out += line.text + newLine_;
    return out;
}

bool IniFile::Save(const std::string& path) const { return ReplaceFileContent(path, Bytes()); }

std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view defaultValue) {
    if (std::optional<std::string> v = IniFile::LoadOrEmpty(path).Find(section, key)) return *v;
    // Only trailing spaces are dropped from the default: "abc  " gives "abc", and a default of
    // nothing but spaces gives "".
    auto last = defaultValue.find_last_not_of(' ');
    return std::string(defaultValue.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

int ProfileInt(const std::optional<std::string>& v, int defaultValue) {
    if (!v || v->empty()) return defaultValue;
    const char* text = v->c_str();
    bool negative = *text == '-';
    // Examples: "12abc" gives 12, "0x1F" gives 31, "-5" gives -5, and "abc" or "-" gives 0.
    if (*text == '-' || *text == '+') ++text;
    int base = 10;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text += 2;
    }
    unsigned long long magnitude = 0;
    for (; *text; ++text) {
        int digit;
        if (*text >= '0' && *text <= '9') digit = *text - '0';
        else if (base == 16 && Fold(*text) >= 'a' && Fold(*text) <= 'f') digit = Fold(*text) - 'a' + 10;
        else break;
        // Example: "4294967297" wraps to 1, and "4294967295" gives 0xFFFFFFFF, which becomes -1 as
        // an int.
        magnitude = (magnitude * base + digit) & 0xFFFFFFFFull;  // wraps like a 32-bit UINT
    }
    auto value = static_cast<unsigned int>(magnitude);
    return static_cast<int>(negative ? 0u - value : value);
}

int ReadProfileInt(const std::string& path, std::string_view section, std::string_view key,
                   int defaultValue) {
    return ProfileInt(IniFile::LoadOrEmpty(path).Find(section, key), defaultValue);
}

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
    std::optional<IniFile> ini = IniFile::Load(path);
    // Only an existing file that cannot be read fails here; a missing file loads as empty and Save
    // creates it.
    if (!ini) return false;
    ini->Set(section, key, value);
    return ini->Save(path);
}

}  // namespace platform
