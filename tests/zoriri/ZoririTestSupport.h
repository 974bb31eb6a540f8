#pragma once
// A main program on a temporary data folder: its navigator, program state,
// scripted message boxes and recorded program starts, driven by keys.

#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/Form.h"
#include "support/TestEnv.h"
#include "zoriri/ZoririApp.h"

#include <QString>

namespace qmv::zoriri::test {

// Pins the clock for one test.
struct SystemInfoPin {
    explicit SystemInfoPin(const QDateTime& t) { SystemInfo::setFixedNow(t); }
    ~SystemInfoPin() { SystemInfo::setFixedNow(QDateTime()); }
};

class ZoririTest : public qmv::test::RootTest {
protected:
    ZoririTest();
    ~ZoririTest() override;

    // Makes the default data folder the creation tool makes.
    void makeDataFolder();
    // Starts the program on its main menu.
    void start();
    // Name of the form in front, "" when none.
    QString current() const;
    // A key typed into the form in front.
    void key(int vbKey, int shift = 0);
    // A key typed into a named form.
    void keyTo(const QString& form, int vbKey, int shift = 0);
    // The end button (Esc) of the form in front.
    void escape() { key(VbKey::Escape); }
    // Runs a named button's click action of a loaded menu.
    void click(const QString& form, const QString& button);
    bool visible(const QString& form, const QString& control) const;
    bool enabled(const QString& form, const QString& control) const;
    QString text(const QString& form, const QString& control) const;

    QString zivarir(const QString& key) const;
    QString zavuv(const QString& section, const QString& key) const;
    // The recorded starts of a program (by Windows path, case ignored).
    QList<ProcessStart> startsOf(const QString& windowsProgram) const;
    QString nativeDir(const QString& windowsFolder) const;

    // Writes a value into the master database's 工事テーブル slot.
    void setSlot(int slot, const QString& column, const QVariant& value);
    // A slot registered under `name`: its 工事名, and its project database
    // (GENBAnnn.MDB from the template) as the registration makes it.
    void registerSlot(int slot, const QString& name);

    ScriptedMessages msgs;
    RecordingProcessRunner runner;
    ZoririApp app;
    Navigator nav;
    bool ended = false;
};

} // namespace qmv::zoriri::test
