#pragma once
// Kai_Jyuuryo_Syukei_old: the floor tally as dorvan1 ran it before its
// classes were set at start-up and its choices became bit sets. No screen
// runs it; it stays beside the current tally as one more configuration of
// the shared engine:
// - the list's processing classes (予備3) and dimension texts (予備5) are
//   rewritten before every run;
// - the material choice is one processing class (1..4; any other value
//   every row) and the steel filter is ZaishituType (0 deformed, 1 ウルボン,
//   2 high-strength, any other value every row), as the single-code filters
//   of the list tally read them;
// - no hoop or anchor-plate options, whatever the screen's choices;
// - deformed bars weigh their standard bars whatever the weight kind;
// - couplers and plates count on every row under the thicker bar of a weld;
// - a ウルボン row without a standard length is left out;
// - the add-on raises each count by itself, halves to the even number.
// Where its own rules left things open (13.0 m, the member weights after an
// add-on, the rows past the last floor) it does what the current tally does:
// 13.0 m under Teijyaku13, the deformed member weights from the raised
// counts, the grid rows of the range.

#include "shared/tally/FloorTally.h"

#include <memory>

namespace qmv {
class Database;
}

namespace qmv::dorvan {

struct DorvanApp;

// The older tally's switches over a base policy.
shared::tally::FloorTallyPolicy olderFloorPolicy(shared::tally::FloorTallyPolicy base, const DorvanApp& app);
// The request of an older run over `range` (the add-on rate a fraction, 0 for
// none; `lowestFloor` the list's lowest floor for a range from the foundation).
shared::tally::FloorTallyRequest olderFloorRequest(const DorvanApp& app, const shared::tally::FloorRange& range,
                                                   double rate, int16_t lowestFloor);
std::unique_ptr<shared::tally::FloorTally> Kai_Jyuuryo_Syukei_old(Database& db, const DorvanApp& app,
                                                                  const shared::tally::FloorRange& range,
                                                                  double rate, int16_t lowestFloor);

} // namespace qmv::dorvan
