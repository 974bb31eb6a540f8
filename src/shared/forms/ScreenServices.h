#pragma once
// What the screens give the engines beneath them, which show nothing
// themselves: the failure reporter that says a failure no screen guarded
// (shared::sayCommandFailure, for platform/ui/Application.h), and the window
// naming the file a print wrote on the built-in PDF printer (PDFDONE).
// Installed as a program registers its screens (each program's registration
// calls it at its start); a test main over the screens calls it too. Safe to
// call more than once.

namespace qmv::shared {

void installScreenServices();

} // namespace qmv::shared
