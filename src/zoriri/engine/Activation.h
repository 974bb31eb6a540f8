#pragma once
// What happens each time the start form or the second menu becomes the
// active form: the project's standard-length limits are refreshed, the
// current project database is opened into dbGenba (the start form derives its
// name from the slot number and makes it from the template when missing) and
// brought up to date.

#include "zoriri/ZoririApp.h"
#include "zoriri/engine/GenbaUpgrade.h"

#include <QString>

namespace qmv::zoriri {

struct ActivationResult {
    // False when a step failed that the program cannot go on without; `error`
    // then says what failed and the caller reports it and ends the program.
    bool ok = true;
    QString error;
    // Second menu: 選択ＤＢ名 is not a plain file name of the data folder; the
    // caller shows `error` and opens project selection instead.
    bool unusableName = false;
    GenbaUpgradeResult upgrade;
};

ActivationResult activateStartForm(ZoririApp& app);
ActivationResult activateSecondMenu(ZoririApp& app);

// Refreshes the per-diameter standard-length limits of ZAVUV.INI [zev] from
// the take-off database of the project ZAVUV.INI hands over (made from its
// template when missing), with the session's data folder reset first.
void refreshStandardLengthLimits(ZoririApp& app);

// The report shown before the program ends on a failed activation.
QString activationFailureMessage(const QString& detail);

} // namespace qmv::zoriri
