#pragma once
// The tallies behind the weight-tally programs' list-tally screens, and the
// cumulative add: which engine configuration each screen runs, the second
// pass that adds a picked project to the running totals, and the start and
// end of a collection. No windows: messages come back as text.

#include "dorvan/DorvanApp.h"
#include "shared/TallyRun.h"

#include <optional>

namespace qmv::dorvan {

// The tally of one screen with the program's current choices. The whole-list
// screen's opening adds the picked project to the running totals and ends
// the collection (its figures are then `combined`); a picked project whose
// database cannot be opened is said in the outcome's message-free way: the
// result is the current project's, `pickAgain` is set and the message is
// in `notice`.
struct ScreenTally {
    shared::TallyRunResult run;
    QString notice;   // said before the figures show; empty normally
};
ScreenTally runScreenTally(DorvanApp& app, const shared::TallyRun& run);

// The lowest and highest shape number among the rows the shape screen
// tallies (dorvan2: the picked names' rows); 0 and 0 for none.
std::pair<int32_t, int32_t> shapeNumberSpan(DorvanApp& app);

// dorvan2's shape screen: whether the processing list holds a high-strength
// row (class 3) with a shape number from..to. The whole list counts, picked
// names or not. False when the list cannot be read (the hint stays away).
bool highStrengthInShapes(DorvanApp& app, int32_t from, int32_t to);

// 集計加算: with no collection open, keeps `shown` as the running totals and
// opens one; with one open, drops it. The store's message when it cannot be
// written (nothing is then open).
std::optional<QString> toggleCollection(DorvanApp& app, const shared::tally::TallyResult& shown);
// Drops the running totals: flag and setting 0, the store deleted, the
// picked name cleared.
void endCollection(DorvanApp& app);

// The project pick's opening without windows: ZAVUV.INI made when missing
// and its 選択ＤＢ名 taken as the current project, the project number handed
// over in ZIVARIR.INI (the key then reset to "0", ひろい・加工スイッチ to
// "hiroi"), the current project's names from the register and the grade
// names 1 to 4.
struct CollectionPickOpening {
    int32_t handedNumber = 0;   // 0: none handed over
    QList<int> missingGrades;   // grade codes without a T_SD row
    QString failure;            // the master database could not be read
};
CollectionPickOpening openCollectionPick(DorvanApp& app);

// 実行 of the project pick: the register row of the slot `number` must name
// a project (工事名 not empty); its データパス becomes KasanDBMei. The
// message of a refused pick.
std::optional<QString> pickCollectionProject(DorvanApp& app, int32_t number);

} // namespace qmv::dorvan
