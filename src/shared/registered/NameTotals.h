#pragma once
// The weight totals of every registered name from the project's processing
// list (加工テーブル): the standard-bar weight the name's lines consume and
// the installed weight of the cut pieces, in whole kilograms. Computed in
// exact decimals on the reading connection alone: no work table is made in
// the project database, which other programs of the suite may have open.

#include "platform/db/Database.h"
#include "shared/registered/RegisteredNames.h"

#include <cstdint>
#include <map>

namespace qmv::shared::registered {

// The programs differ in how the totals are formed; each passes its own.
struct NameTotalsPolicy {
    // Installed weight capped per name and diameter at the standard weight
    // (deformed and ウルボン bars of one diameter together). pellun reads it
    // from Dador/重量集計/定尺取付書換.
    bool capFittedAtStandard = false;
};

// Per name: installed weight = Σ cut length × count × unit mass, rounded half
// up once per name and diameter; standard weight = Σ over standard lengths of
// bars × weight of one bar, each length's weight rounded half up first. A
// line is ウルボン only when 予備2 = 2; ウルボン bars and lengths that are not
// a standard one have no standard weight; a diameter without a unit mass for
// its class weighs nothing. Lines whose 登録名 is Null or 0 count for nobody.
std::map<int32_t, NameTotals> computeNameTotals(Database& genba, const NameTotalsPolicy& policy);

} // namespace qmv::shared::registered
