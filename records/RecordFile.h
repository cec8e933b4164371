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
    bool damaged = false;  // the file's size disagrees with its count
    std::size_t loaded = 0;
};

// Replaces list with the records of the file. The count is trusted only as far
// as the file really holds records: a negative count, or one larger than the
// file, loads every whole record present; memory grows with what is read, never
// with the count alone. A trailing partial record, and records beyond the
// count, are not loaded. A file is damaged unless it is empty or exactly
// 4 + 72 * count bytes long.
LoadResult ReadRecordFile(const std::string& path, RecordList& list);

struct WritePreparation {
    bool ready = false;    // the write may go on
    std::string keptCopy;  // where a damaged original was copied, when it was
};

// To be run before the program writes to a data file. A file the user may not
// write, or whose content cannot be read, is refused. A damaged file is first
// copied aside byte for byte ("<path>.damaged-YYYYMMDD-HHMM"): the write that
// follows keeps only the records a load sees, and the others must not be lost.
WritePreparation PrepareRecordFileWrite(const std::string& path);

// The records of a file whose size agrees with its count (0 for an empty file);
// -1 for a damaged, missing or unreadable file.
long long WholeRecordCount(const std::string& path);

// Replaces the file with the whole list through a temporary file beside it, so
// the file holds either its old or its new full content at every moment. An
// existing file the user may not write (see platform::MayWriteFile) is refused.
bool WriteRecordFile(const std::string& path, const RecordList& list);

enum class AppendResult { Ok, OpenFailed, SeekFailed, WriteFailed };

// Adds one record to the end of the file, creating it when missing, and sets the
// count. The new record goes right after the records a load would see and the
// count becomes their number plus one, so a damaged count is mended and an
// undeclared or partial tail is dropped (PrepareRecordFileWrite keeps a copy of
// it first). The record is written before the count: a crash in between leaves
// the old content as a load sees it. A file the user may not write is refused.
AppendResult AppendRecordToFile(const std::string& path, const T_FILE_NODE& record);

// Moves to the start (where 0) or the end (where 1) of the file. Any other
// selector, no file or a failing seek gives false and does not move.
bool SetFilePointer(std::FILE* file, int where);

}  // namespace records
