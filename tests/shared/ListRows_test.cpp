/*
 * Rows named by their ids are taken out of 加工テーブル, and the tests compare what stays in the table
 * with what reaches the log file. SetUp puts the database, the log path, the log switch and a
 * fixed time into the session `s`, which DadorTable_check1 and removeBegunLines read. A test
 * inserts lines with row(), passes the returned ids to one of the two calls, then reads the table
 * through remaining() and the log through the test environment. The last test stands apart and
 * checks how field values become text.
 */
#include "shared/ListRows.h"

#include "SharedFixture.h"
#include "platform/core/SystemInfo.h"
#include "shared/schema/Schema.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared;

namespace {

const QString kLog = QStringLiteral("\\QMV\\DATA\\GENBA001\\DadorLog20240102.txt");

class Rows : public test::SharedTest {
protected:
    void SetUp() override
    {
        s.dbGenba = test::makeDb("\\QMV\\DATA\\GENBA001.MDB", schema::genbaTables());
        s.DadorLogPath = kLog;
        s.DadorLogOpen = 1;
        // The log line carries the time of day, so the clock is held at 9:05:03 to let the test
        // compare it as text.
        SystemInfo::setFixedNow(QDateTime(QDate(2024, 1, 2), QTime(9, 5, 3)));
    }
    void TearDown() override
    {
        // The fixed time is static state, so an empty one replaces it here and 9:05:03 does not
        // carry over into later tests.
        SystemInfo::setFixedNow(QDateTime());
        test::SharedTest::TearDown();
    }
    // A line as another program may leave it; returns its row id.
    int64_t row(int gyo, const QVariant& cut, const QVariant& count, const QVariant& places, const QVariant& total,
                const QVariant& status = QVariant())
    {
        test::insertRow(*s.dbGenba, "加工テーブル",
                        {{"行No", gyo}, {"伸切寸", cut}, {"本数", count}, {"ヶ所", places}, {"合計", total},
                         {"行ステータス", status}});
        // The id belongs to the latest insert on this connection, so it has to be read before
        // anything else is inserted.
        return s.dbGenba->lastInsertId();
    }
    QList<int> remaining()
    {
        QList<int> out;
        QSqlQuery q = s.dbGenba->exec("SELECT 行No FROM 加工テーブル ORDER BY 行No");
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
    QString log() { return QString::fromUtf8(env.readFile(kLog)); }
};

// Only the rows named go, whatever the others lack: an empty list of the
// entry's begun lines removes nothing from a list without a complete line.
TEST_F(Rows, OnlyTheNamedRowsGoWhateverTheOthersLack)
{
    // Both lines are incomplete, so a removal that looked for unfinished lines by itself would
    // find something to take here.
    row(1, QVariant(), QVariant(), QVariant(), QVariant());
    row(2, 1000, 0, 1, 0);
    EXPECT_EQ(DadorTable_check1(s, {}), 0);
    EXPECT_EQ(remaining(), (QList<int>{1, 2}));
    EXPECT_TRUE(env.readFile(kLog).isEmpty());
}

TEST_F(Rows, NamedRowsAreDeletedLastLineFirstLoggedAndTheGapsClosed)
{
    row(1, 1000, 2, 1, 2);
    const int64_t two = row(2, 1000, 0, 1, 0);
    row(3, 1000, 2, 1, 2);
    const int64_t four = row(4, 1000, 2, 1, 2, "N");  // whatever it holds
    EXPECT_EQ(DadorTable_check1(s, {two, four}), 2);
    EXPECT_EQ(remaining(), (QList<int>{1, 2}));
    const QByteArray bytes = env.readFile(kLog);
    const QStringList lines = QString::fromLocal8Bit(bytes).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("\"4 "));
    EXPECT_TRUE(lines[1].startsWith("\"2 "));
    EXPECT_TRUE(bytes.contains("(DadorTable_check1)  9:05:03\""));
}

TEST_F(Rows, ARowAlreadyGoneIsPassedOverAndWithoutTheLogNothingIsWritten)
{
    row(1, 1000, 2, 1, 2);
    const int64_t two = row(2, QVariant(), QVariant(), QVariant(), QVariant());
    s.dbGenba->exec("DELETE FROM 加工テーブル WHERE 行No = 2");
    // The result counts rows really deleted, so an id whose row has gone adds nothing and raises
    // no error.
    EXPECT_EQ(DadorTable_check1(s, {two}), 0);
    const int64_t again = row(2, QVariant(), QVariant(), QVariant(), QVariant());
    s.DadorLogOpen = 0;  // no log open: the row still goes, nothing is written
    EXPECT_EQ(removeBegunLines(s, kUnfinishedLineLog, {again}).size(), 1u);
    EXPECT_EQ(remaining(), QList<int>{1});
    EXPECT_TRUE(env.readFile(kLog).isEmpty());
}

TEST_F(Rows, AFailedRemovalRemovesNothing)
{
    const int64_t one = row(1, QVariant(), QVariant(), QVariant(), QVariant());
    const int64_t two = row(2, QVariant(), QVariant(), QVariant(), QVariant());
    // SQLite's ABORT backs out only the refused statement. Any delete done before it would stay
    // unless the whole removal is rolled back, and the log must not speak of a row that is still
    // there.
    s.dbGenba->exec("CREATE TRIGGER keep_two BEFORE DELETE ON 加工テーブル WHEN old.行No = 2 "
                    "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_THROW(removeBegunLines(s, kUnfinishedLineLog, {one, two}), std::exception);
    EXPECT_EQ(remaining(), (QList<int>{1, 2}));
    EXPECT_TRUE(env.readFile(kLog).isEmpty());
}

TEST(FieldText, NullNumbersAndTexts)
{
    EXPECT_EQ(Get_FieldText(QVariant()), "");
    EXPECT_EQ(Get_FieldText(QVariant(0)), "0");
    // A whole number held as a double gets no decimal point, while 12.5 keeps its fraction.
    EXPECT_EQ(Get_FieldText(QVariant(1250.0)), "1250");
    EXPECT_EQ(Get_FieldText(QVariant(12.5)), "12.5");
    EXPECT_EQ(Get_FieldText(QVariant("柱")), "柱");
}

} // namespace
