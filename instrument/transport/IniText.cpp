/*
 * Parses, edits and writes small INI documents held as ordered sections of key/value entries.
 * Lookups by section and key ignore case, and Set updates the first match or appends, so document
 * order is kept. Save writes through a temporary file and a rename.
 */
#include "instrument/transport/IniText.h"

#include <boost/algorithm/string.hpp>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace pelvar {

bool EqualNoCase(std::string_view a, std::string_view b) {
    return boost::algorithm::iequals(a, b);
}

IniText IniText::Parse(std::string_view text) {
    IniText ini;
    std::istringstream in{std::string(text)};
    std::string line;
    Section* current = nullptr;
    while (std::getline(in, line)) {
        // Trimming also removes the CR of CRLF line ends.
        boost::algorithm::trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            std::string name = boost::algorithm::trim_copy(line.substr(1, line.size() - 2));
            // A repeated section header reopens the existing section, so its entries merge into
            // the first one.
            current = ini.Find(name);
            if (!current) current = &ini.sections_.emplace_back(Section{name, {}});
            continue;
        }
        auto eq = line.find('=');
        // Keys before any section header and lines without '=' are dropped.
        if (!current || eq == std::string::npos) continue;
        std::string key = boost::algorithm::trim_copy(line.substr(0, eq));
        // The split is at the first '=': "a=b=c" gives key "a" and value "b=c".
        std::string value = boost::algorithm::trim_copy(line.substr(eq + 1));
        // A repeated key overwrites the value but keeps the first key's position and spelling.
        ini.Set(current->name, key, value);
    }
    return ini;
}

IniText IniText::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

std::string IniText::Serialize() const {
    std::string out;
    for (const Section& s : sections_) {
        // Sections are separated by one blank line.
        if (!out.empty()) out += '\n';
        out += '[' + s.name + "]\n";
        for (const Entry& e : s.entries) out += e.key + '=' + e.value + '\n';
    }
    return out;
}

bool IniText::Save(const std::string& path) const {
    // The process id keeps two processes saving the same file from sharing a temporary name.
    std::string temp = path + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << Serialize();
        if (!out.flush()) {
            unlink(temp.c_str());
            return false;
        }
    }
    // rename replaces the target in one step; on failure the temporary file is removed and the old
    // file stays.
    if (rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> IniText::Get(std::string_view section, std::string_view key) const {
    const Section* s = Find(section);
    if (!s) return std::nullopt;
    for (const Entry& e : s->entries)
        if (EqualNoCase(e.key, key)) return e.value;
    return std::nullopt;
}

void IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
    Section* s = Find(section);
    if (!s) s = &sections_.emplace_back(Section{std::string(section), {}});
    for (Entry& e : s->entries) {
        if (EqualNoCase(e.key, key)) {
            e.value = value;
            return;
        }
    }
    s->entries.push_back({std::string(key), std::string(value)});
}

bool IniText::RemoveSection(std::string_view section) {
    for (auto it = sections_.begin(); it != sections_.end(); ++it) {
        if (EqualNoCase(it->name, section)) {
            // Only the first match is removed; Parse and Set never create two sections with
            // case-equal names.
            sections_.erase(it);
            return true;
        }
    }
    return false;
}

IniText::Section* IniText::Find(std::string_view name) {
    for (Section& s : sections_)
        if (EqualNoCase(s.name, name)) return &s;
    return nullptr;
}

const IniText::Section* IniText::Find(std::string_view name) const {
    // Reuses the non-const search; the result is returned as const.
    return const_cast<IniText*>(this)->Find(name);
}

}  // namespace pelvar
