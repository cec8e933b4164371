#pragma once
// Translating Qt windows and menus in place with the Translator.
#include <QString>
#include <string_view>

class QMenu;
class QMenuBar;
class QWidget;

// Translates the window title and the text of every descendant widget (labels,
// buttons, group boxes, check boxes, line edits, combo items, tab titles, menus)
// in scope; an empty scope means the window title, or "Global" without one.
void TranslateWindow(QWidget* window, std::string_view scope = {});
// Translates every item of a menu and its submenus (scope "Global" when empty).
void TranslateMenu(QMenu* menu, std::string_view scope);
void TranslateMenu(QMenuBar* menuBar, std::string_view scope);

// Translation of a UTF-8 source as a QString.
QString TrQ(std::string_view scope, std::string_view source);
QString TrQ(std::string_view source);

// Menu texts are stored as "File[&F]": a mnemonic letter found in the text
// becomes a Qt mnemonic on that letter ("&File"); otherwise the mark is kept as
// "(&F)", as Chinese menus show it. "[B]" without "&" is read the same way.
QString QtMenuText(const QString& stored);
