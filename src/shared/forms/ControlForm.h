#pragma once
// The base of the screens built in code: named controls made in one way, the
// twip measure of their layouts, and control-level key, character, focus and
// click hooks that run after the form's key preview, as the screens'
// per-control handlers expect. A failure inside a hook or a button's command
// is said and the screen goes on. Every program's screens derive from it,
// directly or through their program's own base.

#include "platform/ui/Form.h"
#include "platform/ui/ImeMode.h"

#include <QString>
#include <exception>
#include <functional>
#include <initializer_list>
#include <utility>

class QColor;
class QFrame;
class QLabel;
class QPushButton;

namespace qmv {
class DataGrid;
class TextBox;
}

namespace qmv::shared {

class ControlForm : public Form {
    Q_OBJECT
public:
    ControlForm(Navigator& nav, const QString& formName);

    // Name of the control that has the focus ("" when none of this form's).
    QString focusedName() const;

protected:
    // A key that the form's preview let through, on one of this form's own
    // controls. Return true to consume it.
    virtual bool controlKeyDown(QWidget* control, int vbKey, int shift);
    // A character typed into a control; set *ascii to 0 to drop it.
    virtual void controlKeyPress(QWidget* control, int* ascii);
    virtual void controlGotFocus(QWidget* control);
    virtual void controlLostFocus(QWidget* control);
    // A mouse click on a control has ended.
    virtual void controlClicked(QWidget* control);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // A command that failed on a database: logged and said in a box; the
    // engines leave what they did not finish as it was, and the screen
    // stays usable. Every button's command and every control handler runs
    // under it.
    void sayFailure(const std::exception& e);

    TextBox* makeTextBox(const QString& name, QWidget* parent, int maxBytes, ImeMode ime, bool digitsOnly = false);
    QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent,
                            std::function<void()> onClick);
    QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent);
    // A framed panel of the screen (header, bottom bar).
    QFrame* makePanel(const QString& name, QWidget* parent);
    // A framed header panel with its caption centred in a label.
    QFrame* makeHeader(const QString& panelName, const QString& labelName, const QString& caption);
    // A plain background colour for the whole screen.
    void setBackground(const QColor& colour);
    // Screen pixels for a size in twips (1/1440 inch), as the layouts give
    // them, grown with the screen (ScreenFit.h).
    int twips(int t) const;
    // Makes a box just wide enough for its limit: `bytes` bytes of full-width
    // text (two a character), or of digits.
    static void fitWidth(QWidget* box, int bytes, bool digits = false);
    // No context menu and no drops: a box that takes nothing pasted.
    static void noPasteMenu(QWidget* box);
    // Makes an existing widget one whose keys and focus reach the hooks.
    void watchControl(QWidget* control);
    void focusControl(const QString& name);
    // A full-screen window without a title bar.
    void fillScreen();

    // The columns of a grid, replacing what it had: heading, field and width
    // in twips (0 keeps the grid's default width).
    struct ColumnSpec {
        const char* caption;
        const char* field;
        int width = 0;
    };
    static void setColumns(DataGrid* grid, std::initializer_list<ColumnSpec> columns);
    // The large type of the list screens: cells in "MS ゴシック" at the
    // given size, headings the same in bold, rows as high as the type needs.
    static void setListFont(DataGrid* grid, int points);

    // Presses the button that a key of the form's key preview stands for;
    // false (the key goes on) for a key not in the list.
    bool clickForKey(int vbKey, std::initializer_list<std::pair<int, const char*>> keys);


    // Ctrl+V and Shift+Insert, which the numeric boxes swallow.
    static bool isPasteKey(int vbKey, int shift);
    // Drops a typed printable character other than a digit, and Ctrl+V.
    static void digitsOnly(int* ascii);

    static bool isControl(const QObject* o);

private:
    bool controlEvent(QWidget* control, QEvent* event);
};

} // namespace qmv::shared
