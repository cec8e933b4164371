/*
 * Runs a blocking instrument read while the dialog stays responsive. Run disables the window's
 * input controls and hands read a progress callback. Progress updates the bar and status text,
 * processes events, and returns false once RequestStop has set stop_. The window property
 * "transferring" is true only for the duration of the call.
 */
#include "app/measure/TransferRunner.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <vector>

#include "app/i18n/TrFormat.h"
#include "app/measure/InstrumentCall.h"

namespace {

// While the window keeps running between two ranges, only the controls marked
// "duringTransfer" (a Stop button) take input.
std::vector<QPointer<QWidget>> LockControls(QWidget* window)
{
    std::vector<QPointer<QWidget>> locked;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                             qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
        // Only controls that are enabled now are locked, so Run re-enables just those and leaves
        // already disabled ones as they were; controls flagged duringTransfer stay usable.
        if (!control || !w->isEnabled() || w->property("duringTransfer").toBool()) continue;
        w->setEnabled(false);
        locked.emplace_back(w);
    }
    return locked;
}

}  // namespace

measure::InstrumentList TransferRunner::Run(
    const std::function<measure::InstrumentList(const measure::TransferProgress&)>& read)
{
    running_ = true;
    // stop_ is cleared on each run, so a stop request left over from an earlier transfer does not
    // end this one.
    stop_ = false;
    if (bar_) bar_->setValue(0);
    if (bar_) bar_->window()->setProperty("transferring", true);
    const auto locked = bar_ ? LockControls(bar_->window()) : std::vector<QPointer<QWidget>>{};
    measure::InstrumentList list = CallInstrument(
        status_, [&] { return read([this](std::size_t received, std::size_t total) { return Progress(received, total); }); },
        TrQ("Reading records from the instrument..."));
    // A control destroyed while events were being processed reads as null through QPointer and is
    // skipped.
    for (const QPointer<QWidget>& w : locked)
        if (w) w->setEnabled(true);
    if (bar_) bar_->window()->setProperty("transferring", false);
    running_ = false;
    return list;
}

bool TransferRunner::Progress(std::size_t received, std::size_t total)
{
    if (bar_) {
        // The maximum is set on every call, so a total that changes between ranges is followed.
        bar_->setMaximum(static_cast<int>(total));
        bar_->setValue(static_cast<int>(received));
    }
    if (status_)
        status_->setText(QString::fromStdString(
            i18n::trf("Reading records from the instrument: %d of %d", static_cast<int>(received), static_cast<int>(total))));
    // Paint and let a stop request in; the transfer goes on with the next range.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The callback's answer to the transfer is true to go on, and false after RequestStop.
    return !stop_;
}
