#pragma once
// A blocking instrument call from a dialog: the status text is shown and painted
// first, and the wait cursor stays up until the call returns.
#include <QLabel>
#include <utility>

#include "app/connection/WaitCursor.h"
#include "app/i18n/QtTranslate.h"
#include "instrument/api/Pelvar.h"

// The program's instrument object; null when there is none (every call then fails with 4).
Pelvar* MeasureInstrument();

// Shows "Waiting for the instrument..." (or text) in status before the call and
// clears it afterwards.
template <typename Call>
auto CallInstrument(QLabel* status, Call&& call, const QString& text = {})
{
    if (status) {
        status->setText(text.isEmpty() ? TrQ("Waiting for the instrument...") : text);
        status->repaint();
    }
    WaitCursor wait;
    auto result = std::forward<Call>(call)();
    if (status) status->clear();
    return result;
}

// One operation of the instrument object (given as a reference), with the status
// text and the wait cursor; without an instrument object it fails with 4, as a
// closed port does.
template <typename Operation>
ResultCode InstrumentOperation(QLabel* status, Operation&& operation, const QString& text = {})
{
    return CallInstrument(status, [&] {
        Pelvar* instrument = MeasureInstrument();
        return instrument ? operation(*instrument) : PV_INVALID_HANDLE;
    }, text);
}
