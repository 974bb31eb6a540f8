// pellun's processing-list entry over one registered name, opened from its
// name list: a value typed into a column of a line is stored by every way
// off its cell or box as Enter stores it, or not at all (the table of
// tests/support/DadorStoreWays.h).

#include "PellunEntryTesting.h"

#include "qb/CreateDataFolder.h"
#include "support/DadorHeadDrops.h"
#include "support/DadorStoreWays.h"

namespace qmv::pellun::test {
namespace {

using qmv::test::StoreCase;

// The table's rows run a few to a process: the suite makes the data folder
// once, as PellunEntryTest makes it, and each row starts the program on a
// copy of it.
class PellunEntryStoreWaysTest : public PellunEntryTest, public ::testing::WithParamInterface<StoreCase> {
public:
    static void SetUpTestSuite()
    {
        folder().make([] {
            qb::createDataFolder();
            addNamesAndLines();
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
        startOnTheFolder();
    }
    qmv::test::EntryToStore entryToStore()
    {
        qmv::test::DadorEntryHooks h;
        // The lines of the first name, 柱.
        h.openOnList = [this](std::vector<ListLine> lines) {
            for (ListLine& l : lines)
                l.tourokuMei = 1;
            qmv::test::storeTheList(*DatabaseRegistry::open(kGenba), lines);
            ASSERT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
            open(0);
        };
        h.entry = [this] { return dador(); };
        h.answer = &shapeAnswer;
        h.msgs = &msgs;
        h.lines = [this] { return allLines(); };
        h.settle = [this] { settle(); };
        h.database = [] { return DatabaseRegistry::open(kGenba); };
        return qmv::test::dadorEntryToStore(h);
    }
};

TEST_P(PellunEntryStoreWaysTest, EveryWayOffStoresTheLineAsEnterOrKeepsNothing)
{
    qmv::test::expectEveryWayStoresAsEnter(entryToStore(), GetParam());
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Columns, PellunEntryStoreWaysTest, ::testing::ValuesIn(qmv::test::dadorStoreCases()),
                         qmv::test::storeCaseName);

// ← in a box of a line's head drops what was typed there: Enter in the box
// before and along the line then stores what the same keys store with
// nothing typed, on a stored line in editing and on the new line.
TEST_F(PellunEntryStoreWaysTest, WhatLeftDropsInAStoredLinesHeadNoEnterStores)
{
    qmv::test::expectLeftDropsWhatWasTypedInTheHead(entryToStore(), false);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(PellunEntryStoreWaysTest, WhatLeftDropsInTheNewLinesHeadNoEnterStores)
{
    qmv::test::expectLeftDropsWhatWasTypedInTheHead(entryToStore(), true);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

} // namespace
} // namespace qmv::pellun::test
