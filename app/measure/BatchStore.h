#pragma once
// The dialogs' side of taking instrument records over into the PC files: the
// translated sample names, the one clash question and the word on a transfer
// the instrument ended early.
#include <QString>
#include <vector>

#include "app/measure/InstrumentTransfer.h"
#include "records/TakeOver.h"

class QWidget;

// Stores the records as kind 0 (standards) or 1 (samples) of instrument standard
// standardNumber; the clash question is owned by owner. True when every record
// was stored or deliberately kept out (Cancel); false when a write failed.
bool StoreInstrumentBatch(QWidget* owner, int kind, const std::vector<InstrumentRecord>& records,
                          const QString& prefix, int standardNumber);

// Tells the user when the instrument sent fewer records than it announced.
void ReportEndedEarly(QWidget* owner, const measure::InstrumentList& list);
