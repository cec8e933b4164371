/*
 * Deletes and renames records in one list of a RecordStore. Each edit copies the list, changes the
 * copy and commits it with ReplaceList; a failed commit leaves the stored list alone and gives the
 * default result. Names are compared in the form SetRecordName stores, after blanks are trimmed at
 * both ends.
 */
#include "records/RecordEdits.h"

#include <algorithm>

#include "records/RecordLookup.h"
#include "records/RecordNames.h"

namespace records {
namespace {

// The six characters that isspace gives in the C locale, with no dependence on the current locale.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string StoredName(std::string_view gbkName) {
    T_FILE_NODE record{};
    // The name goes through a zeroed record, so any limit SetRecordName applies shows in the
    // result.
    SetRecordName(record, Trim(gbkName));
    return std::string(RecordName(record));
}

DeleteResult DeleteRecordsByName(RecordStore& store, int selector, const std::vector<std::string>& gbkNames) {
    if (gbkNames.empty()) return {};
    RecordList updated = store.List(selector);
    std::size_t removed = 0;
    for (const std::string& name : gbkNames) {
        const int index = FindIndexByName(updated, name);
        // The first name not found stops the loop, but earlier removals are still committed. A
        // name given twice removes two matching records if two exist.
        if (index < 0) break;
        updated.erase(updated.begin() + index);
        ++removed;
    }
    if (!store.ReplaceList(selector, std::move(updated))) return {};
    return {true, removed};
}

DeleteResult DeleteRecordsAt(RecordStore& store, int selector, std::vector<std::size_t> positions) {
    const RecordList& list = store.List(selector);
    std::erase_if(positions, [&](std::size_t p) { return p >= list.size(); });
    std::sort(positions.begin(), positions.end());
    // Positions out of range are dropped, then sorted and deduplicated. For example, {5,1,1} on a
    // three-record list becomes {1}.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    if (positions.empty()) return {};
    RecordList updated;
    updated.reserve(list.size() - positions.size());
    // One pass that skips each listed position as `next` reaches it.
    for (std::size_t i = 0, next = 0; i < list.size(); ++i) {
        if (next < positions.size() && positions[next] == i) {
            ++next;
            continue;
        }
        updated.push_back(list[i]);
    }
    if (!store.ReplaceList(selector, std::move(updated))) return {};
    return {true, positions.size()};
}

RenameResult RenameRecord(RecordStore& store, int selector, std::string_view oldGbkName,
                          std::string_view newGbkName) {
    const std::string stored = StoredName(newGbkName);
    // The new name is compared in its stored form, so a name that differs only in blanks counts as
    // existing. Renaming a record to its own name also gives NameExists.
    if (FindIndexByName(store.List(selector), stored) >= 0) return RenameResult::NameExists;
    const int index = FindIndexByName(store.List(selector), oldGbkName);
    if (index < 0) return RenameResult::NotFound;
    RecordList updated = store.List(selector);
    SetRecordName(updated[static_cast<std::size_t>(index)], stored);
    return store.ReplaceList(selector, std::move(updated)) ? RenameResult::Renamed : RenameResult::WriteFailed;
}

}  // namespace records
