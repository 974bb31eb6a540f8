/*
 * Pins down the grid of the entry list: which layout is chosen, what each column looks like, and
 * which colours its cells take. A layout choice gives a list of column records; those are checked
 * first as plain data and then again after they have been put on a real DataGrid. Colours travel
 * from texts in ZAVUV.INI through numeric values to rules, which the grid turns into cell styles
 * by matching the cell text. The rules are tied to columns by field name, so the grid tests lay
 * out the columns before they apply the rules.
 */
#include "shared/entry/DadorLayouts.h"
#include "shared/forms/entry/DadorGridLayout.h"

#include "platform/core/IniFile.h"
#include "platform/grid/DataGrid.h"
#include "shared/schema/Schema.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace qmv::shared::entry {
namespace {

using A = GridAlign;
const QString FT = FormatTextEvent;

// Only machine value 1 selects a layout with the machine column; 2 counts as no machine, as {2, 3}
// giving ProcessingDate shows. Modes 2 and 3 share the processing-date layouts, modes 0 and 1 the
// plain ones.
TEST(DadorLayouts, ChoiceFollowsMachineAndMode)
{
    const struct {
        int machine, mode;
        DadorLayout layout;
    } cases[] = {
        {1, 2, DadorLayout::MachineProcessingDate}, {1, 3, DadorLayout::MachineProcessingDate},
        {1, 1, DadorLayout::Machine},               {1, 0, DadorLayout::Machine},
        {0, 2, DadorLayout::ProcessingDate},        {2, 3, DadorLayout::ProcessingDate},
        {0, 1, DadorLayout::Standard},              {0, 0, DadorLayout::Standard},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseDadorLayout(c.machine, c.mode), c.layout) << c.machine << "/" << c.mode;
}

// Columns by position: field, caption, width, alignment, shown, format.
TEST(DadorLayouts, ColumnsOfEachLayout)
{
    // The rows concentrate on the places where layouts part. Standard has 予備4 at 45 and 予備7 at 46,
    // while both processing-date layouts swap the two. ProcessingDate has no column between 予備4
    // and 転日付, so its tail sits one position lower: 転日付 is at 47 there and at 48 in the other
    // three. Code that addresses these columns by number must know the layout.
    const struct {
        DadorLayout layout;
        int pos;
        const char *field, *caption;
        int width;
        A align;
        bool visible;
        // True expects the FormatTextEvent format, false expects an empty one.
        bool formatEvent;
    } cases[] = {
        {DadorLayout::Standard, 0, "", "", 0, A::General, false, false},
        {DadorLayout::Standard, 1, "頁行", "頁/行", 750, A::Center, true, false},
        {DadorLayout::Standard, 2, "部階名符", "部位、階\r名称、符号", 1350, A::Left, true, false},
        {DadorLayout::Standard, 5, "形状Cd", "形状", 2000, A::Center, true, false},
        {DadorLayout::Standard, 6, "伸切寸", "切寸法", 800, A::Right, true, true},
        {DadorLayout::Standard, 8, "ヶ所", "ヶ\r所", 500, A::Right, true, true},
        {DadorLayout::Standard, 10, "定尺本", "本/定", 700, A::Center, true, true},
        {DadorLayout::Standard, 12, "圧接", "圧\r接", 400, A::Right, true, true},
        {DadorLayout::Standard, 13, "", "", 0, A::General, false, false},
        {DadorLayout::Standard, 14, "部位", "", 0, A::General, false, false},
        {DadorLayout::Standard, 21, "形状No", "", 0, A::General, false, false},
        {DadorLayout::Standard, 31, "寸法10", "", 0, A::General, false, false},
        {DadorLayout::Standard, 34, "行No", "", 0, A::General, false, false},
        {DadorLayout::Standard, 40, "予備1", "", 0, A::General, false, false},
        {DadorLayout::Standard, 41, "圧接太さ", "接Ｄ", 400, A::Center, true, true},
        {DadorLayout::Standard, 42, "予備2", "材質", 400, A::Center, true, true},
        {DadorLayout::Standard, 45, "予備4", "", 0, A::General, false, false},
        {DadorLayout::Standard, 46, "予備7", "", 0, A::General, false, false},
        {DadorLayout::Standard, 47, "", "", 0, A::General, false, false},
        {DadorLayout::Standard, 48, "転日付", "出荷日", 1050, A::Center, true, true},
        {DadorLayout::Standard, 49, "名称Cd", "手書き\r名称", 900, A::Center, true, true},
        {DadorLayout::Standard, 50, "行ステータス", "", 0, A::General, false, false},

        {DadorLayout::ProcessingDate, 41, "圧接太さ", "接\rＤ", 400, A::Center, true, true},
        {DadorLayout::ProcessingDate, 42, "予備2", "材\r質", 400, A::Center, true, true},
        {DadorLayout::ProcessingDate, 45, "予備7", "加工日", 1050, A::Right, true, true},
        {DadorLayout::ProcessingDate, 46, "予備4", "職長No", 550, A::Right, true, true},
        {DadorLayout::ProcessingDate, 47, "転日付", "出荷日", 1050, A::Right, true, true},
        {DadorLayout::ProcessingDate, 48, "名称Cd", "手書き\r名称", 800, A::Center, true, false},
        {DadorLayout::ProcessingDate, 49, "行ステータス", "", 0, A::General, false, false},

        {DadorLayout::Machine, 8, "ヶ所", "ヶ所", 500, A::Right, true, true},
        {DadorLayout::Machine, 41, "圧接太さ", "接\rＤ", 400, A::Center, true, true},
        {DadorLayout::Machine, 42, "予備2", "材質", 400, A::Center, true, true},
        {DadorLayout::Machine, 45, "予備4", "", 0, A::General, false, false},
        {DadorLayout::Machine, 47, "加工機ID", "加工機ID", 800, A::Center, true, true},
        {DadorLayout::Machine, 48, "転日付", "出荷日", 1050, A::Right, true, true},
        {DadorLayout::Machine, 49, "名称Cd", "手書き\r名称", 800, A::Center, true, false},
        {DadorLayout::Machine, 50, "行ステータス", "", 0, A::General, false, false},

        {DadorLayout::MachineProcessingDate, 1, "頁行", "頁/行", 690, A::Center, true, false},
        {DadorLayout::MachineProcessingDate, 2, "部階名符", "部位、階\r名称、符号", 1550, A::Left, true, false},
        {DadorLayout::MachineProcessingDate, 3, "通り", "通り", 1150, A::Left, true, false},
        {DadorLayout::MachineProcessingDate, 9, "合計", "合計", 840, A::Right, true, true},
        {DadorLayout::MachineProcessingDate, 10, "定尺本", "本/定", 900, A::Center, true, true},
        {DadorLayout::MachineProcessingDate, 11, "伸総計", "総合計", 850, A::Right, true, true},
        {DadorLayout::MachineProcessingDate, 8, "ヶ所", "ヶ\r所", 500, A::Right, true, true},
        {DadorLayout::MachineProcessingDate, 42, "予備2", "材\r質", 400, A::Center, true, true},
        {DadorLayout::MachineProcessingDate, 45, "予備7", "加工日", 1100, A::Right, true, true},
        {DadorLayout::MachineProcessingDate, 46, "予備4", "職長No", 550, A::Right, true, true},
        {DadorLayout::MachineProcessingDate, 47, "加工機ID", "加工機ID", 800, A::Center, true, true},
        {DadorLayout::MachineProcessingDate, 48, "転日付", "出荷日", 1050, A::Right, true, true},
        {DadorLayout::MachineProcessingDate, 49, "名称Cd", "手書き\r名称", 800, A::Center, true, false},
        {DadorLayout::MachineProcessingDate, 50, "行ステータス", "", 0, A::General, false, false},
    };
    for (const auto& c : cases) {
        // Reader 5 stands for any non-zero reader here; with 0 the 名称Cd column would be hidden and
        // its rows would fail on visibility.
        const auto cols = dadorColumns(c.layout, 5);
        // The position is used as an index just below, so a list that is too short has to end the
        // test here instead of being read past its end.
        ASSERT_GT(cols.size(), size_t(c.pos));
        const DadorColumn& col = cols[size_t(c.pos)];
        // Tells the table rows apart in a failure message, as the layout's number and the
        // position, since every row runs through the same checks.
        const std::string where = std::to_string(int(c.layout)) + ":" + std::to_string(c.pos);
        EXPECT_EQ(col.position, c.pos) << where;
        EXPECT_EQ(col.field, QString::fromUtf8(c.field)) << where;
        EXPECT_EQ(col.caption, QString::fromUtf8(c.caption)) << where;
        EXPECT_EQ(col.width, c.width) << where;
        EXPECT_EQ(col.align, c.align) << where;
        EXPECT_EQ(col.visible, c.visible) << where;
        // QString compares a null and an empty string as equal, so a column without a format
        // passes whichever of the two it holds.
        EXPECT_EQ(col.format, c.formatEvent ? FT : QString()) << where;
    }
}

// Positions 0 to 44 can be addressed without asking for the layout, because the field there is the
// same in all four. Captions and widths are not part of that promise: position 10 is 700 wide in
// Standard and 900 in MachineProcessingDate.
TEST(DadorLayouts, PositionsUpTo44AreTheSameInEveryLayoutAndCountsDiffer)
{
    const auto standard = dadorColumns(DadorLayout::Standard, 5);
    EXPECT_EQ(standard.size(), 51u);
    // One fewer than the others, as this layout has neither the machine column nor an empty one in
    // its place.
    EXPECT_EQ(dadorColumns(DadorLayout::ProcessingDate, 5).size(), 50u);
    EXPECT_EQ(dadorColumns(DadorLayout::Machine, 5).size(), 51u);
    EXPECT_EQ(dadorColumns(DadorLayout::MachineProcessingDate, 5).size(), 51u);
    for (DadorLayout l : {DadorLayout::ProcessingDate, DadorLayout::Machine, DadorLayout::MachineProcessingDate}) {
        const auto cols = dadorColumns(l, 5);
        for (int p = 0; p <= 44; ++p)
            EXPECT_EQ(cols[size_t(p)].field, standard[size_t(p)].field) << int(l) << ":" << p;
    }
}

// The reader number decides the visibility of 名称Cd in every layout: 0 hides it, while 1 and 5 both
// show it. The column itself stays in the list either way, so the positions after it do not move.
TEST(DadorLayouts, HandWrittenNameColumnFollowsTheReader)
{
    for (DadorLayout l : {DadorLayout::Standard, DadorLayout::ProcessingDate, DadorLayout::Machine,
                          DadorLayout::MachineProcessingDate}) {
        for (int reader : {0, 1, 5}) {
            // A visible match adds 1 and a hidden one subtracts 1. The sum therefore separates a
            // column that is hidden (-1) from one that is not in the list at all (0), which a
            // plain count of visible columns could not do.
            int shown = 0;
            for (const DadorColumn& c : dadorColumns(l, reader))
                if (c.field == QStringLiteral("名称Cd"))
                    shown += c.visible ? 1 : -1;
            EXPECT_EQ(shown, reader != 0 ? 1 : -1) << int(l) << "/" << reader;
        }
    }
}

// A text is read up to its first character that is no part of a number, so "12abc" gives 12 and
// "abc" gives 0. The &H prefix means hexadecimal, and "1.9" loses its fraction. A number too large
// for the conversion gives 0, while -1 keeps its low 24 bits and becomes 0xFFFFFF.
TEST(DadorLayouts, ColourValuesFromIniTexts)
{
    const struct {
        const char* text;
        quint32 value;
    } cases[] = {{"", 0},           {"255", 255},         {"16711680", 0xFF0000}, {" 65280 ", 65280},
                 {"12abc", 12},     {"abc", 0},           {"&HFF", 255},          {"99999999999", 0},
                 {"-1", 0xFFFFFF},  {"1.9", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(colourValue(QString::fromUtf8(c.text)), c.value) << c.text;
}

class DadorStyleTest : public test::RootTest {
protected:
    // Writes the raw text under the same key function that belongs to the diameter, so a test can
    // also store texts that are no numbers.
    void setColour(int d, const char* v)
    {
        Ini::WritePrivateProfileString("zev", diameterColourKey(d), QString::fromUtf8(v), QString::fromUtf8(schema::kZavuvIni));
    }
};

// The result is indexed by the place of the diameter in the list, not by the diameter: 10 is at 0,
// 25 at 5 and 51 at 11. An unreadable text such as "blue" and a missing key both end as 0, which
// is black.
TEST_F(DadorStyleTest, DiameterColoursAreReadFromZavuvIni)
{
    setColour(25, "255");
    setColour(10, "16711680");
    setColour(51, "blue");
    const auto colours = readDiameterColours();
    EXPECT_EQ(colours[0], 0xFF0000u);
    EXPECT_EQ(colours[5], 255u);
    EXPECT_EQ(colours[11], 0u);
    EXPECT_EQ(colours[1], 0u);  // missing key
}

// Each rule on a grid laid out by the form's routines: the cell text and the
// look it gets.
TEST_F(DadorStyleTest, RulesGiveCellStylesByText)
{
    // The low byte is red: 255 is 0x0000FF and must come out as QColor(255, 0, 0), and 65280 is
    // 0x00FF00, pure green.
    setColour(25, "255");
    setColour(16, "65280");
    DataGrid grid;
    // The Machine layout is taken because it holds 加工機ID, which the last cases need. The layout
    // goes first, as a rule needs its column to be there.
    const DadorPictureSize pic = applyDadorLayout(grid, DadorLayout::Machine, 5);
    applyDadorColourRules(grid, dadorColourRules(readDiameterColours(), 1));
    // The picture size is the row height and the shape column's width divided by 1.1 and cut to
    // whole numbers: 729 / 1.1 = 662.7 gives 662, and 2000 / 1.1 = 1818.2 gives 1818.
    EXPECT_EQ(pic.height, int(729 / 1.1));
    EXPECT_EQ(pic.width, int(2000 / 1.1));

    // An invalid QColor is also what value_or falls back to below, so a style that leaves a colour
    // unset compares equal to it.
    const QColor none;
    // In 頁行 the mark after the row number picks the background, and without a mark there is none.
    // In 予備2 the values 2 to 5 are coloured, while 1 and an empty cell are not. For 加工機ID a lone
    // blank counts as empty.
    const struct {
        const char* field;
        const char* text;
        QColor fore;   // invalid: not set
        QColor back;
        bool bold;
    } cases[] = {
        {"太さ", "25", QColor(255, 0, 0), none, true},
        {"太さ", "16", QColor(0, 255, 0), none, true},
        {"太さ", "13", QColor(0, 0, 0), none, true},  // key missing: bold black
        {"太さ", "6", none, none, false},              // ウルボン sizes keep the cell font
        {"頁行", "1\r /\r3済", none, QColor(0, 255, 255), false},
        {"頁行", "1\r /\r3S", none, QColor(0, 0, 192), false},
        {"頁行", "1\r /\r3E", none, QColor(128, 0, 0), false},
        {"頁行", "1\r /\r3", none, none, false},
        {"予備2", "", none, none, false},
        {"予備2", "1", none, none, false},
        {"予備2", "2", none, QColor(255, 192, 192), false},
        {"予備2", "3", none, QColor(0, 255, 255), false},
        {"予備2", "4", none, QColor(255, 255, 0), false},
        {"予備2", "5", none, QColor(0, 192, 0), false},
        {"加工機ID", "A", none, QColor(255, 0, 0), false},
        {"加工機ID", " ", none, none, false},
        {"加工機ID", "", none, none, false},
    };
    for (const auto& c : cases) {
        GridColumn* col = grid.columnByField(QString::fromUtf8(c.field));
        ASSERT_TRUE(col) << c.field;
        // The look must not depend on the cell state, so a current or selected cell keeps its rule
        // colours.
        for (int state : {CellState::Normal, CellState::Current, CellState::Selected}) {
            const CellStyle s = col->regexStyleFor(QString::fromUtf8(c.text), state);
            EXPECT_EQ(s.foreColor.value_or(QColor()), c.fore) << c.field << " " << c.text;
            EXPECT_EQ(s.backColor.value_or(QColor()), c.back) << c.field << " " << c.text;
            EXPECT_EQ(s.bold.value_or(false), c.bold) << c.field << " " << c.text;
            // Size 12 comes together with bold; 0 stands for a size that is not set.
            EXPECT_EQ(s.fontSize.value_or(0), c.bold ? 12 : 0) << c.field << " " << c.text;
        }
    }
}

TEST_F(DadorStyleTest, LayoutOnTheGridAndRulesOnceAgain)
{
    DataGrid grid;
    // Switched on beforehand, so that the false values below prove that applying the layout turns
    // them off.
    grid.setAllowAddNew(true);
    grid.setAllowUpdate(true);
    applyDadorLayout(grid, DadorLayout::ProcessingDate, 0);
    EXPECT_FALSE(grid.AllowAddNew());
    EXPECT_FALSE(grid.AllowUpdate());
    EXPECT_FALSE(grid.AllowDelete());
    // The columns are addressed by number from here on, so a wrong count has to stop the test
    // first.
    ASSERT_EQ(grid.columnCount(), 50);
    EXPECT_EQ(grid.Columns(47).DataField(), "転日付");
    EXPECT_EQ(grid.Columns(47).Caption(), "出荷日");
    EXPECT_EQ(grid.Columns(47).Width(), 1050);
    EXPECT_EQ(grid.Columns(47).Alignment(), GridAlign::Right);
    EXPECT_EQ(grid.Columns(47).HeadAlignment(), GridAlign::Center);
    EXPECT_EQ(grid.Columns(47).NumberFormat(), FormatTextEvent);
    EXPECT_TRUE(grid.Columns(47).Visible());
    EXPECT_FALSE(grid.Columns(48).Visible());  // no reader
    EXPECT_EQ(grid.Columns(49).DataField(), "行ステータス");
    EXPECT_FALSE(grid.Columns(0).Visible());
    // The grid keeps whole pixels (15 twips each on a 96 dpi screen).
    EXPECT_NEAR(grid.RowHeight(), 729, grid.twipsFromPixels(1));
    // Some captions hold a carriage return, such as 手書き\r名称, and need more than one line of
    // header.
    EXPECT_DOUBLE_EQ(grid.HeadLines(), 2.5);
    // No machine column here: its rule is not attached, and a second run
    // replaces the rules instead of piling them up.
    const auto rules = dadorColourRules(readDiameterColours(), 0);
    applyDadorColourRules(grid, rules);
    applyDadorColourRules(grid, rules);
    // One rule per diameter colour, indexes 0 to 11. Had the second run added to the first, the
    // counts here would be 24, 6 and 8.
    EXPECT_EQ(grid.columnByField("太さ")->regexCellStyleCount(), 12);
    // One rule each for the marks 済, S and E.
    EXPECT_EQ(grid.columnByField("頁行")->regexCellStyleCount(), 3);
    // One rule each for the values 2 to 5.
    EXPECT_EQ(grid.columnByField("予備2")->regexCellStyleCount(), 4);
    EXPECT_EQ(grid.columnByField("加工機ID"), nullptr);
}

} // namespace
} // namespace qmv::shared::entry
