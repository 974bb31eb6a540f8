/*
 * Checks which rows of a work table are chosen for tags, how print marks are set and toggled, and
 * which printer set-up and layout a print path leads to. The fixture fills the table with a few
 * numbered rows, and gyoNos() runs a query and reduces its result to comparable numbers. The
 * dispatch test needs no database and works from a table of cases.
 */
#include "shared/tags/TagRows.h"

#include "shared/SharedFixture.h"
#include "shared/schema/Schema.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tags;

namespace {

class TagRowsTest : public test::SharedTest {
protected:
    void SetUp() override
    {
        s.dbGenba = test::makeDb("\\QMV\\DATA\\GENBA001.MDB", schema::genbaTables());
        // 行No 1..6; rows 2 and 4 for the automatic machine, row 5 a blank ID.
        for (int i = 1; i <= 6; ++i) {
            // Three kinds of machine ID: "A", a single blank, and null for the rest. As 行No is 7 −
            // i, rows are inserted backwards, and an ascending result cannot come from insertion
            // order.
            QVariant id = i == 2 || i == 4 ? QVariant("A") : i == 5 ? QVariant(" ") : QVariant();
            test::insertRow(*s.dbGenba, "加工テーブル", {{"行No", 7 - i}, {"追加No", 0}, {"加工機ID", id}});
        }
        test::insertRow(*s.dbGenba, "加工テーブル", {{"行No", 3}, {"追加No", 1}});
    }
    // Joins both numbers in one: 行No 3 with 追加No 1 becomes 31.
    QList<int> gyoNos(const TagRowQuery& q)
    {
        QList<int> out;
        for (const auto& l : Group_PrintData(*s.dbGenba, q))
            out << l.gyoNo * 10 + l.tsuikaNo;
        return out;
    }
};

TEST_F(TagRowsTest, RangeMarksAndMachineFilter)
{
    EXPECT_EQ(gyoNos({}), QList<int>({10, 20, 30, 31, 40, 50, 60}));
    // The range goes by 行No, so the added row 31 comes along with 30.
    EXPECT_EQ(gyoNos({true, 2, 4}), QList<int>({20, 30, 31, 40}));
    EXPECT_EQ(gyoNos({true, 4, 2}), QList<int>({20, 30, 31, 40}));  // backwards prints as forwards
    EXPECT_EQ(gyoNos({true, 3, 3}), QList<int>({30, 31}));
    // 行No 7 - i: the machine rows are 5 and 3, the blank ID is 2.
    EXPECT_EQ(gyoNos({false, 0, 0, false, 1, 2}), QList<int>({30, 50}));
    // The rows not meant for the machine: null and blank IDs count alike, so 20 is among them.
    EXPECT_EQ(gyoNos({false, 0, 0, false, 1, 0}), QList<int>({10, 20, 31, 40, 60}));  // 0 acts as 3
    EXPECT_EQ(gyoNos({false, 0, 0, false, 1, 1}).size(), 7);
    EXPECT_EQ(gyoNos({false, 0, 0, false, 0, 2}).size(), 7);  // no machine: no filter
}

TEST_F(TagRowsTest, MarksAccumulateAndToggle)
{
    markRowsForPrint(*s.dbGenba, 2, 3);
    // Row 3 is marked a second time and stays marked. With the added row 31 this makes four marks:
    // 20, 30, 31 and 40.
    markRowsForPrint(*s.dbGenba, 3, 4);
    markRowsForPrint(*s.dbGenba, 6, 5);  // backwards: nothing
    EXPECT_EQ(markedRowCount(*s.dbGenba), 4);
    EXPECT_EQ(gyoNos({false, 0, 0, true}), QList<int>({20, 30, 31, 40}));
    // Holds on to the row ids, because the first row leaves the marked set after the first toggle
    // and could not be found there for the second.
    const auto rows = Group_PrintData(*s.dbGenba, {false, 0, 0, true});
    toggleRowMark(*s.dbGenba, rows.front().rowId);
    EXPECT_EQ(gyoNos({false, 0, 0, true}), QList<int>({30, 31, 40}));
    toggleRowMark(*s.dbGenba, rows.front().rowId);
    EXPECT_EQ(markedRowCount(*s.dbGenba), 4);
    // Marked rows the machine filter leaves out give an empty set.
    EXPECT_EQ(gyoNos({false, 0, 0, true, 1, 2}), QList<int>({30}));
}

TEST(TagDispatchTable, PathKindAndSettings)
{
    using P = TagPath;
    using L = TagLayoutId;
    using S = TagDispatch::SetUp;
    struct Case {
        P path;
        int32_t kind;
        HeldTagSettings held;
        S setUp;
        int orientation, paper;
        L layout;
    };
    HeldTagSettings two;
    two.columns = ContinuousColumns::Two;
    HeldTagSettings large;
    large.style = PrintStyle::Large;
    HeldTagSettings none, twelve, y9, b6;
    none.a4 = A4Sheet::NoMargin;
    twelve.a4 = A4Sheet::Twelve;
    y9.a4 = A4Sheet::Landscape9;
    b6.threeTier = ThreeTier::B6;
    const HeldTagSettings std{};
    // For kind 31 with default settings the path decides: a page range takes Efua4NEW, the other
    // two paths Efua4. An unknown kind such as 0 yields layout None.
    const Case cases[] = {
        {P::PageRange, 11, two, S::Dot2, 1, 2, L::Efu10},
        {P::AllPages, 11, large, S::Dot, 1, 2, L::Efutl},
        {P::MarkedRows, 11, std, S::Dot, 1, 2, L::Efu},
        {P::AllPages, 22, std, S::Sheet, 2, 3, L::Efub5y},
        {P::PageRange, 31, none, S::Sheet, 1, 2, L::Efua4n},
        {P::AllPages, 31, twelve, S::Sheet, 1, 2, L::Efua412},
        {P::PageRange, 31, y9, S::Sheet, 2, 2, L::EfuA4YF},
        {P::AllPages, 31, y9, S::Sheet, 2, 2, L::EfuA4YF},
        {P::PageRange, 31, std, S::Sheet, 1, 2, L::Efua4NEW},
        {P::AllPages, 31, std, S::Sheet, 1, 2, L::Efua4},
        {P::MarkedRows, 31, std, S::Sheet, 1, 2, L::Efua4},
        {P::PageRange, 41, b6, S::Sheet, 2, 5, L::Efub6t},
        {P::MarkedRows, 41, b6, S::Sheet, 2, 5, L::Efub6t},
        {P::AllPages, 41, std, S::Sheet, 1, 4, L::Efua5t},
        {P::AllPages, 0, std, S::Sheet, 1, 2, L::None},
    };
    for (const Case& c : cases) {
        const TagDispatch d = dispatchTag(c.path, c.kind, c.held);
        EXPECT_EQ(d.setUp, c.setUp) << c.kind;
        EXPECT_EQ(d.layout, c.layout) << c.kind;
        // Orientation and paper matter for sheets alone; the 1, 2 in the dot printer rows are not
        // compared.
        if (d.setUp == S::Sheet) {
            EXPECT_EQ(d.orientation, c.orientation) << c.kind;
            EXPECT_EQ(d.paper, c.paper) << c.kind;
        }
    }
}

} // namespace
