/*
 * Runs the older floor tally through the shared engine by changing only its request.
 * Kai_Jyuuryo_Syukei_old has olderFloorRequest fill in the range, rate and filter, which in turn
 * takes the switches from olderFloorPolicy, and hands the result to Kai_Jyuuryo_Syukei.
 */
#include "dorvan/engine/OlderFloorTally.h"

#include "dorvan/DorvanApp.h"
#include "dorvan/engine/FloorTallyChoices.h"

namespace qmv::dorvan {

using shared::tally::FloorRange;
using shared::tally::FloorTallyPolicy;
using shared::tally::FloorTallyRequest;

FloorTallyPolicy olderFloorPolicy(FloorTallyPolicy base, const DorvanApp& app)
{
    // The current policy with the old run's own rules over it.
    FloorTallyPolicy p = dorvanFloorPolicy(base, app, 0);
    // These assignments must follow dorvanFloorPolicy: they override what it took from the
    // screen's choices, and a field not named here keeps the current tally's value.
    p.classifyFirst = true;
    p.fittedDeformed = false;
    p.addOnRounding = shared::tally::AddOnRounding::HalfEven;
    p.hoops = shared::tally::ShapeRows::Include;
    p.hoopWelds = true;
    p.plateShapes = shared::tally::ShapeRows::Include;
    p.couplersThreadedOnly = false;
    p.urubonZeroLengthFirstSlot = false;
    p.weld = shared::tally::WeldPartner::Thicker;
    p.reportShapes = false;
    // The old run rounds each floor's weights once, not member by member.
    p.weighEachCell = false;
    return p;
}

FloorTallyRequest olderFloorRequest(const DorvanApp& app, const FloorRange& range, double rate, int16_t lowestFloor)
{
    FloorTallyRequest rq;
    rq.range = range;
    rq.addOnRate = rate;
    rq.lowestFloor = lowestFloor;
    // The request's own default policy serves as the base, so a switch set by neither function
    // stays at the engine's default.
    rq.policy = olderFloorPolicy(rq.policy, app);
    rq.filter = shared::tally::filterOf(app.ZaishituType, app.ZairyouSel);
    return rq;
}

std::unique_ptr<shared::tally::FloorTally> Kai_Jyuuryo_Syukei_old(Database& db, const DorvanApp& app,
                                                                  const FloorRange& range, double rate,
                                                                  int16_t lowestFloor)
{
    return shared::tally::Kai_Jyuuryo_Syukei(db, olderFloorRequest(app, range, rate, lowestFloor));
}

} // namespace qmv::dorvan
