#pragma once
// The record data files: a 4-byte little-endian signed record count followed by
// that many 72-byte T_FILE_NODE records. A 0-byte file holds no records.
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "records/FileNode.h"

namespace records {

using RecordList = std::vector<T_FILE_NODE>;

struct LoadResult {
    bool opened = false;   // false: missing or unreadable file, nothing loaded
    bool damaged = false;  // the count disagrees with the records the file really holds
    std::size_t loaded = 0;
};

// Replaces list with the records of the file. The count is trusted only as far
// as the file really holds records: a negative count, or one larger than the
// file, loads every whole record present; memory grows with what is read, never
// with the count alone. A trailing partial record is ignored.
LoadResult ReadRecordFile(const std::string& path, RecordList& list);

// Replaces the file with the whole list through a temporary file beside it, so
// the file holds either its old or its new full content at every moment.
bool WriteRecordFile(const std::string& path, const RecordList& list);

enum class AppendResult { Ok, OpenFailed, SeekFailed, WriteFailed };

// Adds one record to the end of the file, creating it when missing, and sets the
// count. The new record goes right after the records a load would see and the
// count becomes their number plus one, so a damaged count is mended and an
// undeclared or partial tail is dropped. The record is written before the count:
// a crash in between leaves the old content as a load sees it.
AppendResult AppendRecordToFile(const std::string& path, const T_FILE_NODE& record);

// Moves to the start (where 0) or the end (where 1) of the file. Any other
// selector, no file or a failing seek gives false and does not move.
bool SetFilePointer(std::FILE* file, int where);

}  // namespace records
