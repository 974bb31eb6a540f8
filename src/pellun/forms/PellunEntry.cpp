#include "pellun/forms/PellunEntry.h"

#include "platform/core/DataRoot.h"
#include "platform/ui/Form.h"
#include "platform/db/Database.h"
#include "shared/FileProblems.h"
#include "shared/ModuleLookups.h"
#include "shared/forms/entry/EntryForms.h"
#include "shared/registered/RegisteredNames.h"

namespace qmv::pellun {

shared::entry::KeijoPolicy entryShapePolicy(PellunApp& app)
{
    return app.entryContext().shapePolicy;
}

void registerEntryForms(Navigator& nav, PellunApp& app)
{
    shared::registerEntryForms(nav, app.entryContext());
}

void openEntry(PellunApp& app, Navigator& nav, int32_t number)
{
    app.CurTourokuAN = number;
    app.TourokuSumDone = 0;
    shared::entry::EntryState& d = app.entry;
    d.TourokuAN = number;
    d.DadorGridFirstSW = 0;
    // The values handed over at start stamp the new lines afresh at every
    // opening.
    d.DadorBiText = d.DadorBiAtStart = app.DadorBi;
    d.DadorSyokuNo = d.DadorSyokuNoAtStart = app.SyokuchoNo;
    d.leaveEntry = [&app, &nav] { leaveEntry(app, nav); };
    if (!app.dbNobi && DataRoot::isFile(QString::fromLatin1(shared::kNobiDatabase)))
        app.dbNobi = DatabaseRegistry::open(QString::fromLatin1(shared::kNobiDatabase));
    // The grid's cut lengths take the elongation the shape window adds.
    d.elongation = entryShapePolicy(app).elongation;
    // The entry writes its deletion lines into the day's deletion log.
    if (app.DeleLogOpen == 1) {
        app.session.DadorLogPath = app.DeleLogPath;
        app.session.DadorLogOpen = 1;
    }
    nav.show(QStringLiteral("DADOR"));
}

void leaveEntry(PellunApp& app, Navigator& nav)
{
    // A name file another program holds keeps its picks for now: the list
    // shown next says the file, and its next load lets them go.
    if (app.dbHiroi) {
        try {
            shared::registered::clearPicks(*app.dbHiroi);
        } catch (const DbError& e) {
            shared::logFailure(QStringLiteral("DADOR"), e);
        }
    }
    if (app.TourokuArgFlag == 1) {
        app.endProgram();
        return;
    }
    app.TourokuSumDone = 0;
    nav.show(app.session.ShukkabiMode == 1 ? QStringLiteral("TNSOMENU") : QStringLiteral("TOUROKUKAKOU"));
}

} // namespace qmv::pellun
