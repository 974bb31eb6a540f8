#pragma once
// The last step every program takes when it ends: the session's databases
// closed, the processing-list log's state dropped, every other open database
// closed and the program's screens told to end.

#include <functional>

namespace qmv {
struct Session;
}

namespace qmv::shared {

// Each program first closes the databases it holds outside the session, then
// calls this; `endScreens` is how its screens end (its navigator's end, when
// it has shown a form), called last.
void endSession(Session& s, const std::function<void()>& endScreens);

} // namespace qmv::shared
