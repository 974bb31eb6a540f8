/*
 * Checks the values a list line derives from its stored fields: page and row, the label with its
 * marks, the grid line text, the row label and the standard bar fields. Most groups pair a
 * function that computes a result with one that writes it into a ListLine, and the tests cover
 * both sides. The label depends on the line number, the range mark and the transfer date together,
 * so the functions that change a number or a mark also rewrite pageRow.
 */
#include "shared/list/LineDerived.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::list;

namespace {

const QString CR = QStringLiteral("\r");

TEST(LineDerived, PageAndRowOfLineNumbers)
{
    struct Case {
        int64_t gyo;
        int32_t page;
        int32_t row;
    };
    // A page holds 20 rows and both counts start at 1. For 99999999, (99999999-1)/20 is 4999999
    // remainder 18, hence page 5000000, row 19.
    for (const Case& c : {Case{1, 1, 1}, Case{20, 1, 20}, Case{21, 2, 1}, Case{40, 2, 20}, Case{41, 3, 1},
                          Case{99999999, 5000000, 19}}) {
        EXPECT_EQ(pageOf(c.gyo), c.page) << c.gyo;
        EXPECT_EQ(rowOf(c.gyo), c.row) << c.gyo;
    }
}

TEST(LineDerived, LabelCarriesMarkLetterThenTransferMark)
{
    struct Case {
        int64_t gyo;
        OptInt yobi1;
        bool transferred;
        QString label;
    };
    // Mark 1 adds S and mark 2 adds E; empty, 0 and other values such as 3 add no letter. The
    // transfer mark follows the letter, as in 5E済.
    const Case cases[] = {
        {21, std::nullopt, false, "2" + CR + " /" + CR + "1"},
        {5, 0, false, "1" + CR + " /" + CR + "5"},
        {5, 1, false, "1" + CR + " /" + CR + "5S"},
        {5, 2, true, "1" + CR + " /" + CR + "5E済"},
        {7, 0, true, "1" + CR + " /" + CR + "7済"},
        {7, 3, false, "1" + CR + " /" + CR + "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pageRowLabel(c.gyo, c.yobi1, c.transferred), c.label) << c.gyo;
}

TEST(LineDerived, TransferredOnlyWithARealDate)
{
    EXPECT_TRUE(isTransferred("2024/01/02"));
    EXPECT_TRUE(isTransferred("2024/1/2"));
    // The date must exist in the calendar, not just have the right form: February has no 30th.
    EXPECT_FALSE(isTransferred("2024/02/30"));
    EXPECT_FALSE(isTransferred("済"));
    EXPECT_FALSE(isTransferred(""));
}

TEST(LineDerived, NumberingALineWritesPageRowAndLabelFromItsOwnMarks)
{
    ListLine l;
    l.yobi1 = 1;
    l.tenDate = "2024/03/04";
    applyNumber(l, 41);
    EXPECT_EQ(l.gyoNo, 41);
    EXPECT_EQ(l.page, 3);
    EXPECT_EQ(l.row, 1);
    EXPECT_EQ(l.pageRow, "3" + CR + " /" + CR + "1S済");
}

TEST(LineDerived, RangeMarksToggleAndAnEmptyMarkFirstBecomesZero)
{
    // yobi1 starts without a value, which differs from 0. The first toggle only turns it into 0,
    // so a new row needs two toggles before S appears.
    ListLine l;
    applyNumber(l, 3);
    toggleRangeMark(l, RangeMark::Start);  // empty, as on a new row
    EXPECT_EQ(l.yobi1, 0);
    EXPECT_EQ(l.pageRow, "1" + CR + " /" + CR + "3");
    toggleRangeMark(l, RangeMark::Start);
    EXPECT_EQ(l.yobi1, 1);
    EXPECT_TRUE(l.pageRow.endsWith("3S"));
    // Pressing End on a line marked Start goes from 1 to 0, not straight to 2; a further toggle
    // sets 2.
    toggleRangeMark(l, RangeMark::End);  // another mark is dropped first
    EXPECT_EQ(l.yobi1, 0);
    toggleRangeMark(l, RangeMark::End);
    EXPECT_EQ(l.yobi1, 2);
    EXPECT_TRUE(l.pageRow.endsWith("3E"));
}

TEST(LineDerived, DroppingTheMarkDropsItsLetterButKeepsTheTransferMark)
{
    ListLine l;
    l.yobi1 = 2;
    l.tenDate = "2024/03/04";
    applyNumber(l, 9);
    ASSERT_EQ(l.pageRow, "1" + CR + " /" + CR + "9E済");
    dropRangeMark(l);
    EXPECT_EQ(l.yobi1, 0);
    EXPECT_EQ(l.pageRow, "1" + CR + " /" + CR + "9済");
}

TEST(LineDerived, GridLineText)
{
    struct Case {
        QString t1, t2, t3, text;
    };
    // The first part gets 通 and the second ～, while the third has no suffix. A carriage return
    // precedes the second and third parts even when the first is empty, and parts that are blank
    // after trimming add nothing.
    const Case cases[] = {
        {"A", "", "", "A通"},
        {"A", "3", "5", "A通" + CR + "3～" + CR + "5"},
        {"", "", "5", CR + "5"},
        {"", "Y2", "", CR + "Y2～"},
        {"X1", "", "Y5", "X1通" + CR + "Y5"},
        {"", "Y2", "Y5", CR + "Y2～" + CR + "Y5"},
        {"  ", " ", "", ""},
        {" X1 ", "", "", "X1通"},
    };
    for (const Case& c : cases) {
        const GridLines g = Make_Tori(c.t1, c.t2, c.t3);
        EXPECT_EQ(g.tori, c.text) << c.t1.toStdString() << "|" << c.t2.toStdString() << "|" << c.t3.toStdString();
        EXPECT_EQ(g.tori1, c.t1.trimmed());
        EXPECT_EQ(g.tori2, c.t2.trimmed());
        EXPECT_EQ(g.tori3, c.t3.trimmed());
    }
}

TEST(LineDerived, RowLabelFollowsThe31ByteRule)
{
    struct Case {
        QString member, floor, name, mark, label;
    };
    // Bytes are counted with two for each Japanese character and one for each carriage return. In
    // the second case 13+1+10+1+6 makes 31. One more character in the mark makes 32, so the
    // returns are dropped and 30 remain.
    const Case cases[] = {
        // 15 bytes: kept on three lines.
        {"基礎", " 1 階", "FG1", "", "基礎・1 階" + CR + "FG1" + CR},
        // 31 bytes on three lines: kept.
        {"基礎梁", "10 階", "ABCDEFGHIJ", "123456", "基礎梁・10 階" + CR + "ABCDEFGHIJ" + CR + "123456"},
        // 32 bytes on three lines, 30 on one: one line.
        {"基礎梁", "10 階", "ABCDEFGHIJ", "1234567", "基礎梁・10 階ABCDEFGHIJ1234567"},
        // 32 bytes on one line too: its first 15 characters.
        {"基礎梁", "10 階", "ABCDEFGHIJKL", "1234567", "基礎梁・10 階ABCDEFG"},
    };
    for (const Case& c : cases) {
        const RowLabel r = Make_BuKaiMeiFu(c.member, c.floor, "1", "10", c.name, c.mark);
        EXPECT_EQ(r.buKaiMeiFu, c.label) << c.name.toStdString();
        // The cut to 15 characters also keeps the limit, since 15 double-byte characters take 30
        // bytes.
        EXPECT_LE(vb::LenB(r.buKaiMeiFu), kRowLabelBytes);
    }
}

TEST(LineDerived, RowLabelKeepsTypedBlanksWhileTheFieldsAreTrimmed)
{
    // The label takes name and mark as typed but trims member and floor, whereas meisyo and fugo
    // are trimmed. Code that compares the label with the fields must allow for this.
    const RowLabel r = Make_BuKaiMeiFu(" 柱 ", " 2 階", " 3", "abc", "FG1  ", " C1");
    EXPECT_EQ(r.buKaiMeiFu, "柱・2 階" + CR + "FG1  " + CR + " C1");
    EXPECT_EQ(r.bui, 3);
    EXPECT_EQ(r.kai, 0);  // not a number
    EXPECT_EQ(r.meisyo, "FG1");
    EXPECT_EQ(r.fugo, "C1");
    ListLine l;
    applyRowLabel(l, r);
    EXPECT_EQ(l.bui, 3);
    EXPECT_EQ(l.kai, 0);
    EXPECT_EQ(l.buKaiMeiFu, r.buKaiMeiFu);
}

TEST(LineDerived, StandardBarFields)
{
    struct Case {
        double metres;
        int32_t pieces;
        int64_t total;
        TeijyakuTextForm form;
        QString text;
        int32_t bars;
    };
    // Bars are the total divided by the pieces per bar, rounded up: 7 at 3 per bar needs 3, while
    // 6 needs 2. Zero pieces gives 0 bars instead of a division by zero.
    const Case cases[] = {
        {12, 3, 7, TeijyakuTextForm::OneDecimal, "3/12.0", 3},
        {12, 3, 6, TeijyakuTextForm::OneDecimal, "3/12.0", 2},
        {4.5, 2, 6, TeijyakuTextForm::OneDecimal, "2/4.5", 3},
        {10, 3, 7, TeijyakuTextForm::Shortest, "3/10", 3},
        {10.5, 2, 1, TeijyakuTextForm::Shortest, "2/10.5", 1},
        {10, 0, 7, TeijyakuTextForm::Shortest, "0/10", 0},
    };
    for (const Case& c : cases) {
        const StandardBar b = standardBarFields(vb::Currency::fromDouble(c.metres), c.pieces, c.total, c.form);
        EXPECT_EQ(b.text, c.text);
        EXPECT_EQ(b.bars, c.bars) << c.text.toStdString() << " total " << c.total;
        EXPECT_EQ(b.pieces, c.pieces);
        EXPECT_EQ(b.metres.toDouble(), c.metres);
    }
    ListLine l;
    // The number of bars goes into souKei and the pieces per bar into honTei; here both are 3.
    applyStandardBar(l, standardBarFields(vb::Currency::fromDouble(12), 3, 7, TeijyakuTextForm::OneDecimal));
    EXPECT_EQ(l.teijyakuHon, "3/12.0");
    EXPECT_EQ(l.honTei, 3);
    EXPECT_EQ(l.souKei, 3);
    EXPECT_EQ(l.teijyaku->toDouble(), 12.0);
}

} // namespace
