#pragma once
// The preparation of a project database's saved-tally tables from their one
// definition: missing tables are created, missing columns added and each
// table's key made, one transaction per table, so a failure leaves that table
// as it was and the next start completes it. Tables are never dropped once
// they hold rows.

#include "platform/db/Database.h"

#include <QStringList>
#include <functional>

namespace qmv::shared::tally {

struct SavedTallyPreparation {
    QStringList created;  // tables made
    QStringList widened;  // tables that got columns
    QStringList failed;   // the tables left as they were
    QString problem;      // what the first failure was, worded for the user (logged)
};

// Drops 重量集計 and 重量集計名称 when they exist without rows in another
// layout (they are made again in the current one), then completes every
// table. `afterTable`
// (tests) runs inside each table's transaction before it commits.
SavedTallyPreparation prepareSavedTallyTables(Database& project,
                                              const std::function<void(const QString&)>& afterTable = {});

} // namespace qmv::shared::tally
