#pragma once
// Deleting registered names: each name's processing-list rows, the release of
// its take-off rows (the link to the name cut, the automatic mark cleared,
// link rows deleted), its own row, and the renumbering of the list, in one
// transaction over the project and take-off databases, so a failure leaves
// both files as they were.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace qmv::pellun::deletion {

// A deletion that cannot start: the message names what is missing.
struct DeletionRefused : std::runtime_error {
    explicit DeletionRefused(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The take-off tables the names' release needs that the file lacks; empty
// when the deletion can go ahead.
QStringList missingTables(Database& hiroi, const std::vector<int32_t>& numbers);

// Deletes the names of the numbers. Raises DeletionRefused, before anything is
// written, when a required take-off table is missing; raises DbError (both
// files unchanged) when the work fails. `progress` hears (k, N) after the
// k-th of the N names.
void deleteNames(Database& genba, Database& hiroi, const std::vector<int32_t>& numbers,
                 const std::function<void(int done, int total)>& progress = {});

// Deletes every registered name and every processing-list line; the
// take-off rows keep their links.
void deleteAllNames(Database& genba, Database& hiroi);

} // namespace qmv::pellun::deletion
