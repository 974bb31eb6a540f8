#pragma once
// What happens each time the start form or the second menu becomes the
// active form: the project's standard-length limits are refreshed, the
// current project database is opened into dbGenba (the start form derives its
// name from the slot number and makes it from the template when missing) and
// brought up to date.

#include "shared/TeijyakuLimits.h"
#include "zoriri/ZoririApp.h"
#include "zoriri/engine/GenbaUpgrade.h"

#include <QString>

#include <exception>
#include <optional>

namespace qmv::zoriri {

struct ActivationResult {
    // False when a step failed that the program cannot go on without; `error`
    // then says what failed, in which file and what to do.
    bool ok = true;
    QString error;
    // 選択ＤＢ名 names no project database; the caller shows `error` and
    // opens project selection instead.
    bool unusableName = false;
    // The project database exists but cannot be used (unreadable, locked,
    // empty or without its processing list): dbGenba is left empty and the
    // file untouched; `file` names it.
    bool projectUnusable = false;
    // Of those, one another program held past the wait: usable again once
    // that program is done.
    bool projectBusy = false;
    QString file;
    // The failure behind `error`, when it was the database's.
    std::optional<DbError> failure;
    GenbaUpgradeResult upgrade;
};

// Each shows `hourglass` (the screen's, handed in) while it reads the
// standard-length limits.
ActivationResult activateStartForm(ZoririApp& app, const shared::Hourglass& hourglass = {});
ActivationResult activateSecondMenu(ZoririApp& app, const shared::Hourglass& hourglass = {});
// Dador's start form: the project database named by 選択ＤＢ名, with Dador's
// pass over the processing list (the gaps it finds are in upgrade.missingRows).
ActivationResult activateDadorStartForm(ZoririApp& app, const shared::Hourglass& hourglass = {});

// Refreshes the per-diameter standard-length limits of ZAVUV.INI [zev] from
// the take-off database of the project ZAVUV.INI hands over (made from its
// template when missing), with the session's data folder reset first;
// `hourglass` is up while the limits are read.
void refreshStandardLengthLimits(ZoririApp& app, const shared::Hourglass& hourglass = {});

// The reports of a failed activation: a project database that cannot be
// opened or read (with the driver's detail), and one that opens but is empty
// or has no processing list.
QString activationFailureMessage(const QString& file, const std::exception& e);
// A project database whose file or data folder is read-only.
QString readOnlyProjectMessage(const QString& file);
QString notAProjectDatabaseMessage(const QString& file);

} // namespace qmv::zoriri
