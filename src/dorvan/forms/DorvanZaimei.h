#pragma once
// dorvan's material table: the shared screen over the last list tally, with
// the 13.0 m row when it is switched on, the tally programs' arithmetic and
// dorvan's material-sheet layouts.

#include "dorvan/DorvanApp.h"
#include "shared/forms/ZAIMEI.h"
#include "shared/reports/DorvanReportSettings.h"

namespace qmv::dorvan {

shared::ZaimeiContext dorvanZaimeiContext(DorvanApp& app);

// What dorvan's material sheets read for one print from the table.
shared::reports::DorvanReportSettings zaimeiReportSettings(const DorvanApp& app, const shared::ZaimeiPrint& job);

} // namespace qmv::dorvan
