/*
 * Drives the database layer against real SQLite files under a test root, through both the
 * registry's shared handles and directly constructed Database objects. The registry keeps a
 * reference of its own to an opened file, so repeated opens reach the same connection until it is
 * released or closed. Where a test needs another program, it builds a second Database on the same
 * path under its own connection name, so that SQLite's file locks really come into play. Later
 * tests attach several files to one connection and check that they are written together or left
 * untouched.
 */
#include "platform/db/Database.h"

#include "platform/core/Vb.h"

#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>

namespace qmv {
namespace {

using test::RootTest;

class DatabaseTest : public RootTest {
protected:
    // Asks for creation, so a test can begin with no file there. Calling it again with the same
    // name gives the same handle, which lets tests write open()-> several times in a row.
    std::shared_ptr<Database> open(const QString& name = QStringLiteral("\\QMV\\DATA\\T.MDB"))
    {
        return DatabaseRegistry::open(name, true);
    }
};

// Fills in the three properties most tests vary; size, notNull and defaultValue stay as ColumnDef
// sets them, and a test that needs them changes the result.
ColumnDef col(const QString& name, ColType type, bool noCase = false)
{
    ColumnDef c;
    c.name = name;
    c.type = type;
    c.noCase = noCase;
    return c;
}

TEST_F(DatabaseTest, OpensInRollbackJournalModeWithBusyTimeout)
{
    auto db = open();
    // SQLite keeps a commit over several attached files atomic through a crash in the rollback
    // journal modes but not in WAL, and inTransactionWith writes several files in one commit.
    EXPECT_EQ(db->scalar("PRAGMA journal_mode").toString().toLower(), "delete");
    EXPECT_EQ(db->scalar("PRAGMA busy_timeout").toInt(), 5000);
    // References between tables are not enforced by SQLite on this connection, so code that
    // deletes parent rows gets no help or refusal from the engine.
    EXPECT_EQ(db->scalar("PRAGMA foreign_keys").toInt(), 0);
}

// A whole list's working table must stay in memory between tallies: a page
// cache well above SQLite's 2 MB default.
TEST_F(DatabaseTest, OpensWithLargePageCache)
{
    auto db = open();
    // A negative cache_size is a size in KiB, so -65536 is 64 MiB and a larger cache is a smaller
    // number; hence "less or equal". A positive value would be a count of pages and would fail
    // here.
    EXPECT_LE(db->scalar("PRAGMA cache_size").toLongLong(), -65536);  // negative: KiB
    EXPECT_EQ(db->scalar("PRAGMA journal_mode").toString().toLower(), "delete");
}

// A program started while another's commit writes its pages (the file held
// against reading too): its connection opens at once rather than waiting
// for the commit; the journal mode and the page cache, which read the file,
// are made after its first statement that reads it, without changing the
// wait that statement stood under.
TEST_F(DatabaseTest, OpensAtOnceBesideACommitAndMakesItsSettingsOnceItReads)
{
    const QString path = open()->path();
    open()->exec("CREATE TABLE t (v INTEGER)");
    // Built directly and not through the registry, which would hand back the handle already open;
    // locks between two programs need two connections.
    Database commit(path, QStringLiteral("a-commit-elsewhere"));
    commit.exec("BEGIN EXCLUSIVE");
    commit.exec("INSERT INTO t VALUES (1)");
    // Before, the open waited its five seconds and failed.
    std::optional<Database> opened;
    ASSERT_NO_THROW(opened.emplace(path, QStringLiteral("opened-beside-it")));
    // Short, so that the blocked read below ends soon, and different from the 5000 set at opening,
    // so that the last check can tell whether the settings made late have overwritten it.
    opened->exec("PRAGMA busy_timeout = 200");
    int asked = 0;
    {
        // Returning true means give up. The guard acts for its scope, so the read below fails
        // after one ask instead of using up its 200 ms.
        const WaitUnless wait(*opened, [&] {
            ++asked;
            return true;
        });
        EXPECT_THROW(opened->scalar("SELECT COUNT(*) FROM t"), DbError);
        EXPECT_EQ(asked, 1);
    }
    commit.exec("COMMIT");
    {
        const WaitUnless wait(*opened, [&] {
            ++asked;
            return true;
        });
        // The first read that succeeds, and so the point where the postponed settings are made. No
        // lock is in the way any more, so asked stays at 1.
        EXPECT_EQ(opened->scalar("SELECT COUNT(*) FROM t").toInt(), 1);
        EXPECT_LE(opened->scalar("PRAGMA cache_size").toLongLong(), -65536);
        EXPECT_EQ(opened->scalar("PRAGMA journal_mode").toString().toLower(), "delete");
        // The wait still gives up when told to.
        commit.exec("BEGIN EXCLUSIVE");
        // SQLite has one busy handler per connection, and setting a timeout replaces it. If making
        // the postponed settings had done that, this read would wait without asking and asked
        // would not go from 1 to 2.
        EXPECT_THROW(opened->scalar("SELECT COUNT(*) FROM t"), DbError);
        EXPECT_EQ(asked, 2);
        commit.exec("ROLLBACK");
    }
    EXPECT_EQ(opened->scalar("PRAGMA busy_timeout").toInt(), 200);
}

// Opened with no commit beside it, a connection makes its settings at once.
TEST_F(DatabaseTest, OpensWithItsSettingsMadeWhenNobodyHoldsTheFile)
{
    const QString path = open()->path();
    open()->exec("CREATE TABLE t (v INTEGER)");
    Database writing(path, QStringLiteral("a-write-elsewhere"));
    // An immediate transaction keeps other writers out but still lets readers in, so the
    // connection opened next can read the file and finish its settings at once.
    writing.exec("BEGIN IMMEDIATE");
    Database opened(path, QStringLiteral("opened-beside-a-write"));
    writing.exec("ROLLBACK");
    Database commit(path, QStringLiteral("a-commit-elsewhere"));
    // From here nobody else can read the file. A cache size still waiting to be set would stay
    // unset, and the check below would see SQLite's default.
    commit.exec("BEGIN EXCLUSIVE");
    // Asked without reading the file: made at the open.
    EXPECT_LE(opened.scalar("PRAGMA cache_size").toLongLong(), -65536);
    commit.exec("ROLLBACK");
}

TEST_F(DatabaseTest, RegistryHandsOutOneHandlePerFileWhateverTheSpelling)
{
    auto a = open("\\QMV\\DATA\\GENBA001.MDB");
    // Differs from the first spelling in drive letter and case. Creation is not asked for, so this
    // open also depends on finding the file made by the line above.
    auto b = DatabaseRegistry::open("C:\\qmv\\data\\genba001.mdb");
    auto c = DatabaseRegistry::openNative(env.native("\\QMV\\DATA\\GENBA001.MDB"));
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a.get(), c.get());

    // Drops the registry's hold on the file, not the handle itself: a keeps its connection and can
    // still write, as the table it makes below shows.
    DatabaseRegistry::release("\\QMV\\DATA\\GENBA001.MDB");
    auto d = DatabaseRegistry::open("\\QMV\\DATA\\GENBA001.MDB");
    EXPECT_NE(a.get(), d.get());  // a fresh handle; the old one lives on with its holders
    a->exec("CREATE TABLE t (x INTEGER)");
    // Two separate connections to one file, so d finds the table through the file and not through
    // anything shared in memory.
    EXPECT_TRUE(d->tableExists("t"));
}

TEST_F(DatabaseTest, MissingFileIsAnErrorUnlessCreationIsAsked)
{
    EXPECT_THROW(DatabaseRegistry::open("\\QMV\\DATA\\NONE.MDB"), DbError);
    // SQLite by itself creates a missing file on opening, so a refused open must be shown to leave
    // no empty file behind, which the next open would take for a real one.
    EXPECT_FALSE(QFile::exists(env.native("\\QMV\\DATA\\NONE.MDB")));
    auto db = DatabaseRegistry::open("\\QMV\\DATA\\NONE.MDB", true);
    EXPECT_TRUE(QFile::exists(db->path()));

    // Asked to create it under another spelling, the file that is there is opened.
    db.reset();
    // With both the local handle and the registry's gone, the next open has to find the file on
    // disk rather than among the open ones.
    DatabaseRegistry::closeAll();
    auto again = DatabaseRegistry::open("C:\\qmv\\Data\\none.mdb", true);
    EXPECT_EQ(again->path(), env.native("\\QMV\\DATA\\NONE.MDB"));
    // On a file system that tells case apart, a plain create would have put none.mdb beside
    // NONE.MDB; a single entry shows that the existing file was matched first.
    EXPECT_EQ(QDir(env.native("\\QMV\\DATA")).entryList(QDir::Files), QStringList{"NONE.MDB"});
}

TEST_F(DatabaseTest, ClosedHandlesReleaseTheirConnections)
{
    QString name;
    {
        auto db = open();
        // Taken while the handle lives, because the last check asks Qt about the connection after
        // the handle is gone.
        name = db->connection().connectionName();
        EXPECT_TRUE(QSqlDatabase::contains(name));
        // Gives up the registry's reference while db still holds one. The connection leaves Qt's
        // list when the last holder goes, at the end of this block.
        DatabaseRegistry::closeAll();
        EXPECT_TRUE(QSqlDatabase::contains(name));  // still held here
    }
    EXPECT_FALSE(QSqlDatabase::contains(name));
}

// A program that returns from main with files still open: the application
// object closes them on its way out, before the static objects (Qt's
// database globals among them) go.
[[noreturn]] void openAndEndTheApplication()
{
    auto db = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\T.MDB"), true);
    // Leaves the registry as the holder, so a connection found on the next line is one that
    // nothing but the application's end can close.
    db.reset();
    const bool openBefore = !QSqlDatabase::connectionNames().isEmpty();
    // The test program's application lives on its main's stack, which
    // std::exit never unwinds: it goes here once, as at the end of main.
    QCoreApplication::instance()->~QCoreApplication();
    // Exit code 0 needs both halves: a connection open before the application object went and none
    // after. Without the first half, a file that never opened would pass.
    std::exit(openBefore && QSqlDatabase::connectionNames().isEmpty() ? 0 : 1);
}

TEST_F(DatabaseTest, TheApplicationsEndClosesEveryFile)
{
    // The threadsafe style starts the test program anew for the child and runs it up to the death
    // test, instead of carrying on in a bare fork where threads of the parent would be missing.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(openAndEndTheApplication(), ::testing::ExitedWithCode(0), "");
}

TEST_F(DatabaseTest, FailingStatementsThrowWithTheDriverText)
{
    auto db = open();
    // Caught by hand instead of with EXPECT_THROW because the text is examined: it must contain
    // SQLite's own message, decoded from UTF-8 since the table's name may be in it.
    try {
        db->exec("SELECT * FROM 無いテーブル");
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf("no such table"), -1) << e.what();
    }
    EXPECT_THROW(db->scalar("SELEC 1"), DbError);
    EXPECT_THROW(db->execBatch("INSERT INTO nothing VALUES (?)", {{1}}), DbError);
}

TEST_F(DatabaseTest, BoundParametersCarryJapaneseNamesAndQuotes)
{
    auto db = open();
    TableDef t;
    t.name = "部位名テーブル";
    t.columns = {col("番号", ColType::Integer), col("部位名", ColType::Text)};
    t.primaryKey = {"番号"};
    db->createTable(t);
    // Holds both kinds of quote. Pasted into the SQL it would end the literal and turn the
    // condition true for all rows; bound, it comes back unchanged and matches exactly one row.
    const QString tricky = QStringLiteral("柱' OR '1'='1 \"大梁\"");
    db->exec("INSERT INTO 部位名テーブル (番号, 部位名) VALUES (?, ?)", {1, tricky});
    EXPECT_EQ(db->scalar("SELECT 部位名 FROM 部位名テーブル WHERE 番号 = ?", {1}).toString(), tricky);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM 部位名テーブル WHERE 部位名 = ?", {tricky}).toInt(), 1);
    // No matching row gives an invalid QVariant, not an exception, so callers must check before
    // converting: toInt() on it would read as an ordinary 0.
    EXPECT_FALSE(db->scalar("SELECT 部位名 FROM 部位名テーブル WHERE 番号 = ?", {2}).isValid());
}

TEST_F(DatabaseTest, DatesAndBooleansAreStoredAsTheTablesExpect)
{
    auto db = open();
    db->exec("CREATE TABLE t (d TEXT, dt TEXT, b INTEGER, nb INTEGER)");
    db->exec("INSERT INTO t VALUES (?, ?, ?, ?)",
             {QDate(2024, 2, 29), QDateTime(QDate(2024, 3, 1), QTime(8, 5, 9)), true, false});
    const auto rows = db->rows("SELECT d, dt, b, nb FROM t");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("d").toString(), "2024-02-29");
    EXPECT_EQ(rows[0].value("dt").toString(), "2024-03-01T08:05:09");
    // True is stored as -1, so SQL that tests such a column for = 1 finds nothing; testing for <>
    // 0 works.
    EXPECT_EQ(rows[0].value("b").toInt(), -1);
    EXPECT_EQ(rows[0].value("nb").toInt(), 0);
    // Bound dates compare with stored ones as text in ISO order.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM t WHERE d <= ?", {QDate(2024, 3, 1)}).toInt(), 1);
}

TEST_F(DatabaseTest, WeightsAndDatesKeepTheOldEnginesArithmeticAndComparisons)
{
    // Covers the two kinds of value whose storage form decides whether SQL gives right answers:
    // money kept as whole raw units, and days kept as text that may or may not carry a time.
    auto db = open();
    TableDef t;
    t.name = "T_日報月報";
    t.columns = {col("加工日", ColType::Date), col("重量", ColType::Currency)};
    db->createTable(t);
    // Ten 0.05 kg pieces weigh exactly half a kilogram, in SQL as in code.
    const QVariant piece = qint64(vb::Currency::fromDouble(0.05).raw());
    const QVariant day[] = {QDate(2024, 3, 1), QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                            QDateTime(QDate(2024, 3, 1), QTime(8, 0)), QDate(2024, 2, 29),
                            QDateTime(QDate(2024, 3, 2), QTime(0, 0))};
    // Ten rows over five values make two of each: four at the start of 1 March (two bound as a
    // date, two as midnight), two at 08:00 that day, two on 29 February and two on 2 March.
    for (int i = 0; i < 10; ++i)
        db->exec("INSERT INTO T_日報月報 VALUES (?, ?)", {day[i % 5], piece});
    // SUM stays an integer as long as no REAL value is among its rows; a single piece stored as a
    // double would turn the total into "real".
    EXPECT_EQ(db->scalar("SELECT typeof(SUM(重量)) FROM T_日報月報").toString(), "integer");
    EXPECT_EQ(vb::Currency::fromRaw(db->scalar("SELECT SUM(重量) FROM T_日報月報").toLongLong()),
              vb::Currency::fromDouble(0.5));

    // A day bound as a date or as its midnight finds the rows of either form.
    struct Case {
        const char* what;
        const char* where;
        QVariantList params;
        int rows;
    };
    // Columns compare as text, so both forms of a midnight must end up the same:
    // 2024-03-01T00:00:00 is not equal to 2024-03-01, and the first two cases would count 2
    // instead of 4. "One day" is 4 + 2 at 08:00; "up to a time" is 4 + 2 from February; "from a
    // time" is 2 at 08:00 + 2 on 2 March.
    const Case cases[] = {
        {"date", "加工日 = ?", {QDate(2024, 3, 1)}, 4},
        {"midnight", "加工日 = ?", {QDateTime(QDate(2024, 3, 1), QTime(0, 0))}, 4},
        {"one day", "加工日 >= ? AND 加工日 < ?", {QDate(2024, 3, 1), QDate(2024, 3, 2)}, 6},
        {"up to a time", "加工日 <= ?", {QDateTime(QDate(2024, 3, 1), QTime(7, 59))}, 6},
        {"from a time", "加工日 >= ?", {QDateTime(QDate(2024, 3, 1), QTime(8, 0))}, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db->scalar(QString("SELECT COUNT(*) FROM T_日報月報 WHERE ") + c.where, c.params).toInt(), c.rows)
            << c.what;
    // MAX compares text as well and gives the latest day because ISO dates sort in calendar order.
    EXPECT_EQ(db->scalar("SELECT MAX(加工日) FROM T_日報月報").toDate(), QDate(2024, 3, 2));
}

TEST_F(DatabaseTest, RowsAndBatchAndLastInsertId)
{
    auto db = open();
    db->exec("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)");
    Transaction tx(*db);
    // The invalid QVariant in the third row is stored as NULL, which the isNull check below reads
    // back.
    db->execBatch("INSERT INTO t (name) VALUES (?)", {{"一"}, {"二"}, {QVariant()}});
    tx.commit();
    // An INTEGER PRIMARY KEY is SQLite's rowid, so the three rows get 1, 2 and 3. The id still
    // answers for the batch's last row after the commit.
    EXPECT_EQ(db->lastInsertId(), 3);
    const auto rows = db->rows("SELECT id, name FROM t ORDER BY id");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].value("name").toString(), "二");
    EXPECT_TRUE(rows[2].value("name").isNull());
    EXPECT_TRUE(db->rows("SELECT id FROM t WHERE id > ?", {9}).empty());
}

TEST_F(DatabaseTest, BatchStoresEveryKindOfValueAsOneStatementDoes)
{
    auto db = open();
    // v has no declared type, so SQLite converts nothing on the way in, and a difference in how
    // the two paths bind a value stays visible.
    db->exec("CREATE TABLE t (k INTEGER, v)");
    const QVariantList values{7,
                              qint64(1) << 40,
                              2.5,
                              true,
                              false,
                              QString("鉄筋's"),
                              QString(""),
                              QString(),
                              QDate(2024, 5, 3),
                              QDate(),
                              QDateTime(QDate(2024, 5, 3), QTime(0, 0)),
                              QDateTime(QDate(2024, 5, 3), QTime(10, 4, 5)),
                              QByteArray("\x01\x02", 2),
                              QVariant()};
    std::vector<QVariantList> batch;
    // Each value is stored twice: by a single statement with its index as key, 0 to 13, and by the
    // batch with 1000 added, so the two result lists line up by position.
    for (int i = 0; i < values.size(); ++i) {
        db->exec("INSERT INTO t (k, v) VALUES (?, ?)", {i, values.at(i)});
        batch.push_back({1000 + i, values.at(i)});
    }
    db->execBatch("INSERT INTO t (k, v) VALUES (?, ?)", batch);
    // typeof and quote together show what was stored to the letter: an empty string reads as text
    // '' and NULL as NULL, which toString alone would not tell apart.
    const auto one = db->rows("SELECT typeof(v) AS kind, quote(v) AS v FROM t WHERE k < 1000 ORDER BY k");
    const auto many = db->rows("SELECT typeof(v) AS kind, quote(v) AS v FROM t WHERE k >= 1000 ORDER BY k");
    ASSERT_EQ(one.size(), static_cast<size_t>(values.size()));
    ASSERT_EQ(many.size(), one.size());
    for (size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(many[i].value("kind").toString(), one[i].value("kind").toString()) << i;
        EXPECT_EQ(many[i].value("v").toString(), one[i].value("v").toString()) << i;
    }
    // A row with too few or too many values is refused, not padded.
    EXPECT_THROW(db->execBatch("INSERT INTO t (k, v) VALUES (?, ?)", {{1}}), DbError);
    EXPECT_THROW(db->execBatch("INSERT INTO t (k, v) VALUES (?, ?)", {{1, 2, 3}}), DbError);
    // The first row is good and is stored before the second is refused. No transaction is open, so
    // it stays; a caller who wants all or nothing must open a Transaction around the batch.
    EXPECT_THROW(db->execBatch("INSERT INTO t (k) VALUES (?)", {{1}, {"x", 2}}), DbError);
    // One of the two is the row with index 1 from the loop above, the other the good row of the
    // last batch. The two batches before it, with a wrong count in their first row, stored
    // nothing.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM t WHERE k = 1").toInt(), 2) << "rows before the bad one stay";
}

// Currency and CurrencyReal differ in storage, INTEGER against REAL, so the same amount is not the
// same number in both. The no-case flag shows up as a collation on the text types.
TEST_F(DatabaseTest, ColumnSqlMapsTheTableDefinitionTypes)
{
    struct Case {
        ColType type;
        bool noCase;
        const char* sql;
    };
    const Case cases[] = {
        {ColType::Text, false, "TEXT"},
        {ColType::Text, true, "TEXT COLLATE NOCASE"},
        {ColType::Memo, true, "TEXT COLLATE NOCASE"},
        {ColType::Integer, false, "INTEGER"},
        {ColType::Real, false, "REAL"},
        {ColType::Currency, false, "INTEGER"},
        {ColType::CurrencyReal, false, "REAL"},
        {ColType::Date, false, "TEXT"},
        {ColType::Boolean, false, "INTEGER"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Database::columnSql(col("x", c.type, c.noCase)), c.sql);

    ColumnDef d = col("予備", ColType::Text);
    d.notNull = true;
    d.defaultValue = QStringLiteral("it's");
    // Each quote is doubled inside its own kind: the default it's becomes 'it''s', and below the
    // name a"b becomes "a""b". Names therefore need no cleaning by the caller before quote or
    // qualify.
    EXPECT_EQ(Database::columnDefinitionSql(d), "\"予備\" TEXT NOT NULL DEFAULT 'it''s'");
    EXPECT_EQ(Database::quote("a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(Database::qualify("kyaku", "T_取引先"), "\"kyaku\".\"T_取引先\"");
}

TEST_F(DatabaseTest, TableExistsIsExactAndColumnHelpersWork)
{
    auto db = open();
    TableDef t;
    t.name = "部位名２テーブル";  // full-width digit
    t.columns = {col("番号", ColType::Integer), col("部位名", ColType::Text)};
    db->createTable(t);
    EXPECT_TRUE(db->tableExists("部位名２テーブル"));
    EXPECT_FALSE(db->tableExists("部位名2テーブル"));
    db->exec("CREATE TABLE Tbl (x INTEGER)");
    EXPECT_TRUE(db->tableExists("Tbl"));
    // Stricter than SQLite, which takes Tbl and tbl for the same table in a statement. A false
    // here does not mean that CREATE TABLE tbl would succeed.
    EXPECT_FALSE(db->tableExists("tbl"));
    EXPECT_FALSE(db->tableExists("sqlite_master"));
    // Tbl was created second yet comes first: the list is not in order of creation.
    EXPECT_EQ(db->tables(), QStringList({"Tbl", "部位名２テーブル"}));

    EXPECT_TRUE(db->columnExists("部位名２テーブル", "部位名"));
    EXPECT_FALSE(db->columnExists("部位名２テーブル", "記号"));
    // A missing table answers false rather than throwing, so a caller can ask about a column
    // without asking about the table first.
    EXPECT_FALSE(db->columnExists("無い", "番号"));
    ColumnDef kigo = col("記号", ColType::Text);
    kigo.size = 10;
    db->addColumn("部位名２テーブル", kigo);
    EXPECT_TRUE(db->columnExists("部位名２テーブル", "記号"));
    EXPECT_EQ(db->columns("部位名２テーブル"), QStringList({"番号", "部位名", "記号"}));
    // Neither adding a column nor creating a table passes quietly over one already there, unlike
    // dropTable below; code that may run twice must ask first.
    EXPECT_THROW(db->addColumn("部位名２テーブル", kigo), DbError);
    EXPECT_THROW(db->createTable(t), DbError);

    // Column names differing only in ASCII case are one column to SQLite.
    db->addColumn("Tbl", col("Tel1", ColType::Text));
    EXPECT_TRUE(db->columnExists("Tbl", "TEL1"));

    db->dropTable("Tbl");
    EXPECT_FALSE(db->tableExists("Tbl"));
    db->dropTable("Tbl");  // dropping a missing table is no error
}

// A file made before an index was declared gets it; one whose table still
// lacks a column of the index does not, until the column is there.
TEST_F(DatabaseTest, IndexesDeclaredLaterAreMadeOnceTheirColumnsAreThere)
{
    auto db = open();
    // Made by hand without 切断, so that of the two indexes declared below just the first can be
    // built at the start.
    db->exec("CREATE TABLE \"加工テーブル\" (\"行No\" INTEGER, 太さ INTEGER)");
    db->exec("INSERT INTO \"加工テーブル\" VALUES (1, 13), (2, 16)");
    TableDef t;
    t.name = "加工テーブル";
    t.columns = {col("行No", ColType::Integer), col("太さ", ColType::Integer), col("切断", ColType::Integer)};
    t.indexes = {{"太さ"}, {"太さ", "切断"}};
    // Reads the index names from the schema itself, to check the file and not merely what
    // ensureIndexes says it did.
    const auto indexes = [&db] {
        QStringList names;
        for (const QVariantMap& r : db->rows("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name"))
            names << r.value("name").toString();
        return names;
    };

    // The result lists the indexes made by this call, not all that exist. A name is built from the
    // table and its columns; SQLite keeps index names unique in the whole file, so the table's
    // name keeps equal columns of two tables apart.
    EXPECT_EQ(db->ensureIndexes(t), QStringList({"ix_加工テーブル_太さ"}));
    db->addColumn("加工テーブル", t.columns[2]);
    EXPECT_EQ(db->ensureIndexes(t), QStringList({"ix_加工テーブル_太さ_切断"}));
    // With nothing left to make, the list is empty and nothing throws, so the call can be repeated
    // freely.
    EXPECT_EQ(db->ensureIndexes(t), QStringList());
    EXPECT_EQ(indexes(), QStringList({"ix_加工テーブル_太さ", "ix_加工テーブル_太さ_切断"}));
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM \"加工テーブル\" WHERE 太さ = 16").toInt(), 1);

    // A made table has them from the start.
    t.name = "新テーブル";
    db->createTable(t);
    EXPECT_EQ(db->ensureIndexes(t), QStringList());
    t.name = "無いテーブル";
    // A table that is not there is passed over too: ensureIndexes does not create it.
    EXPECT_EQ(db->ensureIndexes(t), QStringList());
}

TEST_F(DatabaseTest, ASizedTextColumnIsWidenedWithItsRowsKeysAndIndexes)
{
    auto db = open();
    // A table as an older program declared it.
    db->exec("CREATE TABLE \"加工テーブル\" (\"行No\" INTEGER, 符号 VARCHAR(5), 名称 TEXT, "
             "CONSTRAINT k PRIMARY KEY (\"行No\"))");
    db->exec("CREATE INDEX idx_name ON \"加工テーブル\" (名称)");
    db->exec("INSERT INTO \"加工テーブル\" VALUES (1, 'C1', 'a'), (2, NULL, 'b')");
    // The size is read from the declared type, VARCHAR(5). 0 stands both for a text column without
    // a size and for a column that does not exist, so 0 alone does not prove the column is there.
    EXPECT_EQ(db->declaredTextSize("加工テーブル", "符号"), 5);
    EXPECT_EQ(db->declaredTextSize("加工テーブル", "名称"), 0);
    EXPECT_EQ(db->declaredTextSize("加工テーブル", "無い"), 0);

    // SQLite has no ALTER TABLE that changes a column's type, so the checks that follow go through
    // what hangs on the table: column order, rows, the index, the key and the list of tables.
    db->widenTextColumn("加工テーブル", "符号", 8);
    EXPECT_EQ(db->declaredTextSize("加工テーブル", "符号"), 8);
    EXPECT_EQ(db->columns("加工テーブル"), QStringList({"行No", "符号", "名称"}));
    // Row 1 gives C1 and a; row 2 gives a dash and b, since its NULL must still be NULL and not
    // have become an empty string.
    EXPECT_EQ(db->scalar("SELECT group_concat(IFNULL(符号, '-') || 名称, ',') FROM \"加工テーブル\"").toString(),
              QStringLiteral("C1a,-b"));
    EXPECT_TRUE(db->scalar("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'idx_name'").isValid());
    EXPECT_THROW(db->exec("INSERT INTO \"加工テーブル\" VALUES (1, 'x', 'y')"), DbError);  // the key stays
    // No helper table may be left behind by the widening, as it would show up in this list.
    EXPECT_EQ(db->tables(), QStringList({"加工テーブル"}));

    // A column without a size is refused and nothing changes.
    EXPECT_THROW(db->widenTextColumn("加工テーブル", "名称", 8), DbError);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM \"加工テーブル\"").toInt(), 2);
}

TEST_F(DatabaseTest, NoCaseColumnsCompareAsTheOldEngineDid)
{
    auto db = open();
    TableDef t;
    t.name = "工事テーブル";
    t.columns = {col("番号", ColType::Integer), col("データパス", ColType::Text, true),
                 col("記号", ColType::Text, false)};
    t.primaryKey = {"番号"};
    db->createTable(t);
    db->exec("INSERT INTO 工事テーブル VALUES (?, ?, ?)", {7, "GENBA007.MDB", "ABC"});
    EXPECT_EQ(db->scalar("SELECT 番号 FROM 工事テーブル WHERE データパス = ?", {"genba007.mdb"}).toInt(), 7);
    // Without the flag a column compares exactly, so abc misses ABC. NOCASE in turn folds the
    // ASCII letters alone; full-width letters still differ by case.
    EXPECT_FALSE(db->scalar("SELECT 番号 FROM 工事テーブル WHERE 記号 = ?", {"abc"}).isValid());
}

TEST_F(DatabaseTest, KeyUsesTheNamedConstraint)
{
    auto db = open();
    TableDef t;
    t.name = "拡張形状テーブル";
    t.columns = {col("形状パターン", ColType::Integer), col("形状コード", ColType::Integer),
                 col("内部コード", ColType::Integer)};
    t.primaryKey = {"形状パターン", "形状コード", "内部コード"};
    db->createTable(t);
    // The constraint's name has no effect on inserts, so the test reads it from the stored CREATE
    // statement.
    const QString sql =
        db->scalar("SELECT sql FROM sqlite_master WHERE name = ?", {t.name}).toString();
    EXPECT_NE(sql.indexOf(
                  "CONSTRAINT \"MyFieldConstraint\" PRIMARY KEY (\"形状パターン\", \"形状コード\", \"内部コード\")"),
              -1)
        << sql.toStdString();
    db->exec("INSERT INTO 拡張形状テーブル VALUES (0, 1, 1)");
    // Shares its first two key values with the row before and is accepted, which shows that the
    // key spans all three columns; the repeat of 0, 1, 1 is what fails.
    db->exec("INSERT INTO 拡張形状テーブル VALUES (0, 1, 2)");
    EXPECT_THROW(db->exec("INSERT INTO 拡張形状テーブル VALUES (0, 1, 1)"), DbError);
}

TEST_F(DatabaseTest, SurrogateRowIdAllowsDoubledKeysInAStableOrder)
{
    auto db = open();
    TableDef t;
    t.name = "加工テーブル";
    t.columns = {col("行No", ColType::Integer), col("頁", ColType::Integer), col("行", ColType::Integer)};
    t.primaryKey = {"行No"};
    // Puts an id column named _rowid in front of the declared ones. The declared primary key is
    // then no longer enforced, which is what lets two rows with 行No 5 in below.
    t.surrogateRowId = true;
    t.indexes = {{"頁", "行"}};
    db->createTable(t);
    EXPECT_EQ(db->columns("加工テーブル").first(), "_rowid");
    db->exec("INSERT INTO 加工テーブル (行No) VALUES (?)", {5});
    const qint64 first = db->lastInsertId();
    db->exec("INSERT INTO 加工テーブル (行No) VALUES (?)", {5});
    EXPECT_GT(db->lastInsertId(), first);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM 加工テーブル WHERE 行No = 5").toInt(), 2);
    // AUTOINCREMENT: a deleted id is never handed out again.
    const qint64 last = db->lastInsertId();
    db->exec("DELETE FROM 加工テーブル WHERE _rowid = ?", {last});
    db->exec("INSERT INTO 加工テーブル (行No) VALUES (6)");
    // The two rows had ids 1 and 2 and row 2 was deleted. A plain rowid would take the highest one
    // left plus one and give 2 again; AUTOINCREMENT gives 3.
    EXPECT_GT(db->lastInsertId(), last);

    const auto indexes = db->rows(
        "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? ORDER BY name",
        {t.name});
    // One index is declared but two are there. Neither may be unique: a unique one on 行No would
    // refuse the second row with 5.
    ASSERT_EQ(indexes.size(), 2u);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM pragma_index_list(?) WHERE \"unique\" = 1", {t.name})
                  .toInt(),
              0);
}

TEST_F(DatabaseTest, NestedTransactionsUseSavepoints)
{
    auto db = open();
    db->exec("CREATE TABLE t (x INTEGER)");
    auto count = [&] { return db->scalar("SELECT COUNT(*) FROM t").toInt(); };

    {
        Transaction outer(*db);
        db->exec("INSERT INTO t VALUES (1)");
        {
            Transaction inner(*db);
            EXPECT_EQ(db->transactionDepth(), 2);
            db->exec("INSERT INTO t VALUES (2)");
            // Goes back to the savepoint where inner began: row 2 disappears while row 1, written
            // by outer before it, stays.
            inner.rollback();
        }
        {
            Transaction inner(*db);
            db->exec("INSERT INTO t VALUES (3)");
            inner.commit();
        }
        outer.commit();
    }
    // Rows 1 and 3 are left, hence two rows with the sum 4; the sum shows that the right one was
    // undone.
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(db->scalar("SELECT SUM(x) FROM t").toInt(), 4);

    {
        Transaction outer(*db);
        Transaction inner(*db);
        db->exec("INSERT INTO t VALUES (9)");
        // Committing an inner transaction makes nothing permanent; it hands its changes to the
        // outer one, whose destructor then rolls them back with the rest.
        inner.commit();
        // outer leaves scope uncommitted: everything since it began is undone
    }
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(db->transactionDepth(), 0);

    {
        Transaction outer(*db);
        Transaction inner(*db);
        // Transactions must end in the reverse of the order they began. The refused commit leaves
        // outer in force, so it can still be rolled back, and that takes inner with it.
        EXPECT_THROW(outer.commit(), DbError);  // inner still open
        outer.rollback();
        EXPECT_THROW(inner.commit(), DbError);  // already undone by the outer rollback
    }
    EXPECT_EQ(db->transactionDepth(), 0);

    Transaction moved = db->transaction();
    db->exec("INSERT INTO t VALUES (5)");
    // Moving passes on the duty to finish: taker commits, and moved must do nothing when it is
    // destroyed. Row 5 joins 1 and 3, so the count is 3.
    Transaction taker(std::move(moved));
    taker.commit();
    EXPECT_EQ(count(), 3);
}

// Three files, each with one table, all written in one transaction.
class CrossFileTest : public DatabaseTest {
protected:
    // Gives each file one known row, so that a transaction that went through in part would show in
    // the file it missed. Key 1 in T_工事 is also what the duplicate insert in the failure test runs
    // into.
    void SetUp() override
    {
        main = open("\\QMV\\DATA\\TORVEL.MDB");
        site = open("\\QMV\\DATA\\GENBA001.MDB");
        stock = open("\\QMV\\DATA\\ZOREZ.MDB");
        main->exec("CREATE TABLE 工事テーブル (番号 INTEGER PRIMARY KEY, 工事名 TEXT)");
        main->exec("INSERT INTO 工事テーブル VALUES (1, '旧')");
        site->exec("CREATE TABLE 加工テーブル (行No INTEGER, 伸切寸 INTEGER)");
        site->exec("INSERT INTO 加工テーブル VALUES (1, 1000)");
        stock->exec("CREATE TABLE T_工事 (工事No INTEGER PRIMARY KEY, 工事名 TEXT)");
        stock->exec("INSERT INTO T_工事 VALUES (1, NULL)");
    }

    // Reads the whole file from disk, past any connection, so that tests can compare its content
    // byte for byte.
    QByteArray bytes(const std::shared_ptr<Database>& db) const
    {
        QFile f(db->path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Pairs each alias with the handle of its file; the same alias goes to Database::qualify
    // inside the work. The pointers do not own, and the members below keep the handles alive
    // meanwhile.
    std::vector<std::pair<QString, Database*>> others()
    {
        return {{"genba", site.get()}, {"zorez", stock.get()}};
    }

    std::shared_ptr<Database> main, site, stock;
};

TEST_F(CrossFileTest, CommitsEveryFileTogether)
{
    // The work gets one Database to write through: bare table names mean main's tables, qualified
    // ones those of the attached files. It does not commit by itself; returning normally is what
    // lets the commit happen.
    main->inTransactionWith(others(), [](Database& db) {
        db.exec("UPDATE 工事テーブル SET 工事名 = ? WHERE 番号 = 1", {"新"});
        db.exec("DELETE FROM " + Database::qualify("genba", "加工テーブル"));
        db.exec("UPDATE " + Database::qualify("zorez", "T_工事") + " SET 工事名 = ?", {"新"});
    });
    // Read back through each file's own handle.
    EXPECT_EQ(main->scalar("SELECT 工事名 FROM 工事テーブル").toString(), "新");
    EXPECT_EQ(site->scalar("SELECT COUNT(*) FROM 加工テーブル").toInt(), 0);
    EXPECT_EQ(stock->scalar("SELECT 工事名 FROM T_工事").toString(), "新");
    // The attached files must be gone from the connection again; an alias left behind would be in
    // the way of the next call that uses the same names.
    EXPECT_TRUE(main->rows("SELECT name FROM pragma_database_list WHERE name <> 'main'").empty());
}

TEST_F(CrossFileTest, FailureMidWayLeavesEveryFileUnchanged)
{
    // Taken before the cases run and compared after each one, so the second case also shows that
    // the first left nothing behind.
    const QByteArray beforeMain = bytes(main), beforeSite = bytes(site), beforeStock = bytes(stock);
    struct Case {
        const char* what;
        std::function<void(Database&)> work;
    };
    const Case cases[] = {
        {"a failing statement after two writes",
         [](Database& db) {
             db.exec("UPDATE 工事テーブル SET 工事名 = '新'");
             db.exec("DELETE FROM " + Database::qualify("genba", "加工テーブル"));
             // Fails on the primary key, since T_工事 already has a row 1, by which time two other
             // files have been written to within the transaction.
             db.exec("INSERT INTO " + Database::qualify("zorez", "T_工事") + " VALUES (1, 'dup')");
         }},
        {"an exception from the caller's own code",
         [](Database& db) {
             db.exec("UPDATE " + Database::qualify("zorez", "T_工事") + " SET 工事名 = '新'");
             db.exec("DELETE FROM " + Database::qualify("genba", "加工テーブル"));
             throw std::runtime_error("stop");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes any exception, as the first case ends in a DbError and the second in the caller's
        // own runtime_error; both must come out of the call after the rollback.
        EXPECT_ANY_THROW(main->inTransactionWith(others(), c.work));
        EXPECT_EQ(main->transactionDepth(), 0);
        EXPECT_EQ(main->scalar("SELECT 工事名 FROM 工事テーブル").toString(), "旧");
        EXPECT_EQ(site->scalar("SELECT COUNT(*) FROM 加工テーブル").toInt(), 1);
        EXPECT_TRUE(stock->scalar("SELECT 工事名 FROM T_工事").isNull());
        // Stricter than reading the values back: a file written and then put right with new
        // contents would differ in its bytes, if only in SQLite's change counter.
        EXPECT_EQ(bytes(main), beforeMain);
        EXPECT_EQ(bytes(site), beforeSite);
        EXPECT_EQ(bytes(stock), beforeStock);
    }
    // The aliases were detached: the same call works afterwards.
    main->inTransactionWith(others(), [](Database& db) {
        db.exec("DELETE FROM " + Database::qualify("genba", "加工テーブル"));
    });
    EXPECT_EQ(site->scalar("SELECT COUNT(*) FROM 加工テーブル").toInt(), 0);
}

TEST_F(CrossFileTest, AFileAnotherProgramHoldsIsTheOneNamed)
{
    // SQLite says "locked" of the whole; the error names the attached file
    // another program holds, not the one the transaction runs on.
    stock->exec("PRAGMA busy_timeout = 0");
    // With no wait on either connection, the lock below is reported at once instead of after five
    // seconds.
    main->exec("PRAGMA busy_timeout = 0");
    Database other(stock->path(), QStringLiteral("another-program"));
    other.exec("BEGIN IMMEDIATE");
    try {
        main->inTransactionWith(others(), [](Database& db) {
            // This write meets no lock, so the failure comes with the next one, and the last check
            // shows that the name set here was undone.
            db.exec("UPDATE 工事テーブル SET 工事名 = '新'");
            db.exec("UPDATE " + Database::qualify("zorez", "T_工事") + " SET 工事名 = '新'");
        });
        ADD_FAILURE() << "the write went through";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind, DbError::Kind::Busy);
        EXPECT_EQ(e.file, stock->path());
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf("locked"), -1) << e.what();
    }
    other.exec("ROLLBACK");
    EXPECT_EQ(main->scalar("SELECT 工事名 FROM 工事テーブル").toString(), "旧");
}

// A statement that meets another program's lock under WaitUnless: it waits
// as ever, asking before each try, and gives up at once when told to; when
// the holder lets go meanwhile, it goes through. The connection's own wait
// is back afterwards.
TEST_F(DatabaseTest, AWaitGivesUpWhenToldAndOtherwiseWaitsAsEver)
{
    struct Case {
        const char* what;
        int giveUpAt; // the ask that gives up; 0: none
        int letGoAt;  // the ask at which the holder lets go; 0: it holds on
        bool written;
    } cases[] = {
        {"given up at the first ask", 1, 0, false},
        {"given up later", 3, 0, false},
        {"waited out", 0, 0, false},
        {"the holder let go", 0, 2, true},
    };
    auto db = open();
    db->exec("CREATE TABLE t (v INTEGER)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db->exec("DELETE FROM t");
        // Short enough that a wait nobody cuts short ends soon.
        db->exec("PRAGMA busy_timeout = 200");
        Database other(db->path(), QStringLiteral("another-program"));
        other.exec("BEGIN IMMEDIATE");
        bool holding = true;
        int asked = 0;
        std::optional<DbError::Kind> failed;
        {
            // asked counts from 1, so a 0 in the table matches no ask. With letGoAt 2, the second
            // ask ends the other transaction and returns false, and the next try succeeds; with
            // giveUpAt 3, the asks return false, false, true.
            const WaitUnless wait(*db, [&] {
                ++asked;
                if (asked == c.letGoAt && holding) {
                    other.exec("ROLLBACK");
                    holding = false;
                }
                return asked == c.giveUpAt;
            });
            try {
                db->exec("INSERT INTO t VALUES (1)");
            } catch (const DbError& e) {
                failed = e.kind;
            }
        }
        // The holder may already have rolled back inside the wait, and a second ROLLBACK with no
        // transaction open would throw.
        if (holding)
            other.exec("ROLLBACK");
        EXPECT_EQ(failed, c.written ? std::nullopt : std::optional(DbError::Kind::Busy));
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM t").toInt(), c.written ? 1 : 0);
        // A wait that is told to stop ends at exactly that ask. Otherwise the number of tries
        // depends on timing, so the test asks just for more than one.
        if (c.giveUpAt)
            EXPECT_EQ(asked, c.giveUpAt);
        else
            EXPECT_GT(asked, 1);
        EXPECT_EQ(db->scalar("PRAGMA busy_timeout").toInt(), 200);
    }
    db->exec("PRAGMA busy_timeout = 5000");
}

TEST_F(DatabaseTest, EveryErrorCarriesItsFile)
{
    auto db = open();
    // Turns an action into the file and kind of the DbError it throws. If nothing is thrown, the
    // pair is an empty name and Kind::Other, which meets none of the expectations below, so a
    // missing error is noticed.
    const auto fileOf = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const DbError& e) {
            return std::pair(e.file, e.kind);
        }
        return std::pair(QString(), DbError::Kind::Other);
    };
    // A table that does not exist counts as Damaged, apart from Missing, which is the kind for a
    // file that is not there.
    EXPECT_EQ(fileOf([&] { db->exec("SELECT * FROM 無いテーブル"); }), std::pair(db->path(), DbError::Kind::Damaged));
    EXPECT_EQ(fileOf([&] { db->execBatch("INSERT INTO nothing VALUES (?)", {{1}}); }).first, db->path());
    EXPECT_EQ(fileOf([] { DatabaseRegistry::open("\\QMV\\DATA\\NONE.MDB"); }).second, DbError::Kind::Missing);
    EXPECT_FALSE(fileOf([] { DatabaseRegistry::open("\\QMV\\DATA\\NONE.MDB"); }).first.isEmpty());
    // The second commit comes from misuse and not from SQLite refusing a statement, yet its error
    // carries the file's path like the others.
    EXPECT_EQ(fileOf([&] {
                  Transaction tx(*db);
                  tx.commit();
                  tx.commit();
              }).first,
              db->path());
}

TEST_F(CrossFileTest, RefusesWhileATransactionIsOpen)
{
    {
        Transaction tx(*main);
        EXPECT_THROW(main->inTransactionWith(others(), [](Database&) {}), DbError);
    }
    {
        // An open transaction on one of the other handles is reason enough to refuse, not just one
        // on the handle that makes the call.
        Transaction tx(*site);
        EXPECT_THROW(main->inTransactionWith(others(), [](Database&) {}), DbError);
    }
    // Neither refusal may leave a file attached to main.
    EXPECT_TRUE(main->rows("SELECT name FROM pragma_database_list WHERE name <> 'main'").empty());
}

} // namespace
} // namespace qmv
