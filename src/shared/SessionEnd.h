#pragma once
// The last step every program takes when it ends: the session's databases
// closed, the processing-list log's state dropped, every other open database
// closed and the navigator told to end.

namespace qmv {
struct Session;
class Navigator;
}

namespace qmv::shared {

// Each program first closes the databases it holds outside the session, then
// calls this; `nav` may be null (no form shown yet).
void endSession(Session& s, Navigator* nav);

} // namespace qmv::shared
