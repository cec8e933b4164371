/*
 * Base of the modeless cumulative charts. Each window reads the colour system and the illuminant
 * once, when it is built, and rebuilds its difference series from the shared CumulativeSelection
 * whenever Series is called. A changed hand-over shows at the next paint, and a changed setting
 * shows only in a new window.
 */
#include "app/analysis/CumulativeChartWindow.h"

#include "app/analysis/ChartPainting.h"
#include "app/i18n/QtTranslate.h"
#include "app/shell/SettingsTable.h"
#include "app/shell/SettingsColourSettings.h"
#include "colour/Conversions.h"

CumulativeChartWindow::CumulativeChartWindow(CumulativeSelection* selection, const char* resourceCaption,
                                             QWidget* parent)
    : QWidget(parent, Qt::Window), selection_(selection), messages_(this)
{
    // The window is deleted when it is closed, so whoever opens it must not keep the pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    // The resource caption is set before TranslateWindow because it is the window's translation
    // scope; subclasses may then set their own title.
    setWindowTitle(QString::fromLatin1(resourceCaption));
    TranslateWindow(this);
    system_ = std::atoi(ReadSetting(SettingKey::m_colorSystem).c_str());
    illuminant_ = colour::CurrentIlluminant(SettingsColourSettings());
}

analysis::DifferenceSeries CumulativeChartWindow::Series() const
{
    // A null selection gives an empty series, and the charts then draw nothing.
    if (!selection_) return {};
    return analysis::SeriesOf(system_, illuminant_, selection_->standard, selection_->samples);
}

const T_FILE_NODE& CumulativeChartWindow::Standard() const
{
    // The static empty record stands in when there is no selection, so the returned reference
    // stays valid.
    static const T_FILE_NODE none{};
    return selection_ ? selection_->standard : none;
}

QFont CumulativeChartWindow::CaptionFont()
{
    QFont font = analysis::ChartFont(14);
    // Arial is tried first, then the chart font's usual families.
    font.setFamilies(QStringList{QStringLiteral("Arial")} + analysis::ChartFontFamilies());
    return font;
}
