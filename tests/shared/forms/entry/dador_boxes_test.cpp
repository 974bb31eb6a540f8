// The member box and the line entry boxes, driven key by key through their
// named controls; every line is read back from the project file once the
// grid has left it.

#include "DadorFormTestSupport.h"

#include "support/EntryTesting.h"
#include "support/HeldDatabase.h"

#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "shared/entry/ProgramProfile.h"
#include "shared/forms/entry/KEIJO.h"
#include "shared/list/ListRepository.h"
#include "shared/list/StandardLength.h"
#include "shared/schema/Schema.h"
#include "support/CaseNames.h"

#include <QLabel>
#include <QPushButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace qmv::shared::test {
namespace {

using namespace shared::list;

class DadorBoxesTest : public DadorTest {
protected:
    void SetUp() override
    {
        DadorTest::SetUp();
        addLines(2);
        // The shape window answers shape 2: a straight bar of 2000, cut 2000.
        shapeAnswer = qmv::test::answerShape(2, 2000);
    }
    TextBox* tb(const char* name) const { return dador()->control<TextBox>(QString::fromUtf8(name)); }
    QString focusName() const { return focused() ? focused()->objectName() : QString(); }
    // Types into the box with the focus (it must be `name`) and presses a key.
    void type(const char* name, const QString& text, int vbKey = VbKey::Return)
    {
        ASSERT_EQ(focusName(), QString::fromUtf8(name));
        qmv::test::typeIntoBox(tb(name), text, vbKey);
        settle();
    }
    void press(int vbKey, int shift = 0)
    {
        deliverKey(focused(), vbKey, shift);
        settle();
    }
    QString msg2() const { return dador()->control<QLabel>(QStringLiteral("lblMsg2"))->text(); }
    // Leaves the form for the second menu and drops the lines typed after
    // the fixture's two, for the next case.
    void leaveAndDropTypedLines()
    {
        escape();
        settle();
        ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
        DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))
            ->exec(QStringLiteral("DELETE FROM 加工テーブル WHERE 行No > 2"));
    }

    // The road of a new D13 line from the member box to the 本/定 box.
    void typeThinLine()
    {
        typeHead();
        typeQuantities();
    }
    // The member box to the last 通り box: 3, 5, 柱, C1, X1～Y2 Z.
    void typeHead(const char* floor = "5")
    {
        type("txtBui", "3");
        type("txtKai", floor);
        press(VbKey::F1);
        type("txtMeisyo", QStringLiteral("柱"));
        press(VbKey::F1);
        type("txtFugo", QStringLiteral("C1"));
        type("txtTori1", "X1");
        type("txtTori2", "Y2");
        type("txtTori3", "Z");
    }
    // From the diameter box to the 本/定 box: D13, cut 2000, 4 × 2, 6 m.
    void typeQuantities()
    {
        typeUpToPlaces();
        type("txtHontei", "6");
    }
    void typeUpToPlaces()
    {
        type("txtFutosa", "13");
        type("txtKirisun", "2000");
        type("txtHonsu", "4");
        type("txtKasho", "2");
    }
};

TEST_F(DadorBoxesTest, ANewLineFromTheMemberBoxToThePiecesPerBar)
{
    openDador();
    typeThinLine();
    // A thin bar ends at 本/定: the grid moved on and the member box starts the next line.
    EXPECT_EQ(focusName(), QStringLiteral("txtBui"));
    gotoLine(1);
    expectTypedLine(line(3));
    EXPECT_EQ(allLines().size(), 3u);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// A floor shows as its text beside the box and in the line's label, which
// the list and the sheets show: a basement as the tallies name it, the
// others as they always read.
TEST_F(DadorBoxesTest, TheFloorTextNamesABasementAsTheTalliesDo)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    for (const Case& c : {Case{"-1", "Ｂ1階"}, Case{"-5", "Ｂ5階"}, Case{"0", " 0 階"}, Case{"3", " 3 階"},
                          Case{"12", "12 階"}}) {
        SCOPED_TRACE(c.typed);
        openDador();
        typeHead(c.typed);
        EXPECT_EQ(dador()->control<QLabel>(QStringLiteral("lblKai"))->text(), QString::fromUtf8(c.shown));
        typeQuantities();
        ASSERT_EQ(focusName(), QStringLiteral("txtBui"));  // the line closed
        gotoLine(1);
        const ListLine l = line(3);
        EXPECT_EQ(l.kai, QString::fromUtf8(c.typed).toInt());
        EXPECT_EQ(l.buKaiMeiFu.section(QLatin1Char('\r'), 0, 0), QStringLiteral("・") + QString::fromUtf8(c.shown).trimmed());
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
        leaveAndDropTypedLines();
    }
}

struct ShapeProposal {
    const char* what;
    QVariant last;        // 形状No of line 2, the list's last
    QVariant beforeLast;  // 形状No of line 1
    const char* proposed;
};

class DadorShapeProposalTest : public DadorBoxesTest, public ::testing::WithParamInterface<ShapeProposal> {};

TEST_P(DadorShapeProposalTest, TheShapeWindowOnANewLineProposesTheShapeOfTheLastLine)
{
    const ShapeProposal c = GetParam();
    updateLine(2, QStringLiteral("形状No"), c.last);
    updateLine(1, QStringLiteral("形状No"), c.beforeLast);
    shapeAnswer = {};  // the program's own window
    openDador();
    typeHead();
    type("txtFutosa", "13");
    ASSERT_EQ(current(), QStringLiteral("KEIJO"));
    Form* keijo = nav.form(QStringLiteral("KEIJO"));
    EXPECT_EQ(keijo->control<TextBox>(QStringLiteral("txtNo"))->text(), QString::fromUtf8(c.proposed)) << c.what;
    EXPECT_EQ(keijo->focusWidget(), keijo->control<TextBox>(QStringLiteral("txtNo")));
}

INSTANTIATE_TEST_SUITE_P(Lists, DadorShapeProposalTest,
                         ::testing::Values(ShapeProposal{"the last line's", 2, 1, "2"},
                                           ShapeProposal{"the last has none: the one before", QVariant(), 2, "2"},
                                           ShapeProposal{"neither has one", QVariant(), QVariant(), ""}),
                         [](const ::testing::TestParamInfo<ShapeProposal>& i) {
                             return qmv::test::caseName(i.param.what);
                         });

TEST_F(DadorBoxesTest, ANewLineAfterDoubledLastNumbersCarriesTheHeadingOfTheLargestAddNumber)
{
    // Line 2 stands three times: the one stored second has the largest 追加No.
    ListRepository repo(*DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")));
    for (const int tsuika : {1, 0}) {
        ListLine l = qmv::test::entryFixtureLine(2);
        l.tsuikaNo = tsuika;
        l.bui = tsuika ? 4 : 5;
        l.kai = tsuika ? 6 : 7;
        l.meisyo = tsuika ? QStringLiteral("梁") : QStringLiteral("床");
        l.fugo = tsuika ? QStringLiteral("B3") : QStringLiteral("S4");
        l.tori1 = tsuika ? QStringLiteral("Y9") : QStringLiteral("Z7");
        l.tori2 = QStringLiteral("B");
        repo.insert(l);
    }
    openDador();
    ASSERT_EQ(focusName(), QStringLiteral("txtBui"));
    EXPECT_EQ(tb("txtBui")->text(), QStringLiteral("4"));
    EXPECT_EQ(tb("txtKai")->text(), QStringLiteral("6"));
    EXPECT_EQ(tb("txtMeisyo")->text(), QStringLiteral("梁"));
    EXPECT_EQ(tb("txtFugo")->text(), QStringLiteral("B3"));
    // Every box confirmed as it stands.
    for (const char* box : {"txtBui", "txtKai", "txtMeisyoNo", "txtFugoNo"}) {
        ASSERT_EQ(focusName(), QString::fromLatin1(box));
        press(VbKey::Return);
    }
    ASSERT_EQ(focusName(), QStringLiteral("txtTori1"));
    EXPECT_EQ(tb("txtTori1")->text(), QStringLiteral("Y9"));
    EXPECT_EQ(tb("txtTori2")->text(), QStringLiteral("B"));
    press(VbKey::Return);
    press(VbKey::Return);
    press(VbKey::Return);
    typeQuantities();
    ASSERT_EQ(focusName(), QStringLiteral("txtBui"));
    gotoLine(1);
    const ListLine l = line(3);
    EXPECT_EQ(l.bui, 4);
    EXPECT_EQ(l.kai, 6);
    EXPECT_EQ(l.meisyo, QStringLiteral("梁"));
    EXPECT_EQ(l.fugo, QStringLiteral("B3"));
    EXPECT_EQ(l.tori1, QStringLiteral("Y9"));
    EXPECT_EQ(l.tori2, QStringLiteral("B"));
}

// One step of typing a line: the box that has the focus, the text typed into
// it (none: the key only) and the key that ends the step.
struct Step {
    const char* box;
    const char* text;
    int key;
};

// The road of a new D13 line from the member box to the 本/定 box. The line
// above (fixture line 2) holds member 1, floor 2, FG2, F2, X2, 2 × 3.
const Step kRoad[] = {
    {"txtBui", "3", VbKey::Return},     {"txtKai", "5", VbKey::Return},     {"txtMeisyoNo", nullptr, VbKey::F1},
    {"txtMeisyo", "柱", VbKey::Return}, {"txtFugoNo", nullptr, VbKey::F1},  {"txtFugo", "C1", VbKey::Return},
    {"txtTori1", "X1", VbKey::Return},  {"txtTori2", "Y2", VbKey::Return},  {"txtTori3", "Z", VbKey::Return},
    {"txtFutosa", "13", VbKey::Return}, {"txtKirisun", "2000", VbKey::Return}, {"txtHonsu", "4", VbKey::Return},
    {"txtKasho", "2", VbKey::Return},   {"txtHontei", "6", VbKey::Return},
};

// Going back with ← through the boxes of a new line: each box returns to the
// box before it, which shows what this line holds (never the line above), and
// confirming from there stores what the user typed.
class DadorBackTest : public DadorBoxesTest {
protected:
    // Runs one step; after the diameter the shape input (answered at once)
    // completes and hands on to the cut length.
    void run(const Step& s, bool withKey = true)
    {
        ASSERT_EQ(focusName(), QString::fromUtf8(s.box));
        if (s.text) {
            tb(s.box)->selectAll();
            const QString t = QString::fromUtf8(s.text);
            tb(s.box)->insert(t);
        }
        if (!withKey)
            return;
        press(s.key);
    }
    // Goes on along the road from the box that has the focus.
    void runFrom(int from)
    {
        const int n = int(std::size(kRoad));
        for (int i = from; i < n; ++i) {
            if (focusName() != QString::fromUtf8(kRoad[i].box))
                continue;
            run(kRoad[i]);
            if (HasFatalFailure())
                return;
        }
    }
};

TEST_F(DadorBackTest, EveryBoxGoesBackToTheBoxBeforeWhichShowsThisLineAndConfirmingStoresWhatWasTyped)
{
    struct Case {
        const char* box;   // where the key is pressed, after typing
        const char* back;  // the box the focus goes back to ("" the shape input)
        int key = VbKey::Left;
    };
    const Case cases[] = {
        {"txtKai", "txtBui"},        {"txtMeisyoNo", "txtKai"},  {"txtMeisyo", "txtKai"},
        {"txtFugoNo", "txtMeisyoNo"}, {"txtFugo", "txtMeisyoNo"}, {"txtTori1", "txtFugoNo"},
        {"txtTori2", "txtTori1"},    {"txtTori3", "txtTori2"},    {"txtFutosa", "txtTori1"},
        {"txtKirisun", ""},          {"txtHonsu", "txtKirisun"},  {"txtKasho", "txtHonsu"},
        {"txtHontei", "txtKasho"},
        // ↑ goes back as ← does in these boxes.
        {"txtKai", "txtBui", VbKey::Up},          {"txtMeisyoNo", "txtKai", VbKey::Up},
        {"txtFugoNo", "txtMeisyoNo", VbKey::Up},  {"txtFutosa", "txtTori1", VbKey::Up},
        {"txtKirisun", "", VbKey::Up},             {"txtHonsu", "txtKirisun", VbKey::Up},
        {"txtKasho", "txtHonsu", VbKey::Up},      {"txtHontei", "txtKasho", VbKey::Up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + (c.key == VbKey::Up ? " ↑" : " ←"));
        openDador();
        int i = 0;
        while (QByteArray(kRoad[i].box) != c.box) {
            run(kRoad[i++]);
            ASSERT_FALSE(HasFatalFailure());
        }
        run(kRoad[i], false);
        press(c.key);
        if (!*c.back) {
            // The shape column opens the shape input on this line, which
            // hands on to the cut length again.
            ASSERT_EQ(focusName(), QStringLiteral("txtKirisun"));
            EXPECT_EQ(tb("txtKirisun")->text(), QStringLiteral("2000"));
            EXPECT_EQ(cell(QStringLiteral("形状No")), QStringLiteral("2"));
            runFrom(i);
            ASSERT_EQ(focusName(), QStringLiteral("txtBui"));
            gotoLine(1);
            expectTypedLine(line(3));
            EXPECT_EQ(allLines().size(), 3u);
            escape();
            settle();
            DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))
                ->exec(QStringLiteral("DELETE FROM 加工テーブル WHERE 行No > 2"));
            continue;
        }
        ASSERT_EQ(focusName(), QString::fromUtf8(c.back));
        // Every box of the line typed so far shows this line's value.
        for (int j = 0; j < i; ++j) {
            if (kRoad[j].text) {
                EXPECT_EQ(tb(kRoad[j].box)->text(), QString::fromUtf8(kRoad[j].text)) << kRoad[j].box;
            }
        }
        // Confirm the box gone back to as it stands, and go on.
        int back = 0;
        while (QByteArray(kRoad[back].box) != c.back)
            ++back;
        press(VbKey::Return);
        runFrom(back + 1);
        ASSERT_EQ(focusName(), QStringLiteral("txtBui"));  // the line closed
        gotoLine(1);
        expectTypedLine(line(3));
        EXPECT_EQ(allLines().size(), 3u);
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
        // Next case on the same two lines.
        leaveAndDropTypedLines();
    }
}

TEST_F(DadorBoxesTest, AThickBarGoesOnToTheWeldsWhichCloseTheLineInNewLineEntry)
{
    openDador();
    type("txtBui", "1");
    type("txtKai", "2");
    press(VbKey::Divide);  // no name, mark or grid lines
    type("txtFutosa", "19");
    type("txtKirisun", "5");  // metres
    type("txtHonsu", "2");
    type("txtKasho", "1");
    type("txtHontei", "6");
    // The weld box opens without the partner's diameter in new-line entry.
    EXPECT_FALSE(tb("txtATUFutosa")->isVisibleTo(dador()));
    type("txtAssetu", "2");
    EXPECT_EQ(focusName(), QStringLiteral("txtBui"));
    gotoLine(1);
    const ListLine l = line(3);
    EXPECT_EQ(l.meisyo, QString());
    EXPECT_EQ(l.tori, QString());
    EXPECT_EQ(l.futosa, 19);
    EXPECT_EQ(l.kirisun, 5000);
    EXPECT_EQ(l.teijyakuHon, QStringLiteral("1/6.0"));
    EXPECT_EQ(l.assetu, 2);
    EXPECT_EQ(l.assetuFutosa, std::nullopt);
}

// The weld boxes of a thick bar go back too: 圧接 (← or ↑) to 本/定, which
// shows this line's choice and confirms it again, and the partner's diameter
// (←) to 圧接; what was typed before is what the line keeps.
TEST_F(DadorBoxesTest, TheWeldBoxesGoBackToTheBoxBeforeAndKeepTheLine)
{
    for (const int key : {int(VbKey::Left), int(VbKey::Up)}) {
        SCOPED_TRACE(key == VbKey::Left ? "←" : "↑");
        openDador();
        type("txtBui", "1");
        type("txtKai", "2");
        press(VbKey::Divide);  // no name, mark or grid lines
        type("txtFutosa", "19");
        type("txtKirisun", "5");
        type("txtHonsu", "2");
        type("txtKasho", "1");
        type("txtHontei", "6");
        ASSERT_EQ(focusName(), QStringLiteral("txtAssetu"));
        tb("txtAssetu")->setText(QStringLiteral("3"));
        press(key);
        ASSERT_EQ(focusName(), QStringLiteral("txtHontei"));
        EXPECT_EQ(tb("txtHontei")->text(), QStringLiteral("1/6.0"));
        press(VbKey::Return);
        type("txtAssetu", "2");
        ASSERT_EQ(focusName(), QStringLiteral("txtBui"));
        gotoLine(1);
        const ListLine l = line(3);
        EXPECT_EQ(l.futosa, 19);
        EXPECT_EQ(l.kirisun, 5000);
        EXPECT_EQ(l.teijyakuHon, QStringLiteral("1/6.0"));
        EXPECT_EQ(l.assetu, 2);
        escape();
        settle();
        DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))
            ->exec(QStringLiteral("DELETE FROM 加工テーブル WHERE 行No > 2"));
    }
    // A registered line's partner diameter.
    updateLine(1, QStringLiteral("太さ"), 22);
    updateLine(1, QStringLiteral("圧接太さ"), 0);
    openDador();
    press(VbKey::F1);
    gotoLine(1);
    grid()->setCol(grid()->columnByField(QStringLiteral("圧接"))->ColIndex());
    grid()->flush();
    settle();
    type("txtAssetu", "2");
    ASSERT_EQ(focusName(), QStringLiteral("txtATUFutosa"));
    tb("txtATUFutosa")->setText(QStringLiteral("25"));
    press(VbKey::Left);
    ASSERT_EQ(focusName(), QStringLiteral("txtAssetu"));
    EXPECT_EQ(tb("txtAssetu")->text(), QStringLiteral("2"));
    type("txtAssetu", "4");
    ASSERT_EQ(focusName(), QStringLiteral("txtATUFutosa"));
    type("txtATUFutosa", "19");
    gotoLine(3);
    EXPECT_EQ(line(1).assetu, 4);
    EXPECT_EQ(line(1).assetuFutosa, 19);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(DadorBoxesTest, RefusedValuesNeverReachTheLine)
{
    openDador();
    type("txtBui", "11");
    EXPECT_EQ(msgs.beeps(), 1);
    EXPECT_EQ(focusName(), QStringLiteral("txtBui"));
    EXPECT_EQ(tb("txtBui")->selectedText(), QStringLiteral("11"));
    type("txtBui", "1");
    type("txtKai", "79");
    EXPECT_EQ(msgs.beeps(), 2);
    EXPECT_EQ(focusName(), QStringLiteral("txtKai"));
    type("txtKai", "-");  // "-" alone is floor 0
    press(VbKey::Divide);
    msgs.answer(Mb::OK, QStringLiteral("太さが不正です。"));
    type("txtFutosa", "8");
    EXPECT_EQ(focusName(), QStringLiteral("txtFutosa"));
    EXPECT_EQ(msgs.shown().last().title, QStringLiteral("太さエラー"));
    type("txtFutosa", "13");
    type("txtKirisun", "0");
    EXPECT_EQ(tb("txtKirisun")->text(), QString());
    type("txtKirisun", "12001");
    EXPECT_EQ(tb("txtKirisun")->text(), QStringLiteral("12001"));
    EXPECT_EQ(cell(QStringLiteral("伸切寸")), QStringLiteral("2,000"));  // the shape's cut stays
    type("txtKirisun", "1869");  // shorter than the shape's 2000 by more than 10 × 13
    EXPECT_EQ(tb("txtKirisun")->text(), QString());
    type("txtKirisun", "1870");
    type("txtHonsu", "0");
    EXPECT_EQ(focusName(), QStringLiteral("txtHonsu"));
    EXPECT_EQ(tb("txtHonsu")->text(), QString());
    type("txtHonsu", "9999");
    // 1870 × 9999 × 999 passes 32 bits; nothing confirmed yet: the short message.
    msgs.answer(Mb::OK, QStringLiteral("本数、ヶ所　が大きすぎます　\rヶ所が　999 の場合、本数は約250本以内　\r２行に分けて入力して下さい"));
    type("txtKasho", "999");
    EXPECT_EQ(focusName(), QStringLiteral("txtKasho"));
    EXPECT_EQ(cell(QStringLiteral("ヶ所")), QStringLiteral("3"));  // as the line before gave it
    type("txtKasho", "3");
    type("txtHontei", "6.2");
    EXPECT_EQ(tb("txtHontei")->text(), QString());
    type("txtHontei", "");
    EXPECT_EQ(focusName(), QStringLiteral("txtHontei"));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(DadorBoxesTest, NumberBoxesSwallowPastingAndTakeTheirCharactersOnly)
{
    openDador();
    TextBox* bui = tb("txtBui");
    bui->clear();
    QTest::keyClicks(bui, "a-1 2");
    EXPECT_EQ(bui->text(), QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    deliverKey(bui, 'V', VbKey::CtrlMask);
    deliverKey(bui, VbKey::Insert, VbKey::ShiftMask);
    settle();
    EXPECT_EQ(bui->text(), QStringLiteral("12"));
    TextBox* kai = tb("txtKai");
    kai->clear();
    QTest::keyClicks(kai, "-3x");
    EXPECT_EQ(kai->text(), QStringLiteral("-3"));
    struct Ime {
        const char* box;
        const char* mode;
    } modes[] = {{"txtBui", "disabled"}, {"txtKai", "disabled"}, {"txtMeisyoNo", "disabled"}, {"txtMeisyo", "hiragana"},
                 {"txtFugoNo", "disabled"}, {"txtFugo", "off"}, {"txtTori1", "off"}, {"txtFutosa", "off"}};
    for (const Ime& m : modes) {
        EXPECT_EQ(tb(m.box)->property("imeMode").toString(), QString::fromUtf8(m.mode)) << m.box;
        EXPECT_EQ(tb(m.box)->testAttribute(Qt::WA_InputMethodEnabled), qstrcmp(m.mode, "disabled") != 0) << m.box;
    }
    const std::pair<const char*, int> limits[] = {{"txtMeisyo", 10}, {"txtFugo", 8}, {"txtTori1", 7}, {"txtTori2", 3},
                                                  {"txtHonsu", 4},   {"txtKasho", 3}, {"txtATUFutosa", 2}};
    for (const auto& [name, bytes] : limits)
        EXPECT_EQ(tb(name)->maxLengthB(), bytes) << name;
}

// A count or places figure that is not a whole number, typed or pasted, is
// refused with a beep and stays in its box: "2.5" is never 2 nor 25, "1,5"
// never 15.
TEST_F(DadorBoxesTest, ACountOrPlacesThatIsNotAWholeNumberIsRefusedWithABeep)
{
    openDador();
    press(VbKey::Divide);  // the line above's head: on to the diameter
    type("txtFutosa", "13");
    type("txtKirisun", "2000");
    int beeps = msgs.beeps();
    for (const char* name : {"txtHonsu", "txtKasho"}) {
        for (const char* typed : {"2.5", "1,5", "3.5"}) {
            SCOPED_TRACE(std::string(name) + " " + typed);
            type(name, QString::fromUtf8(typed));
            EXPECT_EQ(focusName(), QString::fromUtf8(name));
            EXPECT_EQ(tb(name)->text(), QString::fromUtf8(typed));
            EXPECT_EQ(msgs.beeps(), ++beeps);
        }
        // Pasted, the same.
        tb(name)->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("1,5"));
        deliverKey(tb(name), 'V', VbKey::CtrlMask);
        settle();
        press(VbKey::Return);
        EXPECT_EQ(focusName(), QString::fromUtf8(name));
        EXPECT_EQ(msgs.beeps(), ++beeps);
        type(name, QStringLiteral("2"));
    }
    type("txtHontei", "6");
    ASSERT_EQ(focusName(), QStringLiteral("txtBui"));
    gotoLine(1);
    const ListLine l = line(3);
    EXPECT_EQ(l.honsu, 2);
    EXPECT_EQ(l.kasho, 2);
    EXPECT_EQ(l.goukei, 4);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// A paste into the diameter or cut-length box is one figure: a fraction is
// refused whole with a beep and the box keeps its value, so "1.9" never
// stores D19 and "3.5" never a 35 mm cut; a figure copied with its line end
// is taken.
TEST_F(DadorBoxesTest, APasteIntoTheDiameterOrCutLengthBoxIsOneFigureOrRefusedWhole)
{
    openDador();
    press(VbKey::Divide);  // the line above's head: on to the diameter
    ASSERT_EQ(focusName(), QStringLiteral("txtFutosa"));
    struct Paste {
        const char* box;
        const char* clip;
        const char* shown;  // the box afterwards
        int beeps;          // beeps so far
    };
    const Paste diameter[] = {{"txtFutosa", "1.9", "13", 1}, {"txtFutosa", "1 6", "13", 2}};
    const Paste cut[] = {{"txtKirisun", "3.5", "2000", 3}, {"txtKirisun", "2500\r\n", "2500", 3}};
    auto paste = [this](const Paste& p) {
        SCOPED_TRACE(p.clip);
        ASSERT_EQ(focusName(), QString::fromUtf8(p.box));
        tb(p.box)->selectAll();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(p.clip));
        deliverKey(tb(p.box), 'V', VbKey::CtrlMask);
        settle();
        EXPECT_EQ(tb(p.box)->text(), QString::fromUtf8(p.shown));
        EXPECT_EQ(msgs.beeps(), p.beeps);
    };
    EXPECT_EQ(tb("txtFutosa")->text(), QStringLiteral("13"));
    for (const Paste& p : diameter)
        paste(p);
    press(VbKey::Return);
    EXPECT_EQ(tb("txtKirisun")->text(), QStringLiteral("2000"));
    for (const Paste& p : cut)
        paste(p);
    press(VbKey::Return);
    type("txtHonsu", "4");
    type("txtKasho", "2");
    type("txtHontei", "6");
    ASSERT_EQ(focusName(), QStringLiteral("txtBui"));
    gotoLine(1);
    const ListLine l = line(3);
    EXPECT_EQ(l.futosa, 13);
    EXPECT_EQ(l.kirisun, 2500);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(DadorBoxesTest, ATooLongMarkIsCutToWhatFitsWhenItsBoxIsLeft)
{
    app.entry.FugoSize = 5;
    openDador();
    type("txtBui", "1");
    type("txtKai", "1");
    press(VbKey::F1);
    type("txtMeisyo", "");
    press(VbKey::F1);
    EXPECT_EQ(msg2(), QStringLiteral("符号を入力する（全角で２文字、半角で５文字まで）。"));
    type("txtFugo", QStringLiteral("ＡＢＣ"));  // six bytes: Enter refuses
    EXPECT_EQ(focusName(), QStringLiteral("txtFugo"));
    // Left with a click on the name's number box (← would drop what was typed).
    QTest::mouseClick(tb("txtMeisyoNo"), Qt::LeftButton);
    settle();
    EXPECT_EQ(focusName(), QStringLiteral("txtMeisyoNo"));
    EXPECT_EQ(tb("txtFugo")->text(), QStringLiteral("ＡＢ"));
    type("txtMeisyoNo", "");
    press(VbKey::F1);
    type("txtFugo", QStringLiteral("C'1"));  // an apostrophe blanks the mark
    type("txtTori1", "", VbKey::F1);
    type("txtFutosa", "10");
    EXPECT_EQ(cell(QStringLiteral("符号")), QString());
}

TEST_F(DadorBoxesTest, MemberRangeInProcessingDateManagement)
{
    app.session.ShukkabiMode = 2;
    openDador();
    type("txtBui", "301");
    EXPECT_EQ(msgs.beeps(), 1);
    type("txtBui", "300");
    EXPECT_EQ(focusName(), QStringLiteral("txtKai"));
}

TEST_F(DadorBoxesTest, StarAndSlashCopyTheLineAbove)
{
    openDador();
    press(VbKey::Multiply);
    EXPECT_EQ(focusName(), QStringLiteral("txtTori1"));
    EXPECT_EQ(tb("txtMeisyo")->text(), QStringLiteral("FG2"));
    EXPECT_EQ(cell(QStringLiteral("符号")), QStringLiteral("F2"));
    press(VbKey::Left);
    press(VbKey::Left);
    press(VbKey::Left);
    press(VbKey::Left);
    press(VbKey::Up);
    ASSERT_EQ(focusName(), QStringLiteral("txtBui"));
    press(VbKey::Divide);
    EXPECT_EQ(focusName(), QStringLiteral("txtFutosa"));
    EXPECT_EQ(cell(QStringLiteral("通り1")), QStringLiteral("X2"));
}

TEST_F(DadorBoxesTest, F10SwitchesTheRoundingAfterAQuestion)
{
    app.session.IchiMarume = 2;
    openDador();
    auto* b5 = dador()->control<QPushButton>(QStringLiteral("cmdBtn(5)"));
    EXPECT_EQ(b5->text(), QStringLiteral("１の位まるめ(F10)"));
    msgs.answer(Mb::No, QStringLiteral("１の位を四捨五入しますか？"));
    press(VbKey::F10);
    EXPECT_EQ(app.session.IchiMarume, 2);
    EXPECT_EQ(zavuv(QStringLiteral("zev"), QStringLiteral("１の位まるめ")), QString());
    msgs.answer(Mb::Yes, QStringLiteral("１の位を四捨五入しますか？"));
    press(VbKey::F10);
    EXPECT_EQ(app.session.IchiMarume, 1);
    EXPECT_EQ(zavuv(QStringLiteral("zev"), QStringLiteral("１の位まるめ")), QStringLiteral("1"));
    EXPECT_EQ(b5->text(), QStringLiteral("まるめ解除(F10)"));
    msgs.answer(Mb::Yes, QStringLiteral("１の位を四捨五入やめますか？"));
    press(VbKey::F10);
    EXPECT_EQ(app.session.IchiMarume, 2);
    EXPECT_EQ(zavuv(QStringLiteral("zev"), QStringLiteral("１の位まるめ")), QStringLiteral("2"));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(focusName(), QStringLiteral("txtBui"));
}

TEST_F(DadorBoxesTest, F11StartsTheLinkProgramInItsFolderOnlyWithAMachine)
{
    openDador();
    press(VbKey::F11);
    EXPECT_TRUE(startsOf(QStringLiteral("\\qmv\\brandol\\brandol.exe")).isEmpty());
    app.AutoDadorUmu = 1;
    press(VbKey::F11);
    const auto starts = startsOf(QStringLiteral("\\qmv\\brandol\\brandol.exe"));
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].windowStyle, 3);
    EXPECT_EQ(starts[0].mode, WaitMode::Poll);  // waited for, the form staying alive
    EXPECT_TRUE(starts[0].workingDirectory.contains(QStringLiteral("brandol"), Qt::CaseInsensitive));
}

TEST_F(DadorBoxesTest, F2BlanksARegisteredLineWhichThenSurvivesTheExit)
{
    openDador();
    press(VbKey::F1);
    ASSERT_EQ(dador()->AddUpdateSW, QStringLiteral("UPDATE"));
    gotoLine(2);
    grid()->setCol(DADOR::PosLabel);
    grid()->flush();
    settle();
    ASSERT_EQ(focusName(), QStringLiteral("txtBui"));
    press(VbKey::F2);
    gotoLine(1);
    const ListLine l = line(2);
    EXPECT_EQ(l.gyoStatus, QStringLiteral("N"));
    EXPECT_EQ(l.bui, std::nullopt);
    EXPECT_EQ(l.kirisun, std::nullopt);
    EXPECT_EQ(l.assetu, 0);
    EXPECT_EQ(l.gyoNo, 2);
    dador()->Form_KeyDown(VbKey::Escape, 0);
    settle();
    EXPECT_EQ(allLines().size(), 2u);
}

TEST_F(DadorBoxesTest, MemberButtonsFollowTheMode)
{
    openDador();
    auto b = [this](int i) { return dador()->control<QPushButton>(QStringLiteral("cmdBtn(%1)").arg(i)); };
    EXPECT_EQ(b(3)->text(), QStringLiteral("空白行(F2)"));
    EXPECT_FALSE(b(7)->isVisibleTo(dador()));
    press(VbKey::F1);
    gotoLine(1);
    grid()->setCol(DADOR::PosLabel);
    grid()->flush();
    settle();
    EXPECT_EQ(b(4)->text(), QStringLiteral("新規行の追加(F12)"));
    EXPECT_EQ(b(8)->text(), QStringLiteral("入力終了(ESC)"));
    EXPECT_TRUE(grid()->AllowUpdate());
    EXPECT_FALSE(grid()->AllowAddNew());
    // Button 3 stands for F7 there: the cut length of a shape-1 line goes through the shape.
    shapeAnswer = [] { return std::optional<KeijoAnswer>(); };
    dador()->cmdBtn_Click(3);
    settle();
    EXPECT_EQ(dador()->KirisuJumpSW, -1);
}

TEST_F(DadorBoxesTest, WeldsOfARegisteredLineAskThePartnersDiameter)
{
    updateLine(1, QStringLiteral("太さ"), 22);
    updateLine(1, QStringLiteral("圧接太さ"), 0);
    openDador();
    press(VbKey::F1);
    gotoLine(1);
    GridColumn* weld = grid()->columnByField(QStringLiteral("圧接"));
    ASSERT_NE(weld, nullptr);
    grid()->setCol(weld->ColIndex());
    grid()->flush();
    settle();
    EXPECT_TRUE(tb("txtATUFutosa")->isVisibleTo(dador()));
    type("txtAssetu", "2");
    EXPECT_EQ(focusName(), QStringLiteral("txtATUFutosa"));
    EXPECT_EQ(tb("txtATUFutosa")->text(), QStringLiteral("22"));
    msgs.answer(Mb::OK, QStringLiteral("太さが不正です。"));
    type("txtATUFutosa", "12");  // a shear-bar size cannot be welded
    EXPECT_EQ(focusName(), QStringLiteral("txtATUFutosa"));
    type("txtATUFutosa", "19");
    gotoLine(3);
    const ListLine l = line(1);
    EXPECT_EQ(l.assetu, 2);
    EXPECT_EQ(l.assetuFutosa, 19);
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(DadorBoxesTest, UpAndDownInTheMemberBoxMoveTheGrid)
{
    openDador();
    ASSERT_EQ(grid()->AddNewMode(), 1);
    // On the new line Up only shows the line the grid stands on.
    press(VbKey::Up);
    EXPECT_EQ(focusName(), QStringLiteral("txtBui"));
    press(VbKey::F1);  // editing: the member box of a registered line moves the grid
    gotoLine(2);
    grid()->setCol(DADOR::PosLabel);
    grid()->flush();
    settle();
    ASSERT_EQ(focusName(), QStringLiteral("txtBui"));
    EXPECT_EQ(tb("txtMeisyo")->text(), QStringLiteral("FG2"));
    press(VbKey::Up);
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("1"));
    press(VbKey::Down);
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("2"));
}

TEST_F(DadorBoxesTest, TheMachineLayoutReplacesEitherLayout)
{
    app.AutoDadorUmu = 1;
    openDador();
    auto b = [this](int i) { return dador()->control<QPushButton>(QStringLiteral("cmdBtn(%1)").arg(i)); };
    EXPECT_EQ(b(5)->text(), QStringLiteral("加工機へ送信(F11)"));
    EXPECT_EQ(b(5)->toolTip(), QStringLiteral("１の位のまるめ方を変更します"));  // kept from the layout before
    EXPECT_EQ(b(6)->y(), b(0)->y());  // the new-line layout's row
    EXPECT_TRUE(msg2().isEmpty());
    press(VbKey::F1);
    gotoLine(1);
    grid()->setCol(DADOR::PosLabel);
    grid()->flush();
    settle();
    EXPECT_EQ(b(6)->y(), b(2)->y());  // the edit layout's second row
    EXPECT_EQ(b(5)->toolTip(), QStringLiteral("登録されているデータを修正します"));
}

TEST_F(DadorBoxesTest, InDadorTheShapesClassOverridesTheTypedOne)
{
    auto master = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
    master->exec(QStringLiteral("UPDATE 形状テーブル SET 種類 = 3 WHERE 形状コード = 2"));
    app.entry.profile = &shared::entry::dadorProfile();
    openDador();
    type("txtBui", "1");
    type("txtKai", "1");
    press(VbKey::Divide);
    type("txtFutosa", "13");
    EXPECT_EQ(cell(QStringLiteral("予備2")), QStringLiteral("3"));
}

} // namespace
} // namespace qmv::shared::test

// ---- A line the file does not take ----

namespace qmv::shared::test {
namespace {

using HeldList = qmv::test::HeldDatabase;

// Said as the form says a refused row write, naming the file.
const QString kHeldSaid = QStringLiteral("GENBA001.MDB をほかのプログラムが使用中です。");
const QString kNotWritten = QStringLiteral("この行はまだ書き込まれていません。入力した値はそのままです。");

class DadorHeldListTest : public DadorBoxesTest {
protected:
    // The new line as it stands in the grid, not yet stored.
    void expectLineInHand()
    {
        EXPECT_EQ(grid()->AddNewMode(), 2);
        EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("3"));
        EXPECT_EQ(cell(QStringLiteral("本数")), QStringLiteral("4"));
        EXPECT_EQ(cell(QStringLiteral("ヶ所")), QStringLiteral("2"));
        EXPECT_EQ(cell(QStringLiteral("符号")), QStringLiteral("C1"));
        EXPECT_EQ(allLines().size(), 2u);
    }
    void leave()
    {
        grid()->setFocus();
        grid()->setCol(DADOR::PosPageRow);
        grid()->flush();
        dador()->sendKey(VbKey::Escape);
        settle();
    }
};

TEST_F(DadorHeldListTest, ALineTheFileDoesNotTakeIsSaidAndStaysInHandUntilItIsStored)
{
    openDador();
    HeldList held(*app.session.dbGenba);
    msgs.answer(Mb::OK, kHeldSaid + QStringLiteral("そのプログラムが終わってから、もう一度操作して下さい。\n") + kNotWritten);
    typeThinLine();
    EXPECT_EQ(msgs.pending(), 0);
    // The line's last box is open again on the same line.
    EXPECT_EQ(focusName(), QStringLiteral("txtHontei"));
    expectLineInHand();

    // Still held: Enter tries again and says it again.
    msgs.answer(Mb::OK, kNotWritten);
    type("txtHontei", "6");
    EXPECT_EQ(msgs.pending(), 0);
    expectLineInHand();

    held.release();
    type("txtHontei", "6");
    EXPECT_EQ(focusName(), QStringLiteral("txtBui"));
    ASSERT_EQ(allLines().size(), 3u);
    expectTypedLine(line(3));
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(DadorHeldListTest, LeavingWithALineNotStoredAsksFirstAndTheProgramGoesOn)
{
    openDador();
    HeldList held(*app.session.dbGenba);
    msgs.answer(Mb::OK, kNotWritten);
    typeThinLine();

    // No (the default) keeps the line in hand.
    msgs.answer(Mb::OK, kNotWritten).answer(Mb::No, QStringLiteral("書き込めなかった行を捨てて、入力を終了しますか？"));
    leave();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(current(), QStringLiteral("DADOR"));
    expectLineInHand();

    // Yes leaves it; what the file holds stays as it was (with no line of
    // its own to remove the end writes nothing more), and the second menu
    // comes back on it.
    msgs.answer(Mb::OK, kNotWritten).answer(Mb::Yes, QStringLiteral("書き込めなかった行を捨てて"));
    leave();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_FALSE(ended);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    held.release();
    EXPECT_EQ(allLines().size(), 2u);
    // Once the file is free the entry opens on it again.
    openDador();
    EXPECT_EQ(grid()->rowCount(), 2);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(DadorBoxesTest, ALineIsStoredUnderTheNumberTheListGivesItWhenItIsStored)
{
    openDador();
    typeHead();
    typeUpToPlaces();
    // Begun as line 3, as the list stood then.
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("3"));

    // Meanwhile another program (pellun, or a second copy) stores its new
    // line, numbered in its own transaction from the list as it stands.
    {
        Database other(app.session.dbGenba->path(), QStringLiteral("another-program"));
        ListRepository repo(other);
        Transaction tx(other);
        ListLine theirs = qmv::test::entryFixtureLine(repo.nextLineNumbering().value(QStringLiteral("行No")).toInt());
        repo.insert(theirs);
        tx.commit();
    }

    type("txtHontei", "6");
    EXPECT_EQ(focusName(), QStringLiteral("txtBui"));
    // Two lines, two numbers: theirs is 3, this one 4, with its page and row.
    const std::vector<ListLine> lines = allLines();
    ASSERT_EQ(lines.size(), 4u);
    QList<int> numbers;
    for (const ListLine& l : lines)
        numbers << l.gyoNo;
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(line(3).fugo, QStringLiteral("F3"));
    const ListLine mine = line(4);
    expectTypedLine(mine);
    EXPECT_EQ(mine.page, 1);
    EXPECT_EQ(mine.row, 4);
    EXPECT_EQ(mine.pageRow, QStringLiteral("1\r /\r4"));
    // The grid shows the number the line got, and the next line follows it.
    gotoLine(4);
    EXPECT_EQ(cell(QStringLiteral("符号")), QStringLiteral("C1"));
    EXPECT_EQ(cell(QStringLiteral("頁")), QStringLiteral("1"));
    EXPECT_EQ(cell(QStringLiteral("行")), QStringLiteral("4"));
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// A line typed as far as its 本/定 box has its standard length chosen; taken
// back to its cut length or its count, given a new one with Enter and then
// kept with Esc, it is stored with the bars of the new figure, never with
// those chosen for the old.
TEST_F(DadorBoxesTest, ALineTakenBackToItsCutOrCountAndKeptHasTheBarsOfItsNewFigure)
{
    struct Case {
        const char* box;
        int backs;  // ← from the 本/定 box
        const char* value;
        int32_t cut;
        int32_t total;
    };
    const Case cases[] = {{"txtKirisun", 3, "5500", 5500, 8}, {"txtHonsu", 2, "9", 2000, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        openDador();
        typeHead();
        typeUpToPlaces();
        ASSERT_EQ(focusName(), QStringLiteral("txtHontei"));
        for (int i = 0; i < c.backs; ++i)
            press(VbKey::Left);
        type(c.box, QString::fromLatin1(c.value));
        escape();
        settle();
        ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
        ASSERT_EQ(allLines().size(), 3u);
        const ListLine l = line(3);
        EXPECT_EQ(l.kirisun, c.cut);
        EXPECT_EQ(l.goukei, c.total);
        StandardLengthRules rules = entryLineRules(app.session, readStandardLengthSettings());
        app.entry.profile->adjust(rules);
        const StandardLength sl = chooseStandardLength(c.cut, vb::Currency::fromLong(c.total), 13, rules);
        ASSERT_TRUE(sl.chosen());
        EXPECT_EQ(l.teijyakuHon, sl.teijyakuHon());
        EXPECT_EQ(l.souKei.value_or(0), sl.bars);
        EXPECT_EQ(l.honTei.value_or(0), sl.piecesPerBar);
        DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))
            ->exec(QStringLiteral("DELETE FROM 加工テーブル WHERE 行No > 2"));
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

} // namespace
} // namespace qmv::shared::test
