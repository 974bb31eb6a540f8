#pragma once
// A program on a temporary data folder, for the fixtures of its screens: its
// state (`App`), its navigator, scripted message boxes and recorded program
// starts, and the steps its tests take through the screens, driven by keys.
// The state is made before the navigator and goes after it, as in a
// program, so the screens never outlive what they read.

#include "platform/core/MessageService.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/Form.h"
#include "support/FormSteps.h"
#include "support/ProgramFixture.h"
#include "support/TestEnv.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

namespace qmv::test {

template <class App> class ProgramTest : public RootTest {
protected:
    // Name of the form in front, "" when none.
    QString current() const { return frontName(nav); }
    // A key typed into the form in front.
    void key(int vbKey, int shift = 0) { ASSERT_TRUE(keyToFront(nav, vbKey, shift)) << "no form in front"; }
    // A key typed into a named form.
    void keyTo(const QString& form, int vbKey, int shift = 0)
    {
        ASSERT_TRUE(keyToForm(nav, form, vbKey, shift)) << form.toStdString() << " is not loaded";
    }
    // The end button (Esc) of the form in front.
    void escape() { key(VbKey::Escape); }
    // Runs a named button's click action of a loaded form.
    void click(const QString& form, const QString& button)
    {
        ASSERT_TRUE(clickButton(nav, form, button)) << form.toStdString() << ": " << button.toStdString();
    }
    QString text(const QString& form, const QString& control) const { return labelText(nav, form, control); }
    QString zavuv(const QString& section, const QString& key) const { return zavuvValue(section, key); }
    // The recorded starts of a program (by Windows path, case ignored).
    QList<ProcessStart> startsOf(const QString& windowsProgram) const { return test::startsOf(runner, windowsProgram); }
    // Writes a value into the master database's 工事テーブル slot.
    void setSlot(int slot, const QString& column, const QVariant& value) { setProjectSlot(slot, column, value); }

    ScriptedMessages msgs;
    RecordingProcessRunner runner;
    App app;
    Navigator nav;
    bool ended = false;
};

} // namespace qmv::test
