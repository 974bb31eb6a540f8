// What a failure of a database file is called: a file is damaged only when
// SQLite finds it so; a file this user may not open, a folder under the
// file's name, a full disk and a slip of the program's own are each said as
// what they are.

#include "platform/db/Database.h"

#include "support/SmallDisk.h"
#include "support/TestEnv.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <cstdio>

namespace qmv {
namespace {

using Kind = DbError::Kind;

// Runs `work` and gives the kind of the DbError it throws, or nullopt when it throws nothing. An
// empty optional equals no Kind, so a call that wrongly succeeds fails the comparison too. An
// exception of another type passes through and fails the test.
std::optional<Kind> kindOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const DbError& e) {
        return e.kind;
    }
    return std::nullopt;
}

class FailureKindsTest : public test::RootTest {
protected:
    QString path(const QString& name) const { return env.native(QStringLiteral("\\QMV\\DATA\\") + name); }
    // A sound database of one table with a row.
    QString make(const QString& name)
    {
        auto db = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\") + name, true);
        db->exec(QStringLiteral("CREATE TABLE t (a INTEGER)"));
        db->exec(QStringLiteral("INSERT INTO t VALUES (1)"));
        // Drops the registry's hold, so a later openNative on this path makes a new connection. It
        // acts on every registered database: a test that calls make again while it uses an earlier
        // one must keep its own shared_ptr to that one.
        DatabaseRegistry::closeAll();
        return path(name);
    }
};

TEST_F(FailureKindsTest, AFileThisUserMayNotOpenIsNeverCalledDamaged)
{
    // Root may open a file whatever its mode bits say, so the Denied cases can only arise for an
    // ordinary user.
    QMV_RUN_UNPRIVILEGED();
    const QString locked = make(QStringLiteral("A.MDB"));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    const QString others = make(QStringLiteral("B.MDB"));
    // When such a file cannot be put there, the flag is false and the loop passes over that one
    // case; the other two still run.
    const bool haveOthers = test::putAnotherOwnersFileAt(others);
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("C.MDB"))));
    struct Case {
        const char* what;
        QString file;
        Kind kind;
    } cases[] = {
        {"mode 000", locked, Kind::Denied},
        {"another user's, mode 600", others, Kind::Denied},
        {"a folder of the name", path(QStringLiteral("C.MDB")), Kind::NotAFile},
    };
    // Every way into a file must give the same kind: opening through the registry, a Database of
    // its own, the two checks and the copy. The checks return their error where the others throw
    // it, hence the has_value assertions before each use.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file == others && !haveOthers)
            continue;
        EXPECT_EQ(kindOf([&] { DatabaseRegistry::openNative(c.file); }), c.kind);
        EXPECT_EQ(kindOf([&] { Database db(c.file, QStringLiteral("kinds")); }), c.kind);
        const std::optional<DbError> checked = checkDatabaseFile(c.file);
        ASSERT_TRUE(checked.has_value());
        EXPECT_EQ(checked->kind, c.kind);
        EXPECT_EQ(kindOf([&] { copyDatabaseFile(c.file, path(QStringLiteral("copy.MDB"))); }), c.kind);
        // Nor in use: what keeps it from being asked is said instead.
        EXPECT_FALSE(databaseFileIsHeld(c.file));
        const std::optional<DbError> asked = checkDatabaseFileFree(c.file);
        ASSERT_TRUE(asked.has_value());
        EXPECT_EQ(asked->kind, c.kind);
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(FailureKindsTest, AFileIsInUseOnlyWhileAnotherConnectionHoldsIt)
{
    const QString file = make(QStringLiteral("A.MDB"));
    EXPECT_FALSE(checkDatabaseFileFree(file).has_value());
    // A name with no file under it counts as free: there is nothing for another connection to
    // hold.
    EXPECT_FALSE(checkDatabaseFileFree(path(QStringLiteral("GONE.MDB"))).has_value());
    {
        Database other(file, QStringLiteral("another-program"));
        // BEGIN IMMEDIATE takes SQLite's write lock at once, with no row written. A plain BEGIN
        // would take no lock until its first statement, and the file would still look free.
        other.exec(QStringLiteral("BEGIN IMMEDIATE"));
        const std::optional<DbError> held = checkDatabaseFileFree(file);
        ASSERT_TRUE(held.has_value());
        EXPECT_EQ(held->kind, Kind::Busy);
        EXPECT_TRUE(databaseFileIsHeld(file));
        other.exec(QStringLiteral("ROLLBACK"));
    }
    EXPECT_FALSE(databaseFileIsHeld(file));
    const QString text = path(QStringLiteral("TEXT.MDB"));
    env.writeFile(QStringLiteral("\\QMV\\DATA\\TEXT.MDB"), QByteArray(4096, 'x'));
    // The two questions part here. The check returns an error because these bytes are no database,
    // yet databaseFileIsHeld stays false, since a failed check alone does not mean that the file
    // is in use.
    const std::optional<DbError> noDatabase = checkDatabaseFileFree(text);
    ASSERT_TRUE(noDatabase.has_value());
    EXPECT_EQ(noDatabase->kind, Kind::Damaged);
    EXPECT_FALSE(databaseFileIsHeld(text));
}

TEST_F(FailureKindsTest, ASlipOfTheProgramsOwnIsNotTheFilesFault)
{
    // All the cases share this connection and run in the order listed. Table c, made by the first
    // CHECK case, is used by the cases after it, so they cannot be moved ahead of it.
    auto db = DatabaseRegistry::openNative(make(QStringLiteral("A.MDB")));
    struct Case {
        const char* what;
        std::function<void()> work;
        Kind kind;
    } cases[] = {
        {"a transaction begun within one",
         [&] {
             // The first BEGIN succeeds and SQLite refuses the second, which leaves a transaction
             // open when the work ends.
             db->exec(QStringLiteral("BEGIN"));
             db->exec(QStringLiteral("BEGIN"));
         },
         Kind::Fault},
        {"a statement it got wrong", [&] { db->exec(QStringLiteral("SELEKT 1")); }, Kind::Fault},
        {"a value bound that the statement has no place for",
         [&] { db->execBatch(QStringLiteral("INSERT INTO t VALUES (?)"), {{1, 2}}); }, Kind::Fault},
        {"a commit twice",
         [&] {
             Transaction tx(*db);
             tx.commit();
             tx.commit();
         },
         Kind::Fault},
        // A value the table's own rules refuse was the program's to avoid,
        // by a statement or by a batch.
        {"a CHECK refused",
         [&] {
             // Each later row breaks one rule: n = -1 fails the CHECK, k = 3 given twice fails
             // UNIQUE, and a row without v fails NOT NULL. The values of k differ from case to
             // case, so no case trips over another's key.
             db->exec(QStringLiteral("CREATE TABLE c (n INTEGER CHECK (n > 0), k INTEGER UNIQUE, v TEXT NOT NULL)"));
             db->exec(QStringLiteral("INSERT INTO c VALUES (0, 1, 'a')"));
         },
         Kind::Fault},
        {"a CHECK refused in a batch",
         [&] { db->execBatch(QStringLiteral("INSERT INTO c VALUES (?, ?, ?)"), {{-1, 2, QStringLiteral("a")}}); },
         Kind::Fault},
        {"a key stored twice",
         [&] { db->execBatch(QStringLiteral("INSERT INTO c VALUES (?, ?, ?)"), {{1, 3, QStringLiteral("a")}, {2, 3, QStringLiteral("b")}}); },
         Kind::Fault},
        {"a NOT NULL left empty", [&] { db->exec(QStringLiteral("INSERT INTO c (n, k) VALUES (1, 4)")); }, Kind::Fault},
        // What the file lacks is the file's.
        {"a table the file lacks", [&] { db->exec(QStringLiteral("SELECT * FROM 無いテーブル")); }, Kind::Damaged},
        {"a column the file lacks", [&] { db->exec(QStringLiteral("SELECT 無い列 FROM t")); }, Kind::Damaged},
        {"a column the file lacks, written",
         [&] { db->execBatch(QStringLiteral("INSERT INTO t (無い列) VALUES (?)"), {{1}}); }, Kind::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kindOf(c.work), c.kind);
        // Ends a transaction that a case left open, so that the next one starts outside any. It
        // goes through a bare QSqlQuery because ROLLBACK with nothing open is an error, which
        // QSqlQuery reports as false instead of throwing.
        QSqlQuery(db->connection()).exec(QStringLiteral("ROLLBACK"));
    }
    // Bytes of no database are damage, as SQLite says.
    QFile f(path(QStringLiteral("N.MDB")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    // SQLite may open a file without reading its header, so tables() is called as well to make it
    // read the bytes. The failure counts whichever of the two calls throws it.
    EXPECT_EQ(kindOf([&] { DatabaseRegistry::openNative(path(QStringLiteral("N.MDB")))->tables(); }), Kind::Damaged);
}

TEST_F(FailureKindsTest, AFullDiskIsAFullDiskNotAReadOnlyFile)
{
    QMV_RUN_ON_A_SMALL_DISK();
    auto db = DatabaseRegistry::openNative(make(QStringLiteral("A.MDB")));
    // Comes after the database is made and opened, as both steps need room. The object lives to
    // the end of the test, so all the checks below run on the full disk.
    test::DiskFilled full;
    EXPECT_EQ(db->writeAccess(), Database::WriteAccess::Full);
    // Beginning, inserting and committing are judged together, since the lack of room may show at
    // any of them.
    EXPECT_EQ(kindOf([&] {
                  Transaction tx(*db);
                  db->exec(QStringLiteral("INSERT INTO t VALUES (2)"));
                  tx.commit();
              }),
              Kind::Full);
    EXPECT_EQ(kindOf([&] { copyDatabaseFile(db->path(), path(QStringLiteral("copy.MDB"))); }), Kind::Full);
    // Reading still works, and the count is that of make's single row: 2 would mean that the
    // refused insert had stayed.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 1);
}

// A file another program put in the place of the one a connection had open
// (a restore renames its copy over it), or removed, is said as that: never
// as a file or folder that cannot be written.
TEST_F(FailureKindsTest, AFileReplacedOrRemovedUnderAnOpenConnectionIsSaidSo)
{
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "replaced");
        auto db = DatabaseRegistry::openNative(make(QStringLiteral("A.MDB")));
        ASSERT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 1);
        // make closes the registry's databases, but `db` still holds the connection to the first
        // A.MDB, which is the one under test.
        const QString other = make(QStringLiteral("B.MDB"));
        // An open descriptor stays with the old file after either step. ::rename is used because
        // it replaces an existing target, which QFile::rename refuses to do.
        if (removed)
            ASSERT_TRUE(QFile::remove(path(QStringLiteral("A.MDB"))));
        else
            ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path(QStringLiteral("A.MDB"))).constData()), 0);
        // Stays empty if nothing is thrown, which fails the comparison below. The error is caught
        // here and not through kindOf because the file it names is checked as well.
        std::optional<Kind> kind;
        try {
            Transaction tx(*db);
            db->exec(QStringLiteral("INSERT INTO t VALUES (2)"));
            tx.commit();
        } catch (const DbError& e) {
            kind = e.kind;
            EXPECT_EQ(QFileInfo(e.file).fileName(), QStringLiteral("A.MDB"));
        }
        EXPECT_EQ(kind, Kind::Replaced);
        // Clears both names for the next pass. One of the two files is already gone by now, moved
        // or removed, and QFile::remove merely returns false for it.
        DatabaseRegistry::closeAll();
        QFile::remove(path(QStringLiteral("A.MDB")));
        QFile::remove(path(QStringLiteral("B.MDB")));
    }
}

} // namespace
} // namespace qmv
