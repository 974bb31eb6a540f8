#pragma once
// The shape-wise weight tally (Keijo_Jyuuryo_Syukei, Page_Keijo_Jyuuryo_Syukei):
// rows of equal size, shape, cut length and dimension list form one group,
// whatever bar they are welded to, and the standard-length choice picks the
// stock length and bar count of each group instead of the stored ones.
//
// The dimension lists (予備5) are rewritten first, in one transaction and only
// where they change. The deformed groups are read in size, shape, cut length,
// dimension list and weld-partner order, so rows that differ only in the
// partner always meet. The ウルボン rows count their lengths, weights and
// welds per size; a shape-number range limits them only when one is given.
//
// The policy's choices act as in the plain tally (Tally.h): the steel-class
// bit set, the hoop and anchor-plate options with their probes (the hoops
// always in the statement), the weld switch of the hoops, couplers and plates
// under the bar's own size, the cut rule, 13.0 m under the 13 m switch.

#include "shared/list/StandardLength.h"
#include "shared/tally/RowRange.h"
#include "shared/tally/Tally.h"

#include <optional>

namespace qmv::shared::tally {

struct ShapeTallyRequest {
    // The one rule set of this run (tallyRules of the session).
    list::StandardLengthRules rules;
    // Only 0 is accepted: the shape tallies have deformed and ウルボン rows
    // (policy.steelMeaning ChoiceBits chooses by policy.steelBits instead).
    int16_t Zaisitu_Kubun = 0;
    // Syu_KeijoNoFrom / Syu_KeijoNoTo: the shape numbers of the ウルボン rows,
    // and of the deformed rows where the program limits those too.
    std::optional<std::pair<int32_t, int32_t>> urubonShapes;
    std::optional<std::pair<int32_t, int32_t>> shapes;
    // The hoop and anchor-plate options act on the ウルボン rows too; false:
    // every ウルボン row of the range counts whatever they say (dorvan2's
    // tally of the picked names).
    bool urubonOptions = true;
    // TeijyakuCheck: keep each group's stored standard length (its 伸定尺
    // joins the group's key) and only count the bars it takes.
    bool knownLength = false;
    TallyPolicy policy;
    Progress progress;
};

Outcome<TallyResult> Keijo_Jyuuryo_Syukei(Database& db, const ShapeTallyRequest& request);
Outcome<TallyResult> Page_Keijo_Jyuuryo_Syukei(Database& db, PagePosition start, PagePosition end,
                                               const ShapeTallyRequest& request);

} // namespace qmv::shared::tally
