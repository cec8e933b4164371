#pragma once
// Saves a picture of a window when TAVELLA_SCREENSHOTS names a folder, so the
// windows the tests open can be looked at.
#include <QString>
#include <QWidget>
#include <QtGlobal>

inline void SaveScreenshot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("TAVELLA_SCREENSHOTS");
    if (folder.isEmpty()) return;
    window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}
