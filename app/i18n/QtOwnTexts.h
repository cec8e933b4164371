#pragma once
// Qt's own texts (the file chooser, the print dialog, standard buttons) in the
// interface language, from the translations that come with Qt.
#include <QTranslator>
#include <memory>
#include <string_view>

class QtOwnTexts {
public:
    ~QtOwnTexts();
    // Replaces the installed translation by the one for a language code of the
    // language files; English, or a language Qt has no translation for, installs none.
    bool Use(std::string_view languageCode);

    // "qtbase_zh_CN" for "zh_CN", "qtbase_zh_TW" for "tw_CN", empty for "en_US".
    static QString FileName(std::string_view languageCode);

private:
    std::unique_ptr<QTranslator> installed_;
};
