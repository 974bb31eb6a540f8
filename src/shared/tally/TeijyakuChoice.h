#pragma once
// Teijyaku_Keisan and Teijyaku_Honsu_Keisan: the standard-length choice for
// one group of equal pieces, as the shape-wise tallies, the detail sheet and
// the shape-wise transfers ask it. Both call the one choice of the line model
// (list::chooseStandardLength and its known-length variant) with the
// tallies' parameters; nothing of the rule is written here.
//
// The settings (the 24 limits of ZAVUV.INI, the allowance, loss first, the
// fixed-table switch) are read once per tally, print or plan into a rule set,
// so every group of one run is chosen under the same settings.

#include "platform/core/Vb.h"
#include "shared/list/StandardLength.h"

#include <cstdint>
#include <optional>

namespace qmv {
struct Session;
}

namespace qmv::shared::tally {

// The rule set of the tallies: the limits freshly read from ZAVUV.INI
// (Read_KakouchoIni), the allowance and loss-first settings, the fixed
// table while TeijyakuTableUmu is 1; quantities as given (no absolute value),
// no size guard (products are 64-bit), pieces per bar limited to the
// quantity. The fixed-table lookup refers to the session, which must outlive
// the rules.
list::StandardLengthRules tallyRules(Session& s);
// pellun's rule set (its prints, read-sheet list and tag data): the tallies'
// rules with the pieces per bar as the bar gives them, not cut back to the
// quantity. A fixed-table length counts its pieces without the allowance and
// a piece longer than every candidate goes to its own length rounded up to
// 500 mm (12.5 m, 13.0 m), as for every caller.
list::StandardLengthRules pellunRules(Session& s);

struct TeiChoice {
    bool chosen = false;       // false: "no choice" (see below); all 0
    int64_t Tei_Honsu = 0;     // stock bars
    int32_t Tei_Torisu = 0;    // pieces per stock bar
    int32_t lengthMm = 0;      // Tei_Nagasa × 1000
    vb::Currency Tei_Nagasa;   // metres
};

// No choice: cut length 0 or less, a size without limits.
TeiChoice Teijyaku_Keisan(int32_t cutLength, vb::Currency quantity, int32_t size,
                          const list::StandardLengthRules& rules);
// No choice: a Null length, cut length 0; a length shorter than the piece
// gives the Part's all-zero result, which counts as no choice too.
TeiChoice Teijyaku_Honsu_Keisan(int32_t cutLength, vb::Currency quantity, std::optional<vb::Currency> metres,
                                int32_t allowance);

} // namespace qmv::shared::tally
