#include "platform/db/Database.h"

#include "support/TestEnv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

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

TEST_F(DatabaseFileTest, TheCheckTellsAHeldFileFromADamagedOrMissingOne)
{
    make(QStringLiteral("B.MDB"));
    DatabaseRegistry::closeAll();
    const QString path = env.native(QStringLiteral("\\QMV\\DATA\\B.MDB"));
    env.writeFile(QStringLiteral("\\QMV\\DATA\\C.MDB"), QByteArray(2048, 'x'));
    struct Case {
        const char* what;
        QString file;
        QStringList tables;
        std::optional<DbError::Kind> kind;
    } cases[] = {
        {"sound", path, {}, std::nullopt},
        {"a table missing", path, {QStringLiteral("工事テーブル")}, DbError::Kind::Damaged},
        {"no database", env.native(QStringLiteral("\\QMV\\DATA\\C.MDB")), {}, DbError::Kind::Damaged},
        {"not there", env.native(QStringLiteral("\\QMV\\DATA\\D.MDB")), {}, DbError::Kind::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<DbError> problem = checkDatabaseFile(c.file, c.tables);
        ASSERT_EQ(problem.has_value(), c.kind.has_value());
        if (problem) {
            EXPECT_EQ(problem->kind, *c.kind);
            EXPECT_EQ(problem->file, c.file);
        }
    }
    // Another program in the middle of its commit: held, not damaged.
    Database other(path, QStringLiteral("another-program"));
    other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    const std::optional<DbError> held = checkDatabaseFile(path);
    other.exec(QStringLiteral("ROLLBACK"));
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->kind, DbError::Kind::Busy);
    EXPECT_EQ(held->file, path);
}

// A super-journal of a commit across A.MDB and B.MDB, as SQLite writes it:
// the journals of the files, each name ended by a zero byte.
QString superJournal(const test::TempRoot& env, const QString& suffix, qint64 ageSecs)
{
    const QString data = env.native(QStringLiteral("\\QMV\\DATA"));
    const QString path = data + QStringLiteral("/A.MDB-mj") + suffix;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    for (const char* child : {"/A.MDB-journal", "/B.MDB-journal"})
        f.write(QFile::encodeName(data + QString::fromLatin1(child)) + '\0');
    f.close();
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    EXPECT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSecs), QFileDevice::FileModificationTime));
    return path;
}

TEST_F(DatabaseFileTest, SuperJournalsThatNoJournalNamesGoOnceSettled)
{
    auto a = make(QStringLiteral("A.MDB"));
    auto b = make(QStringLiteral("B.MDB"));
    // A commit across both files leaves nothing behind when it ends.
    a->inTransactionWith({{QStringLiteral("b"), b.get()}}, [](Database& db) {
        db.exec(QStringLiteral("INSERT INTO 加工テーブル (n) VALUES (3)"));
        db.exec(QStringLiteral("INSERT INTO b.加工テーブル (n) VALUES (3)"));
    });
    const QString data = env.native(QStringLiteral("\\QMV\\DATA"));
    EXPECT_TRUE(QDir(data).entryList({QStringLiteral("*-mj*")}).isEmpty());

    // Killed before any journal named it: both journals gone.
    const QString orphan = superJournal(env, QStringLiteral("0A1B2C9D3"), 600);
    // One journal still names its super-journal (its file is rolled back
    // from it at the next open): SQLite needs it.
    const QString needed = superJournal(env, QStringLiteral("1111119AA"), 600);
    env.writeFile(QStringLiteral("\\QMV\\DATA\\B.MDB-journal"),
                  QByteArray(2000, '\x01') + QFile::encodeName(needed) + QByteArray(16, '\x02'));
    // Written a moment ago: a commit may be on its way to naming it.
    const QString fresh = superJournal(env, QStringLiteral("2222229BB"), 0);

    EXPECT_EQ(removeStaleSuperJournals(data), QStringList{QStringLiteral("A.MDB-mj0A1B2C9D3")});
    EXPECT_FALSE(QFile::exists(orphan));
    EXPECT_TRUE(QFile::exists(needed));
    EXPECT_TRUE(QFile::exists(fresh));

    // The journal now names another commit's super-journal: this one is done.
    env.writeFile(QStringLiteral("\\QMV\\DATA\\B.MDB-journal"),
                  QByteArray(2000, '\x01') + QFile::encodeName(data + QStringLiteral("/B.MDB-mj3333339CC")));
    EXPECT_EQ(removeStaleSuperJournals(data), QStringList{QStringLiteral("A.MDB-mj1111119AA")});
    // The files themselves are untouched.
    EXPECT_EQ(a->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt(), 3);
}

} // namespace
} // namespace qmv
