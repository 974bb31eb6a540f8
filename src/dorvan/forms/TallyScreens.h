#pragma once
// The weight-tally programs' list-tally screens JS, PGJS, KEIJOJS and
// PKEIJOJS: the suite's one tally screen with the programs' profile (their
// engine configuration, choices, layouts, exits and the cumulative add).

#include "dorvan/DorvanApp.h"
#include "shared/forms/TallyScreen.h"

namespace qmv::dorvan {

shared::TallyContext dorvanTallyContext(DorvanApp& app);
// The print settings dorvan's layouts read, from the program's state.
shared::reports::DorvanReportSettings dorvanReportSettings(const DorvanApp& app);
void registerDorvanTallyScreens(Navigator& nav, DorvanApp& app);

} // namespace qmv::dorvan
