#pragma once
// The repair of the processing list at every load of the list: missing floor
// and member, missing page-line labels, the two code columns, the processing
// date, the steel class; and whether the list holds lines of the
// hand-written sheet reader. A few set-based statements in one transaction
// that write only rows whose values change; a failure leaves the list as it
// was and raises DbError.

#include "platform/db/Database.h"
#include "shared/ListPass.h"

namespace qmv::pellun::repair {

// Returns TegakiFlag: true when a line has 形状No = 0. A pass over the list
// (ListPass.h), one transaction.
bool repairList(shared::ListWrites& list);

} // namespace qmv::pellun::repair
