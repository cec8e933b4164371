/*
 * Searches a record list linearly by exact name, by decimal number or by part of a name. Exact
 * lookups compare raw code page 936 bytes, while part searches convert each stored name to UTF-8
 * so that matches fall on whole characters. GetRecordByName wraps the two index searches and
 * returns a copy.
 */
#include "records/RecordLookup.h"

#include <string>

#include "platform/CodePage.h"
#include "records/RecordNames.h"

namespace records {
namespace {

// A looked-up text is a C string: it ends at its first NUL, as a record name does.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

int FindIndexByName(const RecordList& list, std::string_view name) {
    name = UpToNul(name);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (RecordName(list[i]) == name) return static_cast<int>(i);
    }
    return -1;
}

int FindIndexByNumber(const RecordList& list, std::string_view text) {
    text = UpToNul(text);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // std::to_string prints no leading zeros or plus sign, so "007" never matches 7, while
        // "-5" matches -5.
        if (std::to_string(list[i].number) == text) return static_cast<int>(i);
    }
    return -1;
}

T_FILE_NODE GetRecordByName(const RecordList* list, const char* text, bool byNumber) {
    T_FILE_NODE none{};
    if (!list || !text) return none;
    const int index = byNumber ? FindIndexByNumber(*list, text) : FindIndexByName(*list, text);
    return index < 0 ? none : (*list)[static_cast<std::size_t>(index)];
}

std::size_t FilterByNamePart(const RecordList& list, std::string_view part, std::vector<T_FILE_NODE>& result) {
    // The part is converted to UTF-8 to compare in the same encoding as FindByNamePart; entries
    // already in result stay.
    const std::vector<std::size_t> found = FindByNamePart(list, platform::GbkToUtf8(UpToNul(part)));
    for (std::size_t index : found) result.push_back(list[index]);
    return found.size();
}

std::vector<std::size_t> FindByNamePart(const RecordList& list, std::string_view utf8Part) {
    utf8Part = UpToNul(utf8Part);
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Every name is converted anew on each call; an empty part matches every record.
        if (platform::GbkToUtf8(RecordName(list[i])).find(utf8Part) != std::string::npos) found.push_back(i);
    }
    return found;
}

}  // namespace records
