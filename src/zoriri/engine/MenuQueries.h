#pragma once
// The read the transfer menu makes of a project's grades, beside the shared
// project, customer and grade-name lookups (shared/ProjectLookups.h) and
// what is left to transfer (shared/tally/TransferInput.h).

#include "platform/db/Database.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace qmv::zoriri {

// Whether a project's grade columns SD10..SD51 and メーカーNo are all
// registered (1 or more). A Null counts as not registered. nullopt when the
// project has no row.
std::optional<bool> gradesAndMakerRegistered(Database& torvel, int32_t projectNo);

} // namespace qmv::zoriri
