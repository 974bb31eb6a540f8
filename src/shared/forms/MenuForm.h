#pragma once
// What the menus of every program share: named labels and buttons whose
// click actions the keys run directly (also for a hidden or disabled button),
// the ways of leaving a menu for another form or a sibling program, and the
// full-screen layout: title panels across the top, the buttons in a block of
// readable width, a hint line at the foot. A program's menus add their own
// project line, clock and start-up steps in a subclass.

#include "platform/ui/Form.h"
#include "shared/Session.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <vector>
#include <utility>

class QBoxLayout;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QShowEvent;

namespace qmv::shared {

// One line of a menu's entry table: the button, its caption, its key (0:
// none) and where it stands, a row and column of the menu's grid or, with
// kFrameRow, the column of the frame the menu keeps below its grid. What a
// button does is the program's: each program builds its menu from its own
// table through MenuForm::addEntries.
struct MenuEntry {
    static constexpr int kFrameRow = -1;
    const char* button;
    const char* caption;
    int key;
    int row;
    int column;
};

class MenuForm : public Form {
    Q_OBJECT
public:
    MenuForm(Navigator& nav, Session& session, const QString& formName, const QString& caption);

    // Runs a button's click action whatever its state (the keys do so).
    // Nothing runs while the program is ending or while the menu waits for
    // a program it started with setQuietWhileWaiting.
    void click(const QString& buttonName);
    QPushButton* button(const QString& name) const;

    // The bound keys run their buttons and are consumed; what happens to the
    // others is the menu's choice (setSwallowOtherKeys). Tab always moves
    // the focus.
    bool Form_KeyDown(int vbKey, int shift) override;

    // True while a polled wait for a sibling program runs.
    bool waiting() const { return m_waiting > 0; }

protected:
    // The current project in the menu's caption (none here: a program's
    // menus with a project line name it). Run each time the menu is shown,
    // whatever its activation does: a project chosen meanwhile on another
    // screen is the one every menu names.
    virtual void showProject() {}
    void showEvent(QShowEvent* event) override;

    // The buttons follow the size of the screen the menu fills.
    void fitButtonsToScreen();

    // True once the program has been asked to end: clicks do nothing then.
    virtual bool programEnding() const { return false; }

    // A title panel across the top.
    QLabel* addTitle(const QString& panelName, const QString& text);
    QPushButton* addButton(QGridLayout* grid, int row, int column, const QString& name, const QString& caption,
                           std::function<void()> action);
    // The buttons of an entry table, in the grid or the frame, each with the
    // action `actionOf` gives it.
    void addEntries(QGridLayout* grid, QGridLayout* frame, const std::vector<MenuEntry>& entries,
                    const std::function<std::function<void()>(const MenuEntry&)>& actionOf);
    QLabel* addLabel(QBoxLayout* layout, const QString& name, const QString& text);
    // The project line of the transfer menus: "現在の作業入力は 工事Ｎｏ" with
    // the project number and name in boxes (lblKojno, lblKojna), "です。".
    std::pair<QLabel*, QLabel*> addProjectBoxes();
    // A line of text at the foot of the screen.
    QLabel* addFooter(const QString& name, const QString& text);
    // A panel drawn raised, as the title panels are.
    static void raisedPanel(QFrame* panel);
    // The layouts across the top and at the foot, for a subclass's lines.
    QBoxLayout* topLayout() const { return m_top; }

    // Key `vbKey` runs the button's click action; with `when`, only while it
    // answers true (the key is consumed either way).
    void bindKey(int vbKey, const QString& button, std::function<bool()> when = {});
    // A digit of the main keyboard and of the numeric keypad alike.
    void bindDigit(int digit, const QString& button);
    // Keys no binding names are consumed too (they do nothing).
    void setSwallowOtherKeys(bool on) { m_swallowOtherKeys = on; }
    // While a polled wait runs, the menu's keys and buttons do nothing (a
    // second program could otherwise start inside the wait).
    void setQuietWhileWaiting(bool on) { m_quietWhileWaiting = on; }

    // How a menu gives way to the form it opens.
    enum class Leave {
        HideFirst,  // hide the menu (it stays loaded), then show the form
        HideAfter,  // show the form, then hide the menu
        Unload,     // unload the menu (the next show loads it afresh), then show the form
    };
    void leaveFor(const QString& form, Leave how);
    // Hides the menu while `wait` runs (a sibling program it waits for), then
    // shows it again, which runs its activation.
    void hiddenWhile(const std::function<void()>& wait);

    void setButtonsEnabled(const QStringList& names, bool enabled);
    void setAllButtonsEnabled(bool enabled);
    const QStringList& buttonNames() const { return m_buttonOrder; }

    // True (after saying so) when the program of a command line is not
    // installed; callers ask before they hide their menu.
    static bool sayIfNotInstalled(const QString& commandLine);
    // Starts a sibling program by its Windows path. Not installed, or not
    // startable: says so and returns false.
    bool runWait(const QString& commandLine, int windowStyle, const QString& workingDirectory);
    bool runPoll(const QString& commandLine, int windowStyle, const QString& workingDirectory);
    bool startDetached(const QString& commandLine, int windowStyle, const QString& workingDirectory);

    Session& m_session;
    // The block of buttons.
    QBoxLayout* m_body = nullptr;

private:
    struct KeyBinding {
        QString button;
        std::function<bool()> when;
    };

    QBoxLayout* m_top = nullptr;     // panels across the top
    QBoxLayout* m_footer = nullptr;  // lines at the foot
    QHash<QString, std::function<void()>> m_actions;
    QStringList m_buttonOrder;
    QHash<int, KeyBinding> m_keys;
    bool m_swallowOtherKeys = false;
    bool m_quietWhileWaiting = false;
    int m_waiting = 0;
};

} // namespace qmv::shared
