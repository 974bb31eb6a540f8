#pragma once
// dorvan1's floor tally (KAIJS) and member tally (BUIJS): the suite's two
// screens with dorvan1's captions, questions, material and steel-class
// dialogs, hoop and anchor-plate options, weight kind and policy.

#include "shared/forms/FloorTallyForm.h"

namespace qmv {
class Navigator;
}

namespace qmv::dorvan {

struct DorvanApp;

// The context of the floor screen (member = false) or the member screen.
shared::FloorTallyContext dorvanFloorTallyContext(DorvanApp& app, bool member);

void registerDorvanFloorTallies(Navigator& nav, DorvanApp& app);

} // namespace qmv::dorvan
