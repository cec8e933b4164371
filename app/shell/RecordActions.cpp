/*
 * Wraps the record-store edits for the dialogs. Names arrive as UTF-8 text and are converted to
 * GBK before they reach the store, and the outcome decides which message the user sees.
 */
#include "app/shell/RecordActions.h"

#include "app/shell/AppRecords.h"
#include "app/shell/MessageBox.h"
#include "platform/CodePage.h"

namespace {

std::string Gbk(const QString& text) { return platform::Utf8ToGbk(text.toStdString()); }

// False and silent when the store wrote nothing; otherwise shows the deleted message for the
// standard or the sample list and returns true.
bool Deleted(QWidget* owner, int selector, const records::DeleteResult& result)
{
    if (!result.written) return false;
    ShowTrMessage(owner, selector == records::kStandardList ? records::kStandardDeletedMessage
                                                            : records::kSampleDeletedMessage,
                  MsgButtons::Ok, MsgIcon::Information);
    return true;
}

}  // namespace

bool DeleteNamedRecords(QWidget* owner, int selector, const QStringList& names)
{
    std::vector<std::string> gbk;
    for (const QString& name : names) gbk.push_back(Gbk(name));
    return Deleted(owner, selector, records::DeleteRecordsByName(AppRecords(), selector, gbk));
}

bool DeleteRecordsAt(QWidget* owner, int selector, const std::vector<std::size_t>& positions)
{
    return Deleted(owner, selector, records::DeleteRecordsAt(AppRecords(), selector, positions));
}

records::RenameResult RenameStandard(QWidget* owner, const QString& oldName, const QString& newName)
{
    const records::RenameResult result =
        records::RenameRecord(AppRecords(), records::kStandardList, Gbk(oldName), Gbk(newName));
    // Each refusal or success gets its own message; WriteFailed shows nothing here, and the result
    // is returned unchanged in every case.
    switch (result) {
    case records::RenameResult::NameExists: ShowTrMessage(owner, records::kNameExistsMessage); break;
    case records::RenameResult::NotFound: ShowTrMessage(owner, records::kRecordMissingMessage); break;
    case records::RenameResult::Renamed:
        ShowTrMessage(owner, records::kRenamedMessage, MsgButtons::Ok, MsgIcon::Information);
        break;
    case records::RenameResult::WriteFailed: break;
    }
    return result;
}
