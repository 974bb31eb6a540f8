#pragma once
// The weight-tally programs' list tallies as configurations of the suite's
// tally engine: the program's choices become the engine's values (the 13.0 m
// slot, the rows of the picked registered names, the cumulative start),
// never a branch on the program.

#include "dorvan/DorvanApp.h"
#include "shared/tally/Tally.h"

#include <optional>

namespace qmv::dorvan {

// The request the program's current choices make.
shared::tally::TallyRequest tallyRequest(const DorvanApp& app);

// The registered numbers picked for the tallies (表示番号 = 1).
QList<int32_t> pickedNames(Database& takeOff);

// The whole-list tally (from the cumulative store while the mode is on);
// the store's message when it cannot be read.
struct ListTallyRun {
    shared::tally::TallyResult result;
    std::optional<QString> storeMessage;
};
ListTallyRun wholeListTally(const DorvanApp& app, Database& project);

// The registered-name tally: only the lines of the picked names, read with
// one bound query.
shared::tally::TallyResult pickedNamesTally(const DorvanApp& app, Database& project, Database& takeOff);

} // namespace qmv::dorvan
