#pragma once
// The anchor-plate count of a processing-list line (定着板数), derived from its
// shape and its bar count: one plate per bar of the one-plate shapes, two per
// bar of the two-plate shapes, 0 for any other shape; empty when 本数 or ヶ所
// is empty. Each program names its own shape lists; the rule is this one.

#include "platform/db/Database.h"

#include <QList>

namespace qmv::shared {

struct AnchorPlateShapes {
    QList<int> onePlate;
    QList<int> twoPlates;
};

// The main program's start-up upgrade.
AnchorPlateShapes zoririAnchorPlateShapes();
// The weight-tally programs' menu activations and Dador's start-time upgrade.
AnchorPlateShapes dorvanAnchorPlateShapes();

// The SQL expression of the count over the columns of 加工テーブル. The count
// is worked in 64 bits (SQLite's integers) and stored as computed.
QString anchorPlateCountSql(const AnchorPlateShapes& shapes);

// Rewrites 定着板数 of every line whose stored count differs, inside the
// caller's transaction. With `none` every count becomes 0.
void rewriteAnchorPlateCounts(Database& db, const AnchorPlateShapes& shapes, bool none = false);

} // namespace qmv::shared
