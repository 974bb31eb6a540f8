// Dador's entry in editing mode (F1 in the member box) and the keys that
// leave it: F12 back to a new line from whatever editing was doing, Delete
// and Insert on the page/row column, and the keys typed after them. Every key
// goes to the window with the keyboard, as the clerk's keys do.

#include "DadorFormTestSupport.h"

#include "platform/ui/TextBox.h"
#include "support/WindowKeys.h"
#include "shared/entry/ProgramProfile.h"
#include "shared/forms/entry/PgGyoCntFrm.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>

namespace qmv::shared::test {
namespace {

using namespace shared::list;

// The boxes' panels; after F12 only the new line's member panel stands.
constexpr const char* kLinePanels[] = {"pnlTori",  "pnlFutosa", "pnlKirisun", "pnlHonsu", "pnlKasho",
                                       "pnlHontei", "pnlAssetu", "DadorTMSD",  "pnlCopy",  "SSPanel3"};

class DadorEditKeysTest : public DadorTest {
protected:
    void SetUp() override
    {
        DadorTest::SetUp();
        addLines(6);
        app.entry.profile = &shared::entry::dadorProfile();
    }

public:
    // What the states of the table below reach for.
    using DadorTest::allLines;
    using DadorTest::dador;
    using DadorTest::grid;
    using DadorTest::msgs;
    using DadorTest::settle;
    // The entry opened and switched to editing registered lines (F1 in the
    // member box): the page/row pop-up holds the keyboard on the last line.
    void editing()
    {
        openDador();
        ASSERT_TRUE(press(VbKey::F1));
        ASSERT_EQ(dador()->AddUpdateSW, QStringLiteral("UPDATE"));
    }
    bool press(int vbKey, int shift = 0)
    {
        const bool reached = qmv::test::keyToFocusWindow(vbKey, shift);
        settle();
        return reached;
    }
    void type(const QString& digits)
    {
        for (QChar c : digits)
            ASSERT_TRUE(press(VbKey::D0 + c.digitValue())) << qPrintable(digits);
    }
    // A click on a cell of the list: the window manager makes the entry the
    // active window, the list takes the keyboard and the cell is current.
    void clickCell(int position, int col)
    {
        QTableView* view = grid()->view();
        const QRect cell = view->visualRect(view->model()->index(position, col));
        ASSERT_TRUE(cell.isValid()) << position << " " << col;
        dador()->activateWindow();
        ASSERT_TRUE(qmv::test::waitActive(dador())) << qPrintable(keyboard());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
        // The list takes the keyboard with the click.
        ASSERT_TRUE(qmv::test::waitUntil([view] { return QApplication::focusWidget() == view; })) << qPrintable(keyboard());
        ASSERT_EQ(grid()->currentPosition(), position);
        ASSERT_EQ(grid()->Col(), col);
    }
    // A click on the label cell of a stored line (its line panel goes, the
    // list keeps the keyboard), Enter: the grid-line box has it; then ←
    // back through the line's head as far as `box`.
    void editTheHeadAsFarAs(int position, const char* box)
    {
        QTableView* view = grid()->view();
        const QRect cell = view->visualRect(view->model()->index(position, DADOR::PosLabel));
        ASSERT_TRUE(cell.isValid()) << position;
        dador()->activateWindow();
        ASSERT_TRUE(qmv::test::waitActive(dador())) << qPrintable(keyboard());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
        ASSERT_EQ(grid()->currentPosition(), position);
        ASSERT_TRUE(press(VbKey::Return));
        ASSERT_EQ(keyboard(), QStringLiteral("DADOR/txtTori1"));
        for (int i = 0; i < 4 && keyboard() != QStringLiteral("DADOR/") + QString::fromUtf8(box); ++i)
            ASSERT_TRUE(press(VbKey::Left)) << qPrintable(keyboard());
        ASSERT_EQ(keyboard(), QStringLiteral("DADOR/") + QString::fromUtf8(box));
        ASSERT_EQ(dador()->AddUpdateSW, QStringLiteral("UPDATE"));
    }
    void pickLine(int gyoNo)
    {
        // The pop-up steps once a tenth of a second.
        for (int i = 0; i < 12 && cell(QStringLiteral("行No")) != QString::number(gyoNo); ++i) {
            clock = clock.addMSecs(200);
            SystemInfo::setFixedNow(clock);
            ASSERT_TRUE(press(cell(QStringLiteral("行No")).toInt() > gyoNo ? VbKey::Up : VbKey::Down));
        }
        ASSERT_EQ(cell(QStringLiteral("行No")), QString::number(gyoNo));
    }
    TextBox* box(const char* name) const { return dador()->control<TextBox>(QString::fromUtf8(name)); }
    QString msg2() const { return dador()->control<QLabel>(QStringLiteral("lblMsg2"))->text(); }
    QString keyboard() const
    {
        QWidget* w = QApplication::focusWidget();
        return qmv::test::focusWindowForm() + u'/' + (w ? w->objectName() : QString());
    }
    // The new line in new-line entry: on the list's new row, nothing begun
    // on it, its 新規 panel up and the member box holding the keyboard with
    // its text selected, so the first key typed replaces the proposal.
    void expectOnTheNewLine()
    {
        EXPECT_EQ(dador()->AddUpdateSW, QStringLiteral("ADD"));
        EXPECT_EQ(grid()->AddNewMode(), 1);
        EXPECT_EQ(grid()->currentPosition(), static_cast<int>(allLines().size()));
        EXPECT_EQ(grid()->Col(), DADOR::PosLabel);
        EXPECT_FALSE(grid()->EditActive());
        EXPECT_FALSE(nav.form(QStringLiteral("PgGyoCntFrm"))->isVisible());
        auto* panel = dador()->control<QWidget>(QStringLiteral("pnlBKMF"));
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(dador()->control<QLabel>(QStringLiteral("LblAddUpdate"))->text(), QStringLiteral("新規"));
        for (const char* p : kLinePanels)
            EXPECT_FALSE(dador()->control<QWidget>(QString::fromUtf8(p))->isVisible()) << p;
        EXPECT_TRUE(qmv::test::waitActive(dador())) << qPrintable(keyboard());
        TextBox* bui = box("txtBui");
        EXPECT_EQ(QApplication::focusWidget(), bui) << qPrintable(keyboard());
        EXPECT_FALSE(bui->text().isEmpty());
        EXPECT_EQ(bui->selectedText(), bui->text());
        EXPECT_EQ(msg2(), QStringLiteral("部位を入力。"));
        EXPECT_EQ(dador()->control<QPushButton>(QStringLiteral("cmdBtn(2)"))->text(), QStringLiteral("登録行修正(F1)"));
    }
protected:
    // Member 4: what is typed is the new line's; back in its member box Esc
    // gives the line up and the entry ends.
    void typeIntoTheNewLineAndLeave()
    {
        type(QStringLiteral("4"));
        EXPECT_EQ(box("txtBui")->text(), QStringLiteral("4"));
        ASSERT_TRUE(press(VbKey::Return));
        EXPECT_EQ(keyboard(), QStringLiteral("DADOR/txtKai"));
        EXPECT_EQ(grid()->AddNewMode(), 2);
        ASSERT_TRUE(press(VbKey::Left));
        ASSERT_EQ(keyboard(), QStringLiteral("DADOR/txtBui"));
        ASSERT_TRUE(press(VbKey::Escape));
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
        EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    }

    QDateTime clock = QDateTime::fromMSecsSinceEpoch(1000);
    SystemInfoPin pin{clock};
};

struct EditState {
    const char* name;
    // Brings editing into the state; F12 is typed after it.
    std::function<void(DadorEditKeysTest&)> reach;
    // The count or diameter F12 stores on line 3 (the edit in hand), 0 for none.
    int storedCount = 0;
    int storedDiameter = 0;
    // The member F12 stores on line 3 (an inserted line typed), 0 for none.
    int storedMember = 0;
};

void PrintTo(const EditState& s, std::ostream* os)
{
    *os << s.name;
}

class DadorF12Test : public DadorEditKeysTest, public ::testing::WithParamInterface<EditState> {};

// F12 from each state editing registered lines can be in ends on the new
// line the same way: its 新規 panel up, the member box holding the keyboard
// with its text selected, no other box's panel standing, nothing begun on
// the new row, and an edit in hand stored as the grid stores any edit it
// leaves.
TEST_P(DadorF12Test, F12EndsOnTheNewLinesMemberBox)
{
    const EditState& s = GetParam();
    editing();
    s.reach(*this);
    if (HasFatalFailure())
        return;
    std::vector<ListLine> stored = allLines();
    if (s.storedCount)
        stored[2].honsu = s.storedCount;
    if (s.storedDiameter)
        stored[2].futosa = s.storedDiameter;
    if (s.storedMember)
        stored[2].bui = s.storedMember;
    ASSERT_TRUE(press(VbKey::F12)) << qPrintable(keyboard());
    expectOnTheNewLine();
    typeIntoTheNewLineAndLeave();
    const std::vector<ListLine> after = allLines();
    ASSERT_EQ(after.size(), stored.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].gyoNo, stored[i].gyoNo);
        EXPECT_EQ(after[i].bui, stored[i].bui) << after[i].gyoNo;
        EXPECT_EQ(after[i].honsu, stored[i].honsu) << after[i].gyoNo;
        EXPECT_EQ(after[i].futosa, stored[i].futosa) << after[i].gyoNo;
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, DadorF12Test,
    ::testing::Values(
        EditState{"PageRowPopUp", [](DadorEditKeysTest& t) { t.pickLine(3); }},
        EditState{"CountCellOfAStoredLine", [](DadorEditKeysTest& t) { t.clickCell(2, DADOR::PosHonsu); }},
        EditState{"CountCellBeingTyped",
                  [](DadorEditKeysTest& t) {
                      t.clickCell(2, DADOR::PosHonsu);
                      t.type(QStringLiteral("12"));
                      ASSERT_TRUE(t.grid()->EditActive());
                  },
                  12},
        EditState{"DiameterCellBeingTyped",
                  [](DadorEditKeysTest& t) {
                      t.clickCell(2, DADOR::PosFutosa);
                      t.type(QStringLiteral("16"));
                  },
                  0, 16},
        EditState{"PiecesPerBarCellAfterEnterAlongTheLine",
                  [](DadorEditKeysTest& t) {
                      t.clickCell(2, DADOR::PosHonsu);
                      ASSERT_TRUE(t.press(VbKey::Return));
                      ASSERT_TRUE(t.press(VbKey::Return));
                      ASSERT_EQ(t.grid()->Col(), DADOR::PosTeiHon);
                      ASSERT_EQ(t.msg2(), QStringLiteral("定尺を入力する　            "));
                  }},
        EditState{"PiecesPerBarCellOfTheLastLine",
                  [](DadorEditKeysTest& t) { t.clickCell(5, DADOR::PosTeiHon); }},
        EditState{"TheSteelClassCellOfTheLastLine", [](DadorEditKeysTest& t) { t.clickCell(5, DADOR::PosYobi2); }},
        EditState{"AfterADelete",
                  [](DadorEditKeysTest& t) {
                      t.pickLine(5);
                      t.msgs.answer(Mb::Yes, QStringLiteral("削除してもよろしいですか？"));
                      ASSERT_TRUE(t.press(VbKey::Delete));
                      ASSERT_EQ(t.allLines().size(), 5u);
                  }},
        EditState{"TheMemberBoxOfAnInsertedLine",
                  [](DadorEditKeysTest& t) {
                      t.pickLine(3);
                      ASSERT_TRUE(t.press(VbKey::Insert));
                      ASSERT_TRUE(qmv::test::waitActive(t.dador())) << qPrintable(t.keyboard());
                      ASSERT_EQ(t.keyboard(), QStringLiteral("DADOR/txtBui"));
                  }},
        EditState{"TheFloorBoxOfAnInsertedLineTyped",
                  [](DadorEditKeysTest& t) {
                      t.pickLine(3);
                      ASSERT_TRUE(t.press(VbKey::Insert));
                      ASSERT_TRUE(qmv::test::waitActive(t.dador())) << qPrintable(t.keyboard());
                      t.type(QStringLiteral("4"));
                      ASSERT_TRUE(t.press(VbKey::Return));
                      ASSERT_EQ(t.keyboard(), QStringLiteral("DADOR/txtKai"));
                  },
                  0, 0, 4},
        EditState{"TheFloorBoxOfAStoredLine", [](DadorEditKeysTest& t) { t.editTheHeadAsFarAs(2, "txtKai"); }},
        EditState{"TheNameBoxOfAStoredLine", [](DadorEditKeysTest& t) { t.editTheHeadAsFarAs(2, "txtMeisyoNo"); }},
        EditState{"TheMarkBoxOfAStoredLine", [](DadorEditKeysTest& t) { t.editTheHeadAsFarAs(2, "txtFugoNo"); }},
        EditState{"TheGridLineBoxOfAStoredLine", [](DadorEditKeysTest& t) { t.editTheHeadAsFarAs(2, "txtTori1"); }}),
    [](const ::testing::TestParamInfo<EditState>& i) { return std::string(i.param.name); });

// The shape window opened from a diameter typed in the list, left with Esc:
// the list is back on its page/row column with that column's buttons, 削除
// among them and one button back to a new line, not the shape column's.
TEST_F(DadorEditKeysTest, AfterEscInTheShapeWindowThePageRowColumnsButtonsStand)
{
    editing();
    clickCell(5, DADOR::PosFutosa);
    type(QStringLiteral("19"));
    ASSERT_TRUE(press(VbKey::Return));
    Form* shape = nav.form(QStringLiteral("KEIJO"));
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(qmv::test::waitActive(shape)) << qPrintable(keyboard());
    ASSERT_TRUE(press(VbKey::Escape));
    ASSERT_FALSE(shape->isVisible());
    EXPECT_EQ(grid()->Col(), DADOR::PosPageRow);
    QStringList shown;
    for (int i = 0; i < 12; ++i)
        if (auto* b = dador()->control<QPushButton>(QStringLiteral("cmdBtn(%1)").arg(i)); b->isVisible())
            shown << b->text();
    EXPECT_EQ(dador()->control<QPushButton>(QStringLiteral("cmdBtn(0)"))->text(), QStringLiteral("削除(Delete)"));
    EXPECT_TRUE(shown.contains(QStringLiteral("削除(Delete)"))) << qPrintable(shown.join(u'|'));
    EXPECT_EQ(shown.filter(QStringLiteral("(F12)")), QStringList{QStringLiteral("新規入力行(F12)")}) << qPrintable(shown.join(u'|'));
    EXPECT_EQ(cell(QStringLiteral("太さ")), QStringLiteral("19"));
}

// The names the fixture lines carry, in list order: which lines are left.
QStringList names(const std::vector<ListLine>& lines)
{
    QStringList out;
    for (const ListLine& l : lines)
        out << l.meisyo;
    return out;
}

// Delete asks naming the page and row it deletes; after its notice the
// arrows move again, so a second Delete deletes the line the clerk went up
// to, and Insert then gives the inserted line's member box the keyboard.
TEST_F(DadorEditKeysTest, AfterADeleteTheArrowsMoveAndTheNextDeleteNamesItsLine)
{
    editing();
    ASSERT_EQ(cell(QStringLiteral("行No")), QStringLiteral("6"));
    msgs.answer(Mb::Yes, QStringLiteral("1頁/6行を削除してもよろしいですか？"));
    ASSERT_TRUE(press(VbKey::Delete));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(names(allLines()), (QStringList{"FG1", "FG2", "FG3", "FG4", "FG5"}));
    auto* notice = dador()->control<QWidget>(QStringLiteral("SSPanel3"));
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(dador()->control<QLabel>(QStringLiteral("lblSSPanel3"))->text(), QStringLiteral("行再計算完了\n\n[ESC]で終了"));
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("5"));
    // The keyboard is on the page/row column again, its pop-up in front.
    EXPECT_EQ(grid()->Col(), DADOR::PosPageRow);
    EXPECT_TRUE(nav.form(QStringLiteral("PgGyoCntFrm"))->isVisible());
    EXPECT_TRUE(qmv::test::waitActive(nav.form(QStringLiteral("PgGyoCntFrm")))) << qPrintable(keyboard());
    // Up, once the notice is read: the line above, and the notice goes.
    pickLine(4);
    EXPECT_FALSE(notice->isVisible());
    msgs.answer(Mb::Yes, QStringLiteral("1頁/4行を削除してもよろしいですか？"));
    ASSERT_TRUE(press(VbKey::Delete));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(names(allLines()), (QStringList{"FG1", "FG2", "FG3", "FG5"}));
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("4"));
    // Insert before that line: its member box has the keyboard on a framed
    // row, and the keys typed are the inserted line's.
    ASSERT_TRUE(press(VbKey::Insert));
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(qmv::test::waitActive(dador())) << qPrintable(keyboard());
    EXPECT_EQ(keyboard(), QStringLiteral("DADOR/txtBui"));
    EXPECT_EQ(grid()->currentPosition(), 3);
    EXPECT_EQ(grid()->Col(), DADOR::PosLabel);
    EXPECT_TRUE(dador()->control<QWidget>(QStringLiteral("pnlBKMF"))->isVisible());
    type(QStringLiteral("4"));
    EXPECT_EQ(box("txtBui")->text(), QStringLiteral("4"));
    ASSERT_TRUE(press(VbKey::Return));
    EXPECT_EQ(keyboard(), QStringLiteral("DADOR/txtKai"));
    ASSERT_TRUE(press(VbKey::Left));
    ASSERT_TRUE(press(VbKey::Escape));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
    const std::vector<ListLine> left = allLines();
    EXPECT_EQ(names(left), (QStringList{"FG1", "FG2", "FG3", "", "FG5"}));
    ASSERT_EQ(left.size(), 5u);
    EXPECT_EQ(left[3].bui, 4);
}

// Esc after a Delete's notice still ends the entry, as the notice says.
TEST_F(DadorEditKeysTest, EscAfterADeleteEndsTheEntry)
{
    editing();
    pickLine(2);
    msgs.answer(Mb::Yes, QStringLiteral("1頁/2行を削除してもよろしいですか？"));
    ASSERT_TRUE(press(VbKey::Delete));
    ASSERT_TRUE(press(VbKey::Escape));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_EQ(names(allLines()), (QStringList{"FG1", "FG3", "FG4", "FG5", "FG6"}));
}

// The page/row pop-up names the line the list stands on, whichever way
// editing comes back to the page/row column after the pop-up was put away:
// F12 and F1 again (the last line), a click on another line's page/row
// cell. The arrows step on from there.
struct WayBack {
    const char* name;
    // From the pop-up on line 3 back to the page/row column.
    std::function<void(DadorEditKeysTest&)> go;
    int line; // the line the list stands on then
};

void PrintTo(const WayBack& w, std::ostream* os)
{
    *os << w.name;
}

class DadorPageBadgeTest : public DadorEditKeysTest, public ::testing::WithParamInterface<WayBack> {
protected:
    // The pop-up in front with the keyboard naming line `gyoNo` of page 1,
    // the list standing on that line.
    void expectTheBadgeOn(int gyoNo)
    {
        Form* popUp = nav.form(QStringLiteral("PgGyoCntFrm"));
        ASSERT_TRUE(qmv::test::waitActive(popUp)) << qPrintable(keyboard());
        EXPECT_EQ(cell(QStringLiteral("行No")), QString::number(gyoNo));
        EXPECT_EQ(popUp->control<QLabel>(QStringLiteral("PgGyoLbl"))->text(), QStringLiteral("1\n/\n%1").arg(gyoNo));
    }
};

TEST_P(DadorPageBadgeTest, TheBadgeNamesTheLineTheListStandsOn)
{
    const WayBack& w = GetParam();
    editing();
    expectTheBadgeOn(6);
    pickLine(3);
    expectTheBadgeOn(3);
    w.go(*this);
    if (HasFatalFailure())
        return;
    expectTheBadgeOn(w.line);
    pickLine(w.line - 1);
    expectTheBadgeOn(w.line - 1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DadorPageBadgeTest,
    ::testing::Values(WayBack{"F12ThenF1",
                              [](DadorEditKeysTest& t) {
                                  ASSERT_TRUE(t.press(VbKey::F12));
                                  ASSERT_EQ(t.dador()->AddUpdateSW, QStringLiteral("ADD"));
                                  ASSERT_TRUE(qmv::test::waitActive(t.dador())) << qPrintable(t.keyboard());
                                  ASSERT_TRUE(t.press(VbKey::F1));
                              },
                              6},
                      WayBack{"ClickOnAnotherLine",
                              [](DadorEditKeysTest& t) {
                                  QTableView* view = t.grid()->view();
                                  const QRect cell = view->visualRect(view->model()->index(4, DADOR::PosPageRow));
                                  ASSERT_TRUE(cell.isValid());
                                  t.dador()->activateWindow();
                                  ASSERT_TRUE(qmv::test::waitActive(t.dador())) << qPrintable(t.keyboard());
                                  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
                                  t.settle();
                              },
                              5}),
    [](const ::testing::TestParamInfo<WayBack>& i) { return std::string(i.param.name); });

// A click on a figure cell of another line takes the page/row pop-up down:
// it serves the page/row column only, and would name the line left.
TEST_F(DadorEditKeysTest, AClickOnAFigureCellTakesThePageRowPopUpDown)
{
    editing();
    Form* popUp = nav.form(QStringLiteral("PgGyoCntFrm"));
    ASSERT_TRUE(qmv::test::waitActive(popUp)) << qPrintable(keyboard());
    pickLine(3);
    clickCell(1, DADOR::PosHonsu);
    EXPECT_FALSE(popUp->isVisible());
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("2"));
    // Back on a page/row cell it stands again, naming that line.
    QTableView* view = grid()->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(4, DADOR::PosPageRow)).center());
    settle();
    ASSERT_TRUE(qmv::test::waitActive(popUp)) << qPrintable(keyboard());
    EXPECT_EQ(popUp->control<QLabel>(QStringLiteral("PgGyoLbl"))->text(), QStringLiteral("1\n/\n5"));
}

// ← and Shift+Tab go back in a stored line's boxes as in a new line's,
// confirming nothing, whichever box: what was typed in the floor, the name
// or mark typed by hand or a grid line is not stored when the entry is then
// closed; Enter there stores it.
struct HeadBox {
    const char* name;
    // From the box editTheHeadAsFarAs reaches to the box typed in.
    const char* from;
    std::vector<int> keys;
    const char* field;
};

void PrintTo(const HeadBox& b, std::ostream* os)
{
    *os << b.name;
}

class DadorBackInAStoredLineTest : public DadorEditKeysTest, public ::testing::WithParamInterface<HeadBox> {};

TEST_P(DadorBackInAStoredLineTest, BackConfirmsNothingEnterStores)
{
    const HeadBox& b = GetParam();
    const std::pair<const char*, int> ways[] = {
        {"←", VbKey::Left}, {"Shift+Tab", VbKey::Tab}, {"Enter", VbKey::Return}};
    for (const auto& [wayName, way] : ways) {
        SCOPED_TRACE(wayName);
        editing();
        editTheHeadAsFarAs(1, b.from);
        if (HasFatalFailure())
            return;
        for (int k : b.keys)
            ASSERT_TRUE(press(k));
        ASSERT_EQ(keyboard(), QStringLiteral("DADOR/") + QString::fromUtf8(b.name));
        const QVariant before = lineValue(allLines()[1], QString::fromUtf8(b.field));
        type(QStringLiteral("47"));
        ASSERT_TRUE(press(way, way == VbKey::Tab ? VbKey::ShiftMask : 0));
        qmv::test::closeThroughWindowSystem(dador());
        settle();
        ASSERT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
        const QVariant stored = lineValue(allLines()[1], QString::fromUtf8(b.field));
        if (way == VbKey::Return)
            EXPECT_EQ(stored.toString(), QStringLiteral("47"));
        else
            EXPECT_EQ(stored, before);
        updateLine(2, QString::fromUtf8(b.field), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, DadorBackInAStoredLineTest,
                         ::testing::Values(HeadBox{"txtKai", "txtKai", {}, "階"},
                                           HeadBox{"txtMeisyo", "txtMeisyoNo", {VbKey::F1}, "名称"},
                                           HeadBox{"txtFugo", "txtFugoNo", {VbKey::F1}, "符号"},
                                           HeadBox{"txtTori1", "txtTori1", {}, "通り1"},
                                           HeadBox{"txtTori2", "txtTori1", {VbKey::Return}, "通り2"},
                                           HeadBox{"txtTori3", "txtTori1", {VbKey::Return, VbKey::Return}, "通り3"}),
                         [](const ::testing::TestParamInfo<HeadBox>& i) { return std::string(i.param.name); });

} // namespace
} // namespace qmv::shared::test
