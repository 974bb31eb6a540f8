#include "platform/ui/ScreenMessages.h"

#include "platform/core/MessageService.h"
#include "platform/ui/FocusMark.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QHash>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace qmv {

namespace {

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
    const QList<int> buttons = boxButtons(style);
    const std::optional<int> escape = boxEscapeAnswer(buttons);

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

    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        return showInput(prompt, title, defaultText);
    }

    void beep() override { QApplication::beep(); }

    std::optional<int32_t> chooseColor(const QString& title, int32_t initial) override
    {
        return showColor(title, initial);
    }

    std::optional<int> msgBoxWorkedBy(const QString& text, int style, const QString& title,
                                      const std::function<void(QWidget*)>& whileUp, bool* leftUp) override
    {
        return showBox(text, style, title, whileUp, leftUp);
    }

    bool inputBoxWorkedBy(const QString& prompt, const QString& title, const QString& defaultText,
                          const std::function<void(QWidget*)>& whileUp, bool* leftUp,
                          std::optional<QString>* answer) override
    {
        *answer = showInput(prompt, title, defaultText, whileUp, leftUp);
        return true;
    }

    bool chooseColorWorkedBy(const QString& title, int32_t initial, const std::function<void(QWidget*)>& whileUp,
                             bool* leftUp, std::optional<int32_t>* answer) override
    {
        *answer = showColor(title, initial, whileUp, leftUp);
        return true;
    }
};

} // namespace

void installScreenMessages()
{
    static ScreenMessages s;
    MessageService::setScreenService(&s);
}

} // namespace qmv
