// Every form of dorvan1 and dorvan2, opened from their start forms, can be
// read on the screen.

#include "LayoutSweep.h"

#include "dorvan/DorvanApp.h"
#include "dorvan/DorvanForms.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"
#include "shared/tally/SavedTallyTables.h"

namespace qmv::test {
namespace {

const char* const kForms[] = {"JSMENU", "touroku", "setZai", "setZaiKaiBui", "setZairyou", "SETCOLOR", "SETJS",
                              "JS", "PGJS", "KEIJOJS", "PKEIJOJS", "BACKUP2", "SaveFiles", "LoadFiles",
                              "FrmBackUp", "ZAIMEI", "KAIJS", "BUIJS"};

class DorvanForms : public LayoutSweep, public ::testing::WithParamInterface<const char*> {
protected:
    ~DorvanForms() override { nav.endProgram(); }
    void run(const dorvan::DorvanProfile& profile)
    {
        app.profile = profile;
        dorvan::registerDorvanForms(nav, app, QString());
        makeDataFolder();
        // The project's take-off database and its saved tallies, as the
        // project's registration and the first save leave them.
        auto hiroi = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\HIROI001.mdb"), true);
        schema::createMissing(*hiroi, schema::hiroiTables());
        auto genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        ASSERT_TRUE(shared::tally::prepareSavedTallyTables(*genba).failed.isEmpty());
        app.lastTally = std::make_shared<const shared::tally::TallyResult>();
        expectReadable(nav, profile.startForm, QString::fromLatin1(GetParam()));
    }
    dorvan::DorvanApp app;
    Navigator nav;
};

TEST_P(DorvanForms, CanBeReadInDorvan1)
{
    run(dorvan::DorvanProfile::dorvan1());
}

TEST_P(DorvanForms, CanBeReadInDorvan2)
{
    run(dorvan::DorvanProfile::dorvan2());
}

INSTANTIATE_TEST_SUITE_P(Every, DorvanForms, ::testing::ValuesIn(kForms), sweepName);

} // namespace
} // namespace qmv::test
