/*
 * Gives the shared state Dador's profile, which must be in place before the start switches are
 * read through it.
 */
#include "dador/DadorApp.h"

#include "shared/entry/ProgramProfile.h"

namespace qmv::dador {

DadorApp::DadorApp()
{
    shared.entry.profile = &shared::entry::dadorProfile();
    shared.ReaderLayout = 0;
    shared.ShimeTsuki = QStringLiteral("12");
    shared.ShimeBi = QStringLiteral("31");
}

DadorApp::~DadorApp() = default;

} // namespace qmv::dador
