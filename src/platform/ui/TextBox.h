#pragma once
// The text box the screens use: a line edit whose limit counts bytes of the
// Japanese ANSI code page (a full-width character takes two), as the fields
// of the suite's files do. The limit holds for typed, pasted and assigned
// text alike; what does not fit is cut on a character boundary (of an
// insertion, the inserted part is cut, as the system's edit boxes do).
// Whatever the user brings in (typing, Ctrl+V, Shift+Insert, the context
// menu, the middle button, drag and drop, the input method) passes the same
// filter: only its first line is taken, characters CP932 cannot hold and
// control characters (a NUL, a tab: keys that type nothing) are refused
// with a beep, and a digits box takes only digits: typed keys that
// are not digits are dropped, while a paste or drop holding anything but
// digits (blanks and a final line end aside) is refused whole with a beep,
// so that "1.3" never becomes 13.

#include <QLineEdit>
#include <QString>

#include <optional>

class QContextMenuEvent;
class QDropEvent;
class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;

namespace qmv {

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
    TextBox(const QString& objectName, QWidget* parent);

    // Limit in CP932 bytes; 0 = none.
    void setMaxLengthB(int bytes);
    int maxLengthB() const { return m_maxBytes; }
    // Limit in characters, full or half width alike (a field that counts
    // characters); 0 = none. It holds beside the byte limit, with the same
    // cutting or refusal, where QLineEdit's own limit would cut silently.
    void setMaxLengthChars(int chars);
    int maxLengthChars() const { return m_maxChars; }
    // What the user brings in beyond the limit is cut to what fits (the
    // default), or, when refused, not taken at all: the box stays as it was
    // and overLimit() tells the form, which says the limit. Text set in code
    // is cut either way.
    void setOverLimitRefused(bool on) { m_refuseOverLimit = on; }

    // Only the digits 0-9 are taken from what the user types, pastes or drops:
    // other typed characters are dropped, a paste or drop with any is refused
    // (see above). Text set in code is taken as it is.
    void setDigitsOnly(bool on);
    bool digitsOnly() const { return m_digitsOnly; }
    // What the user may leave in the box (see InputFilters.h): any text, a
    // decimal number with a leading minus, or a whole number of up to six
    // digits that the box shows with its thousands comma. The shared module's
    // key filters; no screen of the suite sets one.
    enum class InputFilter { None, Numeric, Comma };
    void setInputFilter(InputFilter filter);

    // Characters the box never takes from the user (a name that cannot hold
    // "/"): what brings one in, typed, pasted, dropped or committed by the
    // input method, is refused whole, and refusedCharacter() tells the form,
    // which says why. Text set in code is taken as it is.
    void setRefusedCharacters(const QString& chars) { m_refusedChars = chars; }

    // The guidance text the form writes into its message line while this box
    // has focus.
    void setHintText(const QString& hint) { m_hint = hint; }
    const QString& hintText() const { return m_hint; }

    // What the box keeps of `proposed` when the text `before` becomes
    // `proposed` with the cursor at `cursor` (the inserted part is the one cut
    // or filtered). Returns false when nothing of the change can be kept.
    bool fitChange(const QString& before, QString& proposed, int& cursor) const;

signals:
    // The box got focus; `hint` is its hint text.
    void gotFocus(const QString& hint);
    // The user brought in more than the limit and the box refused it (see
    // setOverLimitRefused).
    void overLimit();
    // The user brought in one of the refused characters (see
    // setRefusedCharacters) and the box did not take it. Emitted from inside
    // the edit: a form that answers with a message box queues it.
    void refusedCharacter();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // What the box takes of text the user inserts (see above); nullopt when
    // the whole insertion is refused.
    std::optional<QString> filterTyped(const QString& text) const;
    // Whether a text keeps to the limits, and what of it does.
    bool fitsLimits(const QString& text) const;
    QString cutToLimits(const QString& text) const;
    void fitToLimit();
    int m_maxBytes = 0;
    int m_maxChars = 0;
    InputFilter m_filter = InputFilter::None;
    bool m_digitsOnly = false;
    bool m_refuseOverLimit = false;
    QString m_hint;
    QString m_refusedChars;
    QString m_accepted;  // the text as of the last change
    int m_userEdit = 0;  // inside a change the user makes
    int m_pasting = 0;   // inside a paste or drop the user makes
    QString m_pasteSource;  // what that paste or drop brings
};

} // namespace qmv
