#pragma once
// vosterk1's print requests from the material table: the material or
// quantity table in the layout JyuuryoMeisai picks (only with a standard-
// length total), then the ウルボン table whenever a ウルボン size has weight.
// Every report goes through printZaimei; the settings the layouts read come
// from the program's values in one place, reportSettings.

#include "shared/forms/ZAIMEI.h"
#include "shared/reports/Vosterk1ReportSettings.h"
#include "vosterk1/Vosterk1App.h"

namespace qmv::vosterk1 {

// What the layouts read for one print besides the figures and header texts.
shared::reports::Vosterk1ReportSettings reportSettings(const Vosterk1App& app, const shared::ZaimeiPrint& job);

// One print request of the table; throws PrintError when the device fails
// (the layouts have discarded their document and restored the printer).
void printZaimei(Vosterk1App& app, const shared::ZaimeiPrint& job);

} // namespace qmv::vosterk1
