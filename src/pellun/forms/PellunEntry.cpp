#include "pellun/forms/PellunEntry.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/FileProblems.h"
#include "shared/ModuleLookups.h"
#include "shared/registered/RegisteredNames.h"
#include "zoriri/forms/DADOR.h"
#include "zoriri/forms/FrmKeijoPause.h"
#include "zoriri/forms/PgGyoCntFrm.h"
#include "zoriri/forms/KEIJO.h"

namespace qmv::pellun {

namespace {

template <typename F> void add(Navigator& nav, PellunApp& app, const QString& name)
{
    zoriri::ZoririApp* entry = &app.shared;
    nav.registerForm(name, [entry](Navigator& n) -> Form* { return new F(n, *entry); });
}

} // namespace

zoriri::KeijoPolicy entryShapePolicy(PellunApp& app)
{
    zoriri::KeijoPolicy p;
    p.masterShapesOnly = true;
    p.kirisunFollowsBox = true;
    p.runWithoutPause = true;
    PellunApp* a = &app;
    p.elongation = [a](int32_t shapeNo, int32_t diameter) -> int32_t {
        return a->dbNobi ? shared::Get_Nobi(*a->dbNobi, shapeNo, diameter) : 0;
    };
    return p;
}

void registerEntryForms(Navigator& nav, PellunApp& app)
{
    // The entry form ends the program through its own state when it cannot
    // open the project at all.
    app.shared.nav = &nav;
    add<zoriri::DADOR>(nav, app, QStringLiteral("DADOR"));
    add<zoriri::FrmKeijoPause>(nav, app, QStringLiteral("FrmKeijoPause"));
    add<zoriri::PgGyoCntFrm>(nav, app, QStringLiteral("PgGyoCntFrm"));
    PellunApp* a = &app;
    nav.registerForm(QStringLiteral("KEIJO"), [a](Navigator& n) -> Form* {
        auto* k = new zoriri::KEIJO(n, a->shared);
        k->setPolicy(entryShapePolicy(*a));
        return k;
    });
}

void openEntry(PellunApp& app, Navigator& nav, int32_t number)
{
    app.CurTourokuAN = number;
    app.TourokuSumDone = 0;
    zoriri::DadorState& d = app.shared.dador;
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
