/*
 * Sends every program message through one function. That function either hands the message to the
 * innermost MessageBoxInterceptor, or builds a modal QMessageBox with translated button labels and
 * maps the clicked button to a MsgAnswer. Interceptors form a stack through previous_, so a nested
 * one restores the outer one when it is destroyed.
 */
#include "app/shell/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>

#include "app/i18n/QtTranslate.h"

namespace {

// The innermost live interceptor; null whenever none exists, which lets real windows appear.
MessageBoxInterceptor* g_interceptor = nullptr;

QMessageBox::Icon QtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QPushButton* AddButton(QMessageBox& box, const char* label, QMessageBox::ButtonRole role)
{
    return box.addButton(TrQ(label), role);
}

}  // namespace

MsgAnswer ShowMessage(QWidget* owner, const QString& text, MsgButtons buttons, MsgIcon icon, int languageId)
{
    return ShowCaptionedMessage(owner, QStringLiteral("Tavella"), text, buttons, icon, languageId);
}

MsgAnswer ShowCaptionedMessage(QWidget* owner, const QString& caption, const QString& text, MsgButtons buttons,
                               MsgIcon icon, int languageId)
{
    const ShownMessage message{caption, text, buttons, icon, languageId};
    // With an interceptor no window is built; the message, language id included, is recorded and
    // answered.
    if (g_interceptor) return g_interceptor->Answer(message);

    QMessageBox box(QtIcon(icon), message.caption, text, QMessageBox::NoButton, owner);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    if (buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel)
        ok = AddButton(box, "OK", QMessageBox::AcceptRole);
    if (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) {
        yes = AddButton(box, "Yes", QMessageBox::YesRole);
        no = AddButton(box, "No", QMessageBox::NoRole);
    }
    if (buttons == MsgButtons::OkCancel || buttons == MsgButtons::YesNoCancel)
        cancel = AddButton(box, "Cancel", QMessageBox::RejectRole);
    // Default button: OK if present, else Yes. Escape: Cancel if present, else No, else OK.
    box.setDefaultButton(ok ? ok : yes);
    box.setEscapeButton(cancel ? cancel : no ? no : ok);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // The null checks keep an absent button from matching a null clickedButton. When nothing
    // matches, for example a YesNo box closed without a click, the answer falls back to Cancel if
    // offered, else OK if offered, else No.
    if (clicked == ok && ok) return MsgAnswer::Ok;
    if (clicked == yes && yes) return MsgAnswer::Yes;
    if (clicked == no && no) return MsgAnswer::No;
    if (cancel) return MsgAnswer::Cancel;
    return ok ? MsgAnswer::Ok : MsgAnswer::No;
}

MsgAnswer ShowTrMessage(QWidget* owner, std::string_view source, MsgButtons buttons, MsgIcon icon)
{
    return ShowMessage(owner, TrQ(source), buttons, icon);
}

MsgAnswer ShowScopedMessage(QWidget* owner, std::string_view scope, std::string_view source,
                            MsgButtons buttons, MsgIcon icon)
{
    return ShowMessage(owner, TrQ(scope, source), buttons, icon);
}

MessageBoxInterceptor::MessageBoxInterceptor(MsgAnswer defaultAnswer)
    : defaultAnswer_(defaultAnswer), previous_(g_interceptor)
{
    // Pushes this interceptor; the destructor pops it by restoring previous_, so interceptors have
    // to be destroyed in reverse order of creation.
    g_interceptor = this;
}

MessageBoxInterceptor::~MessageBoxInterceptor() { g_interceptor = previous_; }

MsgAnswer MessageBoxInterceptor::Answer(const ShownMessage& message)
{
    shown_.push_back(message);
    if (answers_.empty()) return defaultAnswer_;
    const MsgAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}
