// Typing lines into dbgJR: the column checks on each commit path, the moves
// along a line, the new line's numbering, the line-finished hand-over and
// the standard-length choice, each row read back from the file.

#include "JrTestSupport.h"

#include "platform/db/Database.h"
#include "shared/list/LineDerived.h"
#include "shared/list/ListRepository.h"

#include "platform/ui/TextBox.h"
#include "support/CaseNames.h"

#include <QLabel>
#include <QTest>

namespace qmv::zoriri::test {
namespace {

using namespace entry;
using namespace shared::list;

// The page/row cell holds its parts on separate lines split by bare carriage returns, so page 2,
// row 1 is stored as "2", CR, " /", CR, "1".
const QString CR = QStringLiteral("\r");

TEST_F(JrTest, ANewLineIsTypedAlongItsColumnsNumberedAndStored)
{
    // Twenty lines fill the first page, so the line typed next is number 21 and must open page 2
    // at row 1: (21 - 1) / 20 + 1 = 2 and 20 % 20 + 1 = 1.
    addLines(20);
    openJr(6);
    ASSERT_EQ(grid()->Col(), JrFutosa);
    typeAnd(QStringLiteral("16"), VbKey::Return);
    EXPECT_EQ(grid()->Col(), JrKirisun);
    // A small figure is read as metres: 5.5 × 1000 is kept as 5500 millimetres, and the cell shows
    // it with a thousands comma.
    typeAnd(QStringLiteral("5.5"), VbKey::Return);
    EXPECT_EQ(cell(QStringLiteral("伸切寸")), QStringLiteral("5,500"));
    // Count and places come from the line above.
    EXPECT_EQ(grid()->Col(), JrHonsu);
    EXPECT_EQ(cell(QStringLiteral("本数")), QStringLiteral("2"));
    EXPECT_EQ(cell(QStringLiteral("ヶ所")), QStringLiteral("3"));
    typeAnd(QStringLiteral("4"), VbKey::Return);
    EXPECT_EQ(grid()->Col(), JrKasho);
    typeAnd(QStringLiteral("2"), VbKey::Return);
    EXPECT_EQ(grid()->Col(), JrTeiHon);
    EXPECT_EQ(cell(QStringLiteral("合計")), QStringLiteral("8"));
    // The text is pieces per bar over the bar's length in metres. One 5500 piece fills a 5.5 m
    // bar, so the 8 pieces of the total need the 8 bars checked in souKei below.
    EXPECT_EQ(cell(QStringLiteral("定尺本")), QStringLiteral("1/5.5"));
    // Diameter 16 ends the line as soon as the welds are reached.
    grid()->sendKey(VbKey::Return);
    grid()->flush();
    settle();
    const ListLine l = line(21);
    EXPECT_EQ(l.page, 2);
    EXPECT_EQ(l.row, 1);
    EXPECT_EQ(l.pageRow, QStringLiteral("2") + CR + " /" + CR + "1");
    EXPECT_EQ(l.tsuikaNo, 0);
    EXPECT_EQ(l.futosa, 16);
    EXPECT_EQ(l.kirisun, 5500);
    EXPECT_EQ(l.honsu, 4);
    EXPECT_EQ(l.kasho, 2);
    EXPECT_EQ(l.goukei, 8);
    EXPECT_EQ(l.teijyakuHon, QStringLiteral("1/5.5"));
    EXPECT_EQ(l.souKei, 8);
    EXPECT_EQ(l.honTei, 1);
    EXPECT_EQ(l.assetu, 0);
    // The cursor stands on the next new line.
    EXPECT_GT(grid()->AddNewMode(), 0);
    EXPECT_EQ(grid()->Col(), JrFutosa);
    EXPECT_EQ(allLines().size(), 21u);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(JrTest, TheFirstLineOfAnEmptyListLandsTheCursorOnTheNextNewRow)
{
    openJr(6);
    // The form marks an empty list with 1 here; storing the first line has to clear it to 0, which
    // is checked once the line is in.
    EXPECT_EQ(jr()->JR_EmptySW, 1);
    typeAnd(QStringLiteral("19"), VbKey::Return);
    // Unlike 5.5, 3000 is already whole millimetres and is taken as it stands.
    typeAnd(QStringLiteral("3000"), VbKey::Return);
    typeAnd(QStringLiteral("1"), VbKey::Return);
    typeAnd(QStringLiteral("1"), VbKey::Return);
    grid()->sendKey(VbKey::Return);  // the standard length as chosen
    settle();
    // A thick bar waits in the welds.
    EXPECT_EQ(grid()->Col(), JrAssetu);
    EXPECT_EQ(label("lblMsg1"), QStringLiteral("圧接ヶ所を入力する"));
    // Enter on the untouched welds accepts them as 0 and finishes the line, so the new row is
    // stored without a figure being typed there.
    grid()->sendKey(VbKey::Return);
    grid()->flush();
    settle();
    EXPECT_EQ(jr()->JR_EmptySW, 0);
    ASSERT_EQ(allLines().size(), 1u);
    const ListLine l = line(1);
    EXPECT_EQ(l.pageRow, QStringLiteral("1") + CR + " /" + CR + "1");
    EXPECT_EQ(l.futosa, 19);
    EXPECT_EQ(l.assetu, 0);
    EXPECT_GT(grid()->AddNewMode(), 0);
    EXPECT_EQ(grid()->Col(), JrFutosa);
}

struct CellCase {
    int col;
    const char* typed;
    // False also requires the cursor to stay in the column. For an accepted text the cursor's next
    // place is not checked, since it depends on the key and the column.
    bool accepted;
    const char* stored;  // the column as stored afterwards ("" Null)
};

// The int paired with each case is the key that commits the text, so every row of the table runs
// once by Enter and once by Tab.
class JrCellCheckTest : public JrTest, public ::testing::WithParamInterface<std::tuple<CellCase, int>> {};

// Enter runs the check in the grid's key handler, Tab through the column update.
TEST_P(JrCellCheckTest, EveryCommitPathChecksTheColumnAlike)
{
    const auto [c, way] = GetParam();
    addLines(3);
    // A thick bar, so that the welds wait for their value.
    updateLine(1, QStringLiteral("太さ"), 22);
    openJr(6);
    gotoLine(1);
    toColumn(c.col);
    const QString field = grid()->Columns(c.col).DataField();
    typeAnd(QString::fromUtf8(c.typed), way);
    if (!c.accepted) {
        EXPECT_EQ(grid()->Col(), c.col) << c.typed;
    }
    gotoLine(2);
    // The column is read by the field name the grid itself is bound to, which lets one check serve
    // every column in the table.
    const QVariant stored = lineValue(line(1), field);
    EXPECT_EQ(stored.isNull() ? QString() : stored.toString(), QString::fromUtf8(c.stored)) << field.toStdString()
                                                                                          << " " << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    Columns, JrCellCheckTest,
    ::testing::Combine(
        ::testing::Values(CellCase{JrFutosa, "17", false, "22"}, CellCase{JrFutosa, "6", false, "22"},
                          CellCase{JrFutosa, "25", true, "25"}, CellCase{JrKirisun, "5.5", true, "5500"},
                          CellCase{JrKirisun, "12", true, "12000"}, CellCase{JrKirisun, "5.3", true, "5300"},
                          CellCase{JrKirisun, "12.5", false, "3000"}, CellCase{JrKirisun, "100.4", false, "3000"},
                          CellCase{JrKirisun, "0.4", false, "3000"}, CellCase{JrKirisun, "1,5", false, "3000"},
                          CellCase{JrKirisun, "4,500", true, "4500"}, CellCase{JrKirisun, "12001", false, "3000"},
                          CellCase{JrKirisun, "abc", false, "3000"}, CellCase{JrHonsu, "0", false, "2"},
                          CellCase{JrHonsu, "10000", false, "2"}, CellCase{JrHonsu, "9999", true, "9999"},
                          CellCase{JrHonsu, "2.5", false, "2"}, CellCase{JrHonsu, "3.5", false, "2"},
                          CellCase{JrHonsu, "1,5", false, "2"}, CellCase{JrKasho, "1.5", false, "3"},
                          CellCase{JrKasho, "1,5", false, "3"}, CellCase{JrKasho, "0", false, "3"},
                          CellCase{JrKasho, "1000", false, "3"}, CellCase{JrKasho, "999", true, "999"},
                          CellCase{JrAssetu, "1000", false, "0"}, CellCase{JrAssetu, "5", true, "5"},
                          CellCase{JrYobi2, "6", false, "1"}, CellCase{JrYobi2, "3", true, "3"}),
        ::testing::Values(int(VbKey::Return), int(VbKey::Tab))),
    ([](const ::testing::TestParamInfo<std::tuple<CellCase, int>>& i) {
        // The whole lambda stands in an extra pair of parentheses because the preprocessor would
        // otherwise split the macro's argument at the comma in [c, way].
        const auto& [c, way] = i.param;
        // Any column not named here falls through to "Yobi2", so a case for a further column needs
        // its own branch or its test is mislabelled.
        const char* column = c.col == JrFutosa    ? "Futosa"
                             : c.col == JrKirisun ? "Kirisun"
                             : c.col == JrHonsu   ? "Honsu"
                             : c.col == JrKasho   ? "Kasho"
                             : c.col == JrAssetu  ? "Assetu"
                                                  : "Yobi2";
        // The column has to be part of the name: "1,5" is tried in three columns, and test names
        // within a suite must differ.
        return qmv::test::caseName({column, c.typed, way == VbKey::Return ? "Enter" : "Tab"});
    }));

// A count or places figure that is not a whole number is refused on the new
// line with a beep, never rounded nor read without its comma; the line goes
// on once a whole number is typed.
TEST_F(JrTest, ACountThatIsNotAWholeNumberIsRefusedWithABeep)
{
    addLines(2);
    openJr(6);
    ASSERT_EQ(grid()->Col(), JrFutosa);
    typeAnd(QStringLiteral("13"), VbKey::Return);
    typeAnd(QStringLiteral("2000"), VbKey::Return);
    // The two columns are taken in the order the cursor meets them. The whole number typed at the
    // end of each pass carries it to the next column, which the assertion at the top of the pass
    // relies on.
    for (int col : {int(JrHonsu), int(JrKasho)}) {
        ASSERT_EQ(grid()->Col(), col);
        const QString held = grid()->Columns(col).Text();
        for (const char* typed : {"2.5", "1,5"}) {
            SCOPED_TRACE(typed);
            // The beep counter runs on through the test, so it is read before each entry and must
            // rise by exactly one.
            const int beeps = msgs.beeps();
            typeAnd(QString::fromUtf8(typed), VbKey::Return);
            EXPECT_EQ(grid()->Col(), col);
            EXPECT_EQ(msgs.beeps(), beeps + 1);
            EXPECT_EQ(grid()->Columns(col).Text(), held);  // the cell keeps its value
            // Esc leaves the cell's editor, as after any refusal.
            grid()->sendKey(VbKey::Escape);
            settle();
        }
        typeAnd(col == JrHonsu ? QStringLiteral("4") : QStringLiteral("2"), VbKey::Return);
    }
    ASSERT_EQ(grid()->Col(), JrTeiHon);
    // Diameter 13 does not stop in the welds, so this Enter takes the length and also finishes the
    // line; that is why the row can be counted straight away.
    typeAnd(QStringLiteral("6"), VbKey::Return);
    ASSERT_EQ(allLines().size(), 3u);
    const ListLine l = line(3);
    EXPECT_EQ(l.honsu, 4);
    EXPECT_EQ(l.kasho, 2);
    EXPECT_EQ(l.goukei, 8);
}

// A cut length is whole millimetres or a metre figure from 0.5 to 12: a
// fraction of a millimetre typed on the new line is refused, the cell shows
// what it held and the cursor waits in the column under its prompt.
TEST_F(JrTest, AFractionalCutLengthIsRefusedAndTheCellKeepsItsText)
{
    addLines(2);
    openJr(6);
    ASSERT_EQ(grid()->Col(), JrFutosa);
    QWidget* focus = jr()->focusWidget();
    QTest::keyClicks(focus, "13");
    // The focused widget is asked for again before each key, because typing can open the cell's
    // editor and so move the focus away from the widget that took the first character.
    deliverKey(jr()->focusWidget(), VbKey::Return);
    settle();
    ASSERT_EQ(grid()->Col(), JrKirisun);
    QTest::keyClicks(jr()->focusWidget(), "2000");
    // Tab commits 2000 and leaves the column; coming back to it gives the loop a cell with an
    // accepted value to fall back on.
    deliverKey(jr()->focusWidget(), VbKey::Tab);
    settle();
    toColumn(JrKirisun);
    for (const char* typed : {"12.5", "100.4"}) {
        SCOPED_TRACE(typed);
        QTest::keyClicks(jr()->focusWidget(), typed);
        deliverKey(jr()->focusWidget(), VbKey::Return);
        settle();
        EXPECT_EQ(grid()->Col(), JrKirisun);
        EXPECT_EQ(cell(QStringLiteral("伸切寸")), QStringLiteral("2000"));  // the cell's editor holds it
        EXPECT_EQ(label("lblMsg1"), QStringLiteral("切寸法を入力する"));
        // Esc here leaves the editor, not the form.
        deliverKey(jr()->focusWidget(), VbKey::Escape);
        settle();
        ASSERT_TRUE(nav.isLoaded(QStringLiteral("JR")));
        EXPECT_FALSE(grid()->EditActive());
        // With the editor closed the same value is formatted again, hence the comma that the text
        // inside the editor did not have.
        EXPECT_EQ(cell(QStringLiteral("伸切寸")), QStringLiteral("2,000"));
    }
    // The line goes on with the cut length it held.
    QTest::keyClicks(jr()->focusWidget(), "2000");
    deliverKey(jr()->focusWidget(), VbKey::Return);
    settle();
    EXPECT_EQ(grid()->Col(), JrHonsu);
    gotoLine(1);
    EXPECT_EQ(line(3).kirisun, 2000);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(JrTest, AnAcceptedCountOrPlacesWorksTheTotalAndStandardLengthOut)
{
    addLines(2);
    openJr(6);
    gotoLine(1);
    toColumn(JrKasho);
    typeAnd(QStringLiteral("4"), VbKey::Tab);
    gotoLine(2);
    const ListLine l = line(1);
    EXPECT_EQ(l.goukei, 8);
    // 3000 × 8: 6.0 m is the first length with no loss.
    EXPECT_EQ(l.teijyakuHon, QStringLiteral("2/6.0"));
    // Each 6.0 m bar yields two 3000 pieces, so 8 / 2 = 4 bars.
    EXPECT_EQ(l.souKei, 4);
}

TEST_F(JrTest, EmptyWeldsBecomeZeroAndFinishTheLine)
{
    addLines(2);
    updateLine(1, QStringLiteral("太さ"), 22);
    // The welds are emptied to Null in the file so that the 0 read back at the end can only come
    // from the Enter below; diameter 22 is what makes the cursor stop there.
    updateLine(1, QStringLiteral("圧接"), QVariant());
    openJr(6);
    gotoLine(1);
    toColumn(JrAssetu);
    grid()->sendKey(VbKey::Return);
    grid()->flush();
    settle();
    // An existing line goes back to its own label column (mode 6: the diameter).
    EXPECT_EQ(grid()->Col(), JrFutosa);
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("1"));
    gotoLine(2);
    EXPECT_EQ(line(1).assetu, 0);
}

TEST_F(JrTest, ALineTooLargeForThirtyTwoBitsIsRefusedOnWhicheverColumnCommits)
{
    addLines(2);
    updateLine(1, QStringLiteral("伸切寸"), 12000);
    updateLine(1, QStringLiteral("ヶ所"), 999);
    updateLine(2, QStringLiteral("本数"), 9999);
    updateLine(2, QStringLiteral("ヶ所"), 999);
    updateLine(2, QStringLiteral("伸切寸"), 100);
    openJr(6);
    gotoLine(1);
    toColumn(JrHonsu);
    typeAnd(QStringLiteral("9999"), VbKey::Return);
    EXPECT_EQ(grid()->Col(), JrHonsu);
    EXPECT_EQ(label("lblMsg2"), QStringLiteral("本数、ヶ所　が大きすぎます　"));
    gotoLine(2);
    toColumn(JrKirisun);
    typeAnd(QStringLiteral("12000"), VbKey::Tab);
    EXPECT_EQ(grid()->Col(), JrKirisun);
    gotoLine(1);
    EXPECT_EQ(line(1).honsu, 2);
    EXPECT_EQ(line(2).kirisun, 100);
    EXPECT_TRUE(msgs.unexpected().isEmpty());
}

struct TypedLengthCase {
    const char* typed;
    // Whether 13 m bars are allowed, handed to the form through app.Teijyaku13Umu.
    bool thirteen;
    const char* text;  // 定尺本 afterwards
    int bars;          // 伸総計 afterwards
};

class JrTypedLengthTest : public JrTest, public ::testing::WithParamInterface<TypedLengthCase> {};

TEST_P(JrTypedLengthTest, ATypedStandardLengthIsTakenOrTheOldTextComesBack)
{
    const TypedLengthCase c = GetParam();
    app.Teijyaku13Umu = c.thirteen ? 1 : 0;
    addLines(2);
    updateLine(1, QStringLiteral("伸切寸"), 2000);
    // Seven pieces divide evenly by neither 2, 3 nor 6, so the bar count has to be rounded up in
    // each accepted case.
    updateLine(1, QStringLiteral("本数"), 7);
    updateLine(1, QStringLiteral("ヶ所"), 1);
    // The total is written to agree with 7 × 1, because the bars are worked out from it and no
    // count or places entry runs here to refresh it.
    updateLine(1, QStringLiteral("合計"), 7);
    openJr(6);
    gotoLine(1);
    toColumn(JrTeiHon);
    typeAnd(QString::fromUtf8(c.typed), VbKey::Return);
    gotoLine(2);
    EXPECT_EQ(line(1).teijyakuHon, QString::fromUtf8(c.text)) << c.typed;
    EXPECT_EQ(line(1).souKei, c.bars) << c.typed;
}

// With 2000 pieces a 5.5 m bar gives 2, and 7 / 2 rounds up to 4 bars; a 6 m bar gives 3 and needs
// 3; a 13 m bar gives 6 and needs 2. A typed length keeps its typed form, "3/6", where a chosen
// one reads "6.0". Refused texts leave the stored "1/6.0" and its 6 bars as they were.
INSTANTIATE_TEST_SUITE_P(
    Lengths, JrTypedLengthTest,
    ::testing::Values(TypedLengthCase{"5.5", false, "2/5.5", 4}, TypedLengthCase{"6", false, "3/6", 3},
                      TypedLengthCase{"5.3", false, "1/6.0", 6}, TypedLengthCase{"13", false, "1/6.0", 6},
                      TypedLengthCase{"13", true, "6/13", 2}, TypedLengthCase{"1.5", false, "1/6.0", 6},
                      TypedLengthCase{"0", false, "1/6.0", 6}),
    [](const ::testing::TestParamInfo<TypedLengthCase>& i) {
        // "13" is tried both with and without 13 m bars, so the flag is needed to keep the two
        // names apart.
        return qmv::test::caseName({i.param.typed, i.param.thirteen ? "With13m" : "Without13m"});
    });

struct ChoiceCase {
    const char* what;
    int cut;
    // Written to the count column; with the places typed as 1 it is also the line's total.
    int total;
    int minimum;
    // The longest length tried, in millimetres, though not a hard stop: a 11200 cut with a maximum
    // of 10000 still gets "1/11.5".
    int maximum;
    // Millimetres by which the pieces may exceed the bar. A 5200 cut takes a 5.5 m bar with 0, but
    // with 300 it takes a 5.0 m bar, being just 200 over.
    int allowance;
    // Decides between a bar without waste and less waste over the whole line. For 22 pieces of
    // 1700, false gives 5 from each 8.5 m bar: no loss per full bar, but 5 bars are 42.5 m for
    // 37.4 m of pieces. True gives 2 from each 3.5 m bar: 11 bars are 38.5 m.
    bool lossFirst;
    const char* text;
    int bars;
};

class JrChoiceTest : public JrTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(JrChoiceTest, ThePlacesColumnChoosesTheStandardLength)
{
    const ChoiceCase c = GetParam();
    // The limits and options are stored before the form opens, so the choice is made under them;
    // the closing check on PlusNagasa confirms that the allowance arrived.
    setZavuv(QStringLiteral("zev"), QStringLiteral("D13最小値"), QString::number(c.minimum));
    setZavuv(QStringLiteral("zev"), QStringLiteral("D13最大値"), QString::number(c.maximum));
    setSetting(QStringLiteral("プラス"), QStringLiteral("長さ"), QString::number(c.allowance));
    setSetting(QStringLiteral("定尺計算"), QStringLiteral("ロス優先"), c.lossFirst ? QStringLiteral("1") : QStringLiteral("0"));
    addLines(2);
    updateLine(1, QStringLiteral("伸切寸"), c.cut);
    updateLine(1, QStringLiteral("本数"), c.total);
    openJr(6);
    gotoLine(1);
    toColumn(JrKasho);
    typeAnd(QStringLiteral("1"), VbKey::Return);
    gotoLine(2);
    EXPECT_EQ(line(1).teijyakuHon, QString::fromUtf8(c.text)) << c.what;
    EXPECT_EQ(line(1).souKei, c.bars) << c.what;
    EXPECT_EQ(app.entry.PlusNagasa, c.allowance);
}

// Pieces per bar are capped at the total: a 3.5 m bar could give three 1000 pieces, but two are
// wanted, so the text is "2/3.5" and one bar. With minimum and maximum both 12000, the 6100 cut
// gets a 12 m bar although shorter ones would hold it.
INSTANTIATE_TEST_SUITE_P(
    Choices, JrChoiceTest,
    ::testing::Values(ChoiceCase{"cut is a length", 4000, 6, 3500, 12000, 0, false, "1/4.0", 6},
                      ChoiceCase{"longest", 12000, 2, 3500, 12000, 0, false, "1/12.0", 2},
                      ChoiceCase{"pieces cut back", 1000, 2, 3500, 12000, 0, false, "2/3.5", 1},
                      ChoiceCase{"one bar", 1200, 5, 3500, 12000, 0, false, "5/6.0", 1},
                      ChoiceCase{"next length", 5200, 1, 3500, 12000, 0, false, "1/5.5", 1},
                      ChoiceCase{"within allowance", 5200, 1, 3500, 12000, 300, false, "1/5.0", 1},
                      ChoiceCase{"first fit", 1300, 20, 3500, 12000, 0, false, "5/6.5", 4},
                      ChoiceCase{"length first", 1700, 22, 3500, 12000, 0, false, "5/8.5", 5},
                      ChoiceCase{"loss first", 1700, 22, 3500, 12000, 0, true, "2/3.5", 11},
                      ChoiceCase{"beyond the longest", 11200, 3, 3500, 10000, 0, false, "1/11.5", 3},
                      ChoiceCase{"only tried lengths", 6100, 10, 12000, 12000, 0, false, "1/12.0", 10}),
    [](const ::testing::TestParamInfo<ChoiceCase>& i) { return qmv::test::caseName(i.param.what); });

TEST_F(JrTest, UpAndDownStayOnTheLineAndLeftSkipsTheWorkedColumns)
{
    addLines(3);
    // A thick bar is needed for the last step, since a thin one would finish the line on reaching
    // the welds instead of letting the cursor stand there.
    updateLine(2, QStringLiteral("太さ"), 25);
    openJr(6);
    gotoLine(2);
    toColumn(JrKirisun);
    grid()->sendKey(VbKey::Up);
    grid()->sendKey(VbKey::Down);
    grid()->flush();
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("2"));
    toColumn(JrTeiHon);
    // The total lies between the places and the standard length, but it is worked out and not
    // typed, so it is no stop on the way back.
    grid()->sendKey(VbKey::Left);
    grid()->flush();
    EXPECT_EQ(grid()->Col(), JrKasho);
    toColumn(JrAssetu);
    grid()->sendKey(VbKey::Left);
    grid()->flush();
    EXPECT_EQ(grid()->Col(), JrTeiHon);
}

TEST_F(JrTest, AThinBarFinishesItsLineOnReachingTheWelds)
{
    addLines(3);
    openJr(6);
    gotoLine(2);
    toColumn(JrTeiHon);
    grid()->sendKey(VbKey::Right);
    grid()->flush();
    settle();
    // Diameter 13: no stop in the welds; back to the line's start.
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("2"));
    EXPECT_EQ(grid()->Col(), JrFutosa);
}

} // namespace
} // namespace qmv::zoriri::test

namespace qmv::zoriri::test {
namespace {

TEST_F(JrTest, ALineOfADiameterWithoutLimitsKeepsItsStandardLength)
{
    addLines(2);
    // A size stored by another program; this grid would not take it.
    updateLine(1, QStringLiteral("太さ"), 8);
    openJr(6);
    gotoLine(1);
    toColumn(JrKasho);
    typeAnd(QStringLiteral("4"), VbKey::Return);
    gotoLine(2);
    // The total is still worked out, 2 × 4 = 8, but with no limits for the diameter no length is
    // chosen: text and bars stay as stored, even though 6 bars no longer match 8 pieces.
    EXPECT_EQ(line(1).goukei, 8);
    EXPECT_EQ(line(1).teijyakuHon, QStringLiteral("1/6.0"));
    EXPECT_EQ(line(1).souKei, 6);
}

TEST_F(JrTest, LeavingTheNewLineWithOnlyItsPrefilledDiameterStoresNothing)
{
    addLines(3);
    openJr(6);
    ASSERT_EQ(grid()->AddNewMode(), 2);  // the line above's diameter began it
    // Leaving the row upward must discard it, as a diameter copied in by the grid is not something
    // the clerk entered.
    grid()->sendKey(VbKey::Up);
    grid()->flush();
    settle();
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("3"));
    EXPECT_EQ(allLines().size(), 3u);
    // A line with a cut length of its own is stored as it is left.
    grid()->moveToAddNewRow();
    toColumn(JrFutosa);
    toColumn(JrKirisun);
    typeAnd(QStringLiteral("4000"), VbKey::Return);
    toColumn(JrFutosa);
    grid()->sendKey(VbKey::Up);
    grid()->flush();
    settle();
    ASSERT_EQ(allLines().size(), 4u);
    EXPECT_EQ(line(4).kirisun, 4000);
}

TEST_F(JrTest, UpAndDownInTheMemberBoxMoveThePanelFromLineToLine)
{
    addLines(3);
    // Mode 7 enters by member and floor, where the label column opens the panel of boxes over the
    // line.
    openJr(7);
    gotoLine(2);
    toColumn(JrLabel);
    ASSERT_TRUE(shown("pnlBKMF"));
    // The key goes to the box, not the grid, yet the grid's current line moves and the boxes are
    // refilled from it, as the name FG3 shows.
    boxKey("txtBui", VbKey::Down);
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("3"));
    EXPECT_EQ(box("txtMeisyo")->text(), QStringLiteral("FG3"));
    boxKey("txtBui", VbKey::Up);
    boxKey("txtBui", VbKey::Up);
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("1"));
    EXPECT_EQ(box("txtMeisyo")->text(), QStringLiteral("FG1"));
    EXPECT_TRUE(shown("pnlBKMF"));
    EXPECT_EQ(grid()->Col(), JrLabel);
}

} // namespace
} // namespace qmv::zoriri::test

namespace qmv::zoriri::test {
namespace {

TEST_F(JrTest, ALineIsStoredUnderTheNumberTheListGivesItWhenItIsStored)
{
    addLines(20);
    openJr(6);
    typeAnd(QStringLiteral("16"), VbKey::Return);
    typeAnd(QStringLiteral("5.5"), VbKey::Return);
    typeAnd(QStringLiteral("4"), VbKey::Return);
    typeAnd(QStringLiteral("2"), VbKey::Return);
    // This number is provisional: it is what the list would give now, and it is worked out again
    // when the line is stored.
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("21"));
    // Another program stores line 21 first, numbered in its own transaction.
    {
        // A second connection to the same file stands in for the other program. The block's end
        // closes it, after the commit, before the form goes on to store its own line.
        Database other(app.session.dbGenba->path(), QStringLiteral("another-program"));
        ListRepository repo(other);
        Transaction tx(other);
        ListLine theirs;
        // The number is taken inside the same transaction that inserts the line, so nobody else
        // can be given 21 in between.
        applyNumber(theirs, repo.nextLineNumbering().value(QStringLiteral("行No")).toInt());
        theirs.futosa = 10;
        repo.insert(theirs);
        tx.commit();
    }
    // This Enter finishes the line, and the number must be taken afresh: keeping the 21 on display
    // would clash with the row just committed.
    grid()->sendKey(VbKey::Return);
    grid()->flush();
    settle();
    // This one is line 22, on page 2 row 2; theirs stays 21.
    const ListLine mine = line(22);
    EXPECT_EQ(mine.futosa, 16);
    EXPECT_EQ(mine.page, 2);
    EXPECT_EQ(mine.row, 2);
    EXPECT_EQ(mine.pageRow, QStringLiteral("2\r /\r2"));
    EXPECT_EQ(line(21).futosa, 10);
    EXPECT_EQ(allLines().size(), 22u);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

} // namespace
} // namespace qmv::zoriri::test
