#include "platform/IniFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"

namespace platform {
namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view s) {
    auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive for ASCII letters only; the trail byte of a double-byte
// character (which may look like a letter) is compared exactly.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (IsGbkLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (Fold(a[i]) != Fold(b[i])) {
            return false;
        }
    }
    return true;
}

// Position of the first 'c' that is not the trail byte of a double-byte character.
std::size_t FindGbk(std::string_view s, char c) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == c) return i;
        if (IsGbkLeadByte(static_cast<unsigned char>(s[i]))) ++i;
    }
    return std::string_view::npos;
}

struct Line {
    std::string_view text;  // without its line end
    enum Kind { Other, Section, Key } kind = Other;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // key value, trimmed
};

Line Classify(std::string_view text) {
    Line line;
    line.text = text;
    std::string_view t = Trim(text);
    if (t.empty() || t.front() == ';') return line;
    if (t.front() == '[') {
        std::string_view inner = t.substr(1);
        std::size_t close = FindGbk(inner, ']');
        line.kind = Line::Section;
        line.name = Trim(inner.substr(0, close));
        return line;
    }
    std::size_t eq = FindGbk(t, '=');
    if (eq == std::string_view::npos) return line;
    line.kind = Line::Key;
    line.name = Trim(t.substr(0, eq));
    line.value = Trim(t.substr(eq + 1));
    return line;
}

std::vector<Line> SplitLines(std::string_view content) {
    std::vector<Line> lines;
    while (!content.empty()) {
        std::size_t nl = content.find('\n');
        std::string_view text = content.substr(0, nl);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        lines.push_back(Classify(text));
        if (nl == std::string_view::npos) break;
        content.remove_prefix(nl + 1);
    }
    return lines;
}

// Whole file, or nothing when it does not exist; nullopt when it exists but cannot be read.
std::optional<std::string> ReadWhole(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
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

std::string_view StripQuotes(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// Index of the line holding key in the first section named section; -1 when there is none.
long FindKey(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.kind == Line::Section) {
            if (inSection) break;  // a later section of the same name is not read
            inSection = SameName(line.name, section);
        } else if (inSection && line.kind == Line::Key && SameName(line.name, key)) {
            return long(i);
        }
    }
    return -1;
}

std::optional<std::string> FindValueGbk(const std::string& path, std::string_view section,
                                        std::string_view key) {
    std::optional<std::string> content = ReadWhole(path);
    if (!content || content->empty()) return std::nullopt;
    std::vector<Line> lines = SplitLines(*content);
    long at = FindKey(lines, Utf8ToGbk(section), Utf8ToGbk(key));
    if (at < 0) return std::nullopt;
    return std::string(StripQuotes(lines[at].value));
}

// Where a new key of the section goes: after its last key line, or after its header.
long InsertionPoint(const std::vector<Line>& lines, std::string_view section) {
    long header = -1, after = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == Line::Section) {
            if (header >= 0) break;
            if (SameName(lines[i].name, section)) header = after = long(i);
        } else if (header >= 0 && lines[i].kind == Line::Key) {
            after = long(i);
        }
    }
    return after < 0 ? -1 : after + 1;
}

std::string Rebuild(const std::string& content, std::string_view sectionGbk, std::string_view keyGbk,
                    std::string_view valueGbk) {
    const std::string eol = content.empty() || content.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    std::vector<Line> lines = SplitLines(content);
    long at = FindKey(lines, sectionGbk, keyGbk);
    std::string keyLine;
    std::vector<std::string> added;
    long insertAt;
    if (at >= 0) {
        keyLine = std::string(lines[at].name) + "=" + std::string(valueGbk);
        insertAt = at;
    } else {
        insertAt = InsertionPoint(lines, sectionGbk);
        if (insertAt < 0) {
            added.push_back("[" + std::string(sectionGbk) + "]");
            insertAt = long(lines.size());
        }
        added.push_back(std::string(keyGbk) + "=" + std::string(valueGbk));
    }
    std::string out;
    out.reserve(content.size() + 64);
    for (long i = 0; i <= long(lines.size()); ++i) {
        if (i == insertAt) {
            for (const std::string& a : added) out += a + eol;
            if (at >= 0) {
                out += keyLine + eol;
                continue;
            }
        }
        if (i < long(lines.size())) out += std::string(lines[i].text) + eol;
    }
    return out;
}

}  // namespace

std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view defaultValue) {
    if (std::optional<std::string> v = FindValueGbk(path, section, key)) return GbkToUtf8(*v);
    auto last = defaultValue.find_last_not_of(' ');
    return std::string(defaultValue.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

int ReadProfileInt(const std::string& path, std::string_view section, std::string_view key,
                   int defaultValue) {
    std::optional<std::string> v = FindValueGbk(path, section, key);
    if (!v || v->empty()) return defaultValue;
    const char* text = v->c_str();
    bool negative = *text == '-';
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
        magnitude = (magnitude * base + digit) & 0xFFFFFFFFull;  // wraps like a 32-bit UINT
    }
    auto value = static_cast<unsigned int>(magnitude);
    return static_cast<int>(negative ? 0u - value : value);
}

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
    std::optional<std::string> content = ReadWhole(path);
    if (!content) return false;
    value = value.substr(0, value.find_first_of("\r\n"));
    std::string updated = Rebuild(*content, Utf8ToGbk(section), Utf8ToGbk(key), Utf8ToGbk(value));
    return ReplaceFileContent(path, updated);
}

}  // namespace platform
