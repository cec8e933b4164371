/*
 * Shows the simulated colours: the ticked samples as side-by-side strips across the top half, and
 * the standard across the bottom half. StripEdges divides the width so that the strips together
 * always reach the right edge.
 */
#include "app/analysis/ColorSimulationDlg.h"

#include <QPainter>

#include "app/analysis/AnalysisTexts.h"
#include "app/analysis/ChartPainting.h"
#include "app/i18n/QtTranslate.h"

namespace {

constexpr const char* kResourceCaption = "Color Simulation";

}  // namespace

std::vector<int> StripEdges(int width, int count)
{
    std::vector<int> edges;
    if (count <= 0) return edges;
    // For a width of 10 and 3 strips, the strip width is 3 and the edges are 0, 3, 6 and 10, so
    // the last strip takes the 1 px remainder.
    const int strip = width / count;
    for (int i = 0; i < count; ++i)
        // More samples than pixels: spread them so the strips still cover the width.
        edges.push_back(strip > 0 ? i * strip : static_cast<int>(static_cast<long long>(i) * width / count));
    edges.push_back(width);
    return edges;
}

CColorSimulationDlg::CColorSimulationDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CColorSimulationDlg"));
    setWindowTitle(QString::fromLatin1(kResourceCaption));
    resize(600, 400);
}

int CColorSimulationDlg::exec()
{
    setWindowTitle(QString::fromLatin1(kResourceCaption));
    TranslateWindow(this);
    update();
    return QDialog::exec();
}

void CColorSimulationDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    // Without a standard or without samples, a red notice is drawn instead of the colours.
    if (!standard || samples.empty()) {
        painter.setFont(analysis::ChartFont(14));
        painter.setPen(Qt::red);
        painter.drawText(area.adjusted(10, 10, -10, -10), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         TrQ("Please choose the standard and sample before the color cimulation."));
        return;
    }
    const int half = area.height() / 2;
    const std::vector<int> edges = StripEdges(area.width(), static_cast<int>(samples.size()));
    for (std::size_t i = 0; i < samples.size(); ++i)
        painter.fillRect(QRect(edges[i], 0, edges[i + 1] - edges[i], half), analysis::SwatchColour(samples[i]));
    // With an odd height the standard's half gets the extra pixel row.
    painter.fillRect(QRect(0, half, area.width(), area.height() - half), analysis::SwatchColour(*standard));
}
