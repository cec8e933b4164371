#pragma once
// Finding records in a list. Names compare byte for byte (case-sensitive, code
// page 936 bytes) up to the first NUL of the text; the first match wins; lists
// are searched linearly.
#include <cstddef>
#include <string_view>
#include <vector>

#include "records/FileNode.h"
#include "records/RecordFile.h"

namespace records {

// Index of the first record named exactly name, or -1.
int FindIndexByName(const RecordList& list, std::string_view name);
// Index of the first record whose number printed with "%d" equals text, or -1.
int FindIndexByNumber(const RecordList& list, std::string_view text);
// A copy of the first record named text (byNumber: whose number reads as text);
// an all-zero record when none matches or the list or text is missing.
T_FILE_NODE GetRecordByName(const RecordList* list, const char* text, bool byNumber);
// Appends to result the records whose name contains part (code page 936),
// in list order; returns how many were appended.
std::size_t FilterByNamePart(const RecordList& list, std::string_view part, std::vector<T_FILE_NODE>& result);
// Positions of the records whose name contains utf8Part, in list order.
// Both searches compare decoded text, so the second byte of a Chinese
// character never matches an ASCII letter.
std::vector<std::size_t> FindByNamePart(const RecordList& list, std::string_view utf8Part);

}  // namespace records
