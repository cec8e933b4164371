#pragma once
// Pictures the tests draw, kept beside the test program for a person to look at.
#include <QDir>
#include <QPixmap>
#include <QString>

inline QString PictureOutputPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(TAVELLA_TEST_OUTPUT));
    return QStringLiteral(TAVELLA_TEST_OUTPUT "/") + name;
}

inline void SavePicture(const QPixmap& picture, const QString& name) { picture.save(PictureOutputPath(name)); }
