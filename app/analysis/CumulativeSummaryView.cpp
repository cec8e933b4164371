/*
 * Turns a CumulativeSummary into the two text lines under the cumulative table. SummaryText builds
 * the dE line and the mean-difference line, and CumulativeSummaryView::Show puts that text into a
 * selectable label. Every missing figure is shown as a dash.
 */
#include "app/analysis/CumulativeSummaryView.h"

#include "app/analysis/ChromaticityFigures.h"
#include "app/analysis/CumulativeTable.h"
#include "app/analysis/CumulativeTexts.h"
#include "app/i18n/TrFormat.h"

namespace {

// A figure that does not exist (no samples, one sample for the deviation) shows a dash.
std::string Figure(const std::optional<double>& value)
{
    // A present value gets three decimals; an absent one becomes "-".
    return value ? analysis::ThreeDecimals(*value) : std::string("-");
}

QString Fill(const char* format, const std::string& value)
{
    // The format takes a single %s that receives the already formatted figure.
    return QString::fromStdString(i18n::trf(format, value.c_str()));
}

}  // namespace

CumulativeSummaryView::CumulativeSummaryView(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("summary"));
    // The figures can be selected and copied, but not edited.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void CumulativeSummaryView::Show(const analysis::CumulativeSummary& summary, int system)
{
    setText(SummaryText(summary, system));
}

QString SummaryText(const analysis::CumulativeSummary& summary, int system)
{
    const QString gap = QStringLiteral("    ");
    std::string rate = "-";
    if (const auto r = summary.passRate()) {
        char text[32];
        // One decimal of the percentage: 7 of 8 passing gives 0.875 and the text "87.5%".
        std::snprintf(text, sizeof text, "%.1f%%", *r * 100.0);
        rate = text;
    }
    QStringList first{QString::fromStdString(i18n::trf("Samples: %d", static_cast<int>(summary.count))),
                      Fill("Mean dE: %s", Figure(summary.meanDE)), Fill("Std. dev. dE: %s", Figure(summary.stdDevDE)),
                      Fill("Max dE: %s", Figure(summary.maxDE)),
                      QString::fromStdString(i18n::trf("Pass rate: %s (%d/%d)", rate.c_str(),
                                                       static_cast<int>(summary.passed),
                                                       static_cast<int>(summary.count)))};
    QStringList second;
    // The number of heads for the colour system decides how many means are listed.
    const QStringList heads = analysis::DifferenceHeadTexts(system);
    for (int i = 0; i < heads.size(); ++i) {
        std::optional<double> mean;
        // Without meanDifferences every mean shows a dash.
        if (summary.meanDifferences) mean = summary.meanDifferences->value[static_cast<std::size_t>(i)];
        second << QString::fromStdString(
            i18n::trf("Mean %s: %s", heads[i].toStdString().c_str(), Figure(mean).c_str()));
    }
    // Figures within a line are separated by four spaces, and the two lines by a newline.
    return first.join(gap) + QLatin1Char('\n') + second.join(gap);
}
