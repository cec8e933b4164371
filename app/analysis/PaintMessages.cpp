/*
 * Records each text in posted_ and hands each new one to the owner as a queued call, so the box
 * opens only after painting ends.
 */
#include "app/analysis/PaintMessages.h"

#include <QMetaObject>

#include "app/shell/MessageBox.h"

analysis::MessageSink PaintMessages::Sink()
{
    return [this](std::string_view text) { Post(text); };
}

void PaintMessages::Post(std::string_view englishText)
{
    // Nothing is posted once the owner is gone, which makes the QPointer null.
    if (!owner_ || !posted_.emplace(englishText).second) return;
    QWidget* owner = owner_;
    QMetaObject::invokeMethod(
        owner, [owner, text = std::string(englishText)] { ShowTrMessage(owner, text); }, Qt::QueuedConnection);
}
