#include "platform/db/Database.h"

#include "support/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

namespace qmv {
namespace {

using test::RootTest;

class DatabaseFileTest : public RootTest {
protected:
    std::shared_ptr<Database> make(const QString& name)
    {
        auto db = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\") + name, true);
        db->exec(QStringLiteral("CREATE TABLE 加工テーブル (n INTEGER)"));
        db->exec(QStringLiteral("INSERT INTO 加工テーブル (n) VALUES (1), (2)"));
        return db;
    }
    void TearDown() override { DatabaseRegistry::closeAll(); }
};

TEST_F(DatabaseFileTest, CopyHoldsWhatWasCommittedWhileAWriterIsBusy)
{
    auto db = make(QStringLiteral("A.MDB"));
    auto writing = db->transaction();
    db->exec(QStringLiteral("INSERT INTO 加工テーブル (n) VALUES (3)"));
    const QString target = env.native(QStringLiteral("\\QMV\\DATA\\copy.mdb"));
    copyDatabaseFile(env.native(QStringLiteral("\\QMV\\DATA\\A.MDB")), target);
    writing.commit();

    auto copy = DatabaseRegistry::openNative(target);
    EXPECT_EQ(copy->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt(), 2);
    EXPECT_TRUE(databaseFileIsSound(target, {QStringLiteral("加工テーブル")}));
    // The target is never overwritten, a missing source never created.
    EXPECT_THROW(copyDatabaseFile(env.native(QStringLiteral("\\QMV\\DATA\\A.MDB")), target), DbError);
    EXPECT_THROW(copyDatabaseFile(env.native(QStringLiteral("\\QMV\\DATA\\none.mdb")),
                                  env.native(QStringLiteral("\\QMV\\DATA\\x.mdb"))),
                 DbError);
    EXPECT_FALSE(QFile::exists(env.native(QStringLiteral("\\QMV\\DATA\\none.mdb"))));
}

TEST_F(DatabaseFileTest, SoundnessNamesWhatIsWrong)
{
    make(QStringLiteral("B.MDB"));
    DatabaseRegistry::closeAll();
    const QString path = env.native(QStringLiteral("\\QMV\\DATA\\B.MDB"));
    QString why;
    EXPECT_FALSE(databaseFileIsSound(path, {QStringLiteral("工事テーブル")}, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("工事テーブル")));

    env.writeFile(QStringLiteral("\\QMV\\DATA\\C.MDB"), QByteArray(2048, 'x'));
    EXPECT_FALSE(databaseFileIsSound(env.native(QStringLiteral("\\QMV\\DATA\\C.MDB")), {}, &why));
    // Not touched: a file of another kind stays as it was.
    EXPECT_EQ(env.readFile(QStringLiteral("\\QMV\\DATA\\C.MDB")), QByteArray(2048, 'x'));
}

} // namespace
} // namespace qmv
