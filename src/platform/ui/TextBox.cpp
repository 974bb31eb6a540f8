#include "platform/ui/TextBox.h"

#include "platform/core/Cp932Text.h"
#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/ui/ImeMode.h"
#include "platform/ui/InputFilters.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QValidator>

#include <memory>

namespace qmv {

namespace {

// Every change of the box's text passes through validate(), which may rewrite
// it: that is where typed and pasted text is filtered and cut.
class FitValidator : public QValidator {
public:
    FitValidator(TextBox* box, const QString* accepted)
        : QValidator(box), m_box(box), m_accepted(accepted) {}

    State validate(QString& input, int& pos) const override
    {
        return m_box->fitChange(*m_accepted, input, pos) ? Acceptable : Invalid;
    }

private:
    TextBox* m_box;
    const QString* m_accepted;
};

// Where the first line of a text ends (any of the line and paragraph
// separators a clipboard may carry), or -1 for a single line.
qsizetype firstLineEnd(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029' || c == u'\v' || c == u'\f')
            return i;
    }
    return -1;
}

// The suite's files and printers take CP932 only; what it cannot hold would
// be stored as "?" (and counted as one byte meanwhile).
bool fitsCp932(const QString& ch)
{
    return cp932::firstUnheld(ch).isEmpty();
}

// A control character: what no key types into a line (a NUL, a tab, an
// escape), though CP932 holds it and a clipboard may carry it.
bool isControlChar(const QString& ch)
{
    return ch.size() == 1 && ch.at(0).category() == QChar::Other_Control;
}

// The characters of a text, a surrogate pair counting one.
int charCount(const QString& text)
{
    int n = 0;
    for (const QChar c : text)
        n += c.isLowSurrogate() ? 0 : 1;
    return n;
}

// The first `chars` characters of a text, never half a pair.
QString leftChars(const QString& text, int chars)
{
    qsizetype end = 0;
    for (int k = 0; k < chars && end < text.size(); ++k)
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate() ? 2 : 1;
    return text.left(end);
}

} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) { m_accepted = t; });
    // Every box filters what the user brings in, also one without a limit:
    // a name or memo typed there ends up in the same files.
    setValidator(new FitValidator(this, &m_accepted));
}

TextBox::TextBox(const QString& objectName, QWidget* parent) : TextBox(parent)
{
    setObjectName(objectName);
}

void TextBox::setMaxLengthB(int bytes)
{
    m_maxBytes = bytes > 0 ? bytes : 0;
    fitToLimit();
}

void TextBox::setMaxLengthChars(int chars)
{
    m_maxChars = chars > 0 ? chars : 0;
    fitToLimit();
}

bool TextBox::fitsLimits(const QString& text) const
{
    return (m_maxBytes == 0 || vb::LenB(text) <= m_maxBytes) && (m_maxChars == 0 || charCount(text) <= m_maxChars);
}

QString TextBox::cutToLimits(const QString& text) const
{
    QString kept = m_maxChars > 0 ? leftChars(text, m_maxChars) : text;
    return m_maxBytes > 0 ? vb::LeftB(kept, m_maxBytes) : kept;
}

void TextBox::setDigitsOnly(bool on)
{
    m_digitsOnly = on;
    setImeMode(this, on ? ImeMode::Digits : ImeMode::NoControl);
    fitToLimit();
}

void TextBox::setInputFilter(InputFilter filter)
{
    m_filter = filter;
    fitToLimit();
}

void TextBox::fitToLimit()
{
    // Text already in the box obeys a new limit too.
    if (!fitsLimits(text()))
        setText(cutToLimits(text()));
}

bool TextBox::fitChange(const QString& before, QString& proposed, int& cursor) const
{
    if (proposed == before)
        return true;
    cursor = qBound(0, cursor, int(proposed.size()));
    // An edit at the cursor leaves the old text's end after the cursor and
    // its start before the inserted part; anything else (undo, a text set in
    // code) counts as inserted as a whole.
    QString head, inserted, after;
    const QString tail = proposed.mid(cursor);
    if (before.endsWith(tail)) {
        const int headMax = qMin(cursor, int(before.size() - tail.size()));
        int keep = 0;
        while (keep < headMax && before.at(keep) == proposed.at(keep))
            ++keep;
        head = proposed.left(keep);
        inserted = proposed.mid(keep, cursor - keep);
        after = tail;
    } else {
        inserted = proposed;
    }

    if (m_userEdit > 0) {
        const std::optional<QString> kept = filterTyped(inserted);
        if (!kept)
            return false;  // refused whole: the box stays as it was
        inserted = *kept;
    }
    if (m_maxBytes > 0 || m_maxChars > 0) {
        if (!fitsLimits(head + after)) {
            // The text was already too long (a lowered limit): keep what fits.
            proposed = cutToLimits(head + inserted + after);
            cursor = int(proposed.size());
            return proposed != before || m_userEdit == 0;
        }
        if (m_refuseOverLimit && m_userEdit > 0 && !fitsLimits(head + inserted + after)) {
            // The box itself is not changed by the form's answer (a message
            // and a beep), so it may be told from inside the edit.
            emit const_cast<TextBox*>(this)->overLimit();
            return false;
        }
        if (m_maxChars > 0)
            inserted = leftChars(inserted, m_maxChars - charCount(head) - charCount(after));
        if (m_maxBytes > 0)
            inserted = vb::LeftB(inserted, m_maxBytes - vb::LenB(head) - vb::LenB(after));
    }
    const QString result = head + inserted + after;
    if (result == before) {
        // Nothing of the change fits: the box stays as it was. The user's
        // edit is undone; a text set in code cannot be refused (the line
        // edit would keep it whole), so it is answered with what fits of it.
        if (m_userEdit > 0)
            return false;
        proposed = result;
        cursor = int(proposed.size());
        return true;
    }
    if (m_userEdit > 0 && m_filter == InputFilter::Numeric && !isNumericInput(result))
        return false;
    if (m_userEdit > 0 && m_filter == InputFilter::Comma) {
        const std::optional<QString> shown = commaInput(result);
        if (!shown)
            return false;
        proposed = *shown;
        cursor = int(proposed.size());
        return proposed != before;
    }
    proposed = result;
    cursor = int(head.size() + inserted.size());
    return true;
}

std::optional<QString> TextBox::filterTyped(const QString& text) const
{
    if (m_digitsOnly && m_pasting > 0) {
        // A paste is one figure: taken as it stands or not at all, since
        // keeping its digits would make another number of it ("1.3" → 13).
        // What was pasted is judged whole; the part of it the edit inserts
        // keeps its digits.
        const QString figure = m_pasteSource.trimmed();
        if (figure.isEmpty())
            return std::nullopt;  // blanks only: nothing to take
        for (const QChar c : figure) {
            if (c < u'0' || c > u'9') {
                Beep();
                return std::nullopt;
            }
        }
        QString digits;
        for (const QChar c : text)
            if (c >= u'0' && c <= u'9')
                digits.append(c);
        return digits;
    }
    QString kept = text;
    if (const qsizetype end = firstLineEnd(kept); end >= 0)
        kept.truncate(end);
    for (const QChar c : kept) {
        if (m_refusedChars.contains(c)) {
            emit const_cast<TextBox*>(this)->refusedCharacter();
            return std::nullopt;
        }
    }
    QString out;
    bool refused = false;
    for (qsizetype i = 0; i < kept.size();) {
        const qsizetype n = kept.at(i).isHighSurrogate() && i + 1 < kept.size() && kept.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString ch = kept.mid(i, n);
        i += n;
        if (m_digitsOnly) {
            if (n == 1 && ch.at(0) >= u'0' && ch.at(0) <= u'9')
                out.append(ch);
        } else if (fitsCp932(ch) && !isControlChar(ch)) {
            out.append(ch);
        } else {
            refused = true;
        }
    }
    if (refused)
        Beep();
    return out;
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit gotFocus(m_hint);
}

namespace {
// The standard menu's Paste, found by its text in the language the menu
// speaks.
QAction* menuPaste(const QMenu& menu)
{
    const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* a : menu.actions())
        if (a->text().startsWith(caption))
            return a;
    return nullptr;
}

// Counts a change the user makes (or, with `on` false, leaves it uncounted)
// for as long as the handler runs.
struct UserEdit {
    explicit UserEdit(int& n, bool on = true) : n(n), on(on) { n += on ? 1 : 0; }
    ~UserEdit() { n -= on ? 1 : 0; }
    int& n;
    bool on;
};
} // namespace

void TextBox::keyPressEvent(QKeyEvent* event)
{
    UserEdit editing(m_userEdit);
    const bool isPaste = event->matches(QKeySequence::Paste)
                         || (event->key() == Qt::Key_Insert && (event->modifiers() & Qt::ShiftModifier));
    UserEdit pasting(m_pasting, isPaste);
    if (isPaste)
        m_pasteSource = QGuiApplication::clipboard()->text();
    QLineEdit::keyPressEvent(event);
}

} // namespace qmv

namespace qmv {

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    UserEdit editing(m_userEdit);
    QLineEdit::inputMethodEvent(event);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    // The standard menu pops up and returns at once, so its Paste would run
    // after this handler as if code had set the text. Running the menu here
    // keeps its commands inside the user's edit.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (!menu)
        return;
    UserEdit editing(m_userEdit);
    // The menu's Paste is judged as a paste; its other commands (undo,
    // delete) as edits.
    if (QAction* pasteAction = menuPaste(*menu)) {
        disconnect(pasteAction, &QAction::triggered, this, nullptr);
        connect(pasteAction, &QAction::triggered, this, [this] {
            UserEdit pasting(m_pasting);
            m_pasteSource = QGuiApplication::clipboard()->text();
            paste();
        });
    }
    QPointer<TextBox> self(this);
    menu->exec(event->globalPos());
    if (self)
        event->accept();
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    UserEdit editing(m_userEdit);  // the middle button pastes the selection
    const bool isPaste = event->button() == Qt::MiddleButton;
    UserEdit pasting(m_pasting, isPaste);
    if (isPaste)
        m_pasteSource = QGuiApplication::clipboard()->text(QClipboard::Selection);
    QLineEdit::mouseReleaseEvent(event);
}

void TextBox::dropEvent(QDropEvent* event)
{
    UserEdit editing(m_userEdit);
    UserEdit pasting(m_pasting);
    m_pasteSource = event->mimeData() ? event->mimeData()->text() : QString();
    QLineEdit::dropEvent(event);
}

} // namespace qmv
