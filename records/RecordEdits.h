#pragma once
// Deleting and renaming records of a list. Each change reaches the file in one
// safe rewrite and becomes the list only once written: a failed write (reported
// by the store) leaves list and file as they were.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "records/RecordStore.h"

namespace records {

inline constexpr std::string_view kStandardDeletedMessage = "Standard record delete successful";
inline constexpr std::string_view kSampleDeletedMessage = "Sample record delete successful";
inline constexpr std::string_view kNameExistsMessage = "Same name record has existed!";
inline constexpr std::string_view kRecordMissingMessage = "Record does not exist!";
inline constexpr std::string_view kRenamedMessage = "Rename record successfully!";

struct DeleteResult {
    bool written = false;      // the list and its file changed (false: nothing asked, or the write failed)
    std::size_t removed = 0;
};

// For each name in turn removes the first record of that name (code page 936
// bytes); a name no record carries ends the walk there. With at least one name
// the file is rewritten, even when nothing was found.
DeleteResult DeleteRecordsByName(RecordStore& store, int selector, const std::vector<std::string>& gbkNames);
// Removes the records at these list positions (positions past the end are ignored).
DeleteResult DeleteRecordsAt(RecordStore& store, int selector, std::vector<std::size_t> positions);

enum class RenameResult { Renamed, NameExists, NotFound, WriteFailed };

// The new name is trimmed of white space and cut to 15 bytes without splitting
// a character; it is refused when a record already carries the name as it will
// be stored (its own name included). The record keeps its place in list and file.
RenameResult RenameRecord(RecordStore& store, int selector, std::string_view oldGbkName,
                          std::string_view newGbkName);
// The name a rename stores for this input.
std::string StoredName(std::string_view gbkName);

}  // namespace records
