// Clearing the daily production entries driven by the form's keys.

#include "ProjectFixture.h"

#include "platform/grid/DataGrid.h"
#include "shared/schema/Schema.h"
#include "zoriri/forms/NIPO_GOWASAN.h"

#include <gtest/gtest.h>

namespace qmv::zoriri::test {

namespace {
const QString kNipo = QStringLiteral("NIPO_GOWASAN");
}

class NipoGowasanTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        zorez = DatabaseRegistry::open(QString::fromLatin1(schema::kZorez));
        zorez->exec(QStringLiteral("UPDATE T_工事 SET 工事名 = '渋谷工事' WHERE 工事No = 12"));
    }
    void entries(int project, int n)
    {
        Transaction tx(torvel());
        for (int i = 0; i < n; ++i)
            torvel().exec(QStringLiteral("INSERT INTO T_日報月報 (工事No, 太さ) VALUES (?, ?)"), {project, 10 + i});
        tx.commit();
    }
    int count(int project)
    {
        return torvel().scalar(QStringLiteral("SELECT COUNT(*) FROM T_日報月報 WHERE 工事No = ?"), {project}).toInt();
    }
    int total() { return torvel().scalar(QStringLiteral("SELECT COUNT(*) FROM T_日報月報")).toInt(); }
    NIPO_GOWASAN* open() { return showAs<NIPO_GOWASAN>(kNipo); }
    void number(const QString& n) { enterText(kNipo, QStringLiteral("txtNo"), n); }
    std::shared_ptr<Database> zorez;
};

TEST_F(NipoGowasanTest, ClearsTheEntriesOfOneProject)
{
    entries(12, 3);
    entries(40, 1);
    auto* f = open();
    number(QStringLiteral("12"));
    key(kNipo, VbKey::Return);
    EXPECT_EQ(f->data()->field(QStringLiteral("工事No")).toInt(), 12);
    EXPECT_EQ(focused(kNipo), QStringLiteral("cmdNIPOGowasan"));

    msgs.answer(Mb::No, QStringLiteral("現在、工事[ 渋谷工事 ]は\r3行のデータが登録されています\rこのデータを削除してもよいですか？"));
    key(kNipo, VbKey::F1);
    EXPECT_EQ(msgs.shown().last().style, Mb::YesNo + Mb::Question + Mb::DefaultButton2);
    EXPECT_EQ(count(12), 3);

    msgs.answer(Mb::Yes, QStringLiteral("3行のデータ"));
    msgs.answer(Mb::OK, QStringLiteral("データを削除しました"));
    key(kNipo, VbKey::F1);
    EXPECT_EQ(count(12), 0);
    EXPECT_EQ(count(40), 1);
    EXPECT_TRUE(f->control(QStringLiteral("txtNo"))->isEnabled());
    EXPECT_EQ(focused(kNipo), QStringLiteral("txtNo"));
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(NipoGowasanTest, ANumberOutsideTheStockListIsNamedByItsNumber)
{
    entries(777, 2);
    open();
    number(QStringLiteral("777"));
    const int beeps = msgs.beeps();
    msgs.answer(Mb::Yes, QStringLiteral("現在、工事[ 工事NO : 777  ]は\r2行のデータ"));
    msgs.answer(Mb::OK, QStringLiteral("データを削除しました"));
    key(kNipo, VbKey::F1);
    EXPECT_EQ(msgs.beeps(), beeps + 1);
    EXPECT_EQ(count(777), 0);
}

TEST_F(NipoGowasanTest, NothingToClear)
{
    open();
    number(QString());
    msgs.answer(Mb::OK, QStringLiteral("工事Noを入力して下さい"));
    key(kNipo, VbKey::F1);
    number(QStringLiteral("12"));
    msgs.answer(Mb::OK, QStringLiteral("現在、工事[ 渋谷工事 ]には\r\rデータが登録されていません"));
    key(kNipo, VbKey::F1);
    msgs.answer(Mb::OK, QStringLiteral("現在、データが登録されていません"));
    key(kNipo, VbKey::F5);
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(NipoGowasanTest, ClearsAllEntries)
{
    entries(12, 200);
    entries(40, 50);
    open();
    msgs.answer(Mb::No, QStringLiteral("現在、全体で 250行のデータが登録されています\r\r全てのデータを削除してもよいですか？"));
    key(kNipo, VbKey::F5);
    EXPECT_EQ(total(), 250);
    msgs.answer(Mb::Yes, QStringLiteral("250行"));
    msgs.answer(Mb::OK, QStringLiteral("全てのデータを削除しました"));
    key(kNipo, VbKey::F5);
    EXPECT_EQ(total(), 0);
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(NipoGowasanTest, ListKeysAndExit)
{
    auto* f = open();
    number(QStringLiteral("12"));
    key(kNipo, VbKey::Return);
    key(kNipo, VbKey::PageDown);
    EXPECT_EQ(f->data()->field(QStringLiteral("工事No")).toInt(), 13);
    EXPECT_EQ(text(kNipo, QStringLiteral("txtNo")), QStringLiteral("13"));
    key(kNipo, VbKey::Up);
    EXPECT_EQ(f->data()->field(QStringLiteral("工事No")).toInt(), 12);
    key(kNipo, VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(kNipo));
    EXPECT_EQ(front(), QStringLiteral("NIPOMENU"));
}

} // namespace qmv::zoriri::test
