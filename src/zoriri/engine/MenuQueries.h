#pragma once
// The reads the start form and the menus make: the transfer menu's two
// checks, beside the shared project, customer and grade-name lookups.

#include "platform/db/Database.h"
#include "shared/ProjectLookups.h"
#include "shared/tally/TransferInput.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace qmv::zoriri {

// The current project, customer and grade-name lookups are shared with the
// other programs (shared/ProjectLookups.h).
using shared::CurrentProjectRow;
using shared::customerName;
using shared::findProjectByDataPath;
using shared::sdName;
using shared::SdNameRow;

// Whether a project's grade columns SD10..SD51 and メーカーNo are all
// registered (1 or more). A Null counts as not registered. nullopt when the
// project has no row.
std::optional<bool> gradesAndMakerRegistered(Database& torvel, int32_t projectNo);

// What is left to transfer is shared with the registered-name program.
using shared::tally::untransferredRowCount;

} // namespace qmv::zoriri
