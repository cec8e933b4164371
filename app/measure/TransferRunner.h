#pragma once
// Runs a record transfer from a dialog: the status text and the wait cursor
// come up first, the progress bar follows the records received range by range,
// and the window keeps painting (and may ask to stop) between two ranges.
#include <QLabel>
#include <QProgressBar>
#include <functional>

#include "app/measure/InstrumentTransfer.h"

class TransferRunner {
public:
    TransferRunner(QProgressBar* bar, QLabel* status) : bar_(bar), status_(status) {}

    // read is given the progress callback to pass to the transfer functions.
    measure::InstrumentList Run(const std::function<measure::InstrumentList(const measure::TransferProgress&)>& read);
    // Stops a running transfer after its current range; nothing of it is kept.
    void RequestStop() { stop_ = true; }
    bool Running() const { return running_; }

private:
    bool Progress(std::size_t received, std::size_t total);

    QProgressBar* bar_;
    QLabel* status_;
    bool running_ = false;
    bool stop_ = false;
};
