#pragma once
// The processing-list entry's forms as a program shows them, on a temporary
// data folder: the program around them is the test's own (EntryHost), so the
// entry is driven with the shared libraries only, as pellun shows it.

#include "platform/core/SystemInfo.h"
#include "shared/FileProblems.h"
#include "shared/Session.h"
#include "shared/entry/EntryContext.h"
#include "shared/entry/EntryState.h"
#include "support/ProgramTest.h"

#include <cstdint>

namespace qmv::shared::test {

using qmv::test::SystemInfoPin;

// The program around the entry, as far as the entry reads it: the session
// (whose day log takes the run's failures), the entry's state for the run
// (under the main program's profile unless a test sets another), the
// switches of the entry's context, and the end of the program.
struct EntryHost {
    Session session;
    // The failures of the run go to this session's day log, as a program's do.
    FailureLogSession failureLog{session};
    entry::EntryState entry;
    int16_t AutoDadorUmu = 0; // Dador/zev/自動加工機有無
    int16_t ReaderLayout = 5; // Dador/ルクソン設定/定義体
    int16_t GassanUmu = 0;    // Dador/zev/合算有無
    int16_t EfuGyou = 0;      // Dador/エフ印字行/エフ行
    Navigator* nav = nullptr;
    bool ending = false;

    entry::EntryContext entryContext();
    // As a program ends: its session closed, then its screens.
    void endProgram();
};

// The entry's forms registered beside the menus it opens from and goes back
// to: a second menu SUBMENU whose F3 opens the entry (reading, as the main
// program's does, the reader switch as it loads, the project ZAVUV.INI
// names, and the standard-length limits each time it is active), and the
// transfer menu TNSOMENU and project selection KOJSENTK, empty.
class EntryProgramTest : public qmv::test::ProgramTest<EntryHost> {
protected:
    EntryProgramTest();
    ~EntryProgramTest() override;

    // Makes the default data folder the creation tool makes.
    void makeDataFolder();
    // The program's start: the switches the entry reads, from the settings,
    // and the standard-length limits.
    void start();
};

} // namespace qmv::shared::test
