#pragma once
// Registers the main program's tally screens (JS, PGJS, KEIJOJS, PKEIJOJS),
// the print options SETJS and the project pick datasentaku, with the tally
// context the program state gives them.

namespace qmv {
class Navigator;
}

namespace qmv::shared {
struct TallyContext;
}

namespace qmv::zoriri {

struct ZoririApp;

shared::TallyContext zoririTallyContext(ZoririApp& app);

void registerTallyForms(Navigator& nav, ZoririApp& app);

} // namespace qmv::zoriri
