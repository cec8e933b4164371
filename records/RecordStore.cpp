/*
 * Implements RecordStore: three list and path pairs reached through Slot, a message sink and a
 * change listener. Every write first runs ReadyToWrite, which may copy a damaged file aside and
 * reports the outcome. Only after the file write succeeds does the in-memory list change and
 * Changed notify the listener. A plain MessageSink is wrapped by Filling, so Report always passes
 * text and fill separately.
 */
#include "records/RecordStore.h"

#include "records/RecordLookup.h"
#include "records/RecordNames.h"

namespace records {

namespace {

FilledMessageSink Filling(MessageSink sink) {
    if (!sink) return {};
    // Only the first "%s" is replaced; a text without one goes to the sink as it is and the fill
    // is dropped.
    return [sink = std::move(sink)](std::string_view text, std::string_view fill) {
        const std::size_t at = text.find("%s");
        if (at == std::string_view::npos) return sink(text);
        sink(std::string(text.substr(0, at)).append(fill).append(text.substr(at + 2)));
    };
}

}  // namespace

RecordStore::RecordStore(MessageSink sink) : sink_(Filling(std::move(sink))) {}

RecordStore::RecordStore(FilledMessageSink sink) : sink_(std::move(sink)) {}

void RecordStore::SetMessageSink(MessageSink sink) { sink_ = Filling(std::move(sink)); }

void RecordStore::SetMessageSink(FilledMessageSink sink) { sink_ = std::move(sink); }

void RecordStore::SetChangeListener(ChangeListener listener) { listener_ = std::move(listener); }

void RecordStore::SetPath(int selector, std::string path) { paths_[Slot(selector)] = std::move(path); }

const std::string& RecordStore::Path(int selector) const { return paths_[Slot(selector)]; }

RecordList& RecordStore::List(int selector) { return lists_[Slot(selector)]; }

const RecordList& RecordStore::List(int selector) const { return lists_[Slot(selector)]; }

const T_FILE_NODE* RecordStore::At(int selector, std::size_t index) const {
    const RecordList& list = List(selector);
    return index < list.size() ? &list[index] : nullptr;
}

void RecordStore::Report(std::string_view message, std::string_view fill) const {
    if (sink_) sink_(message, fill);
}

bool RecordStore::ReadyToWrite(int selector) const {
    const WritePreparation preparation = PrepareRecordFileWrite(Path(selector));
    if (!preparation.keptCopy.empty()) Report(kDamagedCopyMessage, preparation.keptCopy);
    if (!preparation.ready) Report(kWriteFailedMessage);
    return preparation.ready;
}

void RecordStore::Changed(int selector) const {
    // The listener gets the slot, so selector 7 is reported as list 2.
    if (listener_) listener_(static_cast<int>(Slot(selector)));
}

LoadResult RecordStore::Load(int selector) {
    const LoadResult result = ReadRecordFile(Path(selector), List(selector));
    // Load notifies even for a missing file, since the list has been emptied.
    Changed(selector);
    return result;
}

bool RecordStore::Rewrite(int selector) {
    if (!ReadyToWrite(selector)) return false;
    if (!WriteRecordFile(Path(selector), List(selector))) {
        Report(kWriteFailedMessage);
        return false;
    }
    Changed(selector);
    return true;
}

bool RecordStore::Append(const T_FILE_NODE& record, int selector) {
    if (Path(selector).empty()) {
        Report(kNoFileNameMessage);
        return false;
    }
    if (!ReadyToWrite(selector)) return false;
    switch (AppendRecordToFile(Path(selector), record)) {
        case AppendResult::Ok:
            // The list grows only once the file holds the record.
            List(selector).push_back(record);
            Changed(selector);
            return true;
        case AppendResult::SeekFailed:
            Report(kSeekFailedMessage);
            return false;
        case AppendResult::OpenFailed:
        // Open and write failures share the general message; only a failed seek has its own.
        case AppendResult::WriteFailed:
            break;
    }
    Report(kWriteFailedMessage);
    return false;
}

bool RecordStore::StoreWithOverwrite(const T_FILE_NODE& record, int selector) {
    // Matches on the name as stored; with duplicates only the first match is replaced.
    const int index = FindIndexByName(List(selector), RecordName(record));
    if (index < 0) return Append(record, selector);
    if (Path(selector).empty()) {
        Report(kNoFileNameMessage);
        return false;
    }
    // Removal and the new record reach the file in one replacement, so no moment
    // exists where the old record is gone and the new one not yet stored.
    RecordList updated = List(selector);
    updated.erase(updated.begin() + index);
    updated.push_back(record);
    return ReplaceList(selector, std::move(updated));
}

bool RecordStore::ReplaceList(int selector, RecordList updated) {
    if (!ReadyToWrite(selector)) return false;
    if (!WriteRecordFile(Path(selector), updated)) {
        Report(kWriteFailedMessage);
        return false;
    }
    // Swapping makes the written list current; the old contents are freed with updated.
    List(selector).swap(updated);
    Changed(selector);
    return true;
}

}  // namespace records
