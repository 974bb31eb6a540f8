#pragma once
// What the weight-tally programs write into the processing list before any
// tally: at start the processing class, dimension text, steel class and weld
// diameter of every line; at each return to the menu the steel class, the
// slit bars and the anchor-plate counts. Each is a few set-based statements
// in one transaction that write only lines whose value changes; a failure
// rolls back and leaves every line as it was.

#include "platform/db/Database.h"

#include <QList>
#include <cstdint>

namespace qmv::dorvan {

// The shapes a line counts as straight with: shape 1 alone in modes 1, 3
// and 4, shapes 1, 138, 139, 140 and 143 in every other mode.
QList<int> straightShapes(int32_t mode);

// The start-up's rewrite: 予備3, 予備5, 予備2 and, unless left out (the
// registered-name screen's load), 圧接太さ; a list made before its
// registered-name index was declared gets it first.
void rewriteListAtStart(Database& project, int32_t mode, bool weldDiameter = true);

// The menu's activation: 予備2 by size, the slit bars (class 5) and 定着板数
// (0 for every line in modes 1 and 3).
void refreshListAtActivation(Database& project, int32_t mode);

// Picks every registered name that has a number (表示番号 = 1) in the
// take-off database; names without a number are left alone.
void pickAllRegisteredNames(Database& takeOff);

// Whether the list holds an anchor-plate shape, and a welded closed hoop.
struct ShapePresence {
    bool anchorPlates = false;
    bool hoops = false;
};
ShapePresence probeShapes(Database& project);

} // namespace qmv::dorvan
