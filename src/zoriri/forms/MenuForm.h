#pragma once
// What the menus of the main program share: named labels and buttons whose
// click actions the keys run directly (also for a hidden or disabled button),
// the project line, the one-second clock, the ways of leaving a menu for
// another form, and the full-screen layout: title and project panels across
// the top, the buttons in a block of readable width, a hint line at the foot.

#include "platform/ui/Form.h"
#include "zoriri/ZoririApp.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <optional>

class QBoxLayout;
class QGridLayout;
class QResizeEvent;
class QLabel;
class QPushButton;
class QTimer;

namespace qmv::zoriri {

class MenuForm : public Form {
    Q_OBJECT
public:
    MenuForm(Navigator& nav, ZoririApp& app, const QString& formName, const QString& caption);

    // Runs a button's click action whatever its state (the keys do so).
    void click(const QString& buttonName);
    QPushButton* button(const QString& name) const;

    // The bound keys run their buttons and are consumed; what happens to the
    // others is the menu's choice (setSwallowOtherKeys). Tab always moves
    // the focus.
    bool Form_KeyDown(int vbKey, int shift) override;

protected:
    // The buttons follow the size of the screen the menu fills.
    void resizeEvent(QResizeEvent* event) override;
    void fitButtonsToScreen();
    enum class DateStyle { Western, Era };

    // A title panel across the top.
    QLabel* addTitle(const QString& panelName, const QString& text);
    // The line "現在選択中の工事名", number and name; with a date style the
    // clock labels follow on the same line, unless `clockLayout` names
    // another place for them. With a panel name the line sits in a raised
    // panel of that name across the top, else at the top of the button block.
    void addProjectLine(std::optional<DateStyle> clock, QBoxLayout* clockLayout = nullptr,
                        const QString& panelName = QString());
    QPushButton* addButton(QGridLayout* grid, int row, int column, const QString& name, const QString& caption,
                           std::function<void()> action);
    QLabel* addLabel(QBoxLayout* layout, const QString& name, const QString& text);
    // A line of text at the foot of the screen.
    QLabel* addFooter(const QString& name, const QString& text);

    // Key `vbKey` runs the button's click action; with `when`, only while it
    // answers true (the key is consumed either way).
    void bindKey(int vbKey, const QString& button, std::function<bool()> when = {});
    // A digit of the main keyboard and of the numeric keypad alike.
    void bindDigit(int digit, const QString& button);
    // Keys no binding names are consumed too (they do nothing).
    void setSwallowOtherKeys(bool on) { m_swallowOtherKeys = on; }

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

    void showProject();
    void startClock();
    void stopClock();
    void tick();

    void setButtonsEnabled(const QStringList& names, bool enabled);
    void setAllButtonsEnabled(bool enabled);

    // The steps the start form's load and the second menu's load share.
    // False when there is no project database: the message has been shown,
    // the creation tool started and the program ended.
    bool requireProjectDatabases();
    // Reports a master database that cannot be opened and ends the program.
    void endOnMasterFailure(const std::exception& e);
    // One message per grade code first..last without a row.
    void loadGradeNames(int first, int last);

    // True (after saying so) when the program of a command line is not
    // installed; callers ask before they hide their menu.
    static bool sayIfNotInstalled(const QString& commandLine);
    // Starts a sibling program by its Windows path. Not installed, or not
    // startable: says so and returns false.
    bool runWait(const QString& commandLine, int windowStyle, const QString& workingDirectory);
    bool runPoll(const QString& commandLine, int windowStyle, const QString& workingDirectory);
    bool startDetached(const QString& commandLine, int windowStyle, const QString& workingDirectory);

    // The clear-all hand-off of the start form and the option menu: tells the
    // clear-all program who called, closes the project database, runs the
    // program and waits, then reads the current project's row again (the
    // program may have cleared it). The start form shows itself again right
    // after the program, the option menu only at the end.
    void runClearAll(bool startForm);
    // The option menus' format: the question, the format program, and the
    // word that this machine has no floppy drive.
    void formatFloppy();

    ZoririApp& m_app;
    // The block of buttons (and the main menu's project line).
    QBoxLayout* m_body = nullptr;
    QLabel* m_lblKojNo = nullptr;
    QLabel* m_lblKojNa = nullptr;
    QLabel* m_lblDate = nullptr;
    QLabel* m_lblTime = nullptr;
    QTimer* m_timer = nullptr;

private:
    struct KeyBinding {
        QString button;
        std::function<bool()> when;
    };

    QBoxLayout* m_top = nullptr;     // panels across the top
    QBoxLayout* m_footer = nullptr;  // lines at the foot
    DateStyle m_dateStyle = DateStyle::Western;
    QHash<QString, std::function<void()>> m_actions;
    QStringList m_buttonOrder;
    QHash<int, KeyBinding> m_keys;
    bool m_swallowOtherKeys = false;
};

} // namespace qmv::zoriri
