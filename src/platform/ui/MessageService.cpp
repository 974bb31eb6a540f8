#include "platform/ui/MessageService.h"

#include "platform/ui/FocusMark.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHash>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtDebug>

namespace qmv {

namespace {

MessageService* g_service = nullptr;
QString g_programTitle;
std::function<void(const QString&)> g_defaultOnUnexpected;

// The answers a button set offers, left to right.
QList<int> buttonsOf(int style)
{
    switch (style & 0x0F) {
    case Mb::OKCancel: return {Mb::OK, Mb::Cancel};
    case Mb::AbortRetryIgnore: return {Mb::Abort, Mb::Retry, Mb::Ignore};
    case Mb::YesNoCancel: return {Mb::Yes, Mb::No, Mb::Cancel};
    case Mb::YesNo: return {Mb::Yes, Mb::No};
    case Mb::RetryCancel: return {Mb::Retry, Mb::Cancel};
    case Mb::CancelTryContinue: return {Mb::Cancel, Mb::TryAgain, Mb::Continue};
    default: return {Mb::OK};
    }
}

// Esc (and the title bar's close) answers Cancel where there is one and OK on
// a lone OK; the other sets have to be answered by a button.
std::optional<int> escapeAnswer(const QList<int>& buttons)
{
    if (buttons.contains(Mb::Cancel))
        return Mb::Cancel;
    if (buttons.size() == 1)
        return buttons.first();
    return std::nullopt;
}

int defaultIndex(int style, int count)
{
    const int index = (style >> 8) & 0x03;
    return index < count ? index : 0;
}

QString buttonText(int answer)
{
    switch (answer) {
    case Mb::OK: return QStringLiteral("OK");
    case Mb::Cancel: return QStringLiteral("キャンセル");
    case Mb::Abort: return QStringLiteral("中止(&A)");
    case Mb::Retry: return QStringLiteral("再試行(&R)");
    case Mb::Ignore: return QStringLiteral("無視(&I)");
    case Mb::Yes: return QStringLiteral("はい(&Y)");
    case Mb::No: return QStringLiteral("いいえ(&N)");
    case Mb::TryAgain: return QStringLiteral("再実行(&T)");
    case Mb::Continue: return QStringLiteral("続行(&C)");
    default: return QString::number(answer);
    }
}

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case Mb::Critical: return QMessageBox::Critical;
    case Mb::Question: return QMessageBox::Question;
    case Mb::Exclamation: return QMessageBox::Warning;
    case Mb::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The buttons of a small box fill their row to its edge, and the focus mark
// round the first or last of them would be cut off there: what is left of it
// looks like a mark on the next button. The row leaves room for the whole ring.
void leaveRoomForTheMark(QDialog& dialog)
{
    const int w = focusMarkWidth();
    for (QDialogButtonBox* row : dialog.findChildren<QDialogButtonBox*>())
        row->setContentsMargins(w, w, w, w);
}

QString titleOr(const QString& title)
{
    return title.isEmpty() ? MessageService::programTitle() : title;
}

// A box that cannot be dismissed with Esc or the close button unless its
// button set has an escape answer.
class VbMessageBox : public QMessageBox {
public:
    bool escapable = true;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Escape && !escapable) {
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        if (!escapable) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }
};

// Shows a box as the suite's boxes look and answer: the buttons of its set
// in their order, its default button, Esc and the window's close answering
// the set's escape answer where it has one. `whileUp`, when given, runs once
// the box is up (a test works it from the keyboard there); a box it leaves
// up is closed, and *leftUp says so.
int showBox(const QString& text, int style, const QString& title, const std::function<void(QWidget*)>& whileUp = {},
            bool* leftUp = nullptr)
{
    const QList<int> buttons = buttonsOf(style);
    const std::optional<int> escape = escapeAnswer(buttons);

    VbMessageBox box;
    box.setWindowTitle(titleOr(title));
    box.setText(text);
    box.setIcon(iconOf(style));
    box.escapable = escape.has_value();
    QHash<QAbstractButton*, int> answers;
    QPushButton* escapeButton = nullptr;
    // One role for all keeps the buttons in the order the set lists them,
    // whatever the desktop's button layout prefers.
    for (int answer : buttons) {
        QPushButton* b = box.addButton(buttonText(answer), QMessageBox::ActionRole);
        answers.insert(b, answer);
        if (escape && *escape == answer)
            escapeButton = b;
    }
    box.setDefaultButton(static_cast<QPushButton*>(answers.key(buttons.at(defaultIndex(style, int(buttons.size()))))));
    if (escapeButton)
        box.setEscapeButton(escapeButton);
    leaveRoomForTheMark(box);
    if (whileUp) {
        QTimer::singleShot(0, &box, [&box, &whileUp, leftUp] {
            whileUp(&box);
            if (box.isVisible()) {
                if (leftUp)
                    *leftUp = true;
                box.done(0);
            }
        });
    }
    box.exec();
    if (QAbstractButton* clicked = box.clickedButton(); clicked && answers.contains(clicked))
        return answers.value(clicked);
    // A box its keys left up answers what changes least (いいえ where it has
    // no escape answer), so that a failing test does not go on to delete.
    if (leftUp && *leftUp && !escape && buttons.contains(Mb::No))
        return Mb::No;
    return escape.value_or(buttons.first());
}

// Runs `whileUp` once `dialog` is up (as showBox does for a box); a dialog
// it leaves up is cancelled, and *leftUp says so.
void workWhileUp(QDialog& dialog, const std::function<void(QWidget*)>& whileUp, bool* leftUp)
{
    if (!whileUp)
        return;
    QTimer::singleShot(0, &dialog, [&dialog, &whileUp, leftUp] {
        whileUp(&dialog);
        if (dialog.isVisible()) {
            if (leftUp)
                *leftUp = true;
            dialog.done(QDialog::Rejected);
        }
    });
}

// The input box: the prompt, a text box holding the proposal, OK and
// キャンセル; Esc and the window's close cancel.
std::optional<QString> showInput(const QString& prompt, const QString& title, const QString& defaultText,
                                 const std::function<void(QWidget*)>& whileUp = {}, bool* leftUp = nullptr)
{
    QInputDialog dlg;
    dlg.setWindowTitle(titleOr(title));
    dlg.setLabelText(prompt);
    dlg.setTextValue(defaultText);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("キャンセル"));
    leaveRoomForTheMark(dlg);
    workWhileUp(dlg, whileUp, leftUp);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.textValue();
}

QColor qColorOf(int32_t rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// The colour dialog opened on `initial`; nullopt when cancelled.
std::optional<int32_t> showColor(const QString& title, int32_t initial,
                                 const std::function<void(QWidget*)>& whileUp = {}, bool* leftUp = nullptr)
{
    QColorDialog dlg(qColorOf(initial));
    dlg.setWindowTitle(title);
    workWhileUp(dlg, whileUp, leftUp);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    const QColor c = dlg.selectedColor();
    return int32_t(c.red() + 256 * c.green() + 65536 * c.blue());
}

class ScreenMessages : public MessageService {
public:
    int msgBox(const QString& text, int style, const QString& title) override { return showBox(text, style, title); }

    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override
    {
        return showInput(prompt, title, defaultText);
    }

    void beep() override { QApplication::beep(); }
};

ScreenMessages& screen()
{
    static ScreenMessages s;
    return s;
}

} // namespace

MessageService& MessageService::instance()
{
    return g_service ? *g_service : screen();
}

void MessageService::setInstance(MessageService* service)
{
    g_service = service;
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

std::optional<int32_t> MessageService::chooseColor(const QString& title, int32_t initial)
{
    return showColor(title, initial);
}

std::optional<int32_t> ChooseColor(const QString& title, int32_t initial)
{
    return MessageService::instance().chooseColor(title, initial);
}

// ---------------------------------------------------------------------------

ScriptedMessages::ScriptedMessages()
    : m_previous(g_service), m_onUnexpected(g_defaultOnUnexpected)
{
    MessageService::setInstance(this);
}

ScriptedMessages::~ScriptedMessages()
{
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
    m_unexpected.append(what);
    if (m_onUnexpected)
        m_onUnexpected(what);
    else
        qWarning().noquote() << "unexpected message box:" << what;
}

int ScriptedMessages::msgBox(const QString& text, int style, const QString& title)
{
    m_shown.append({MessageRecord::Box, text, titleOr(title), style, QString()});
    const QList<int> buttons = buttonsOf(style);
    const int fallback = buttons.contains(Mb::Cancel) ? int(Mb::Cancel) : buttons.first();

    if (m_script.isEmpty() || m_script.first().input) {
        reportUnexpected(QStringLiteral("box \"%1\" (no box answer scripted)").arg(text));
        return fallback;
    }
    const Scripted next = m_script.takeFirst();
    if (!next.expect.isEmpty() && !text.contains(next.expect))
        reportUnexpected(QStringLiteral("box \"%1\" (expected a text containing \"%2\")").arg(text, next.expect));
    if (next.onScreen) {
        bool leftUp = false;
        const int answer = showBox(text, style, title, next.onScreen, &leftUp);
        if (leftUp)
            reportUnexpected(QStringLiteral("box \"%1\" (still up after its keys)").arg(text));
        return answer;
    }
    if (!buttons.contains(next.result)) {
        reportUnexpected(QStringLiteral("box \"%1\" (answer %2 is not one of its buttons)")
                             .arg(text).arg(next.result));
        return fallback;
    }
    return next.result;
}

std::optional<QString> ScriptedMessages::inputBox(const QString& prompt, const QString& title,
                                                  const QString& defaultText)
{
    m_shown.append({MessageRecord::Input, prompt, titleOr(title), 0, defaultText});
    if (m_script.isEmpty() || !m_script.first().input) {
        reportUnexpected(QStringLiteral("input box \"%1\" (no input answer scripted)").arg(prompt));
        return std::nullopt;
    }
    const Scripted next = m_script.takeFirst();
    if (!next.expect.isEmpty() && !prompt.contains(next.expect))
        reportUnexpected(QStringLiteral("input box \"%1\" (expected a prompt containing \"%2\")")
                             .arg(prompt, next.expect));
    if (next.onScreen) {
        bool leftUp = false;
        const std::optional<QString> answer = showInput(prompt, titleOr(title), defaultText, next.onScreen, &leftUp);
        if (leftUp)
            reportUnexpected(QStringLiteral("input box \"%1\" (still up after its keys)").arg(prompt));
        return answer;
    }
    return next.text;
}

ScriptedMessages& ScriptedMessages::answerColor(std::optional<int32_t> colour)
{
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
    m_shown.append({MessageRecord::Color, QString::number(initial), title, 0, QString()});
    if (m_colors.isEmpty()) {
        reportUnexpected(QStringLiteral("colour dialog \"%1\" (no colour scripted)").arg(title));
        return std::nullopt;
    }
    const ScriptedColor next = m_colors.takeFirst();
    if (next.onScreen) {
        bool leftUp = false;
        const std::optional<int32_t> answer = showColor(title, initial, next.onScreen, &leftUp);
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
    return int(m_script.size() + m_colors.size());
}

void ScriptedMessages::clear()
{
    m_script.clear();
    m_colors.clear();
    m_shown.clear();
    m_unexpected.clear();
}

} // namespace qmv
