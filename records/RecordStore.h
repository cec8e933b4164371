#pragma once
// The record lists the program keeps from start to exit: standards (selector 0),
// samples (1) and database records (2; any selector other than 0 and 1 means
// this list), each mirrored by its data file, and the pending list used while
// instrument records are taken over. Every change of a list is written to its
// file at once; a failed write leaves list and file as they were.
//
// Failures are reported through the message sink with these English texts (the
// program translates them, fills a "%s" with the text given beside it, and shows
// them in a message box).
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "records/FileNode.h"
#include "records/RecordFile.h"

namespace records {

inline constexpr std::string_view kWriteFailedMessage = "Fail to write rec to file.";
inline constexpr std::string_view kNoFileNameMessage = "filename is empty.";
inline constexpr std::string_view kSeekFailedMessage = "set file ptr error.";
// Filled with the path of the copy of a damaged file, made before its first write.
inline constexpr std::string_view kDamagedCopyMessage =
    "The data file was damaged (its record count does not match its size). An unchanged copy of it was kept as %s.";

enum ListSelector : int { kStandardList = 0, kSampleList = 1, kDatabaseList = 2 };

// Told an English text and, for a text with "%s", what fills it (else "").
using FilledMessageSink = std::function<void(std::string_view text, std::string_view fill)>;
// Told the English text only, already filled.
using MessageSink = std::function<void(std::string_view)>;
// Told the list (0, 1 or 2) whose contents changed, after the change.
using ChangeListener = std::function<void(int)>;

class RecordStore {
public:
    explicit RecordStore(MessageSink sink = {});
    explicit RecordStore(FilledMessageSink sink);

    void SetMessageSink(MessageSink sink);
    void SetMessageSink(FilledMessageSink sink);
    // Views of the lists follow every load, rewrite and store through this.
    void SetChangeListener(ChangeListener listener);
    void SetPath(int selector, std::string path);
    const std::string& Path(int selector) const;

    RecordList& List(int selector);
    const RecordList& List(int selector) const;
    RecordList& Pending() { return pending_; }
    std::size_t Count(int selector) const { return List(selector).size(); }
    // The record at index, or nullptr past the end.
    const T_FILE_NODE* At(int selector, std::size_t index) const;

    // Empties the list and reads its file; a missing or unreadable file gives an
    // empty list without a message.
    LoadResult Load(int selector);
    // Before every write below, a damaged file is copied aside unchanged and the
    // user told where; a file the user may not write is never changed.
    //
    // Writes the whole list to its file, replacing it safely.
    bool Rewrite(int selector);
    // Adds the record at the end of the list and of the file. The list changes
    // only when the file did.
    bool Append(const T_FILE_NODE& record, int selector);
    // Replaces the record of the same name: the old one leaves the list, the new
    // one goes to the end of list and file (with one safe rewrite of the file).
    // Without a record of that name it is an Append.
    bool StoreWithOverwrite(const T_FILE_NODE& record, int selector);
    // Makes updated the list once its file holds it; on a failed write list and
    // file stay as they were.
    bool ReplaceList(int selector, RecordList updated);

private:
    static std::size_t Slot(int selector) { return selector == 0 ? 0 : selector == 1 ? 1 : 2; }
    void Report(std::string_view message, std::string_view fill = {}) const;
    bool ReadyToWrite(int selector) const;
    void Changed(int selector) const;

    std::array<RecordList, 3> lists_;
    std::array<std::string, 3> paths_;
    RecordList pending_;
    FilledMessageSink sink_;
    ChangeListener listener_;
};

}  // namespace records
