/*
 * Checks the grade-name load and the lookups on project register rows against small databases
 * built from the schema tables. Each fixture fills its table in SetUp, and the tests call one
 * lookup and compare what comes back. The grade load also writes into the shared SDMei array, so
 * its tests first put a known old name there to tell an overwritten entry from an untouched one.
 */
#include "shared/ProjectLookups.h"

#include "SharedFixture.h"
#include "shared/schema/Schema.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared;

namespace {

class GradeNamesLoad : public test::SharedTest {
protected:
    void SetUp() override
    {
        s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables());
        // The stored name has a blank on both sides, and the test expects it without them. Codes 3
        // and 5 get no row on purpose.
        test::insertRow(*s.dbTorvel, "T_SD", {{"SDコード", 1}, {"SD名", " SD295A "}});
        test::insertRow(*s.dbTorvel, "T_SD", {{"SDコード", 2}, {"SD名", QVariant()}});
        test::insertRow(*s.dbTorvel, "T_SD", {{"SDコード", 4}, {"SD名", "SD390"}});
    }
};

TEST_F(GradeNamesLoad, TheRangeIsReadAndTheMissingCodesReturned)
{
    struct Case {
        GradeNameReading how;
        QString nullName;  // what code 2 (Null name) ends as
    };
    for (const Case& c : {Case{{}, QString()}, Case{{.nullNameKeepsOld = true}, QStringLiteral("old")}}) {
        // The array outlives a pass of the loop, so every name is set back before the next reading
        // mode is tried.
        for (auto& name : s.SDMei)
            name = QStringLiteral("old");
        // Both ends of the range count: 5 is reported. Code 2 is not, because its row exists even
        // though the name is Null.
        EXPECT_EQ(loadGradeNames(s, *s.dbTorvel, 1, 5, c.how), (QList<int>{3, 5}));
        EXPECT_EQ(s.SDMei[1], "SD295A");
        EXPECT_EQ(s.SDMei[2], c.nullName);
        EXPECT_EQ(s.SDMei[3], "old");  // no row: the old name stays
        EXPECT_EQ(s.SDMei[4], "SD390");
        EXPECT_EQ(s.SDMei[6], "old");  // outside the range
    }
}

TEST_F(GradeNamesLoad, AFailedReadCountsAsMissingOnlyWhenAsked)
{
    s.SDMei[1] = QStringLiteral("old");
    // Without the table the query itself fails, which is a different case from a row that is not
    // there.
    s.dbTorvel->exec(QStringLiteral("DROP TABLE T_SD"));
    EXPECT_THROW(loadGradeNames(s, *s.dbTorvel, 1, 2), DbError);
    // With the flag a failed read reports the whole range as missing and leaves the old names
    // alone.
    EXPECT_EQ(loadGradeNames(s, *s.dbTorvel, 1, 2, {.failedReadIsMissing = true}), (QList<int>{1, 2}));
    EXPECT_EQ(s.SDMei[1], "old");
}

// The register row's figures the screens show: found by their path or
// number as each screen has always looked them up.
class ProjectRegisterRows : public test::SharedTest {
protected:
    void SetUp() override
    {
        s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables());
        // Leaves the two rows below as the only ones, so number 9 and GENBA003.MDB find nothing.
        s.dbTorvel->exec(QStringLiteral("DELETE FROM 工事テーブル"));
        test::insertRow(*s.dbTorvel, "工事テーブル",
                        {{"番号", 1},
                         {"データパス", "GENBA001.MDB"},
                         {"支給形態", 1},
                         {"取引先コード", 12},
                         {"現場番号", 30},
                         {"職長番号", QVariant()}});
        test::insertRow(*s.dbTorvel, "工事テーブル",
                        {{"番号", 2},
                         {"データパス", "GENBA002.MDB"},
                         {"支給形態", 0},
                         {"取引先コード", QVariant()},
                         {"現場番号", 0},
                         {"職長番号", 4}});
    }
};

TEST_F(ProjectRegisterRows, SupplyIsFoundByTheDataPathAsTheColumnComparesIt)
{
    const auto own = projectSupply(*s.dbTorvel, QStringLiteral("GENBA001.MDB"));
    ASSERT_TRUE(own.has_value());
    EXPECT_TRUE(own->ownMaterial);
    EXPECT_EQ(own->customerCode, 12);
    const auto supplied = projectSupply(*s.dbTorvel, QStringLiteral("GENBA002.MDB"));
    ASSERT_TRUE(supplied.has_value());
    EXPECT_FALSE(supplied->ownMaterial);
    // A Null customer code stays absent here, whereas destinationNumbers turns Null into 0.
    EXPECT_FALSE(supplied->customerCode.has_value());
    // Letter case makes no difference to the match, but a leading blank does.
    EXPECT_TRUE(projectSupply(*s.dbTorvel, QStringLiteral("genba001.mdb")).has_value());
    EXPECT_FALSE(projectSupply(*s.dbTorvel, QStringLiteral(" GENBA001.MDB")).has_value());
    EXPECT_FALSE(projectSupply(*s.dbTorvel, QStringLiteral("GENBA003.MDB")).has_value());
}

TEST_F(ProjectRegisterRows, SiteAndForemanNumbersAreZeroWhenNullOrWithoutARow)
{
    const ProjectDestinationNumbers first = destinationNumbers(*s.dbTorvel, 1);
    EXPECT_EQ(first.site, 30);
    EXPECT_EQ(first.foreman, 0);
    const ProjectDestinationNumbers second = destinationNumbers(*s.dbTorvel, 2);
    EXPECT_EQ(second.site, 0);
    EXPECT_EQ(second.foreman, 4);
    const ProjectDestinationNumbers none = destinationNumbers(*s.dbTorvel, 9);
    EXPECT_EQ(none.site, 0);
    EXPECT_EQ(none.foreman, 0);
}

} // namespace
