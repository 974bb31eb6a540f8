#pragma once
// Registers the main program's transfer forms (the transfer screen's
// variants) and the re-transfer menu, with the transfer context the program
// state gives them.

#include "shared/forms/transfer/TransferScreen.h"

namespace qmv {
class Navigator;
}

namespace qmv::zoriri {

struct ZoririApp;
// The transfer screen is shared with the registered-name program.
using shared::forms::TransferContext;
using shared::forms::TransferScreen;
using shared::forms::TransferVariant;
using shared::forms::transferFormNames;
using shared::forms::transferVariant;

// The transfer context of the main program: its session, the menus'
// switches, the shipping date of the entry form, its project database and its
// command guard.
TransferContext zoririTransferContext(ZoririApp& app);

void registerTransferForms(Navigator& nav, ZoririApp& app);

} // namespace qmv::zoriri
