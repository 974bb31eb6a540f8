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
        for (auto& name : s.SDMei)
            name = QStringLiteral("old");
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
    s.dbTorvel->exec(QStringLiteral("DROP TABLE T_SD"));
    EXPECT_THROW(loadGradeNames(s, *s.dbTorvel, 1, 2), DbError);
    EXPECT_EQ(loadGradeNames(s, *s.dbTorvel, 1, 2, {.failedReadIsMissing = true}), (QList<int>{1, 2}));
    EXPECT_EQ(s.SDMei[1], "old");
}

} // namespace
