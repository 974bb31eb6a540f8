#include "platform/core/MessageService.h"

#include <QCoreApplication>
#include <QtDebug>

namespace qmv {

namespace {

// Neither pointer is owned: nothing here deletes a service, so whoever installs one must keep it
// alive until it is replaced or reset to nullptr.
MessageService* g_service = nullptr;
MessageService* g_screen = nullptr;
QString g_programTitle;
// Copied into each ScriptedMessages when it is constructed, so a later change doesn't reach
// objects that already exist.
std::function<void(const QString&)> g_defaultOnUnexpected;

// Applying this twice is harmless: a title already filled in by MsgBox or InputBox comes back
// unchanged.
QString titleOr(const QString& title)
{
    return title.isEmpty() ? MessageService::programTitle() : title;
}

// Where no screen service is installed (a program run without a screen):
// each box is logged and answered as Esc would answer it, or by its first
// button, so the run goes on and nothing waits for a click.
class UnattendedMessages : public MessageService {
public:
    int msgBox(const QString& text, int style, const QString& title) override
    {
        qWarning().noquote() << "message box with no screen to show it:" << titleOr(title) << text;
        const QList<int> buttons = boxButtons(style);
        // A Yes/No box has no Esc answer, so it falls to its first button and is answered Yes (6).
        return boxEscapeAnswer(buttons).value_or(buttons.first());
    }
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString&) override
    {
        qWarning().noquote() << "input box with no screen to show it:" << titleOr(title) << prompt;
        return std::nullopt;
    }
    void beep() override {}
    std::optional<int32_t> chooseColor(const QString&, int32_t) override { return std::nullopt; }
};

UnattendedMessages& unattended()
{
    // A function-local static is built on first use, so it is ready even for a call made during
    // static initialisation.
    static UnattendedMessages u;
    return u;
}

} // namespace

QList<int> boxButtons(int style)
{
    // Only the low four bits select the button set; icon and default-button values lie above them.
    // YesNo + Question + DefaultButton2 is 4 + 32 + 256 = 292, and 292 & 0x0F = 4, giving Yes and
    // No.
    switch (style & 0x0F) {
    case Mb::OKCancel: return {Mb::OK, Mb::Cancel};
    case Mb::AbortRetryIgnore: return {Mb::Abort, Mb::Retry, Mb::Ignore};
    case Mb::YesNoCancel: return {Mb::Yes, Mb::No, Mb::Cancel};
    case Mb::YesNo: return {Mb::Yes, Mb::No};
    case Mb::RetryCancel: return {Mb::Retry, Mb::Cancel};
    case Mb::CancelTryContinue: return {Mb::Cancel, Mb::TryAgain, Mb::Continue};
    // Covers OKOnly and the undefined values 7 to 15. The list is thus never empty, which callers
    // rely on when they call first().
    default: return {Mb::OK};
    }
}

std::optional<int> boxEscapeAnswer(const QList<int>& buttons)
{
    if (buttons.contains(Mb::Cancel))
        return Mb::Cancel;
    if (buttons.size() == 1)
        return buttons.first();
    return std::nullopt;
}

MessageService& MessageService::instance()
{
    if (g_service)
        return *g_service;
    return g_screen ? *g_screen : unattended();
}

void MessageService::setInstance(MessageService* service)
{
    g_service = service;
}

void MessageService::setScreenService(MessageService* service)
{
    g_screen = service;
}

MessageService* MessageService::screenService()
{
    return g_screen;
}

std::optional<int32_t> MessageService::chooseColor(const QString& title, int32_t initial)
{
    // The second test stops endless recursion: a screen service that doesn't override this method
    // would otherwise forward to itself.
    if (!g_screen || g_screen == this)
        return std::nullopt;
    return g_screen->chooseColor(title, initial);
}

std::optional<int> MessageService::msgBoxWorkedBy(const QString&, int, const QString&,
                                                  const std::function<void(QWidget*)>&, bool*)
{
    // The out-parameter is left untouched, so callers set their flag to false beforehand.
    return std::nullopt;
}

bool MessageService::inputBoxWorkedBy(const QString&, const QString&, const QString&,
                                      const std::function<void(QWidget*)>&, bool*, std::optional<QString>*)
{
    return false;
}

bool MessageService::chooseColorWorkedBy(const QString&, int32_t, const std::function<void(QWidget*)>&, bool*,
                                         std::optional<int32_t>*)
{
    return false;
}

void MessageService::setProgramTitle(const QString& title)
{
    g_programTitle = title;
}

QString MessageService::programTitle()
{
    return g_programTitle.isEmpty() ? QCoreApplication::applicationName() : g_programTitle;
}

int MsgBox(const QString& text, int style, const QString& title)
{
    return MessageService::instance().msgBox(text, style, titleOr(title));
}

std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    return MessageService::instance().inputBox(prompt, titleOr(title), defaultText);
}

void Beep()
{
    MessageService::instance().beep();
}

std::optional<int32_t> ChooseColor(const QString& title, int32_t initial)
{
    return MessageService::instance().chooseColor(title, initial);
}

// ---------------------------------------------------------------------------

ScriptedMessages::ScriptedMessages() : m_previous(g_service), m_onUnexpected(g_defaultOnUnexpected)
{
    MessageService::setInstance(this);
}

ScriptedMessages::~ScriptedMessages()
{
    // Restores only while this object is still the installed one, so a service installed later
    // isn't displaced. Nested scripts should end in reverse order of their creation.
    if (g_service == this)
        MessageService::setInstance(m_previous);
}

void ScriptedMessages::setDefaultOnUnexpected(std::function<void(const QString&)> f)
{
    g_defaultOnUnexpected = std::move(f);
}

ScriptedMessages& ScriptedMessages::answer(int result, const QString& expectText)
{
    m_script.append({false, result, std::nullopt, expectText, {}});
    return *this;
}

ScriptedMessages& ScriptedMessages::answerOnScreen(std::function<void(QWidget*)> whileUp, const QString& expectText)
{
    // The 0 is a filler that msgBox doesn't read when a callback is set. An empty callback is
    // treated as a plain answer of 0, which is no button and gets reported.
    m_script.append({false, 0, std::nullopt, expectText, std::move(whileUp)});
    return *this;
}

ScriptedMessages& ScriptedMessages::answerInput(std::optional<QString> text, const QString& expectPrompt)
{
    m_script.append({true, 0, std::move(text), expectPrompt, {}});
    return *this;
}

ScriptedMessages& ScriptedMessages::answerInputOnScreen(std::function<void(QWidget*)> whileUp,
                                                         const QString& expectPrompt)
{
    m_script.append({true, 0, std::nullopt, expectPrompt, std::move(whileUp)});
    return *this;
}

void ScriptedMessages::reportUnexpected(const QString& what)
{
    // Recorded before the handler runs, so the description is kept even if the handler throws.
    m_unexpected.append(what);
    if (m_onUnexpected)
        m_onUnexpected(what);
    else
        qWarning().noquote() << "unexpected message box:" << what;
}

int ScriptedMessages::msgBox(const QString& text, int style, const QString& title)
{
    m_shown.append({MessageRecord::Box, text, titleOr(title), style, QString()});
    const QList<int> buttons = boxButtons(style);
    const int fallback = buttons.contains(Mb::Cancel) ? int(Mb::Cancel) : buttons.first();

    // An input answer at the head stays queued when a message box arrives: boxes and input boxes
    // share one ordered script, and a kind mismatch consumes nothing.
    if (m_script.isEmpty() || m_script.first().input) {
        reportUnexpected(QStringLiteral("box \"%1\" (no box answer scripted)").arg(text));
        return fallback;
    }
    // Taken out by value before any callback runs, so the callback may queue more answers or raise
    // another box, which then meets the following entry.
    const Scripted next = m_script.takeFirst();
    // A text mismatch is reported but doesn't stop the call; the entry is used up and still
    // supplies the answer.
    if (!next.expect.isEmpty() && !text.contains(next.expect))
        reportUnexpected(QStringLiteral("box \"%1\" (expected a text containing \"%2\")").arg(text, next.expect));
    if (next.onScreen) {
        bool leftUp = false;
        const std::optional<int> answer =
            g_screen ? g_screen->msgBoxWorkedBy(text, style, title, next.onScreen, &leftUp) : std::nullopt;
        if (!answer) {
            reportUnexpected(QStringLiteral("box \"%1\" (no screen to show it on)").arg(text));
            return fallback;
        }
        if (leftUp)
            reportUnexpected(QStringLiteral("box \"%1\" (still up after its keys)").arg(text));
        return *answer;
    }
    // Answering Yes (6) to an OK/Cancel box, for example, is reported and Cancel (2) is returned
    // instead.
    if (!buttons.contains(next.result)) {
        reportUnexpected(QStringLiteral("box \"%1\" (answer %2 is not one of its buttons)").arg(text).arg(next.result));
        return fallback;
    }
    return next.result;
}

std::optional<QString> ScriptedMessages::inputBox(const QString& prompt, const QString& title,
                                                  const QString& defaultText)
{
    // The proposed text is only recorded here; a scripted answer doesn't fall back to it.
    m_shown.append({MessageRecord::Input, prompt, titleOr(title), 0, defaultText});
    if (m_script.isEmpty() || !m_script.first().input) {
        reportUnexpected(QStringLiteral("input box \"%1\" (no input answer scripted)").arg(prompt));
        return std::nullopt;
    }
    const Scripted next = m_script.takeFirst();
    if (!next.expect.isEmpty() && !prompt.contains(next.expect))
        reportUnexpected(
            QStringLiteral("input box \"%1\" (expected a prompt containing \"%2\")").arg(prompt, next.expect));
    if (next.onScreen) {
        bool leftUp = false;
        std::optional<QString> answer;
        // The return value says whether the box was shown, while the optional holds the answer.
        // This keeps a cancelled box, which is a valid nullopt, apart from one that could not be
        // shown.
        if (!g_screen || !g_screen->inputBoxWorkedBy(prompt, titleOr(title), defaultText, next.onScreen, &leftUp,
                                                     &answer)) {
            reportUnexpected(QStringLiteral("input box \"%1\" (no screen to show it on)").arg(prompt));
            return std::nullopt;
        }
        if (leftUp)
            reportUnexpected(QStringLiteral("input box \"%1\" (still up after its keys)").arg(prompt));
        return answer;
    }
    return next.text;
}

ScriptedMessages& ScriptedMessages::answerColor(std::optional<int32_t> colour)
{
    // Colours have their own queue, so their order relative to box and input answers is not
    // checked.
    m_colors.append({colour, {}});
    return *this;
}

ScriptedMessages& ScriptedMessages::answerColorOnScreen(std::function<void(QWidget*)> whileUp)
{
    m_colors.append({std::nullopt, std::move(whileUp)});
    return *this;
}

std::optional<int32_t> ScriptedMessages::chooseColor(const QString& title, int32_t initial)
{
    // The record's text holds the initial colour in decimal, so pure red is stored as "255". This
    // is why texts() leaves colour records out.
    m_shown.append({MessageRecord::Color, QString::number(initial), title, 0, QString()});
    if (m_colors.isEmpty()) {
        reportUnexpected(QStringLiteral("colour dialog \"%1\" (no colour scripted)").arg(title));
        return std::nullopt;
    }
    const ScriptedColor next = m_colors.takeFirst();
    if (next.onScreen) {
        bool leftUp = false;
        std::optional<int32_t> answer;
        if (!g_screen || !g_screen->chooseColorWorkedBy(title, initial, next.onScreen, &leftUp, &answer)) {
            reportUnexpected(QStringLiteral("colour dialog \"%1\" (no screen to show it on)").arg(title));
            return std::nullopt;
        }
        if (leftUp)
            reportUnexpected(QStringLiteral("colour dialog \"%1\" (still up after its keys)").arg(title));
        return answer;
    }
    return next.colour;
}

void ScriptedMessages::beep()
{
    m_shown.append({MessageRecord::Beep, QString(), QString(), 0, QString()});
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const MessageRecord& r : m_shown)
        if (r.kind == MessageRecord::Box || r.kind == MessageRecord::Input)
            out.append(r.text);
    return out;
}

int ScriptedMessages::beeps() const
{
    int n = 0;
    for (const MessageRecord& r : m_shown)
        n += r.kind == MessageRecord::Beep ? 1 : 0;
    return n;
}

int ScriptedMessages::pending() const
{
    // Zero means both queues were used up; a test can check this at its end to catch boxes that
    // never appeared.
    return int(m_script.size() + m_colors.size());
}

void ScriptedMessages::clear()
{
    // Empties the queues and records only. The service stays installed and keeps its handler.
    m_script.clear();
    m_colors.clear();
    m_shown.clear();
    m_unexpected.clear();
}

} // namespace qmv
