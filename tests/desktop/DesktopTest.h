#pragma once
// A program of the suite on the desktop: its forms are real windows of an X
// server with a window manager, and every key is typed through the X server,
// so it reaches the window the server gives the keyboard to, as the user's
// keys do.

#include "SystemKeys.h"

#include "platform/ui/Form.h"

#include <gtest/gtest.h>

#include <QApplication>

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

} // namespace qmv::test
