#pragma once
// The weight-tally programs' list tallies as configurations of the suite's
// tally engine: the program's choices become the engine's values (the 13.0 m
// slot, the bit-set filters, the hoop and anchor-plate options, the counting
// rules of each kind of list tally, the rows of the picked registered names,
// the cumulative start), never a branch on the program.

#include "dorvan/DorvanApp.h"
#include "shared/list/StandardLength.h"
#include "shared/tally/ShapeTally.h"
#include "shared/tally/Tally.h"

#include <optional>

namespace qmv::dorvan {

// The list tallies, which count a few things differently.
enum class ListTallyKind {
    WholeList,     // 一括
    PageRange,     // 頁行別
    PickedNames,   // 登録名
};

// The request the program's current choices make for one kind of tally;
// `hoopWelds` is the setting 溶接フープの圧接数 (read by weldHoopSetting()).
shared::tally::TallyRequest tallyRequest(const DorvanApp& app, ListTallyKind kind = ListTallyKind::WholeList,
                                         bool hoopWelds = true);
// 溶接フープの圧接数 (Dador / 重量集計), read afresh by every tally: false
// leaves the welds of welded closed hoops uncounted.
bool weldHoopSetting();

// The registered numbers picked for the tallies (表示番号 = 1).
QList<int32_t> pickedNames(Database& takeOff);

// The spiral weights of the take-off database (table スパイラル) under the
// program's steel-class and ウルボン choices, into the result. Nothing is
// read while the hoop or anchor-plate option is のみ; a missing database or
// table leaves the weights at 0.
void addSpiralWeights(const DorvanApp& app, Database* takeOff, shared::tally::TallyResult& result);

// The whole-list tally with the project's spiral weights (from the
// cumulative store and this project while the mode is on); the store's
// message when it cannot be read.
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

// The standard-length rules of dorvan's by-shape tallies: the tallies' rules
// with a cut length above 12,000 mm taken as 12,000 mm, so a longer piece
// still gets a stock length (one 12.0 m bar a piece).
shared::list::StandardLengthRules standardLengthRules(Session& s);

// The by-shape tallies (形状別一括 over a shape-number range, 形状別頁行別
// over a page range, and dorvan2's 形状別 of the picked registered names):
// the steel-class choice, the hoop and anchor-plate options (the whole list
// asks first whether the rows hold such shapes, the page range and the
// picked names apply them always; the picked names' ウルボン rows count
// whatever they say), the stored standard lengths while TeijyakuCheck is 1,
// cuts of members 5 and 2 only, the welds of welded closed hoops under
// 溶接フープの圧接数. No processing-class filter and no installed-weight cap.
shared::tally::Outcome<shared::tally::TallyResult> wholeListShapeTally(DorvanApp& app, Database& project,
                                                                       int32_t shapeFrom, int32_t shapeTo);
shared::tally::Outcome<shared::tally::TallyResult> pageRangeShapeTally(DorvanApp& app, Database& project,
                                                                       shared::tally::PagePosition start,
                                                                       shared::tally::PagePosition end);
shared::tally::Outcome<shared::tally::TallyResult> pickedNamesShapeTally(DorvanApp& app, Database& project,
                                                                         Database& takeOff, int32_t shapeFrom,
                                                                         int32_t shapeTo);

} // namespace qmv::dorvan
