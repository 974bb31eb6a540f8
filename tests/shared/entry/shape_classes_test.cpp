/*
 * Checks how shape codes are mapped to classes from 形状テーブル, and which database that table is taken
 * from. The first test reads one table full of awkward rows; the second stores different classes
 * for the same code in two databases, so the class that comes back tells which one was read.
 */
#include "shared/entry/ShapeClasses.h"

#include "platform/db/Database.h"
#include "shared/Session.h"
#include "shared/schema/Schema.h"
#include "support/TestEnv.h"
#include "shared/entry/ProgramProfile.h"

#include <gtest/gtest.h>

namespace qmv::shared::entry {
namespace {

class ShapeClassesTest : public qmv::test::RootTest {
protected:
    std::shared_ptr<Database> db(const QString& path, const std::vector<TableDef>& tables)
    {
        // Creates only the tables that are not there yet, so it also works on a database that
        // already has some of them.
        auto d = DatabaseRegistry::open(path, true);
        for (const TableDef& t : tables)
            if (!d->tableExists(t.name))
                d->createTable(t);
        return d;
    }
    static void shape(Database& d, int inner, const QVariant& code, const QVariant& cls)
    {
        // The values are bound, so a null QVariant is stored as NULL and not as text.
        d.exec(QStringLiteral("INSERT INTO 形状テーブル (内部コード, 形状コード, 種類) VALUES (?, ?, ?)"), {inner, code, cls});
    }
};

TEST_F(ShapeClassesTest, DistinctPairsWithoutNullsAndOutOfRangeCodes)
{
    auto m = db(QString::fromUtf8(schema::kTorvel), schema::torvelTables());
    shape(*m, 1, 12, 4);
    shape(*m, 2, 12, 4);            // the same pair twice is one entry
    shape(*m, 3, 13, QVariant());   // no class: stays 0
    shape(*m, 4, 14, 2);
    shape(*m, 5, 14, 3);            // two classes: the last pair read wins
    shape(*m, 6, 1000, 2);          // no entry for it
    shape(*m, 7, -1, 2);
    shape(*m, 8, 0, 5);
    const ShapeClassTable t = readShapeClasses(*m);
    EXPECT_EQ(t[12], 4);
    EXPECT_EQ(t[13], 0);
    EXPECT_EQ(t[14], 3);
    EXPECT_EQ(t[0], 5);
    // 999 is the last code with an entry, and a code without a row reads 0. The rows for 1000 and
    // -1 were skipped without disturbing the others.
    EXPECT_EQ(t[999], 0);
    EXPECT_EQ(shapeClassOf(t, 12), 4);
    // The lookup takes codes that must not be used as an index: none at all, 1000 and -3 answer 0,
    // the same as a shape without a class.
    EXPECT_EQ(shapeClassOf(t, std::nullopt), 0);
    EXPECT_EQ(shapeClassOf(t, 1000), 0);
    EXPECT_EQ(shapeClassOf(t, -3), 0);
}

TEST_F(ShapeClassesTest, ProfileAndTemplateVersionChooseTheTable)
{
    Session s;
    s.dbTorvel = db(QString::fromUtf8(schema::kTorvel), schema::torvelTables());
    s.dbGenba = db(QStringLiteral("\\QMV\\DATA\\GENBA001.mdb"), schema::genbaTables());
    // The shape table may be absent from the project's table set, so its definition is borrowed
    // from the other database.
    if (!s.dbGenba->tableExists(QStringLiteral("形状テーブル")))
        for (const TableDef& t : schema::torvelTables())
            if (t.name == QStringLiteral("形状テーブル"))
                s.dbGenba->createTable(t);
    // One code with two classes: 2 means the common table was read, 5 the project's own.
    shape(*s.dbTorvel, 1, 20, 2);
    shape(*s.dbGenba, 1, 20, 5);

    EXPECT_EQ(loadShapeClasses(zoririProfile(), s)[20], 0);  // zoriri never fills it
    s.HiroikhnVer = 3;
    EXPECT_EQ(loadShapeClasses(dadorProfile(), s)[20], 2);
    s.HiroikhnVer = 4;
    EXPECT_EQ(loadShapeClasses(dadorProfile(), s)[20], 5);
    // With version 4 still set and no project database the table stays at 0; it does not fall back
    // on the common table's 2.
    s.dbGenba.reset();
    EXPECT_EQ(loadShapeClasses(dadorProfile(), s)[20], 0);
}

} // namespace
} // namespace qmv::shared::entry
