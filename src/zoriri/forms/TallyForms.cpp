/*
 * Connects the shared tally forms to this program's state. Two builders fill contexts with
 * pointers into the ZoririApp and with callbacks that open the project database, refresh the
 * current project or receive a finished tally; registerTallyForms then hands them to the form
 * factories. Contexts and callbacks hold addresses, not copies, so the ZoririApp must outlive the
 * factories and the forms they make, and a value changed on one side is seen on the other.
 */
#include "zoriri/forms/TallyForms.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/HandOff.h"
#include "shared/ProjectLookups.h"
#include "shared/forms/BUIJS.h"
#include "shared/forms/KAIJS.h"
#include "shared/forms/SETJS.h"
#include "shared/forms/TallyScreen.h"
#include "shared/forms/transfer/TransferScreen.h"
#include "zoriri/ZoririApp.h"
#include "zoriri/engine/MenuQueries.h"
#include "zoriri/engine/StartUp.h"
#include "zoriri/forms/datasentaku.h"
#include "zoriri/forms/transfer/TransferForms.h"

namespace qmv::zoriri {

namespace {
shared::TallyPrintOptions printOptions(ZoririApp& app)
{
    // The pointers are matched by position, so their order must follow that of TallyPrintOptions.
    return {&app.Hizuke_Hyouki, &app.Taihi_Koumoku, &app.Suuryou_Title};
}
} // namespace

shared::TallyContext zoririTallyContext(ZoririApp& app)
{
    ZoririApp* a = &app;
    // The project database and the command guard are the transfer screens'.
    const TransferContext transfer = zoririTransferContext(app);
    shared::TallyContext c;
    c.session = &app.session;
    c.Zaisitu_Kubun = &app.Zaisitu_Kubun;
    c.Zairyou_Kubun = &app.Zairyou_Kubun;
    c.options = printOptions(app);
    c.openProject = transfer.openProject;
    c.guard = transfer.guard;
    c.refreshProject = [a] {
        Session& s = a->session;
        if (!s.dbTorvel)
            return;
        // A register or customer database that cannot be read leaves the
        // current project as the program holds it.
        try {
            // The project is found by the path in SentakuDBMei; without a matching row nothing in
            // the session changes.
            if (const auto row = shared::findProjectByDataPath(*s.dbTorvel, s.SentakuDBMei)) {
                startup::takeProject(s, *row, startup::ProjectFields::Short);
                // The customer is looked up by CurTorihikiCd, so this follows takeProject. If the
                // lookup throws, the project fields already taken stay, and CurTorihikiNa keeps
                // its former value, as it does when no name is found.
                if (s.dbKyaku)
                    if (const auto name = shared::customerName(*s.dbKyaku, s.CurTorihikiCd))
                        s.CurTorihikiNa = *name;
            }
        } catch (const std::exception&) {
        }
    };
    // Replaces the previous result in lastTally, which the material table later copies for its own
    // editing. The shared pointer keeps the result alive after the tally form is gone.
    c.handOver = [a](std::shared_ptr<const shared::tally::TallyResult> r) { a->lastTally = std::move(r); };
    return c;
}

shared::FloorTallyContext zoririFloorTallyContext(ZoririApp& app)
{
    ZoririApp* a = &app;
    shared::FloorTallyContext c;
    c.session = &app.session;
    c.Zaisitu_Kubun = &app.Zaisitu_Kubun;
    c.Zairyou_Kubun = &app.Zairyou_Kubun;
    c.Hizuke_Hyouki = &app.Hizuke_Hyouki;
    c.SyukeiMeisai = &app.ZoririSyukeiMeisai;
    c.ending = &app.ending;
    c.memberMemory = &app.memberTally;
    c.openProject = [a] {
        Session& s = a->session;
        const QString path = shared::handoff::projectDatabasePath(s.SentakuDBMei);
        // Thrown before dbGenba is assigned, so an unusable name leaves the session's database as
        // it was; the caller has to handle the exception.
        if (path.isEmpty())
            throw PathError(shared::handoff::unusableSentakuDBMeiMessage(s.SentakuDBMei).toStdString());
        s.dbGenba = DatabaseRegistry::open(path, false);
    };
    // zoriri's runs take the floor tally's own policy (the list classified
    // first) and the two cycling class filters.
    return c;
}

void registerTallyForms(Navigator& nav, ZoririApp& app)
{
    // The factories below capture this by value, because they run after this function has
    // returned.
    const shared::FloorTallyContext floors = zoririFloorTallyContext(app);
    nav.registerForm(QStringLiteral("KAIJS"), [floors](Navigator& n) -> Form* { return new shared::KAIJS(n, floors); });
    nav.registerForm(QStringLiteral("BUIJS"), [floors](Navigator& n) -> Form* { return new shared::BUIJS(n, floors); });
    shared::registerTallyScreens(nav, zoririTallyContext(app));
    // Copying the options copies the pointers, not the values, so a SETJS opened later still works
    // on the application's current settings.
    const shared::TallyPrintOptions options = printOptions(app);
    nav.registerForm(QStringLiteral("SETJS"),
                     [options](Navigator& n) -> Form* { return new shared::SETJS(n, options); });
    ZoririApp* a = &app;
    nav.registerForm(QStringLiteral("datasentaku"), [a](Navigator& n) -> Form* { return new datasentaku(n, *a); });
}

} // namespace qmv::zoriri
