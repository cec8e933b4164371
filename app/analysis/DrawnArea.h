#pragma once
// A window area that its dialog draws: the paint handler calls the drawing
// given, and drawing errors are shown after the paint, once per content.
#include <QWidget>
#include <functional>

#include "app/analysis/PaintMessages.h"

class QPainter;

class DrawnArea : public QWidget {
    Q_OBJECT
public:
    using Drawing = std::function<void(QPainter& painter, const QRect& area, const analysis::MessageSink& sink)>;

    explicit DrawnArea(QWidget* parent = nullptr) : QWidget(parent), messages_(this) {}

    void SetDrawing(Drawing drawing) { drawing_ = std::move(drawing); }
    // A new content: its errors may be shown again.
    void Redraw()
    {
        messages_.Reset();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Drawing drawing_;
    PaintMessages messages_;
};
