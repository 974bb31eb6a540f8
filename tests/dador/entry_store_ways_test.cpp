// Dador's processing-list entry, opened from its second menu: a value typed
// into a column of a line is stored by every way off its cell or box as
// Enter stores it, or not at all (the table of tests/support/DadorStoreWays.h).

#include "DadorTestSupport.h"

#include "platform/db/Database.h"
#include "qb/CreateDataFolder.h"
#include "shared/list/ListRepository.h"
#include "support/DadorHeadDrops.h"
#include "support/DadorStoreWays.h"
#include "support/FormSteps.h"
#include "support/ProgramFixture.h"
#include "support/WindowActivation.h"

namespace qmv::dador::test {
namespace {

using qmv::test::StoreCase;
using shared::list::ListLine;
using shared::list::ListRepository;

std::shared_ptr<Database> genba()
{
    return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
}

// The table's rows run a few to a process: the suite makes the data folder
// once, as DadorTest makes it, and each row starts the program on a copy.
class DadorEntryStoreWaysTest : public DadorTest, public ::testing::WithParamInterface<StoreCase> {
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
    static qmv::test::SuiteDataFolder& folder()
    {
        static qmv::test::SuiteDataFolder made;
        return made;
    }
    void SetUp() override
    {
        folder().copyInto(env);
        if (HasFatalFailure())
            return;
        qmv::test::answerShapeWindow(nav, app.shared.entryContext(), shapeAnswer);
        start();
    }
    qmv::test::EntryToStore entryToStore()
    {
        qmv::test::DadorEntryHooks h;
        h.openOnList = [this](const std::vector<ListLine>& lines) {
            qmv::test::storeTheList(*genba(), lines);
            ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
            key(VbKey::F1);
            settle();
        };
        h.entry = [this] { return qobject_cast<shared::DADOR*>(nav.form(QStringLiteral("DADOR"))); };
        h.answer = &shapeAnswer;
        h.msgs = &msgs;
        h.lines = [] { return ListRepository(*genba()).lines(); };
        h.settle = [this] { settle(); };
        h.database = [] { return genba(); };
        return qmv::test::dadorEntryToStore(h);
    }
    void settle() { qmv::test::settle(shownLast); }

    qmv::test::ShapeAnswer shapeAnswer;
    qmv::test::LastShownWindow shownLast{nav};
};

TEST_P(DadorEntryStoreWaysTest, EveryWayOffStoresTheLineAsEnterOrKeepsNothing)
{
    qmv::test::expectEveryWayStoresAsEnter(entryToStore(), GetParam());
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Columns, DadorEntryStoreWaysTest, ::testing::ValuesIn(qmv::test::dadorStoreCases()),
                         qmv::test::storeCaseName);

// ← in a box of a line's head drops what was typed there: Enter in the box
// before and along the line then stores what the same keys store with
// nothing typed, on a stored line in editing and on the new line.
TEST_F(DadorEntryStoreWaysTest, WhatLeftDropsInAStoredLinesHeadNoEnterStores)
{
    qmv::test::expectLeftDropsWhatWasTypedInTheHead(entryToStore(), false);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(DadorEntryStoreWaysTest, WhatLeftDropsInTheNewLinesHeadNoEnterStores)
{
    qmv::test::expectLeftDropsWhatWasTypedInTheHead(entryToStore(), true);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

} // namespace
} // namespace qmv::dador::test
