#pragma once
// The one way the program shows a message: caption "Tavella", texts and button
// labels in the current language. Tests replace the window with an interceptor
// that records every message and answers it.
#include <QString>
#include <deque>
#include <string_view>
#include <vector>

class QWidget;

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct ShownMessage {
    QString caption;
    QString text;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    int languageId = 0;  // set by the localised message box only
};

// Shows text as given (already translated and filled).
MsgAnswer ShowMessage(QWidget* owner, const QString& text, MsgButtons buttons = MsgButtons::Ok,
                      MsgIcon icon = MsgIcon::Warning, int languageId = 0);
// The same under another caption (already translated), for the few questions
// that carry their own.
MsgAnswer ShowCaptionedMessage(QWidget* owner, const QString& caption, const QString& text,
                               MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::Warning,
                               int languageId = 0);
// Translates source in scope "Global" first.
MsgAnswer ShowTrMessage(QWidget* owner, std::string_view source, MsgButtons buttons = MsgButtons::Ok,
                        MsgIcon icon = MsgIcon::Warning);
// Translates source in the given scope first.
MsgAnswer ShowScopedMessage(QWidget* owner, std::string_view scope, std::string_view source,
                            MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::Warning);

// While one exists, messages are recorded instead of shown; each is answered with
// the next queued answer, or the default answer when the queue is empty.
class MessageBoxInterceptor {
public:
    explicit MessageBoxInterceptor(MsgAnswer defaultAnswer = MsgAnswer::Ok);
    ~MessageBoxInterceptor();
    MessageBoxInterceptor(const MessageBoxInterceptor&) = delete;
    MessageBoxInterceptor& operator=(const MessageBoxInterceptor&) = delete;

    void QueueAnswer(MsgAnswer answer) { answers_.push_back(answer); }
    const std::vector<ShownMessage>& Shown() const { return shown_; }
    void Clear() { shown_.clear(); }

    MsgAnswer Answer(const ShownMessage& message);

private:
    MsgAnswer defaultAnswer_;
    std::deque<MsgAnswer> answers_;
    std::vector<ShownMessage> shown_;
    MessageBoxInterceptor* previous_;
};
