#pragma once
// A program of the suite on the desktop: its forms are real windows of an X
// server with a window manager, and every key is typed through the X server,
// so it reaches the window the server gives the keyboard to, as the user's
// keys do.

#include "SystemKeys.h"

#include "platform/core/MessageService.h"
#include "platform/ui/Form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <string>

namespace qmv::test {

// Types a key; a key that reached no window of the program fails the test
// at the caller's line, naming where the keyboard was.
#define DESKTOP_TYPE(...)                                                                                          \
    EXPECT_TRUE(::qmv::test::typeKey(__VA_ARGS__)) << "the key reached no window of the program; the keyboard: " \
                                                   << ::qmv::test::keyboardName().toStdString()
#define DESKTOP_TEXT(text)                                                                                          \
    EXPECT_TRUE(::qmv::test::typeText(QString::fromUtf8(text))) << "typed keys reached no window of the program; "   \
                                                                "the keyboard: "                                  \
                                                             << ::qmv::test::keyboardName().toStdString()

// A fixture of another program's tests, run on the desktop: its set-up
// needs the X server's typed keys, then the program's own set-up, then the
// desktop test's (`setUpOnTheDesktop`).
template <class Base>
class OnTheDesktop : public Base {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(systemKeysAvailable()) << "no X server that takes typed keys (run in the desktop pass)";
        Base::SetUp();
        if (!this->HasFatalFailure())
            setUpOnTheDesktop();
    }
    virtual void setUpOnTheDesktop() {}
};

// Clicks a control through the X server (a button no key presses).
#define DESKTOP_CLICK(control)                                                                                      \
    EXPECT_TRUE(::qmv::test::clickControl(control)) << "the click reached no window of the program"

// The window the keyboard is in, by form name ("" when none).
inline QString keyboardForm()
{
    QWidget* w = keyboardWindow();
    return w ? w->objectName() : QString();
}

// The control of `form` that has the keyboard, by name ("" when the
// keyboard is in no control of that form's window).
inline QString keyboardControl(const QWidget* form)
{
    QWidget* w = keyboardWidget();
    if (!form || !w || w->window() != form->window())
        return QString();
    return w->objectName();
}

// True when the keyboard is in `control` or in a part of it (a grid's
// view, a combo box's edit).
inline bool keyboardIn(const QWidget* control)
{
    const QWidget* w = keyboardWidget();
    return control && w && (w == control || control->isAncestorOf(w));
}

// The form `name` of `nav` is the active window, with the keyboard in its
// `control` when one is named; a failure says where the keyboard is.
inline void expectKeyboardIn(const Navigator& nav, const char* name, const QString& control = QString())
{
    Form* f = nav.form(QString::fromLatin1(name));
    ASSERT_NE(f, nullptr) << name << " is not loaded";
    ASSERT_TRUE(waitActive(f)) << name << " has not the keyboard: " << keyboardName().toStdString();
    if (!control.isEmpty()) {
        // A form may hand its focus on in a step of its activation. A list's
        // keyboard is in its view, a part of the named control.
        const QWidget* named = f->findChild<QWidget*>(control);
        const auto there = [f, named, &control] {
            return keyboardControl(f) == control || (named && keyboardIn(named));
        };
        waitUntil(there);
        EXPECT_TRUE(there()) << "the keyboard is not in " << control.toStdString() << " but in \""
                             << keyboardControl(f).toStdString() << "\": " << keyboardName().toStdString();
    }
}

// The ways a user ends a window from the keyboard: its end key, and the
// window manager's close (Alt+F4, as the title bar's button).
struct WindowEnd {
    const char* what;
    int key;
    int shift;
};
inline constexpr WindowEnd kEscEnd{"Esc", VbKey::Escape, 0};
inline constexpr WindowEnd kManagersClose{"the window manager's close (Alt+F4)", VbKey::F4, VbKey::AltMask};

// Once for each of `ends`: `open` brings the window `name` up (from where
// the previous end left the keyboard) and has it with the keyboard, the end
// is typed, and the window is gone with the keyboard back in the window
// `back`, in its control `backControl` ("" for the control that had it
// when `open` began). A failure names the end and where the keyboard was.
inline void expectEachEndGivesTheKeyboardBack(const Navigator& nav, const std::function<void()>& open,
                                              const char* name, const char* back, const QString& backControl,
                                              std::initializer_list<WindowEnd> ends = {kEscEnd, kManagersClose})
{
    for (const WindowEnd& end : ends) {
        SCOPED_TRACE(std::string(name) + ", " + end.what);
        const QString before = keyboardControl(nav.form(QString::fromLatin1(back)));
        open();
        if (::testing::Test::HasFatalFailure())
            return;
        Form* f = nav.form(QString::fromLatin1(name));
        ASSERT_TRUE(f && f->isVisible()) << name << " did not come up; the keyboard: " << keyboardName().toStdString();
        ASSERT_TRUE(waitActive(f)) << name << " has not the keyboard: " << keyboardName().toStdString();
        EXPECT_TRUE(typeKey(end.key, end.shift)) << "the end reached no window of the program; the keyboard: "
                                                 << keyboardName().toStdString();
        EXPECT_TRUE(waitUntil([&nav, name] {
            const Form* now = nav.form(QString::fromLatin1(name));
            return !now || !now->isVisible();
        })) << name << " is still up; the keyboard: " << keyboardName().toStdString();
        expectKeyboardIn(nav, back, backControl.isEmpty() ? before : backControl);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// What a test saw of a message box it answered with keys through the X
// server: whether the box came up as the window with the keyboard, its
// title, and the button that had the keyboard before each key.
struct BoxAnswered {
    bool cameUp = false;
    QString title;
    QStringList buttons;
};

// The next box shown through `msgs` comes up as the program's own box, a
// window of its own, and is answered with `keys` typed through the X server
// once it has the keyboard (Enter, Esc, ←/→ between its buttons); `seen`
// keeps what the keys met.
inline void answerBoxWithKeys(ScriptedMessages& msgs, QList<int> keys, BoxAnswered* seen,
                              const QString& expectText = QString())
{
    msgs.answerOnScreen(
        [keys, seen](QWidget* box) {
            seen->cameUp = waitActive(box, 5000);
            seen->title = box->windowTitle();
            for (int key : keys) {
                QWidget* focused = keyboardWidget();
                seen->buttons << (focused && focused->window() == box ? focused->property("text").toString()
                                                                       : QStringLiteral("<not in the box>"));
                if (!typeKey(key)) {
                    ADD_FAILURE() << "a key meant for the box reached no window of the program; the keyboard: "
                                  << keyboardName().toStdString();
                    return;
                }
            }
        },
        expectText);
}

} // namespace qmv::test
