#include "platform/db/Database.h"

#include "support/KilledWrites.h"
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

TEST_F(DatabaseFileTest, SuperJournalsThatNoJournalNamesGoUnlessACommitHoldsTheirFiles)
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

    // Killed before any journal named it: both journals gone. Old or written
    // a moment ago, nobody holds its files, so no commit is on its way.
    const QString orphan = superJournal(env, QStringLiteral("0A1B2C9D3"), 600);
    const QString fresh = superJournal(env, QStringLiteral("2222229BB"), 0);
    // One a journal names whose header was never written (the commit was
    // killed before anything reached the file): SQLite never plays it back.
    const QString unwritten = superJournal(env, QStringLiteral("4444449DD"), 0);
    env.writeFile(QStringLiteral("\\QMV\\DATA\\B.MDB-journal"),
                  QByteArray(28, '\0') + QByteArray(2000, '\x01') + QFile::encodeName(unwritten) + QByteArray(16, '\x02'));
    // Just made, naming no file yet: a commit may be on its way to it.
    const QString empty = data + QStringLiteral("/A.MDB-mj5555559EE");
    env.writeFile(QStringLiteral("\\QMV\\DATA\\A.MDB-mj5555559EE"), QByteArray());

    QStringList removed = removeStaleSuperJournals(data);
    removed.sort();
    EXPECT_EQ(removed, (QStringList{QStringLiteral("A.MDB-mj0A1B2C9D3"), QStringLiteral("A.MDB-mj2222229BB"),
                                    QStringLiteral("A.MDB-mj4444449DD")}));
    EXPECT_FALSE(QFile::exists(orphan));
    EXPECT_FALSE(QFile::exists(fresh));
    EXPECT_FALSE(QFile::exists(unwritten));
    EXPECT_TRUE(QFile::exists(empty));
    // The journal itself is SQLite's: it stays until the file is written again.
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/B.MDB-journal")));
    // Once a minute old, the empty one goes too.
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-600), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(removeStaleSuperJournals(data), QStringList{QStringLiteral("A.MDB-mj5555559EE")});

    // While another program's transaction writes one of its files, however
    // old, it stays.
    QFile::remove(data + QStringLiteral("/B.MDB-journal"));
    const QString held = superJournal(env, QStringLiteral("6666669FF"), 600);
    {
        Database other(env.native(QStringLiteral("\\QMV\\DATA\\B.MDB")), QStringLiteral("another-program"));
        other.exec(QStringLiteral("BEGIN IMMEDIATE"));
        EXPECT_TRUE(removeStaleSuperJournals(data).isEmpty());
        EXPECT_TRUE(QFile::exists(held));
        other.exec(QStringLiteral("ROLLBACK"));
    }
    EXPECT_EQ(removeStaleSuperJournals(data), QStringList{QStringLiteral("A.MDB-mj6666669FF")});
    // The files themselves are untouched.
    EXPECT_EQ(a->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt(), 3);
    EXPECT_EQ(b->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt(), 3);
}

TEST_F(DatabaseFileTest, ACommitAcrossTwoFilesKilledAtAnyWriteLeavesNoSuperJournalAfterOneCleanUp)
{
    make(QStringLiteral("A.MDB"));
    make(QStringLiteral("B.MDB"));
    DatabaseRegistry::closeAll();
    const QString data = env.native(QStringLiteral("\\QMV\\DATA"));
    const QByteArray a0 = env.readFile(QStringLiteral("\\QMV\\DATA\\A.MDB"));
    const QByteArray b0 = env.readFile(QStringLiteral("\\QMV\\DATA\\B.MDB"));
    auto count = [](const char* file) {
        auto db = DatabaseRegistry::open(QString::fromLatin1(file));
        const int n = db->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toInt();
        return n;
    };
    int superJournalsLeft = 0;
    for (long k = 1;; ++k) {
        SCOPED_TRACE(k);
        DatabaseRegistry::closeAll();
        for (const QString& f : QDir(data).entryList({QStringLiteral("*-journal"), QStringLiteral("*-mj*")}, QDir::Files))
            QFile::remove(data + u'/' + f);
        env.writeFile(QStringLiteral("\\QMV\\DATA\\A.MDB"), a0);
        env.writeFile(QStringLiteral("\\QMV\\DATA\\B.MDB"), b0);
        const test::KilledRun run = test::runKilledAtWrite(k, [] {
            auto a = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\A.MDB"));
            auto b = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\B.MDB"));
            a->inTransactionWith({{QStringLiteral("b"), b.get()}}, [](Database& db) {
                db.exec(QStringLiteral("INSERT INTO 加工テーブル (n) VALUES (3)"));
                db.exec(QStringLiteral("INSERT INTO b.加工テーブル (n) VALUES (3)"));
            });
        });
        if (!run.killed) {
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_GT(superJournalsLeft, 0) << "no kill point left a super-journal";
            break;
        }
        superJournalsLeft += int(QDir(data).entryList({QStringLiteral("*-mj*")}, QDir::Files).size());
        // What a start does first, at once after the kill: only one that
        // names no file yet may wait, for a few seconds.
        removeStaleSuperJournals(data);
        for (const QString& f : QDir(data).entryList({QStringLiteral("*-mj*")}, QDir::Files)) {
            QFile left(data + u'/' + f);
            EXPECT_EQ(left.size(), 0) << f.toStdString();
            ASSERT_TRUE(left.open(QIODevice::ReadWrite));
            ASSERT_TRUE(left.setFileTime(QDateTime::currentDateTime().addSecs(-10), QFileDevice::FileModificationTime));
        }
        removeStaleSuperJournals(data);
        EXPECT_TRUE(QDir(data).entryList({QStringLiteral("*-mj*")}, QDir::Files).isEmpty());
        // The commit is whole or not there at all, in both files.
        const int inA = count("\\QMV\\DATA\\A.MDB");
        EXPECT_TRUE(inA == 2 || inA == 3) << inA;
        EXPECT_EQ(count("\\QMV\\DATA\\B.MDB"), inA);
    }
}

} // namespace
} // namespace qmv
