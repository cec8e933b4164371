/*
 * Translates Qt widgets in place through the global Translator. TranslateWindow picks a scope (the
 * given name, else the window title, else "Global") and translates the title and the texts of the
 * window's own labels, buttons, group boxes, combo items, free line edits, tabs and menu bars.
 * TranslateMenu walks menu actions and their submenus. QtMenuText turns a stored "[X]" mnemonic
 * mark into Qt's '&' form.
 */
#include "app/i18n/QtTranslate.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QWidget>

#include "app/i18n/Translator.h"

namespace {

QString Tr(const std::string& scope, const QString& text)
{
    if (text.isEmpty()) return text;
    // Empty text comes back unchanged; longer text is cut to 1023 UTF-16 units before lookup, so
    // only that part is used as the key.
    const QByteArray utf8 = text.left(1023).toUtf8();
    return QString::fromStdString(
        Translator::Instance().Translate(scope, std::string_view(utf8.constData(), utf8.size())));
}

void TranslateActions(const QList<QAction*>& actions, const std::string& scope)
{
    for (QAction* action : actions) {
        if (!action->text().isEmpty()) action->setText(Tr(scope, action->text()));
        // Submenu actions are translated in the same scope as their parent menu.
        if (QMenu* sub = action->menu()) TranslateActions(sub->actions(), scope);
    }
}

void TranslateChild(QWidget* w, const std::string& scope)
{
    if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(Tr(scope, label->text()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(Tr(scope, button->text()));
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(Tr(scope, group->title()));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Only item texts change; item data stays, so code reading currentData still works.
        for (int i = 0; i < combo->count(); ++i) combo->setItemText(i, Tr(scope, combo->itemText(i)));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // The edit inside a combo or spin box belongs to that control.
        QWidget* owner = edit->parentWidget();
        if (!qobject_cast<QComboBox*>(owner) && !qobject_cast<QAbstractSpinBox*>(owner))
            edit->setText(Tr(scope, edit->text()));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < tabs->count(); ++i) tabs->setTabText(i, Tr(scope, tabs->tabText(i)));
    } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
        TranslateActions(bar->actions(), scope);
    }
}

}  // namespace

QString TrQ(std::string_view scope, std::string_view source)
{
    return QString::fromStdString(Translator::Instance().Translate(scope, source));
}

QString TrQ(std::string_view source) { return TrQ("Global", source); }

void TranslateWindow(QWidget* window, std::string_view scopeName)
{
    const QString caption = window->windowTitle().left(1023);
    std::string scope(scopeName);
    // A window titled "Options" and given no scope name uses "Options" as its scope.
    if (scope.empty()) scope = caption.toStdString();
    if (scope.empty()) scope = "Global";
    Translator& t = Translator::Instance();
    // Asking for an empty text creates the scope without recording anything.
    t.Translate(scope, "");
    if (!caption.isEmpty()) window->setWindowTitle(Tr(scope, caption));
    // findChildren searches recursively, so controls inside nested containers are reached too.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        // A dialog kept as a child translates its own controls in its own scope.
        if (child->window() != window) continue;
        TranslateChild(child, scope);
    }
}

void TranslateMenu(QMenu* menu, std::string_view scopeName)
{
    const std::string scope = scopeName.empty() ? "Global" : std::string(scopeName);
    Translator::Instance().Translate(scope, "");
    TranslateActions(menu->actions(), scope);
}

void TranslateMenu(QMenuBar* menuBar, std::string_view scopeName)
{
    const std::string scope = scopeName.empty() ? "Global" : std::string(scopeName);
    Translator::Instance().Translate(scope, "");
    TranslateActions(menuBar->actions(), scope);
}

QString QtMenuText(const QString& stored)
{
    // Matches text ending in a bracketed word character, optionally preceded by '&'. "Save As[A]"
    // puts '&' before the first case-insensitive match, giving "S&ave As". A letter that is absent
    // or not ASCII is appended instead, so "Open[X]" gives "Open(&X)".
    static const QRegularExpression mark(QStringLiteral("^(.*)\\[&?(\\w)\\]$"));
    const QRegularExpressionMatch m = mark.match(stored);
    if (!m.hasMatch()) return stored;
    QString text = m.captured(1);
    const QString letter = m.captured(2);
    const int at = text.indexOf(letter, 0, Qt::CaseInsensitive);
    if (at >= 0 && text.at(at).isLetter() && text.at(at).unicode() < 128) {
        text.insert(at, QLatin1Char('&'));
        return text;
    }
    return text + QStringLiteral("(&") + letter + QLatin1Char(')');
}
