#pragma once
// vosterk1's material table: the shared screen as the program's only form,
// over the work list's tally, with the tally's arithmetic and rounded totals,
// the layout 明細画面重量表示 picks, the alternate row colours, the rows the
// tally left out named under the grid, the date-position options, no 設定
// button, and an exit that ends the program.

#include "shared/forms/ZAIMEI.h"
#include "vosterk1/Vosterk1App.h"

namespace qmv::vosterk1 {

shared::ZaimeiContext vosterk1ZaimeiContext(Vosterk1App& app);

} // namespace qmv::vosterk1
