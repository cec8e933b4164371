/*
 * Hands instrument records to the record store as standards or samples, with the prefix and the
 * translated sample-name format converted to GBK for the stored names. The clash question is asked
 * through a callback that the store calls as needed, and the answer Ok means overwrite.
 */
#include "app/measure/BatchStore.h"

#include "app/i18n/QtTranslate.h"
#include "app/i18n/TrFormat.h"
#include "app/measure/UploadBatch.h"
#include "app/shell/AppRecords.h"
#include "app/shell/MessageBox.h"
#include "platform/CodePage.h"

bool StoreInstrumentBatch(QWidget* owner, int kind, const std::vector<InstrumentRecord>& records,
                          const QString& prefix, int standardNumber)
{
    measure::BatchNaming naming;
    naming.kind = kind;
    naming.gbkPrefix = platform::Utf8ToGbk(prefix.toStdString());
    naming.standardNumber = standardNumber;
    naming.gbkSampleFormat =
        platform::Utf8ToGbk(TrQ("Instrument Record Management", "Std.%d-Sample.%d").toStdString());
    const auto batch = measure::BuildUploadBatch(records, naming);
    // Kind 1 gets the sample-database question; every other kind gets the standard one.
    const char* question = kind == 1 ? "In sample databases have the same entry, cover?"
                                     : "In standard databases have the same entry, cover?";
    const records::TakeOverResult result =
        measure::StoreUploadBatch(AppRecords(), kind, batch, [owner, question] {
            return ShowCaptionedMessage(owner, QStringLiteral("Prompt"), TrQ(question), MsgButtons::OkCancel) ==
                   MsgAnswer::Ok;
        });
    return result.failed == 0;
}

void ReportEndedEarly(QWidget* owner, const measure::InstrumentList& list)
{
    if (!list.EndedEarly()) return;
    // With 7 of 10 announced records received this reads "The instrument sent only 7 of 10
    // records."
    ShowMessage(owner, QString::fromStdString(i18n::trf("The instrument sent only %d of %d records.",
                                                        static_cast<int>(list.records.size()),
                                                        static_cast<int>(list.asked))));
}
