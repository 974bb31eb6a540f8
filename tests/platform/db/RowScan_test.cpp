#include "platform/db/RowScan.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteHandle.h"

#include "support/TestEnv.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace qmv {
namespace {

class RowScanTest : public test::RootTest {
protected:
    void SetUp() override
    {
        test::RootTest::SetUp();
        db = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\SCAN.MDB"), true);
        db->exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v)"));
    }
    std::shared_ptr<Database> db;
};

// Every kind of stored value reads as the same value read through
// Database::exec converts: a real rounds, numeric text parses, Null is 0.
TEST_F(RowScanTest, NumbersAreWhatTheQueryConvertsTo)
{
    const QVariantList values{QVariant(qint64(7)), QVariant(-3.5), QVariant(2.5), QVariant(12.7),
                              QVariant(QStringLiteral("42")), QVariant(QStringLiteral("x")),
                              QVariant(QMetaType(QMetaType::QString)), QVariant(QByteArray("9")),
                              QVariant(qint64(9007199254740993LL))};
    for (int i = 0; i < values.size(); ++i)
        db->exec(QStringLiteral("INSERT INTO t (id, v) VALUES (?, ?)"), {i, values.at(i)});

    QSqlQuery q = db->exec(QStringLiteral("SELECT v FROM t ORDER BY id"));
    RowScan scan(*db, QStringLiteral("SELECT v FROM t ORDER BY id"));
    int rows = 0;
    while (scan.next()) {
        ASSERT_TRUE(q.next());
        const QVariant expected = q.value(0);
        SCOPED_TRACE(expected.toString().toStdString());
        EXPECT_EQ(scan.isNull(0), expected.isNull());
        EXPECT_EQ(scan.toInt64(0), expected.toLongLong());
        EXPECT_EQ(scan.toDouble(0), expected.toDouble());
        EXPECT_EQ(scan.value(0), expected);
        ++rows;
    }
    EXPECT_FALSE(q.next());
    EXPECT_EQ(rows, values.size());
}

TEST_F(RowScanTest, KindsAndTextAreThoseStored)
{
    db->exec(QStringLiteral("INSERT INTO t (id, v) VALUES (1, NULL), (2, 5), (3, 1.5), (4, '寸法,'), (5, x'00ff')"));
    RowScan scan(*db, QStringLiteral("SELECT v FROM t ORDER BY id"));
    const RowScan::Kind kinds[] = {RowScan::Kind::Null, RowScan::Kind::Integer, RowScan::Kind::Real,
                                   RowScan::Kind::Text, RowScan::Kind::Blob};
    for (RowScan::Kind k : kinds) {
        ASSERT_TRUE(scan.next());
        EXPECT_EQ(scan.kind(0), k);
        if (k == RowScan::Kind::Text) {
            EXPECT_EQ(QString::fromUtf8(scan.text(0)), QStringLiteral("寸法,"));
        }
    }
    EXPECT_FALSE(scan.next());
    EXPECT_FALSE(scan.next());
}

// Texts, bytes that are not UTF-8 among them, and the columns' names read
// as the query gives them.
TEST_F(RowScanTest, TextsAndNamesAreTheQuerys)
{
    db->exec(QStringLiteral("INSERT INTO t (id, v) VALUES (1, '大梁'), (2, CAST(x'82a0ff41' AS TEXT)), (3, ''), "
                            "(4, CAST(x'e5a4a7c3' AS TEXT))"));
    const QString sql = QStringLiteral("SELECT v, v AS \"名\"\"称\", id + 1 FROM t ORDER BY id");
    QSqlQuery q = db->exec(sql);
    RowScan scan(*db, sql);
    const QSqlRecord rec = q.record();
    ASSERT_EQ(scan.columnCount(), rec.count());
    for (int c = 0; c < rec.count(); ++c)
        EXPECT_EQ(scan.columnName(c), rec.fieldName(c)) << c;
    int rows = 0;
    while (scan.next()) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(scan.string(0), q.value(0).toString()) << rows;
        EXPECT_EQ(scan.value(0), q.value(0)) << rows;
        ++rows;
    }
    EXPECT_FALSE(q.next());
    EXPECT_EQ(rows, 4);
}

// A text stored with a leading byte-order mark (as another program may write
// it) reads with it, as stored and as the query reads it.
TEST_F(RowScanTest, ATextWithALeadingByteOrderMarkReadsAsStored)
{
    const QString marked = QChar(0xFEFF) + QStringLiteral("大梁");
    db->exec(QStringLiteral("INSERT INTO t (id, v) VALUES (1, CAST(x'efbbbfe5a4a7e6a281' AS TEXT)), "
                            "(2, CAST(x'efbbbf' AS TEXT)), (3, CAST(x'efbbbfefbbbf41' AS TEXT))"));
    const QString sql = QStringLiteral("SELECT v FROM t ORDER BY id");
    QSqlQuery q = db->exec(sql);
    RowScan scan(*db, sql);
    const QString expected[] = {marked, QString(QChar(0xFEFF)), QString(2, QChar(0xFEFF)) + QStringLiteral("A")};
    for (const QString& e : expected) {
        ASSERT_TRUE(scan.next());
        ASSERT_TRUE(q.next());
        EXPECT_EQ(scan.string(0), e);
        EXPECT_EQ(scan.value(0).toString(), e);
        EXPECT_EQ(q.value(0).toString(), e);
    }
    EXPECT_FALSE(scan.next());
}

// Parameters bind as Database::exec binds them.
TEST_F(RowScanTest, ParametersBindAsTheDatabaseStoresThem)
{
    struct Case {
        QVariant bound;
        QVariant stored;
    };
    const Case cases[] = {
        {QVariant(true), QVariant(qint64(-1))},
        {QVariant(QDate(2026, 12, 18)), QVariant(QStringLiteral("2026-12-18"))},
        {QVariant(QString()), QVariant()},
        {QVariant(QStringLiteral("登録")), QVariant(QStringLiteral("登録"))},
        {QVariant(int(12)), QVariant(qint64(12))},
        {QVariant(0.25), QVariant(0.25)},
    };
    int id = 0;
    for (const Case& c : cases) {
        ++id;
        db->exec(QStringLiteral("INSERT INTO t (id, v) VALUES (?, ?)"), {id, c.stored});
        RowScan scan(*db, QStringLiteral("SELECT id FROM t WHERE v IS ?"), {c.bound});
        ASSERT_TRUE(scan.next()) << c.bound.toString().toStdString();
        EXPECT_EQ(scan.toInt64(0), id);
    }
}

TEST_F(RowScanTest, AFaultyStatementThrowsWithTheDriversText)
{
    try {
        RowScan scan(*db, QStringLiteral("SELECT nothing FROM t"));
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("nothing")), -1);
    }
}

// A scan holds the file while it runs and lets go once read to its end.
TEST_F(RowScanTest, AScanReadToTheEndLetsGoOfTheFile)
{
    db->exec(QStringLiteral("INSERT INTO t (id, v) VALUES (1, 1), (2, 2)"));
    const QString file = DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\SCAN.MDB"));
    RowScan scan(*db, QStringLiteral("SELECT v FROM t"));
    ASSERT_TRUE(scan.next());
    int64_t sum = scan.toInt64(0);
    EXPECT_TRUE(databaseFileIsHeld(file));
    while (scan.next())
        sum += scan.toInt64(0);
    EXPECT_EQ(sum, 3);
    EXPECT_FALSE(databaseFileIsHeld(file));
}

// A lookup prepared once runs again for each key; a key with no row reads
// nothing, a Null reads as 0 and says so, and each run read to its end lets
// go of the file.
TEST_F(RowScanTest, ARestartedScanReadsEachKeyAnew)
{
    db->exec(QStringLiteral("INSERT INTO t (id, v) VALUES (1, 10), (2, NULL), (3, 2.6)"));
    const QString file = DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\SCAN.MDB"));
    RowScan scan(*db, QStringLiteral("SELECT v FROM t WHERE id = ?"), {1});
    struct Case {
        int id;
        bool found;
        int64_t value;
        bool null;
    };
    for (const Case& c : {Case{1, true, 10, false}, Case{2, true, 0, true}, Case{4, false, 0, false},
                          Case{3, true, 3, false}, Case{1, true, 10, false}}) {
        scan.restart({c.id});
        ASSERT_EQ(scan.next(), c.found) << c.id;
        if (c.found) {
            bool null = !c.null;
            EXPECT_EQ(scan.toInt64(0, null), c.value) << c.id;
            EXPECT_EQ(null, c.null) << c.id;
            EXPECT_FALSE(scan.next());
        }
        EXPECT_FALSE(scan.next());
        EXPECT_FALSE(databaseFileIsHeld(file)) << c.id;
    }
}

// Reads under one snapshot hold the file from the first read to the end of
// the snapshot; a transaction opened within nests, and a snapshot inside an
// open transaction leaves that transaction alone.
TEST_F(RowScanTest, ASnapshotHoldsTheFileUntilItEnds)
{
    db->exec(QStringLiteral("INSERT INTO t (id, v) VALUES (1, 1)"));
    const QString file = DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\SCAN.MDB"));
    {
        const ReadSnapshot snapshot(*db);
        RowScan scan(*db, QStringLiteral("SELECT v FROM t"));
        while (scan.next()) {
        }
        EXPECT_TRUE(databaseFileIsHeld(file));
        auto tx = db->transaction();
        db->exec(QStringLiteral("INSERT INTO t (id, v) VALUES (2, 2)"));
        tx.commit();
    }
    EXPECT_FALSE(databaseFileIsHeld(file));
    EXPECT_EQ(db->transactionDepth(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 2);

    {
        auto tx = db->transaction();
        {
            const ReadSnapshot snapshot(*db);
            db->exec(QStringLiteral("INSERT INTO t (id, v) VALUES (3, 3)"));
        }
        EXPECT_EQ(db->transactionDepth(), 1);
        tx.rollback();
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 2);
}

// The statements prepared on a connection whose text is `sql`.
int preparedWithText(Database& db, const QString& sql)
{
    sqlite3* handle = sqliteHandleOf(db);
    int n = 0;
    for (sqlite3_stmt* st = sqlite3_next_stmt(handle, nullptr); st; st = sqlite3_next_stmt(handle, st))
        n += QString::fromUtf8(sqlite3_sql(st)) == sql;
    return n;
}

// The descriptors this process holds open on a file, or on the file that
// stood under its name when it was removed.
int openDescriptorsOn(const QString& file)
{
    const std::string target = QFileInfo(file).canonicalFilePath().toStdString();
    int n = 0;
    std::error_code e;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", e)) {
        const std::string to = std::filesystem::read_symlink(fd.path(), e).string();
        n += to == target || to == target + " (deleted)";
    }
    return n;
}

QList<int64_t> keptRead(Database& db, const QString& sql, const QVariantList& params)
{
    QList<int64_t> out;
    RowScan::eachRow(db, sql, params, [&](const RowScan& row) { out << row.toInt64(0); });
    return out;
}

// A lookup repeated for many keys is prepared once for the connection and
// read anew for each key, whole, letting go of the file after each.
TEST_F(RowScanTest, AKeptStatementIsPreparedOnceAndReadsEachKeyAnew)
{
    db->exec(QStringLiteral("INSERT INTO t (id, v) VALUES (1, 10), (2, 20), (3, 10), (4, 30)"));
    const QString file = DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\SCAN.MDB"));
    const QString sql = QStringLiteral("SELECT id FROM t WHERE v = ? ORDER BY id");
    const std::pair<int, QList<int64_t>> cases[] = {{10, {1, 3}}, {20, {2}}, {40, {}}, {10, {1, 3}}, {30, {4}}};
    for (const auto& [v, ids] : cases) {
        EXPECT_EQ(keptRead(*db, sql, {v}), ids) << v;
        EXPECT_FALSE(databaseFileIsHeld(file)) << v;
        EXPECT_EQ(preparedWithText(*db, sql), 1) << v;
    }
    // A row written since is read by the kept statement.
    db->exec(QStringLiteral("INSERT INTO t (id, v) VALUES (5, 20)"));
    EXPECT_EQ(keptRead(*db, sql, {20}), (QList<int64_t>{2, 5}));
}

// A reading that stops part-way (the caller throws) lets go of the file,
// and the next reading starts at the first row.
TEST_F(RowScanTest, AKeptStatementStoppedPartWayLetsGoOfTheFile)
{
    db->exec(QStringLiteral("INSERT INTO t (id, v) VALUES (1, 1), (2, 1), (3, 1)"));
    const QString file = DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\SCAN.MDB"));
    const QString sql = QStringLiteral("SELECT id FROM t WHERE v = ? ORDER BY id");
    int read = 0;
    EXPECT_THROW(RowScan::eachRow(*db, sql, {1},
                                  [&](const RowScan&) {
                                      if (++read == 2)
                                          throw std::runtime_error("stopped");
                                  }),
                 std::runtime_error);
    EXPECT_FALSE(databaseFileIsHeld(file));
    EXPECT_EQ(keptRead(*db, sql, {1}), (QList<int64_t>{1, 2, 3}));
}

// The same statement read again from inside its own reading reads the
// inner key whole, and the outer reading goes on where it was.
TEST_F(RowScanTest, AKeptStatementReadInsideItsOwnReadingIsPreparedAfresh)
{
    db->exec(QStringLiteral("INSERT INTO t (id, v) VALUES (1, 2), (2, 3), (3, 0)"));
    const QString sql = QStringLiteral("SELECT v FROM t WHERE id <= ? ORDER BY id");
    QList<int64_t> outer;
    QList<QList<int64_t>> inner;
    RowScan::eachRow(*db, sql, {3}, [&](const RowScan& row) {
        outer << row.toInt64(0);
        inner << keptRead(*db, sql, {qlonglong(row.toInt64(0))});
    });
    EXPECT_EQ(outer, (QList<int64_t>{2, 3, 0}));
    EXPECT_EQ(inner, (QList<QList<int64_t>>{{2, 3}, {2, 3, 0}, {}}));
    EXPECT_EQ(preparedWithText(*db, sql), 1);
}

// A kept statement goes with its connection: the file is closed once the
// last holder lets go of the database, and a database opened again on
// another file under the name reads that file.
TEST_F(RowScanTest, AKeptStatementGoesWithItsConnection)
{
    const QString name = QStringLiteral("\\QMV\\DATA\\SCAN.MDB");
    const QString file = DataRoot::resolve(name);
    const QString sql = QStringLiteral("SELECT v FROM t WHERE id = ?");
    db->exec(QStringLiteral("INSERT INTO t (id, v) VALUES (1, 11)"));
    EXPECT_EQ(keptRead(*db, sql, {1}), (QList<int64_t>{11}));

    // Another file put in its place, as a restore does.
    const QString other = file + QStringLiteral(".new");
    {
        const std::shared_ptr<Database> made = DatabaseRegistry::openNative(other, true);
        made->exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v)"));
        made->exec(QStringLiteral("INSERT INTO t (id, v) VALUES (1, 22)"));
        RowScan::eachRow(*made, sql, {1}, [](const RowScan&) {});
        DatabaseRegistry::closeAll();
    }
    EXPECT_EQ(openDescriptorsOn(other), 0);
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(other, file));
    const std::shared_ptr<Database> reopened = DatabaseRegistry::open(name);
    ASSERT_NE(reopened, db);
    EXPECT_EQ(keptRead(*reopened, sql, {1}), (QList<int64_t>{22}));
    EXPECT_EQ(keptRead(*db, sql, {1}), (QList<int64_t>{11})) << "the old handle keeps the file it opened";
    EXPECT_EQ(openDescriptorsOn(file), 2);

    db.reset();
    EXPECT_EQ(openDescriptorsOn(file), 1) << "the reopened database only";
}

} // namespace
} // namespace qmv
