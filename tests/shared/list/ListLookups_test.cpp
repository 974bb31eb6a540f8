/*
 * Checks lookups that need no database (which diameters are accepted, how a floor number is
 * written), names held in a cache loaded from the master database, and values taken from the line
 * before a given line number. The database tests write through genba and master, the connections
 * their fixture opens. The lookups of a line before read the processing list through a
 * ListRepository, whose scope decides which rows can count as that line, and they must follow
 * later writes; the name cache must not.
 */
#include "shared/list/ListLookups.h"

#include "ListFixture.h"
#include "shared/list/ListRepository.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::list;

namespace {

TEST(ListLookups, DiameterTest)
{
    for (int d : {6, 7, 9, 10, 11, 12, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51})
        EXPECT_TRUE(Is_Futosa(d)) << d;
    // These lie in the gaps between accepted sizes, just past 51, or at and below zero. 4294967312
    // is 2^32 + 16, so cutting the argument to 32 bits would turn it into the accepted 16.
    for (int64_t d : {0LL, -6LL, 8LL, 14LL, 17LL, 50LL, 52LL, 4294967312LL})
        EXPECT_FALSE(Is_Futosa(d)) << d;
}

TEST(ListLookups, FloorText)
{
    struct Case {
        int64_t floor;
        QString text;
    };
    // A single digit is padded with a blank to two places, and a basement takes Ｂ in place of the
    // minus sign, so -5 gives "Ｂ5階". 75 is still written as a number, 76 and 77 have letters of
    // their own, and -6, 78 and 79 give an empty text.
    for (const Case& c : {Case{1, " 1 階"}, Case{5, " 5 階"}, Case{12, "12 階"}, Case{0, " 0 階"},
                          Case{-5, "Ｂ5階"}, Case{-1, "Ｂ1階"}, Case{75, "75 階"}, Case{76, "Ｒ階"}, Case{77, "Ｐ階"},
                          Case{78, ""}, Case{-6, ""}, Case{79, ""}})
        EXPECT_EQ(Search_Kai(c.floor), c.text) << c.floor;
}

class ListLookupsDb : public test::ListTest {
protected:
    // Overwrites a name in a row that must already exist, since an UPDATE that matches no 番号
    // changes nothing and raises no error. The name is bound, so O'Neil needs no escaping and a
    // null QVariant stores Null.
    void name(const QString& table, const QString& column, int no, const QVariant& text)
    {
        master->exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE 番号 = ?").arg(table, column), {text, no});
    }
};

TEST_F(ListLookupsDb, MasterNamesAreReadOnceWhenTheListOpens)
{
    name("部位名テーブル", "部位名", 1, "基礎");
    name("部位名テーブル", "部位名", 2, QVariant());
    name("名称名テーブル", "名称名", 4, "O'Neil");
    name("名称名テーブル", "名称名", 9, "O'Neil");
    name("符号名テーブル", "符号名", 12, "Fg1");
    master->exec("INSERT INTO 部位名２テーブル (番号, 部位名) VALUES (1, ?)", {"柱"});

    const MasterNameCache c = MasterNameCache::load(*master, 0);
    // Changes after opening are not seen: no query runs per lookup.
    name("部位名テーブル", "部位名", 1, "変更");
    EXPECT_EQ(c.Search_Bui(1), "基礎");
    // A Null name and a number without a name both read as an empty text.
    EXPECT_EQ(c.Search_Bui(2), "");
    EXPECT_EQ(c.Search_Bui(11), "");
    EXPECT_EQ(c.Search_Meisyo(4), "O'Neil");
    EXPECT_EQ(c.Search_Meisyo(100), "");
    EXPECT_EQ(c.Search_MeisyoNo("O'Neil"), 4);  // the lowest number of a doubled name
    EXPECT_EQ(c.Search_MeisyoNo("o'neil"), 4);
    // Case is ignored, but the whole name has to match: "O" does not find O'Neil. 0 is the answer
    // for no match, and for an empty text too.
    EXPECT_EQ(c.Search_MeisyoNo("O"), 0);
    EXPECT_EQ(c.Search_MeisyoNo(""), 0);
    EXPECT_EQ(c.Search_Fugo(12), "Fg1");
    EXPECT_EQ(c.Search_FugoNo("FG1"), 12);
    EXPECT_EQ(c.Search_FugoNo("none"), 0);

    // The second argument of load chooses the source of the 部位 names: with 2, number 1 gives 柱
    // from 部位名２テーブル, where 0 gave 基礎. A default-made cache answers with empty texts.
    EXPECT_EQ(MasterNameCache::load(*master, 2).Search_Bui(1), "柱");
    EXPECT_EQ(MasterNameCache().Search_Bui(1), "");
}

TEST_F(ListLookupsDb, PreviousLineOfAnEmptyListGivesTheMissingValues)
{
    ListRepository repo(*genba);
    PreviousLine p(repo);
    EXPECT_EQ(p.Last_IndexNo(), 0);
    EXPECT_EQ(p.Get_PrevBui(1), 0);
    // With no line before, the floor is the number 0. A line before that exists but has a Null 階
    // gives an empty text instead.
    EXPECT_EQ(p.Get_PrevKai(1), QVariant(0));
    EXPECT_EQ(p.Get_PrevMeisyo(1), "");
    EXPECT_EQ(p.Get_PrevFugo(1), "");
    EXPECT_EQ(p.Get_PrevTori1(1), "");
    EXPECT_EQ(p.Get_PrevTori2(1), "");
    EXPECT_EQ(p.Get_PrevTori3(1), "");
    EXPECT_EQ(p.Get_PrevFutosa(1), 0);
    EXPECT_EQ(p.Get_PrevKeijouNo(1), "");
    EXPECT_EQ(p.Get_PrevPageGyo(1), QVariant(0));
    EXPECT_EQ(p.Get_PrevHonsu(1), "");
    EXPECT_EQ(p.Get_PrevKasho(1), "");
    EXPECT_EQ(p.Get_PrevTourokuMei(1), 0);
}

TEST_F(ListLookupsDb, WithinARegisteredNameTheLineBeforeIsTheNamesOwn)
{
    // Two names' lines interleave in the project-wide numbering.
    addRow({{"行No", 1}, {"頁", 1}, {"行", 1}, {"登録名", 1}, {"符号", "A"}});
    addRow({{"行No", 2}, {"頁", 1}, {"行", 2}, {"登録名", 2}, {"符号", "B"}});
    addRow({{"行No", 3}, {"頁", 1}, {"行", 3}, {"登録名", 1}, {"符号", "C"}});
    addRow({{"行No", 4}, {"頁", 1}, {"行", 4}, {"登録名", 2}, {"符号", "D"}});
    ListRepository all(*genba);
    ListRepository name1(*genba, RowScope::registeredName(1));
    ListRepository name2(*genba, RowScope::registeredName(2));
    EXPECT_EQ(PreviousLine(all).Get_PrevFugo(3), "B");    // the whole list: line 2
    EXPECT_EQ(PreviousLine(name1).Get_PrevFugo(3), "A");  // the name's own line
    EXPECT_EQ(PreviousLine(name1).Get_PrevFugo(1), "");   // its first line has none
    EXPECT_EQ(PreviousLine(name2).Get_PrevFugo(4), "B");
    // A line not stored yet follows the name's last line.
    EXPECT_EQ(PreviousLine(name1).Get_PrevFugo(5), "C");
    EXPECT_EQ(PreviousLine(name2).Get_PrevFugo(5), "D");
}

// The line before is read once while nothing is written; a write, by this
// program or by another one on the same file, is seen at the next lookup,
// and so is a write rolled back.
TEST_F(ListLookupsDb, TheLineBeforeFollowsEveryWriteToTheFile)
{
    addRow({{"行No", 1}, {"頁", 1}, {"行", 1}, {"登録名", 1}, {"符号", "A"}});
    const ListRepository name1(*genba, RowScope::registeredName(1));
    EXPECT_EQ(PreviousLine(name1).Get_PrevFugo(2), "A");

    genba->exec("UPDATE 加工テーブル SET 符号 = 'B'");
    EXPECT_EQ(PreviousLine(name1).Get_PrevFugo(2), "B");

    {
        // A second connection to the same file. Its write does not pass through genba, so watching
        // genba's own statements would not reveal it.
        Database other(genba->path(), QStringLiteral("another program"));
        other.exec("UPDATE 加工テーブル SET 符号 = 'C'");
    }
    EXPECT_EQ(PreviousLine(name1).Get_PrevFugo(2), "C");

    {
        auto tx = genba->transaction();
        genba->exec("UPDATE 加工テーブル SET 符号 = 'D'");
        // The open transaction sees its own D. If that line were still remembered after the
        // rollback, the next lookup would give a value that was never committed.
        EXPECT_EQ(PreviousLine(name1).Get_PrevFugo(2), "D");
        tx.rollback();
    }
    EXPECT_EQ(PreviousLine(name1).Get_PrevFugo(2), "C");

    // Asked again with nothing written: the same mark, the same line.
    const auto mark = genba->changeMark();
    // Checked first, because two missing marks could compare equal below and prove nothing.
    ASSERT_TRUE(mark);
    EXPECT_EQ(PreviousLine(name1).Get_PrevFugo(2), "C");
    EXPECT_EQ(genba->changeMark(), mark);
}

TEST_F(ListLookupsDb, PreviousLineValuesAndTheirNullValues)
{
    addRow({{"行No", 1}, {"部位", 3}, {"階", 2}, {"名称", "FG'1"}, {"符号", "C1"}, {"通り1", "X1"}, {"通り2", "Y1"},
            {"通り3", "Y5"}, {"登録名", 3}, {"太さ", 16}, {"形状No", 12}, {"頁行", "1\r /\r1"}, {"本数", 7},
            {"ヶ所", 2}});
    addRow({{"行No", 2}});  // every column Null
    ListRepository repo(*genba);
    PreviousLine p(repo);
    EXPECT_EQ(p.Last_IndexNo(), 2);
    EXPECT_EQ(p.Get_PrevBui(2), 3);
    EXPECT_EQ(p.Get_PrevKai(2), QVariant(2));
    EXPECT_EQ(p.Get_PrevMeisyo(2), "FG'1");
    EXPECT_EQ(p.Get_PrevFugo(2), "C1");
    EXPECT_EQ(p.Get_PrevTori1(2), "X1");
    EXPECT_EQ(p.Get_PrevTori2(2), "Y1");
    EXPECT_EQ(p.Get_PrevTori3(2), "Y5");
    EXPECT_EQ(p.Get_PrevTourokuMei(2), 0);  // never joins the line before's registered name
    EXPECT_EQ(p.Get_PrevFutosa(2), 16);
    EXPECT_EQ(p.Get_PrevKeijouNo(2), "12");
    EXPECT_EQ(p.Get_PrevPageGyo(2), QVariant("1\r /\r1"));
    EXPECT_EQ(p.Get_PrevHonsu(2), "7");
    EXPECT_EQ(p.Get_PrevKasho(2), "2");

    EXPECT_EQ(p.Get_PrevBui(3), 0);
    EXPECT_EQ(p.Get_PrevKai(3), QVariant(""));
    EXPECT_EQ(p.Get_PrevMeisyo(3), "");
    EXPECT_EQ(p.Get_PrevFutosa(3), 0);
    EXPECT_EQ(p.Get_PrevKeijouNo(3), "");
    EXPECT_EQ(p.Get_PrevPageGyo(3), QVariant(0));
    EXPECT_EQ(p.Get_PrevHonsu(3), "");  // Null, not "0"
    EXPECT_EQ(p.Get_PrevKasho(3), "");
}

} // namespace
