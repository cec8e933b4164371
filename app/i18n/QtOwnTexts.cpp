/*
 * Keeps at most one QTranslator with Qt's own translations installed in the application. Use
 * removes the previous one, derives a qtbase file name from the language code, and installs the
 * new translator only if it loads from Qt's translations folder. The destructor removes whatever
 * is still installed.
 */
#include "app/i18n/QtOwnTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "app/i18n/TextNames.h"

QtOwnTexts::~QtOwnTexts()
{
    if (installed_) QCoreApplication::removeTranslator(installed_.get());
}

QString QtOwnTexts::FileName(std::string_view languageCode)
{
    if (languageCode.empty() || i18n::EqualNoCase(languageCode, "en_US")) return {};
    // The language files name Traditional Chinese "tw_CN"; Qt uses the locale name.
    if (i18n::EqualNoCase(languageCode, "tw_CN")) return QStringLiteral("qtbase_zh_TW");
    return QStringLiteral("qtbase_") + QString::fromUtf8(languageCode.data(), static_cast<qsizetype>(languageCode.size()));
}

bool QtOwnTexts::Use(std::string_view languageCode)
{
    // Removing first means a failed or empty name leaves no Qt translation installed at all.
    if (installed_) QCoreApplication::removeTranslator(installed_.get());
    installed_.reset();
    const QString name = FileName(languageCode);
    if (name.isEmpty()) return false;
    auto translator = std::make_unique<QTranslator>();
    // A name such as "qtbase_fr_FR" falls back to "qtbase_fr".
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
    QCoreApplication::installTranslator(translator.get());
    installed_ = std::move(translator);
    return true;
}
