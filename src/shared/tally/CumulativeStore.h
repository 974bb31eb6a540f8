#pragma once
// The cumulative tally store \QMV\DATA\hozon.MDB: the figures of the projects
// tallied so far, from which the next whole-list tally starts while the
// cumulative mode is on. Its first 361 rows keep the layout the material-
// detail program reads (19 size rows, then 19 × 18 cell rows); the rows after
// them carry the 13.0 m cells, which that layout has no room for, and the
// spiral weights (three kinds, then the six ウルボン sizes). Rows are
// read by their position, never by the order the engine returns them in.

#include "shared/tally/TallyResult.h"

#include <QString>
#include <optional>

namespace qmv::shared::tally {

inline const QString kHozonStore = QStringLiteral("\\QMV\\DATA\\hozon.MDB");
inline constexpr int kHozonRows = 361;
// Every row of a store: the shared layout, 12 cells of 13.0 m, 3 + 6 spirals.
inline constexpr int kHozonAllRows = kHozonRows + 12 + 3 + 6;

// Writes the result's figures in one transaction, creating the store when it
// is missing. The message of a store that cannot be written (locked,
// damaged); nullopt when saved.
std::optional<QString> Save_HozonData(const TallyResult& result);

// The stored figures as the start of a tally: every stored value replaces
// the result's, zeros included. A missing store gives empty figures. The
// message of a store that cannot be read; nullopt when loaded.
// With `wholeLayout` a store without every row of the shared layout is
// refused by a message naming it, and the figures stay empty.
std::optional<QString> Load_HozonData(TallyResult& result, bool wholeLayout = false);

// Removes the store (the cumulative mode switched off).
void deleteHozonStore();

} // namespace qmv::shared::tally
