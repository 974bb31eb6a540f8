#pragma once
// Program-wide state of Dador. The forms Dador shares with the main program
// take the main program's state (ZoririApp); Dador holds one such state,
// set to Dador's profile, and keeps beside it the values only its own forms
// use. A value both programs know lives once, in the shared state.

#include "platform/core/LockFiles.h"
#include "zoriri/ZoririApp.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace qmv::dador {

struct DadorApp {
    DadorApp();
    ~DadorApp();
    DadorApp(const DadorApp&) = delete;
    DadorApp& operator=(const DadorApp&) = delete;

    // What every shared form reads: the session, the switches, the entry
    // form's state (its processing date DadorBiText = KakoubiDate and foreman
    // DadorSyokuNo = SyokuchoNo, 9999 at start), the reader's flag and last
    // page and row, the machine filter.
    zoriri::ZoririApp shared;

    // 1 when the stock program is installed.
    int16_t ZorezPresent = 0;
    // The customer-wise selection's hand-back (PrgNo); "0" at each activation.
    QString SubmenuPrgNo = QStringLiteral("0");
    // The start-up ran in this process (the start form loads afresh after
    // the forms that unload it; the start-up itself runs once).
    bool startedUp = false;
    // The lock that keeps a second copy of this user on this machine out.
    std::unique_ptr<LockFiles::HolderLock> singleCopy;
    // The shape-tag print's order (-1 raw bars first, 0 by shape number) and
    // the free-layout tag printer's start position; both outlive the form.
    int16_t NamazaiYuusenFlag = 0;
    int32_t EfuStartPos = 1;
};

} // namespace qmv::dador
