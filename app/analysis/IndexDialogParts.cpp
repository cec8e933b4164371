/*
 * Builds the Arial font and the id-named buttons the index windows share.
 */
#include "app/analysis/IndexDialogParts.h"

#include <QPushButton>

#include "app/analysis/ChartPainting.h"

QFont ArialFont(int pixelHeight)
{
    // Arial is put ahead of the chart font's families, which stay behind it as fallbacks.
    QFont font = analysis::ChartFont(pixelHeight);
    QStringList families = analysis::ChartFontFamilies();
    families.prepend(QStringLiteral("Arial"));
    font.setFamilies(families);
    return font;
}

QPushButton* MakeButton(QWidget* parent, const char* id, const char* text)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromLatin1(id));
    // With auto-default off, Enter goes to the dialog's default button and not to whichever button
    // has focus.
    button->setAutoDefault(false);
    return button;
}
