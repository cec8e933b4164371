/*
 * Turns instrument readings into stored records and takes a batch of them over into one list of a
 * RecordStore. A candidate whose name is not yet in the target list is appended at once. The
 * others collect in the store's pending list, and only after a single confirmation are they
 * written over the records of the same name. The returned result counts each outcome and says
 * whether the question was asked.
 */
#include "records/TakeOver.h"

#include "records/RecordLookup.h"
#include "records/RecordNames.h"

namespace records {

T_FILE_NODE BuildTakenOverRecord(const InstrumentFields& f, std::string_view gbkName) {
    // Value-initialised, so every field not copied below, the note among them, stays zero.
    T_FILE_NODE record{};
    SetRecordName(record, gbkName);
    record.number = f.number;
    record.day = f.day;
    record.month = f.month;
    record.year = f.year;
    record.second = f.second;
    record.minute = f.minute;
    record.hour = f.hour;
    record.L = f.L;
    record.a = f.a;
    record.b = f.b;
    record.C = f.C;
    record.h = f.h;
    record.illuminant = f.illuminant;
    record.aperture = f.aperture;
    record.specular = f.specular;
    return record;
}

TakeOverResult TakeOverRecords(RecordStore& store, const std::vector<T_FILE_NODE>& candidates, int selector,
                               const ConfirmOverwrite& confirm) {
    TakeOverResult result;
    RecordList& pending = store.Pending();
    // Cleared first, so records left pending by an earlier call cannot be written on this call's
    // confirmation.
    pending.clear();
    for (const T_FILE_NODE& candidate : candidates) {
        if (FindIndexByName(store.List(selector), RecordName(candidate)) >= 0) {
            pending.push_back(candidate);
        } else if (store.Append(candidate, selector)) {
            ++result.appended;
        } else {
            ++result.failed;
        }
    }
    if (!pending.empty()) {
        result.asked = true;
        // An empty confirm function counts as Cancel. The pending records are dropped, yet asked
        // still reports true.
        if (confirm && confirm()) {
            for (const T_FILE_NODE& record : pending) {
                if (store.StoreWithOverwrite(record, selector)) ++result.replaced;
                else ++result.failed;
            }
        }
    }
    // Cleared on every path, Cancel included, so the pending list never outlives the call.
    pending.clear();
    return result;
}

}  // namespace records
