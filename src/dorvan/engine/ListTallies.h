#pragma once
// The weight-tally programs' list tallies as configurations of the suite's
// tally engine: the program's choices become the engine's values (the 13.0 m
// slot, the bit-set filters, the hoop and anchor-plate options, the counting
// rules of each kind of list tally, the rows of the picked registered names,
// the cumulative start), never a branch on the program.

#include "dorvan/DorvanApp.h"
#include "shared/tally/ShapeTally.h"
#include "shared/tally/Tally.h"

#include <optional>

namespace qmv::dorvan {

// The registered numbers picked for the tallies (表示番号 = 1).
QList<int32_t> pickedNames(Database& takeOff);

// The whole-list tally with the spiral weights of the take-off database
// (table スパイラル) under the steel-class and ウルボン choices, none while
// the hoop or anchor-plate option is のみ, none without the database or the
// table; from the cumulative store and this project while the mode is on.
// The store's message when it cannot be read.
struct ListTallyRun {
    shared::tally::TallyResult result;
    std::optional<QString> storeMessage;
};
ListTallyRun wholeListTally(const DorvanApp& app, Database& project, Database* takeOff = nullptr);

// The page-range tally; the range resolver's message when the range holds
// no row or runs backwards.
shared::tally::Outcome<shared::tally::TallyResult> pageRangeTally(const DorvanApp& app, Database& project,
                                                           shared::tally::PagePosition start,
                                                           shared::tally::PagePosition end);

// The registered-name tally: only the lines of the picked names, read with
// one bound query.
shared::tally::TallyResult pickedNamesTally(const DorvanApp& app, Database& project, Database& takeOff);

// The by-shape tallies (形状別一括 over a shape-number range, 形状別頁行別
// over a page range, and dorvan2's 形状別 of the picked registered names):
// the steel-class choice, the hoop and anchor-plate options (the whole list
// asks first whether the rows hold such shapes, the page range and the
// picked names apply them always; the picked names' ウルボン rows count
// whatever they say), the stored standard lengths while TeijyakuCheck is 1,
// cuts of members 5 and 2 only, the welds of welded closed hoops under
// 溶接フープの圧接数, a cut length above 12,000 mm taken as 12,000 mm. No
// processing-class filter and no installed-weight cap.
shared::tally::Outcome<shared::tally::TallyResult> wholeListShapeTally(DorvanApp& app, Database& project,
                                                                       int32_t shapeFrom, int32_t shapeTo);
shared::tally::Outcome<shared::tally::TallyResult> pageRangeShapeTally(DorvanApp& app, Database& project,
                                                                       shared::tally::PagePosition start,
                                                                       shared::tally::PagePosition end);
shared::tally::Outcome<shared::tally::TallyResult> pickedNamesShapeTally(DorvanApp& app, Database& project,
                                                                         Database& takeOff, int32_t shapeFrom,
                                                                         int32_t shapeTo);

} // namespace qmv::dorvan
