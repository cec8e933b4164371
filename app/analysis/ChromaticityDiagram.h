#pragma once
// The chromaticity index window's drawing: the polar chromaticity diagram of
// the sample's second and third coordinates and the strip of its first.
#include <QWidget>
#include <array>
#include <optional>

#include "app/analysis/PaintMessages.h"

class ChromaticityDiagram : public QWidget {
    Q_OBJECT
public:
    explicit ChromaticityDiagram(QWidget* parent = nullptr);

    // The three coordinates in the chosen space; nothing draws "error bsx flag."
    // (shown once, after the paint) instead of the charts.
    void SetCoordinates(std::optional<std::array<double, 3>> coordinates);
    const std::optional<std::array<double, 3>>& Coordinates() const { return coordinates_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // The polar chart in the fit-square of square, which it leaves there.
    void DrawPolar(QPainter& painter, QRect& square);
    void DrawStrip(QPainter& painter, const QRect& square);

    std::optional<std::array<double, 3>> coordinates_ = std::array<double, 3>{};
    PaintMessages messages_;
};
