// zoriri's processing-list entry: a value typed into a column of a line is
// stored by every way off its cell or box as Enter stores it, or not at all
// (the table of tests/support/DadorStoreWays.h); and the list so stored
// tallies as the list Enter stores.

#include "DadorFormTestSupport.h"

#include "platform/db/Database.h"
#include "qb/CreateDataFolder.h"
#include "shared/CodeTables.h"
#include "shared/tally/Tally.h"
#include "support/AnsweringShapeWindow.h"
#include "support/DadorStoreWays.h"
#include "support/ProgramFixture.h"

namespace qmv::shared::test {
namespace {

using namespace shared::list;
using qmv::test::StoreCase;

std::shared_ptr<Database> genba()
{
    return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
}

// The table's rows run a few to a process: the suite makes the data folder
// once, as DadorTest's set-up makes it, and each row starts the program on
// a copy of it.
class DadorStoreWaysTest : public DadorTest {
public:
    static void SetUpTestSuite()
    {
        folder().make([] {
            qb::createDataFolder();
            qmv::test::setProjectSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
        });
    }
    static void TearDownTestSuite() { folder().reset(); }

protected:
    void SetUp() override
    {
        folder().copyInto(env);
        if (HasFatalFailure())
            return;
        qmv::test::answerShapeWindow(nav, app.entryContext(), shapeAnswer);
        start();
    }
    static qmv::test::SuiteDataFolder& folder()
    {
        static qmv::test::SuiteDataFolder made;
        return made;
    }
    qmv::test::EntryToStore entryToStore()
    {
        qmv::test::DadorEntryHooks h;
        h.openOnList = [this](const std::vector<ListLine>& lines) {
            qmv::test::storeTheList(*genba(), lines);
            openDador();
        };
        h.entry = [this] { return dador(); };
        h.answer = &shapeAnswer;
        h.msgs = &msgs;
        h.lines = [this] { return allLines(); };
        h.settle = [this] { settle(); };
        h.database = [] { return genba(); };
        return qmv::test::dadorEntryToStore(h);
    }
};

class DadorStoreWaysTableTest : public DadorStoreWaysTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(DadorStoreWaysTableTest, EveryWayOffStoresTheLineAsEnterOrKeepsNothing)
{
    qmv::test::expectEveryWayStoresAsEnter(entryToStore(), GetParam());
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Columns, DadorStoreWaysTableTest, ::testing::ValuesIn(qmv::test::dadorStoreCases()),
                         qmv::test::storeCaseName);

// Line 2 of three D13 lines (2 × 3 on 2/6.0, three bars each) changed to 9
// in editing and left by F12 or the window's close: 合計 27 and 14 bars, and
// the whole list tallies 20 bars of D13, 119 kg, as after Enter.
TEST_F(DadorStoreWaysTest, ACountLeftByF12OrTheCloseTalliesAsAfterEnter)
{
    const qmv::test::EntryToStore e = entryToStore();
    const StoreCase count = qmv::test::keptValue("Count", "本数", "9", 9);
    for (const qmv::test::WayOff& way :
         {qmv::test::WayOff::enter(), qmv::test::WayOff::key(VbKey::F12), qmv::test::WayOff::close()}) {
        SCOPED_TRACE(qmv::test::wayOffName(way));
        const std::vector<ListLine> lines = qmv::test::storedAfter(e, count, true, way);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1].honsu, 9);
        EXPECT_EQ(lines[1].goukei, 27);
        EXPECT_EQ(lines[1].souKei, 14);
        const tally::TallyResult r = tally::Jyuuryo_Syukei(*genba());
        const int d13 = Get_FutosaIndex(13);
        int64_t bars = 0;
        for (int64_t n : r.Syu_TeiHonsu[size_t(d13)])
            bars += n;
        EXPECT_EQ(bars, 20);
        EXPECT_EQ(r.Syu_TeiJyuuryoKei[size_t(d13)], vb::Currency::fromLong(119));
    }
}

} // namespace
} // namespace qmv::shared::test
