#pragma once
// Registers the main program's tally screens (JS, PGJS, KEIJOJS, PKEIJOJS),
// the print options SETJS and the project pick datasentaku, with the tally
// context the program state gives them; and the floor and member tallies
// (KAIJS, BUIJS) with theirs.

namespace qmv {
class Navigator;
}

namespace qmv::shared {
struct TallyContext;
struct FloorTallyContext;
}

namespace qmv::zoriri {

struct ZoririApp;

shared::TallyContext zoririTallyContext(ZoririApp& app);
shared::FloorTallyContext zoririFloorTallyContext(ZoririApp& app);

void registerTallyForms(Navigator& nav, ZoririApp& app);

} // namespace qmv::zoriri
