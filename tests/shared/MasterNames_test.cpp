/*
 * Names are looked up by code, the next free shape code is worked out, and typed text is checked
 * and cleaned. The Names tests share a session whose three databases SetUp builds from the schema,
 * and each test inserts just the rows it needs before asking. A missing row and a Null name both
 * give an empty text, whereas a database that is not open raises DbError. The remaining tests need
 * no database; the one on refused characters scripts the message boxes instead.
 */
#include "shared/MasterNames.h"

#include "SharedFixture.h"
#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "shared/schema/Schema.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared;

namespace {

class Names : public test::SharedTest {
protected:
    void SetUp() override
    {
        s.dbTorvel = test::makeDb(schema::kTorvel, schema::torvelTables());
        s.dbKyaku = test::makeDb(schema::kKyaku, schema::kyakuTables());
        s.dbGenba = test::makeDb("\\QMV\\DATA\\GENBA001.MDB", schema::genbaTables());
    }
};

TEST_F(Names, MemberNameFromTheTableTheModeChooses)
{
    test::insertRow(*s.dbTorvel, "部位名テーブル", {{"番号", 3}, {"部位名", "柱"}, {"記号", "C"}});
    test::insertRow(*s.dbTorvel, "部位名２テーブル", {{"番号", 3}, {"部位名", "大梁"}, {"記号", "G"}});
    test::insertRow(*s.dbTorvel, "部位名テーブル", {{"番号", 4}, {"部位名", QVariant()}, {"記号", "B"}});
    EXPECT_EQ(Get_BuiMei(s, 3), "柱");
    EXPECT_EQ(Get_BuiMei(s, 4), "");
    EXPECT_EQ(Get_BuiMei(s, 9), "");
    // The mode is read at each call: 2 turns to 部位名２テーブル, while 1 and the session's initial value
    // use 部位名テーブル. The same number 3 is in both tables, so the name tells which one was read.
    s.ShukkabiMode = 2;
    EXPECT_EQ(Get_BuiMei(s, 3), "大梁");
    s.ShukkabiMode = 1;
    EXPECT_EQ(Get_BuiMei(s, 3), "柱");
    // Codes are 32-bit: a large number is simply not found.
    EXPECT_EQ(Get_BuiMei(s, 70000), "");
}

TEST_F(Names, CustomerAndPatternNames)
{
    // 70000 does not fit in 16 bits and would shrink to 4464, so finding the name shows that the
    // code keeps its full width.
    test::insertRow(*s.dbKyaku, "T_取引先", {{"会社コード", 70000}, {"会社名", "鉄筋商事"}});
    test::insertRow(*s.dbKyaku, "T_取引先", {{"会社コード", 5}, {"会社名", QVariant()}});
    EXPECT_EQ(Get_TorihikiMei(s, 70000), "鉄筋商事");
    EXPECT_EQ(Get_TorihikiMei(s, 5), "");
    EXPECT_EQ(Get_TorihikiMei(s, 6), "");
    test::insertRow(*s.dbTorvel, "拡張形状名テーブル", {{"形状パターン", 1}, {"形状名", "平面ひろい"}});
    EXPECT_EQ(Get_KeijouPatternMei(s, 1), "平面ひろい");
    EXPECT_EQ(Get_KeijouPatternMei(s, 2), "");
}

TEST_F(Names, ClosedDatabaseGoesToTheCaller)
{
    s.dbKyaku.reset();
    EXPECT_THROW(Get_TorihikiMei(s, 1), DbError);
}

TEST_F(Names, NextShapeCode)
{
    EXPECT_EQ(Next_KeijouCd(s), 1);
    test::insertRow(*s.dbGenba, "加工テーブル", {{"行No", 1}, {"形状Cd", QVariant()}});
    // A Null code counts as no code, so the numbering still starts at 1.
    EXPECT_EQ(Next_KeijouCd(s), 1);
    test::insertRow(*s.dbGenba, "加工テーブル", {{"行No", 2}, {"形状Cd", 41}});
    test::insertRow(*s.dbGenba, "加工テーブル", {{"行No", 3}, {"形状Cd", 7}});
    // The largest code decides, not the latest row or the number of rows: 41 + 1 = 42, although 7
    // was inserted last.
    EXPECT_EQ(Next_KeijouCd(s), 42);
    // The next code of the largest whole number does not exist.
    test::insertRow(*s.dbGenba, "加工テーブル", {{"行No", 4}, {"形状Cd", 2147483647}});
    EXPECT_THROW(Next_KeijouCd(s), vb::OverflowError);
}

TEST(CharIndex, OlderFormulaCharacters)
{
    EXPECT_EQ(Get_CharIndex("a"), 0);
    EXPECT_EQ(Get_CharIndex("J"), 9);
    EXPECT_EQ(Get_CharIndex("r"), 10);
    EXPECT_EQ(Get_CharIndex("z"), 11);
    EXPECT_EQ(Get_CharIndex("0"), 12);
    // The ten digits follow the twelve letter places, so "9" gives 12 + 9 = 21.
    EXPECT_EQ(Get_CharIndex("9"), 21);
    EXPECT_EQ(Get_CharIndex("K"), -1);
    EXPECT_EQ(Get_CharIndex("Ａ"), -1);
}

TEST(BadChar, RefusedCharactersAndTheirMessage)
{
    ScriptedMessages msgs;
    EXPECT_EQ(Check_BadChar("鉄筋工事", "工事名"), 0);
    EXPECT_TRUE(msgs.shown().isEmpty());

    // The message shows some characters in full-width form although those forms are accepted
    // below; the text is compared exactly as it stands.
    const QString expected = QStringLiteral("工事名 に # ！ ， \" $ % & \\’は使えません");
    msgs.answer(Mb::OK).answer(Mb::OK).answer(Mb::OK);
    EXPECT_EQ(Check_BadChar("ab&cd", "工事名"), 3);
    // The result is no index. Places count from 1 and are added up: "!" at 1 and "," at 4 give 5,
    // while the lone "&" above gives 3. Zero alone means the text is accepted.
    EXPECT_EQ(Check_BadChar("!ab,c", "表示用工事名"), 5);
    EXPECT_GT(Check_BadChar("a$", "工事名"), 0);
    ASSERT_EQ(msgs.shown().size(), 3);
    EXPECT_EQ(msgs.shown()[0].text, expected);
    EXPECT_EQ(msgs.shown()[0].title, "入力エラー");
    EXPECT_EQ(msgs.shown()[0].style, Mb::OKOnly);
    EXPECT_EQ(msgs.shown()[1].text, QStringLiteral("表示用工事名 に # ！ ， \" $ % & \\’は使えません"));
    // Full-width forms pass.
    EXPECT_EQ(Check_BadChar("！，＃％＆＂＼＇＄", "工事名"), 0);
    // Still the three messages from the refused texts, so accepting a text shows nothing.
    EXPECT_EQ(msgs.shown().size(), 3);
}

TEST(CrLf, LineBreaksRemoved)
{
    // A lone CR or a lone LF goes as well as the pair.
    EXPECT_EQ(Del_CrLf("A\r\nB\nC\r"), "ABC");
    EXPECT_EQ(Del_CrLf("ABC"), "ABC");
}

} // namespace
