// Leaving the weight entry at every step of a line, from every control the
// keyboard can be in there, by every way out: a new line by diameter (16,
// 5.5, 4, 2: 合計 8, 定尺本 "1/5.5", its 本/定 cell not confirmed) or by
// member and floor, and a stored line's cells in editing (F1 in the member
// box). A line typed whole stays; a half line goes, and the day log says
// so; the list holds every line as it was or as Enter stores the value typed.

#include "JrTestSupport.h"

#include "platform/ui/TextBox.h"
#include "shared/list/ListRepository.h"
#include "support/EntryLeaving.h"
#include "support/ListLines.h"

#include <algorithm>

namespace qmv::zoriri::test {
namespace {

using namespace entry;
using qmv::test::EntryStep;
using qmv::test::WayOut;

// The steps of the weight entry: a new line by member and floor (member 3,
// floor 5, /), a new line by diameter (each cell's value, then Enter), and a
// stored line's cells in editing, each clicked and a value typed.
enum class JrStep {
    Member,
    Floor,
    Diameter,
    CutLength,
    Count,
    Places,
    PiecesPerBar,
    EditingPageRow,
    EditingDiameter,
    EditingCutLength,
    EditingCount,
    EditingPlaces,
    EditingPiecesPerBar,
    EditingWelds,
    // The member and floor boxes of a stored line (line 2's label clicked).
    EditingMember,
    EditingFloor,
    // The name and mark number boxes of a new line by member and floor
    // (member 3, floor 5, then the name number left empty).
    NameNumber,
    MarkNumber,
};

const char* const kStepNames[] = {"Member",
                                  "Floor",
                                  "Diameter",
                                  "CutLength",
                                  "Count",
                                  "Places",
                                  "PiecesPerBar",
                                  "Editing_PageRow",
                                  "Editing_Diameter",
                                  "Editing_CutLength",
                                  "Editing_Count",
                                  "Editing_Places",
                                  "Editing_PiecesPerBar",
                                  "Editing_Welds",
                                  "Editing_Member",
                                  "Editing_Floor",
                                  "NameNumber",
                                  "MarkNumber"};

struct JrCase {
    JrStep step;
    WayOut way;
};

void PrintTo(const JrCase& c, std::ostream* os)
{
    *os << kStepNames[int(c.step)] << ", " << qmv::test::wayOutName(c.way);
}

std::vector<JrCase> everyJrCase()
{
    std::vector<JrCase> out;
    for (int s = 0; s <= int(JrStep::MarkNumber); ++s)
        for (const WayOut w : qmv::test::everyWayOut())
            out.push_back({JrStep(s), w});
    return out;
}

// The walk over the steps of a line, whichever way each is left.
class JrLeavingWalk : public JrTableTest {
protected:
    virtual JrStep walkedStep() const = 0;
    // By member and floor (main menu 4) for the member's steps and editing,
    // else by diameter (1).
    int mode() const { return walkedStep() < JrStep::Diameter || walkedStep() >= JrStep::EditingPageRow ? 7 : 6; }
    // The lines of the day log since the entry opened that give a line up.
    QStringList newLogLines() const
    {
        return qmv::test::linesGivenUp(log().mid(m_logMark));
    }
    // The entry over lines 1 to 3 (line 3 a D22 bar).
    qmv::test::EntryToLeave entryToLeave()
    {
        qmv::test::EntryToLeave e;
        e.open = [this] {
            genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
            addLines(3);
            updateLine(3, QStringLiteral("太さ"), 22);
            openJr(mode());
            ASSERT_EQ(grid()->Col(), mode() == 6 ? JrFutosa : JrLabel);
            m_logMark = log().size();
        };
        e.form = [this]() -> Form* { return jr(); };
        e.list = [this] { return grid(); };
        e.backWhereItCameFrom = [this] { return current() == QStringLiteral("MAINMENU"); };
        e.left = [this] {
            EXPECT_EQ(msgs.pending(), 0);
            // A half line goes with a line in the day log: never stored, or
            // removed at the end once stored.
            static const QRegularExpression gone(
                QStringLiteral("^\"(\\d+) (は、新規の行何も入力なし。|を削除\\(JR Delete2\\))"));
            QStringList logged = newLogLines();
            for (QString& l : logged)
                l.replace(gone, QStringLiteral("\"\\1 goes"));
            return qmv::test::LeftEntry{storedList(), logged};
        };
        e.expectAsItWas = [this](const EntryStep& step, const qmv::test::LeftEntry& left) {
            const auto fourth = shared::list::ListRepository(*genba()).byNumber(4);
            if (step.editing || !step.lineStays) {
                EXPECT_EQ(left.lines.size(), 3);
                EXPECT_FALSE(fourth.has_value());
                if (step.lineBegun) {
                    EXPECT_EQ(left.givenUp, QStringList{QStringLiteral("\"4 goes\"")});
                } else if (step.editing) {
                    EXPECT_TRUE(left.givenUp.isEmpty()) << left.givenUp.join(u'|').toStdString();
                }
                return;
            }
            EXPECT_TRUE(left.givenUp.isEmpty()) << left.givenUp.join(u'|').toStdString();
            ASSERT_TRUE(fourth.has_value());
            EXPECT_EQ(fourth->futosa, 16);
            EXPECT_EQ(fourth->kirisun, 5500);
            if (step.name != "PiecesPerBar")
                return;
            EXPECT_EQ(fourth->honsu, 4);
            EXPECT_EQ(fourth->kasho, 2);
            EXPECT_EQ(fourth->goukei, 8);
            EXPECT_EQ(fourth->teijyakuHon, QStringLiteral("1/5.5"));
        };
        e.settle = [this] { settle(); };
        return e;
    }

    EntryStep step(const qmv::test::EntryToLeave& e, JrStep at)
    {
        EntryStep s;
        s.name = kStepNames[int(at)];
        const QString cells = QStringLiteral("JR/dbgJR/qmv::GridView");
        const auto typed = [&e](const char* text) { return [&e, text] { qmv::test::typeText(e, text); }; };
        if (at == JrStep::NameNumber || at == JrStep::MarkNumber) {
            s.reach = [&e, at] {
                for (const char* text : {"3", "5", ""}) {
                    if (at == JrStep::NameNumber && !*text)
                        return;
                    qmv::test::typeThenEnter(e, text);
                    if (::testing::Test::HasFatalFailure())
                        return;
                }
            };
            s.place = at == JrStep::NameNumber ? QStringLiteral("JR/txtMeisyoNo") : QStringLiteral("JR/txtFugoNo");
            // The member's Enter wrote the line's label, which begins it.
            s.lineBegun = true;
            return s;
        }
        if (at < JrStep::EditingPageRow) {
            // The keys from the entry's opening on to the step.
            std::vector<std::pair<const char*, int>> onward;
            if (at == JrStep::Floor)
                onward.push_back({"3", VbKey::Return});
            const char* const cellValues[] = {"16", "5.5", "4", "2"};
            for (int c = int(JrStep::Diameter); c < int(at); ++c)
                onward.push_back({cellValues[c - int(JrStep::Diameter)], VbKey::Return});
            s.reach = [&e, onward] {
                for (const auto& [text, key] : onward) {
                    qmv::test::typeThenEnter(e, text);
                    if (::testing::Test::HasFatalFailure())
                        return;
                }
            };
            s.place = at == JrStep::Member  ? QStringLiteral("JR/txtBui")
                      : at == JrStep::Floor ? QStringLiteral("JR/txtKai")
                                            : cells;
            if (at == JrStep::Member)
                s.type = typed("3");
            else if (at == JrStep::Floor)
                s.type = typed("5");
            else if (at != JrStep::PiecesPerBar)
                s.type = typed(cellValues[int(at) - int(JrStep::Diameter)]);
            // A line with a cut length stays (the weight entry's end test).
            s.lineStays = at >= JrStep::Count;
            s.lineBegun = at > JrStep::Member && at != JrStep::Diameter;
            // The count column takes the line above's count and places over
            // as the cut length's Enter goes on to it.
            if (at == JrStep::CutLength)
                s.takenOverOnward = {QStringLiteral("本数"), QStringLiteral("ヶ所"), QStringLiteral("合計")};
            return s;
        }
        s.editing = true;
        s.lineStays = true;
        const auto editing = [&e] { qmv::test::typeToTheKeyboard(e, VbKey::F1); };
        const auto clickThen = [&e, editing](int gyoNo, const char* field) {
            return [&e, editing, gyoNo, field] {
                editing();
                if (!::testing::Test::HasFatalFailure())
                    qmv::test::clickLineCell(e, gyoNo, QString::fromUtf8(field));
            };
        };
        s.place = cells;
        switch (at) {
        case JrStep::EditingPageRow: s.reach = editing; break;
        case JrStep::EditingDiameter:
            s.reach = clickThen(2, "太さ");
            s.type = typed("16");
            break;
        case JrStep::EditingCutLength:
            s.reach = clickThen(2, "伸切寸");
            s.type = typed("5.5");
            break;
        case JrStep::EditingCount:
            s.reach = clickThen(2, "本数");
            s.type = typed("9");
            break;
        case JrStep::EditingPlaces:
            s.reach = clickThen(2, "ヶ所");
            s.type = typed("5");
            break;
        case JrStep::EditingPiecesPerBar:
            s.reach = clickThen(2, "定尺本");
            s.type = typed("1");
            break;
        case JrStep::EditingWelds:
            s.reach = clickThen(3, "圧接");
            s.type = typed("2");
            break;
        case JrStep::EditingMember:
            s.reach = clickThen(2, "部階名符");
            s.place = QStringLiteral("JR/txtBui");
            s.type = typed("3");
            break;
        case JrStep::EditingFloor:
            s.reach = [&e, clickThen] {
                clickThen(2, "部階名符")();
                if (!::testing::Test::HasFatalFailure())
                    qmv::test::typeThenEnter(e, "3");
            };
            s.place = QStringLiteral("JR/txtKai");
            s.type = typed("5");
            break;
        default: break;
        }
        return s;
    }

    qsizetype m_logMark = 0;
};

class JrLeavingTest : public JrLeavingWalk, public ::testing::WithParamInterface<JrCase> {
protected:
    JrStep walkedStep() const override { return GetParam().step; }
};

TEST_P(JrLeavingTest, TheLineIsAsItWasOrAsEnterStoresIt)
{
    const qmv::test::EntryToLeave e = entryToLeave();
    qmv::test::leaveStep(e, step(e, GetParam().step), GetParam().way);
}

INSTANTIATE_TEST_SUITE_P(Ways, JrLeavingTest, ::testing::ValuesIn(everyJrCase()),
                         [](const ::testing::TestParamInfo<JrCase>& i) {
                             return std::string(kStepNames[int(i.param.step)]) + "_"
                                    + qmv::test::wayOutName(i.param.way);
                         });

// The keys of the code's own tables, the list's moving keys, the form's
// keys and the keys of the step's line box, that the ways above do not press
// (Enter aside, which the others are compared with): each from every
// control the keyboard can be in at every step, then Esc from wherever the
// keyboard went.
struct JrKeyCase {
    JrStep step;
    DataGrid::KeyStroke key;
};

void PrintTo(const JrKeyCase& c, std::ostream* os)
{
    *os << kStepNames[int(c.step)] << ", " << keyStrokeName(c.key);
}

// The line box that has the keyboard at the step, if any.
const char* boxOfStep(JrStep s)
{
    switch (s) {
    case JrStep::Member: return "txtBui";
    case JrStep::Floor: return "txtKai";
    case JrStep::NameNumber: return "txtMeisyoNo";
    case JrStep::MarkNumber: return "txtFugoNo";
    default: return nullptr;
    }
}

std::vector<DataGrid::KeyStroke> keysBesidesTheWays(JrStep step)
{
    // What the ways of qmv::test::everyWayOut press, and Enter.
    const DataGrid::KeyStroke pressed[] = {
        {VbKey::Return, 0}, {VbKey::Escape, 0}, {VbKey::Tab, 0}, {VbKey::Tab, VbKey::ShiftMask},
        {VbKey::F12, 0},    {VbKey::Left, 0},   {VbKey::Up, 0},  {VbKey::Right, 0},
        {VbKey::Down, 0},
    };
    std::vector<DataGrid::KeyStroke> keys(DataGrid::movingKeys().begin(), DataGrid::movingKeys().end());
    for (const int k : JR::formKeys())
        keys.push_back({k, 0});
    if (const char* box = boxOfStep(step))
        for (const JR::BoxKey& k : JR::lineBoxKeys())
            if (QByteArrayView(k.box) == box)
                keys.push_back({k.vbKey, 0});
    std::vector<DataGrid::KeyStroke> out;
    const auto same = [](const DataGrid::KeyStroke& a) {
        return [a](const DataGrid::KeyStroke& b) { return a.vbKey == b.vbKey && a.shift == b.shift; };
    };
    for (const DataGrid::KeyStroke& k : keys)
        if (std::none_of(std::begin(pressed), std::end(pressed), same(k))
            && std::none_of(out.begin(), out.end(), same(k)))
            out.push_back(k);
    return out;
}

std::vector<JrKeyCase> everyJrKeyCase()
{
    std::vector<JrKeyCase> out;
    for (int s = 0; s <= int(JrStep::MarkNumber); ++s)
        for (const DataGrid::KeyStroke& k : keysBesidesTheWays(JrStep(s)))
            out.push_back({JrStep(s), k});
    return out;
}

class JrLeavingByKeyTest : public JrLeavingWalk, public ::testing::WithParamInterface<JrKeyCase> {
protected:
    JrStep walkedStep() const override { return GetParam().step; }
};

TEST_P(JrLeavingByKeyTest, TheLineIsAsItWasOrAsEnterStoresIt)
{
    using namespace qmv::test;
    const EntryToLeave e = entryToLeave();
    const EntryStep s = step(e, GetParam().step);
    const DataGrid::KeyStroke key = GetParam().key;
    const LeftEntry asItWas = leftBy(e, s, false);
    if (HasFatalFailure())
        return;
    {
        SCOPED_TRACE("the line as it was");
        e.expectAsItWas(s, asItWas);
    }
    const LeftEntry byEnter = leftBy(e, s, true);
    if (HasFatalFailure())
        return;
    QStringList names;
    for (int i = 0; i == 0 || i < names.size(); ++i) {
        QStringList now;
        QWidget* holder = stepHolder(e, s, i, &now);
        if (HasFatalFailure())
            return;
        if (i == 0) {
            names = now;
            ASSERT_FALSE(names.isEmpty()) << "nothing takes the keyboard at " << keyboardPlace().toStdString();
        }
        ASSERT_EQ(now, names);
        ASSERT_NE(holder, nullptr);
        const std::string where = holder->window()->objectName().toStdString() + "/" + names[i].toStdString();
        SCOPED_TRACE("the keyboard in " + where);
        giveKeyboard(e, holder);
        if (HasFatalFailure())
            return;
        // The form's row operations in the page/row and diameter columns:
        // the delete asks first and is declined; the new line has no place
        // to insert before, and an insert before a stored line is a row
        // operation of its own, which renumbers the lines (jr_rowops_test).
        const bool rowColumn = grid()->Col() == JrPageRow || grid()->Col() == JrFutosa;
        if (rowColumn && key.vbKey == VbKey::Insert && grid()->AddNewMode() == 0) {
            leaveWithEsc(e);
            continue;
        }
        if (rowColumn && key.vbKey == VbKey::Delete)
            msgs.answer(Mb::No, QStringLiteral("削除してもよろしいですか？"));
        if (rowColumn && key.vbKey == VbKey::Insert)
            msgs.answer(Mb::OK, QStringLiteral("ここには挿入出来ません"));
        const bool memberBox = QApplication::focusWidget() == box("txtBui");
        // The member box's switch of the rounding asks first, and is declined.
        if (memberBox && key.vbKey == VbKey::F10)
            msgs.answer(Mb::No, QStringLiteral("１の位"));
        typeToTheKeyboard(e, key.vbKey, key.shift);
        if (HasFatalFailure())
            return;
        leaveWithEsc(e);
        if (HasFatalFailure())
            return;
        const LeftEntry left = e.left();
        if (memberBox && key.vbKey == VbKey::F2) {
            // The member box's blank line, made on purpose: kept as such.
            ASSERT_EQ(left.lines.size(), asItWas.lines.size() + 1) << differences(left, asItWas);
            EXPECT_TRUE(left.lines.back().contains(QStringLiteral("行ステータス=N"))) << differences(left, asItWas);
            EXPECT_EQ(left.givenUp, asItWas.givenUp);
            continue;
        }
        if (left == asItWas || left == byEnter || withoutTakeover(left, byEnter, s.takenOverOnward))
            continue;
        // A key may confirm what the control it was pressed in holds.
        const LeftEntry byEnterThere = leftBy(e, s, true, i);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(left == byEnterThere)
            << "left by " << keyStrokeName(key) << " from " << where
            << ", against the line as it was: " << differences(left, asItWas)
            << "\nagainst the line as Enter in the step's box stores it: " << differences(left, byEnter)
            << "\nagainst the line as Enter there stores it: " << differences(left, byEnterThere);
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Keys, JrLeavingByKeyTest, ::testing::ValuesIn(everyJrKeyCase()),
                         [](const ::testing::TestParamInfo<JrKeyCase>& i) {
                             return std::string(kStepNames[int(i.param.step)]) + "_" + keyStrokeName(i.param.key);
                         });

// Esc with no cell being typed is the entry's, which keeps or gives up the
// line in hand by what it holds: the list itself never throws its row away
// (DataGrid::setEscapeCancelsRow off), by diameter and by member and floor.
TEST_F(JrTest, TheListLeavesEscWithNoCellBeingTypedToTheEntry)
{
    addLines(3);
    for (const int mode : {6, 7}) {
        openJr(mode);
        EXPECT_FALSE(grid()->EscapeCancelsRow()) << mode;
        ASSERT_TRUE(formKey(VbKey::Escape));
        settle();
        ASSERT_FALSE(nav.isLoaded(QStringLiteral("JR")));
    }
}

// A line in hand given up is said in the day log as the processing-list
// entry says it; opened and left with nothing typed, the entry says nothing
// (the diameter reaching the new row writes is the line above's).
TEST_F(JrTest, ALineGivenUpIsSaidInTheDayLogAndAnUntouchedNewRowIsNot)
{
    addLines(3);
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "13 Enter, Esc" : "Esc at once");
        openJr(6);
        const qsizetype mark = log().size();
        if (typed)
            typeAnd(QStringLiteral("13"), VbKey::Return);
        ASSERT_TRUE(formKey(VbKey::Escape));
        settle();
        ASSERT_FALSE(nav.isLoaded(QStringLiteral("JR")));
        EXPECT_EQ(allLines().size(), 3u);
        const QString logged = log().mid(mark);
        if (typed)
            EXPECT_TRUE(logged.startsWith(QStringLiteral("\"4 は、新規の行何も入力なし。 "))) << logged.toStdString();
        else
            EXPECT_TRUE(logged.isEmpty()) << logged.toStdString();
    }
}

// By member and floor, Tab and Shift+Tab in the member, floor, name and
// mark boxes go on and back as Enter and ← do there, each value through its
// box's check; the keyboard never leaves the boxes for the list.
TEST_F(JrTest, TabAndShiftTabGoOnAndBackAmongTheMemberBoxes)
{
    addLines(3);
    openJr(7);
    auto focusName = [this] { return jr()->focusWidget() ? jr()->focusWidget()->objectName() : QString(); };
    auto tab = [this](int shift) {
        ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::Tab, shift));
        settle();
    };
    ASSERT_EQ(focusName(), QStringLiteral("txtBui"));
    box("txtBui")->setText(QStringLiteral("99"));
    tab(0);
    EXPECT_EQ(focusName(), QStringLiteral("txtBui")) << "a member no master has is refused";
    box("txtBui")->setText(QStringLiteral("3"));
    tab(0);
    EXPECT_EQ(focusName(), QStringLiteral("txtKai"));
    tab(VbKey::ShiftMask);
    EXPECT_EQ(focusName(), QStringLiteral("txtBui"));
    tab(0);
    tab(0);
    EXPECT_EQ(focusName(), QStringLiteral("txtMeisyoNo"));
    tab(0);
    tab(0);
    // The mark confirmed: the line's head is written and the list goes on.
    EXPECT_EQ(grid()->Col(), JrFutosa);
    EXPECT_FALSE(cell(QStringLiteral("部階名符")).trimmed().isEmpty());
}

// A new line by diameter left with the counts it took over from the line
// above (13, 3.5, then the entry's Esc in the count, or a count typed and
// taken back with Esc first) is kept, as it has its cut length, and it
// carries the standard length its figures give, as Enter along it chooses:
// no line stays in the list with its counts and no stock bars.
TEST_F(JrTest, ANewLineKeptWithTheCountsItTookOverCarriesItsStandardLength)
{
    const struct {
        const char* what;
        const char* typedInTheCount;  // typed into the count's cell, then taken back with Esc
        bool enterAlong;              // Enter through the count and the places first
    } cases[] = {
        {"Enter along the line", nullptr, true},
        {"the entry's Esc in the count", nullptr, false},
        {"a count typed and taken back", "9", false},
    };
    std::optional<shared::list::ListLine> byEnter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        addLines(3);
        openJr(6);
        typeAnd(QStringLiteral("13"), VbKey::Return);
        typeAnd(QStringLiteral("3.5"), VbKey::Return);
        ASSERT_EQ(cell(QStringLiteral("本数")).trimmed(), QStringLiteral("2"));
        if (c.enterAlong) {
            typeAnd(QStringLiteral("2"), VbKey::Return);
            typeAnd(QStringLiteral("3"), VbKey::Return);
        }
        if (c.typedInTheCount) {
            grid()->typeText(QString::fromUtf8(c.typedInTheCount));
            settle();
            ASSERT_TRUE(grid()->EditActive());
            grid()->sendKey(VbKey::Escape, 0, true);
            settle();
            ASSERT_FALSE(grid()->EditActive());
        }
        if (nav.isLoaded(QStringLiteral("JR"))) {
            if (grid()->EditActive())
                grid()->sendKey(VbKey::Escape, 0, true);
            ASSERT_TRUE(formKey(VbKey::Escape));
            settle();
        }
        ASSERT_FALSE(nav.isLoaded(QStringLiteral("JR")));
        ASSERT_EQ(allLines().size(), 4u);
        const shared::list::ListLine l = line(4);
        EXPECT_EQ(l.kirisun, 3500);
        EXPECT_EQ(l.honsu, 2);
        EXPECT_EQ(l.kasho, 3);
        EXPECT_EQ(l.goukei, 6);
        EXPECT_FALSE(l.teijyakuHon.trimmed().isEmpty());
        EXPECT_GT(l.souKei.value_or(0), 0);
        if (!byEnter) {
            byEnter = l;
            continue;
        }
        EXPECT_EQ(l.teijyakuHon, byEnter->teijyakuHon);
        EXPECT_EQ(l.teijyaku, byEnter->teijyaku);
        EXPECT_EQ(l.honTei, byEnter->honTei);
        EXPECT_EQ(l.souKei, byEnter->souKei);
    }
}

} // namespace
} // namespace qmv::zoriri::test
