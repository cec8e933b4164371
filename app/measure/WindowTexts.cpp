/*
 * Keeps the first text of a window's title and of each label, button and group box below it in a
 * dynamic property. Every later call writes those texts back.
 */
#include "app/measure/WindowTexts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>

namespace {

constexpr const char* kSource = "sourceText";

template <typename W, typename Get, typename Set>
void Restore(W* w, Get get, Set set)
{
    const QVariant source = w->property(kSource);
    // Only the first call for a widget stores its text; later calls only restore it.
    if (source.isValid()) (w->*set)(source.toString());
    else w->setProperty(kSource, (w->*get)());
}

}  // namespace

void RestoreWindowTexts(QWidget* window)
{
    Restore(window, &QWidget::windowTitle, &QWidget::setWindowTitle);
    for (QLabel* w : window->findChildren<QLabel*>()) Restore(w, &QLabel::text, &QLabel::setText);
    for (QAbstractButton* w : window->findChildren<QAbstractButton*>())
        Restore(w, &QAbstractButton::text, &QAbstractButton::setText);
    for (QGroupBox* w : window->findChildren<QGroupBox*>()) Restore(w, &QGroupBox::title, &QGroupBox::setTitle);
}
