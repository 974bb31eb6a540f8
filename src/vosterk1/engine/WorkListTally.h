#pragma once
// vosterk1's tally: the rows of 加工テーブル in the work list WzoririMei.mdb
// through the suite's tally engine under vosterk1's rules (no steel-class or
// processing-class filter, a weld counted under the thinner bar, cuts under
// the weld size, ウルボン rows only by their class when they have no standard
// length, no welds for those, 溶接フープの圧接数 read afresh by every run),
// started from the cumulative store hozon.MDB while HozonFlag is set. Rows
// that have no place in the figures are listed in the result, never indexed.

#include "shared/tally/Tally.h"
#include "vosterk1/Vosterk1App.h"

#include <optional>

namespace qmv::vosterk1 {

// The engine's request for vosterk1; `hoopWelds` is 溶接フープの圧接数.
shared::tally::TallyRequest workListRequest(bool hoopWelds);

struct WorkListRun {
    shared::tally::TallyResult result;
    // A store that could not be read or is shorter than its layout: the
    // tally then starts from zero and this says why.
    std::optional<QString> storeMessage;
};

// The tally of the work list, with the grade names of the current project.
WorkListRun tallyWorkList(const Vosterk1App& app);
// The same over any work-list database, `fromStore` as HozonFlag.
WorkListRun tallyWorkList(Database& workList, bool fromStore, bool hoopWelds);

// The stored figures with the work list's added: counts and weights per
// cell, welds, couplers, plates and cuts, and the ウルボン welds and lengths;
// a ウルボン size the list has rows of weighs its whole length anew.
void addStoredFigures(shared::tally::TallyResult& result, const shared::tally::TallyResult& stored);

} // namespace qmv::vosterk1
