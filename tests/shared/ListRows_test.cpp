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
        SystemInfo::setFixedNow(QDateTime(QDate(2024, 1, 2), QTime(9, 5, 3)));
    }
    void TearDown() override
    {
        SystemInfo::setFixedNow(QDateTime());
        test::SharedTest::TearDown();
    }
    void row(int gyo, const QVariant& cut, const QVariant& count, const QVariant& places, const QVariant& total,
             const QVariant& status = QVariant())
    {
        test::insertRow(*s.dbGenba, "加工テーブル",
                        {{"行No", gyo}, {"伸切寸", cut}, {"本数", count}, {"ヶ所", places}, {"合計", total},
                         {"行ステータス", status}});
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

TEST_F(Rows, CompleteLastLineStays)
{
    row(1, 1000, 2, 1, 2);
    row(2, 1500, 1, 3, 3);
    EXPECT_EQ(DadorTable_check1(s), 0);
    EXPECT_EQ(remaining(), (QList<int>{1, 2}));
    EXPECT_TRUE(env.readFile(kLog).isEmpty());
}

TEST_F(Rows, IncompleteTailIsDeletedLastLineFirstAndLogged)
{
    row(1, 1000, 2, 1, 2);
    row(2, 1000, 0, 1, 0);
    row(3, 1000, 0, 1, 0);
    row(4, 1000, 0, 1, 0);
    EXPECT_EQ(DadorTable_check1(s), 3);
    EXPECT_EQ(remaining(), QList<int>{1});
    const QByteArray bytes = env.readFile(kLog);
    const QStringList lines = QString::fromLocal8Bit(bytes).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(bytes.startsWith("\"4 "));
    EXPECT_TRUE(lines[2].startsWith("\"2 "));
    EXPECT_TRUE(bytes.contains("(DadorTable_check1)  9:05:03\""));
}

TEST_F(Rows, BlankLineInsertedOnPurposeStaysWithOrWithoutCutLength)
{
    row(1, 1000, 2, 1, 2);
    row(2, QVariant(), QVariant(), QVariant(), QVariant());
    row(3, 0, QVariant(), QVariant(), QVariant(), "N");
    row(4, 1000, 0, 0, 0);
    EXPECT_EQ(DadorTable_check1(s), 1);
    EXPECT_EQ(remaining(), (QList<int>{1, 2, 3}));

    s.dbGenba->exec("UPDATE 加工テーブル SET 伸切寸 = NULL WHERE 行No = 3");
    EXPECT_EQ(DadorTable_check1(s), 0);
    EXPECT_EQ(remaining(), (QList<int>{1, 2, 3}));
}

TEST_F(Rows, NoCompleteLineEmptiesTheList)
{
    row(1, QVariant(), 1, 1, 1);
    row(2, 1000, 1, 1, QVariant());
    s.DadorLogOpen = 0;  // no log open: rows still go, nothing is written
    EXPECT_EQ(DadorTable_check1(s), 2);
    EXPECT_TRUE(remaining().isEmpty());
    EXPECT_TRUE(env.readFile(kLog).isEmpty());
    EXPECT_EQ(DadorTable_check1(s), 0);
}

TEST(FieldText, NullNumbersAndTexts)
{
    EXPECT_EQ(Get_FieldText(QVariant()), "");
    EXPECT_EQ(Get_FieldText(QVariant(0)), "0");
    EXPECT_EQ(Get_FieldText(QVariant(1250.0)), "1250");
    EXPECT_EQ(Get_FieldText(QVariant(12.5)), "12.5");
    EXPECT_EQ(Get_FieldText(QVariant("柱")), "柱");
}

} // namespace
