#pragma once
// A coordinate frame with coloured half-axes, captions and range labels, and
// red point markers, drawn on any QPainter.
//
// Usage: build a fresh chart for every paint, print or PDF page, in logical
// units. The same calls draw on a window, a QImage and a QPrinter/QPdfWriter
// page once the caller maps the logical area onto the device:
//
//   QPainter p(device);
//   analysis::MapLogicalArea(p, QRect(0, 0, 400, 300), targetOnDevice);  // not needed on a 1:1 window
//   p.setFont(analysis::ChartFont(14));                // captions use the painter's font
//   const auto scale = analysis::Autoscale(xs, ys);   // or the caller's own grid
//   AxisChart chart(0, scale->columns, scale->rows, int(scale->unit), int(scale->unit),
//                   QRect(0, 0, 400, 300), 20, 20, messages.Sink());
//   chart.SetPainter(&p);
//   chart.SetMode(analysis::kFourQuadrants);
//   chart.SetCaptions("+a*", "-a*", "+b*", "-b*");
//   if (chart.Draw()) chart.PlotPoint(int(da * 1000), int(db * 1000));
//
// Errors (more than 50 columns or rows) go to the message sink and the chart
// then draws nothing; hand the sink a PaintMessages so the message is shown
// after the paint, once.
#include <QColor>
#include <QRect>
#include <QString>
#include <array>
#include <optional>

#include "app/analysis/ChartScale.h"

class QPainter;

class AxisChart {
public:
    // legend 1 suppresses the range labels; units are the caller's units per cell.
    AxisChart(int legend, int columns, int rows, int xUnit, int yUnit, const QRect& rect, int xMargin, int yMargin,
              analysis::MessageSink sink = {});

    bool IsValid() const { return geometry_.has_value(); }
    const std::optional<analysis::ChartGeometry>& Geometry() const { return geometry_; }

    void SetPainter(QPainter* painter) { painter_ = painter; }
    void SetBackground(const QColor& colour) { background_ = colour; }
    void SetAxisColours(const QColor& right, const QColor& left, const QColor& down, const QColor& up);
    void SetCaptions(const QString& right, const QString& left, const QString& top, const QString& bottom);
    // Further captions of the polar mode, drawn in the corners of its square.
    void SetPolarCaptions(const QString& topLeft, const QString& topRight, const QString& bottomLeft,
                          const QString& bottomRight);
    void SetMode(int mode);
    void SetLabelHeight(int height) { labelHeight_ = height; }
    void SetShadedLabels(bool shaded) { shaded_ = shaded; }

    // Frame, axes, captions and range labels; false (nothing drawn) for an
    // invalid chart or without a painter.
    bool Draw();
    // The marker of a point given times 1000; false when nothing was drawn.
    bool PlotPoint(int xValue1000, int yValue1000);

private:
    enum Side { kRight, kLeft, kDown, kUp };

    void DrawFrameAndAxes(const analysis::ChartGeometry& g);
    void DrawCaptions(const analysis::ChartGeometry& g);
    void DrawRangeLabels(const analysis::ChartGeometry& g);
    void DrawPolar(const analysis::ChartGeometry& g);
    void DrawLabel(int x, int y, const QString& text, bool shaded);

    std::optional<analysis::ChartGeometry> geometry_;
    int legend_ = 0;
    QPainter* painter_ = nullptr;
    QColor background_ = Qt::white;
    std::array<QColor, 4> axisColours_{Qt::black, Qt::black, Qt::black, Qt::black};
    std::array<QString, 4> captions_;       // right, left, top, bottom
    std::array<QString, 4> polarCaptions_;  // top-left, top-right, bottom-left, bottom-right
    int labelHeight_ = 8;
    bool shaded_ = false;
};
