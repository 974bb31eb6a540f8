#pragma once
// The processing-list entry and its pop-ups, as zoriri, Dador and pellun
// register them: DADOR, its shape window KEIJO, the pause FrmKeijoPause and
// the page/row pop-up PgGyoCntFrm, each over the program's entry context.

#include "shared/entry/EntryContext.h"

namespace qmv {
class Navigator;
}

namespace qmv::shared {

void registerEntryForms(Navigator& nav, const entry::EntryContext& context);

} // namespace qmv::shared
