#pragma once
// The drawing errors of a window, shown outside its paint handler: a message
// box opened while painting makes the window paint again, and the boxes pile
// up. Each text is queued and shown once, until Reset (call it when the
// window opens again or what it draws changes).
#include <QPointer>
#include <QWidget>
#include <set>
#include <string>
#include <string_view>

#include "app/analysis/ChartScale.h"

class PaintMessages {
public:
    explicit PaintMessages(QWidget* owner) : owner_(owner) {}

    // A sink for AxisChart and CellTable that posts here.
    analysis::MessageSink Sink();
    // Queues the translated text for the owner's event loop unless it was
    // posted since the last Reset.
    void Post(std::string_view englishText);
    void Reset() { posted_.clear(); }

private:
    QPointer<QWidget> owner_;
    std::set<std::string, std::less<>> posted_;
};
