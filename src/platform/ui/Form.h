#pragma once
// Forms and their life cycle as the suite's screens expect it: a form is
// loaded on first use, shown, hidden, unloaded; a menu's activation step runs
// each time it becomes current again. The navigator calls the activation; it
// is never inferred from window-manager focus, so it behaves the same headless.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QCloseEvent;
class QHideEvent;
class QTimer;

namespace qmv {

// Key codes as the suite's key handlers test them.
namespace VbKey {
enum : int {
    Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Escape = 27, Space = 32,
    PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40,
    Insert = 45, Delete = 46,
    D0 = 48, D9 = 57, A = 65, Z = 90,
    Numpad0 = 96, Numpad9 = 105, Multiply = 106, Add = 107, Subtract = 109, Decimal = 110, Divide = 111,
    F1 = 112, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// Shift state bits.
enum : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };
} // namespace VbKey

// Key code of a Qt key event (keypad digits give Numpad0..9); 0 when unmapped.
int vbKeyCode(const QKeyEvent* e);
int vbShift(const QKeyEvent* e);
// The digit 0-9 of a main-keyboard or keypad digit key, else -1.
int digitOfKey(int vbKey);
// The character a key types as the key handlers see it (Enter 13, Esc 27,
// Backspace 8, else the text's one character), 0 for none.
int keyAscii(const QKeyEvent* e);

// Delivers a key press and release to a widget as if typed (through the key
// preview of its form, then the widget itself).
void deliverKey(QWidget* receiver, int vbKey, int shift = 0);

// Moves a window to the middle of its screen (a window larger than the screen
// gets a negative left or top); its size stays as it is.
void CenterForm(QWidget* w);

// Makes a window fill the available area of its screen. The geometry is set as
// well as the maximised state: without a window manager the state alone
// leaves the window at its natural size.
void FillScreen(QWidget* w);

class Navigator;

// Base of every screen. Subclasses set objectName to the form's name.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(Navigator& nav, const QString& formName, QWidget* parent = nullptr);
    ~Form() override;

    const QString& formName() const { return m_formName; }
    Navigator& navigator() const { return m_nav; }

    // Life cycle hooks, called by the navigator.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // Return false to refuse the unload.
    virtual bool Form_QueryUnload() { return true; }
    virtual void Form_Unload() {}

    // Form-level key preview: digits, F1-F12, Esc, Enter reach this before the
    // focused control. Return true when handled (the key is consumed).
    virtual bool Form_KeyDown(int vbKey, int shift) { Q_UNUSED(vbKey); Q_UNUSED(shift); return false; }
    // Character keys after KeyDown (Enter = 13); set *key = 0 to swallow.
    virtual void Form_KeyPress(int* key) { Q_UNUSED(key); }

    // Turns key preview on for this form and all its children.
    void setKeyPreview(bool on);
    bool keyPreview() const { return m_keyPreview; }

    // Finds a child control by its name (the control names the suite uses).
    template <typename T = QWidget> T* control(const QString& name) const {
        return findChild<T*>(name);
    }

    // Delivers a key to the form as if typed: key preview first, then the
    // focused control. Used by tests and by the few places that send keys.
    void sendKey(int vbKey, int shift = 0);

protected:
    // Subclasses that filter events themselves must call this one for the
    // events they do not consume, or key preview stops working.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window's own close (its title bar's button, Alt+F4) acts as the
    // form's end key, Esc typed where the form's keyboard is
    // (closeFromWindow); a close() made by the program goes
    // through the navigator's unload, so Form_QueryUnload can refuse it.
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Enter on a focused push button presses it, as Space does: outside a
    // dialog Qt leaves Enter to the window, and no screen of the suite is a
    // dialog. A key handler that takes Enter first (the preview, the
    // control) keeps it.
    void keyPressEvent(QKeyEvent* event) override;
    // A window that grows while it is up (a list opened in it) is kept on
    // its screen once the change has settled, and so is a window once its
    // frame (title bar) is known.
    bool event(QEvent* event) override;
    // The window manager has framed the shown window (its title bar is
    // known now): the window is placed again by its frame, wholly on its
    // screen. A form with a place of its own takes that place here.
    virtual void frameKnown();
    // True once the user has moved the window through the window manager
    // (dragged it by its title bar) since it was last shown. The window
    // manager holds the keyboard while the user moves a window and tells
    // the window where it stands as it lets go; a place it gives the window
    // of its own accord, or in answer to the program, comes without that.
    bool movedByUser() const { return m_movedByUser; }
    // The window system's own events of the window (the X server's, on a
    // desktop): what the window manager's hold of the keyboard says.
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    friend class Navigator;
    void watchTree(QObject* root);
    void closeFromWindow();
    bool previewKey(QWidget* target, QKeyEvent* event);
    void redispatch(QWidget* target, QKeyEvent* event);
    void queueKeepOnScreen();
    void watchForFrame();

    Navigator& m_nav;
    QString m_formName;
    bool m_keyPreview = false;
    int m_redispatching = 0;
    bool m_unloading = false;
    bool m_navigatorHiding = false;
    bool m_placing = false;  // a keep-on-screen is queued
    QTimer* m_frameWatch = nullptr;  // looks for the frame after a show
    int m_frameLooks = 0;
    // The window manager's hold of the keyboard taken from the window: none,
    // held (the user moves the window), or let go with the move's place
    // still to be told.
    enum class ManagerHold { None, Held, LetGo };
    ManagerHold m_managerHold = ManagerHold::None;
    bool m_movedByUser = false;
};

// One navigator per program: owns the forms, keeps which are loaded, shows,
// hides and unloads them, and runs modal dialogs with a continuation.
class Navigator : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<Form*(Navigator&)>;

    Navigator();
    ~Navigator() override;

    void registerForm(const QString& name, Factory factory);
    bool isRegistered(const QString& name) const;
    // The names of the forms registered so far (upper case, sorted).
    QStringList registeredForms() const;

    bool isLoaded(const QString& name) const;
    Form* form(const QString& name) const;  // nullptr when not loaded

    // Load: creates the form and runs Form_Load (once). Returns the form.
    Form* load(const QString& name);
    // Show: load when needed, show, then run Form_Activate. A form shown
    // while a modal form is up opens above that form as one of its windows
    // (so the modality does not block it) and takes the focus; hiding it
    // gives the focus back to that form, and the modal form's end hides it.
    Form* show(const QString& name);
    // Shows the program's first form. A load that fails is said through the
    // failure reporter and the program ends, as it could not begin.
    void start(const QString& name);
    // Hide without unloading.
    void hide(const QString& name);
    // Unload: Form_QueryUnload, Form_Unload, then the form is destroyed.
    // Returns false when the form refused.
    bool unload(const QString& name);
    // Runs the activation step of a shown form again (a menu becoming current
    // after a box or a sibling program closed over it).
    void activate(const QString& name);
    // Shows a form modally; `then` runs after it has been hidden or unloaded.
    // Headless-safe: no nested event loop is required by callers.
    void showModal(const QString& name, std::function<void()> then = {});

    // The form shown most recently and still visible. When the form on top is
    // hidden or unloaded, the one that becomes current again is activated once
    // the handler in hand has returned, unless something was shown or
    // activated meanwhile. A modal show with a continuation leaves that step
    // to its continuation (which may call activate()).
    Form* current() const;

    // Called when no form is loaded any more once the handler that unloaded
    // the last one has returned (default: leave the application's event loop).
    void setOnAllClosed(std::function<void()> f) { m_onAllClosed = std::move(f); }
    // Ends the program at once, as the suite's end buttons do: every form is
    // hidden and discarded without its unload events, pending modal
    // continuations are dropped, and the all-closed hook runs. The caller
    // returns right after.
    void endProgram();
    // True once the program has ended (endProgram, or the last form unloaded).
    bool ended() const { return m_ended; }
    // Runs the application's event loop unless the program already ended
    // during start-up (an end before the loop runs would otherwise be lost).
    int exec();

signals:
    void formShown(const QString& name);
    void formHidden(const QString& name);
    void formUnloaded(const QString& name);

private:
    friend class Form;
    void modalFinished(const QString& name);
    // Bookkeeping when a form stops being visible (by the navigator or by
    // the form hiding itself).
    void noteHidden(Form* f);
    void discard(Form* f);
    void allClosed();
    void runActivation(Form* f);
    // The visible modal form shown last, other than `except`.
    Form* topModal(const Form* except) const;
    void stackOverModal(Form* f);
    void detachFromOpener(Form* f);
    void scheduleReactivation();
    QHash<QString, Factory> m_factories;   // keys upper-case
    QHash<QString, QPointer<Form>> m_forms;
    QList<QString> m_showOrder;
    QHash<QString, std::function<void()>> m_modalThen;
    QHash<QString, QString> m_openedFrom;  // form -> the modal form it was opened over
    std::function<void()> m_onAllClosed;
    // Unloaded forms waiting for deferred deletion (an unload usually runs
    // inside one of the form's own handlers).
    QList<QPointer<Form>> m_discarded;
    bool m_ended = false;
    quint64 m_activations = 0;  // activation steps run so far
};

} // namespace qmv
