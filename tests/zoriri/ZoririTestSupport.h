#pragma once
// A main program on a temporary data folder: its navigator, program state,
// scripted message boxes and recorded program starts, driven by keys.

#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/Form.h"
#include "support/ProgramTest.h"
#include "support/TestEnv.h"
#include "zoriri/ZoririApp.h"

#include <QString>

namespace qmv::zoriri::test {

using qmv::test::SystemInfoPin;

class ZoririTest : public qmv::test::ProgramTest<ZoririApp> {
protected:
    ZoririTest();
    ~ZoririTest() override;

    // Makes the default data folder the creation tool makes.
    void makeDataFolder();
    // Starts the program on its main menu.
    void start();
    bool visible(const QString& form, const QString& control) const;
    bool enabled(const QString& form, const QString& control) const;

    QString zivarir(const QString& key) const;
    QString nativeDir(const QString& windowsFolder) const;

    // A slot registered under `name`: its 工事名, and its project database
    // (GENBAnnn.MDB from the template) as the registration makes it.
    void registerSlot(int slot, const QString& name);
};

} // namespace qmv::zoriri::test
