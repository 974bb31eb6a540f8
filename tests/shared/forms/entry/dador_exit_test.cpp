// Leaving the entry form: what it takes away (only the lines this opening
// began and never finished), the day log and the menu shown in each mode.

#include "DadorFormTestSupport.h"

#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "shared/list/ListRepository.h"
#include "support/EntryTesting.h"
#include "support/KilledWrites.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QTest>


namespace qmv::shared::test {
namespace {

using namespace shared::list;

std::shared_ptr<Database> genba()
{
    return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
}

class DadorExitTest : public DadorTest {
protected:
    const QDateTime now{QDate(2026, 3, 4), QTime(9, 5, 3)};
    SystemInfoPin pin{now};

    void SetUp() override
    {
        DadorTest::SetUp();
        // The shape window answers shape 2: a straight bar of 2000, cut 2000.
        shapeAnswer = qmv::test::answerShape(2, 2000);
    }

    // Lines 1..n complete, then `unfinished` lines with only their head, as
    // another program or an older version leaves them.
    void list(int complete, int unfinished)
    {
        addLines(complete + unfinished);
        for (int n = complete + 1; n <= complete + unfinished; ++n)
            for (const char* c : {"伸切寸", "本数", "ヶ所", "合計", "定尺本"})
                updateLine(n, QString::fromUtf8(c), QVariant());
    }
    QList<int> numbers() const
    {
        QList<int> out;
        for (const ListLine& l : allLines())
            out << l.gyoNo;
        return out;
    }
    static QList<int> upTo(int n)
    {
        QList<int> out;
        for (int i = 1; i <= n; ++i)
            out << i;
        return out;
    }
    void leave()
    {
        grid()->setCol(DADOR::PosPageRow);
        grid()->flush();
        dador()->Form_KeyDown(VbKey::Escape, 0);
        settle();
    }
    QStringList logLines() const
    {
        const QByteArray bytes =
            env.readFile(QStringLiteral("\\QMV\\DATA\\GENBA001\\DadorLog20260304.txt"));
        return vb::FromCp932(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    static QString logged(int gyoNo)
    {
        return QStringLiteral("\"%1 は、新規の行何も入力なし。 9:05:03\"").arg(gyoNo);
    }

    TextBox* box(const char* name) const { return dador()->control<TextBox>(QString::fromUtf8(name)); }
    QString focusName() const
    {
        Form* front = nav.current();
        QWidget* w = front ? front->focusWidget() : nullptr;
        return w ? w->objectName() : QString();
    }
    // Keys to the focused box of the window in front (the shape input is one).
    void press(int vbKey)
    {
        Form* front = nav.current();
        ASSERT_NE(front, nullptr);
        deliverKey(front->focusWidget() ? front->focusWidget() : front, vbKey);
        settle();
    }
    void type(const char* name, const QString& text, int vbKey = VbKey::Return)
    {
        Form* front = nav.current();
        ASSERT_NE(front, nullptr);
        ASSERT_EQ(focusName(), QString::fromUtf8(name));
        qmv::test::typeIntoBox(front->control<TextBox>(QString::fromUtf8(name)), text, vbKey);
        settle();
    }
    // A new line's head: member 3, floor 5, no name, mark or grid lines.
    void typeHead()
    {
        type("txtBui", "3");
        type("txtKai", "5");
        press(VbKey::Divide);
    }
    // A whole new D13 line: its head, the answered shape, 4 × 2 on 6 m bars.
    void typeLine()
    {
        typeHead();
        type("txtFutosa", "13");
        type("txtKirisun", "2000");
        type("txtHonsu", "4");
        type("txtKasho", "2");
        type("txtHontei", "6");
        ASSERT_EQ(focusName(), QStringLiteral("txtBui"));
    }
    // A new line of member 3, floor 5, of the diameter, the answered shape,
    // 4 × 2: its total and standard length are worked out, and the 本/定 box
    // waits unconfirmed.
    void typeUpToPlaces(int futosa)
    {
        typeHead();
        type("txtFutosa", QByteArray::number(futosa).constData());
        type("txtKirisun", "2000");
        type("txtHonsu", "4");
        type("txtKasho", "2");
        ASSERT_EQ(focusName(), QStringLiteral("txtHontei"));
        ASSERT_FALSE(cellOf("定尺本").isEmpty());
    }
    QString cellOf(const char* field) const { return cell(QString::fromUtf8(field)).trimmed(); }
    enum class Leaving { UpDownEscape, WeldBoxEscape, ClickNewRowEscape, Close };
    void leaveBy(Leaving how)
    {
        switch (how) {
        case Leaving::UpDownEscape: upDownAndEscape(); break;
        case Leaving::WeldBoxEscape: escapeFromTheWeldBox(); break;
        case Leaving::ClickNewRowEscape: clickTheNewRowAndEscape(); break;
        case Leaving::Close:
            backToMemberBox();
            closeTheWindow();
            break;
        }
    }
    void upDownAndEscape()
    {
        backToMemberBox();
        press(VbKey::Up);
        ASSERT_EQ(numbers(), upTo(4));
        press(VbKey::Down);
        ASSERT_EQ(grid()->AddNewMode(), 1);
        press(VbKey::Escape);
    }
    void escapeFromTheWeldBox()
    {
        press(VbKey::Return);  // the standard length chosen
        ASSERT_EQ(focusName(), QStringLiteral("txtAssetu"));
        // Esc in the weld box ends the entry, as in the member box.
        press(VbKey::Escape);
    }
    void clickTheNewRowAndEscape()
    {
        backToMemberBox();
        press(VbKey::Up);
        ASSERT_EQ(numbers(), upTo(4));
        // A click on the grid while typing new lines is refused with a word.
        msgs.answer(Mb::OK);
        grid()->clickCell(grid()->Row() + 1, DADOR::PosKirisun);
        settle();
        press(VbKey::Escape);
        if (nav.isLoaded(QStringLiteral("DADOR")))
            leave();
    }
    // Another program's entry on the list, left running in a child with a
    // half line stored (its head, ↑ to the line above) until the test ends;
    // false, the test failed, when it never got so far.
    bool anotherProgramTypesAHalfLine()
    {
        qmv::test::Pipe ready;
        m_otherRelease = std::make_unique<qmv::test::Pipe>();
        const pid_t child = qmv::test::forkProgram();
        if (child < 0)
            return false;
        if (child == 0) {
            ready.closeRead();
            m_otherRelease->closeWrite();
            openDador();
            typeHead();
            backToMemberBox();
            press(VbKey::Up);  // the new line stored as it stands
            char c = 1;
            (void)!write(ready.write, &c, 1);
            // Held open until the parent lets go of its end, or ends.
            while (read(m_otherRelease->read, &c, 1) > 0) {
            }
            _exit(0);
        }
        m_other = std::make_unique<qmv::test::HeldChild>(child, *m_otherRelease, "the other program");
        ready.closeWrite();
        m_otherRelease->closeRead();
        char c = 0;
        return qmv::test::readFromChild(ready.read, c, "the other program's half line");
    }
    std::unique_ptr<qmv::test::Pipe> m_otherRelease;
    std::unique_ptr<qmv::test::HeldChild> m_other;  // goes first: lets the child end

    void closeTheWindow()
    {
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        QApplication::instance()->notify(dador(), &close);
        settle();
    }
    // F1, then F4 on the page/row column and the span typed into the range
    // boxes with Enter after each.
    void copyRange(int sp, int sg, int ep, int eg)
    {
        editMode();
        grid()->setCol(DADOR::PosPageRow);
        grid()->flush();
        settle();
        dador()->Form_KeyDown(VbKey::F4, 0);
        settle();
        const char* boxes[] = {"txtStartPage", "txtStartGyo", "txtEndPage", "txtEndGyo"};
        const int values[] = {sp, sg, ep, eg};
        box(boxes[0])->setFocus();
        settle();
        for (int i = 0; i < 4; ++i) {
            box(boxes[i])->setText(QString::number(values[i]));
            deliverKey(box(boxes[i]), VbKey::Return);
            settle();
        }
        ASSERT_EQ(dador()->control<QLabel>(QStringLiteral("lblDelMsg1"))->text(), QStringLiteral("行複写完了"));
    }
    // Back to the member box, box by box (through the shape window itself).
    void backToMemberBox()
    {
        const qmv::test::ShapeAnswer answer = shapeAnswer;
        shapeAnswer = nullptr;
        for (int i = 0; i < 12 && !(current() == QStringLiteral("DADOR") && focusName() == QStringLiteral("txtBui")); ++i)
            press(VbKey::Left);
        shapeAnswer = answer;
        ASSERT_EQ(focusName(), QStringLiteral("txtBui"));
    }
};

// Lines stored before the entry opened stay whatever they lack: those of the
// outside reader and of older programs carry no 定尺本, and a list may hold
// lines with no figures at all.
TEST_F(DadorExitTest, StoredLinesStayWhateverTheyLack)
{
    struct Case {
        const char* name;
        int complete, unfinished;
        const char* emptied;  // a column emptied on every line, or nullptr
        QVariant value;
    };
    const Case cases[] = {
        {"sixty lines without 定尺本", 60, 0, "定尺本", QVariant()},
        {"lines without cut length or counts at the end", 5, 2, nullptr, QVariant()},
        {"every line without figures", 0, 6, nullptr, QVariant()},
        {"a blank line made on purpose at the end", 2, 2, "行ステータス", QStringLiteral("N")},
        {"counts of 0", 3, 0, "本数", 0},
        {"an empty list", 0, 0, nullptr, QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        list(c.complete, c.unfinished);
        if (c.emptied)
            genba()->exec(QStringLiteral("UPDATE 加工テーブル SET %1 = ?").arg(Database::quote(QString::fromUtf8(c.emptied))),
                          {c.value});
        openDador();
        leave();
        EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
        EXPECT_EQ(numbers(), upTo(c.complete + c.unfinished));
        EXPECT_EQ(app.session.DadorLogOpen, 0);
        EXPECT_EQ(app.entry.DadorEndSW, 0);
    }
    EXPECT_TRUE(logLines().isEmpty()) << logLines().join(u'\n').toStdString();
}

// Moving through the stored lines, editing one and coming back to the new
// line takes nothing away either.
TEST_F(DadorExitTest, StoredLinesStayAfterTheyWereVisitedAndEdited)
{
    list(4, 2);
    genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 定尺本 = NULL"));
    openDador();
    editMode();
    gotoLine(6);
    gotoLine(2);
    grid()->setCol(DADOR::PosHonsu);
    grid()->flush();
    typeAnd(QStringLiteral("5"), VbKey::Return);
    gotoLine(6);
    leave();
    EXPECT_EQ(numbers(), upTo(6));
    EXPECT_EQ(line(2).honsu, 5);
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(DadorExitTest, ANewLineBegunAndGivenUpIsNotStored)
{
    list(3, 0);
    openDador();
    typeHead();
    type("txtFutosa", "13");
    ASSERT_EQ(focusName(), QStringLiteral("txtKirisun"));
    backToMemberBox();
    press(VbKey::Escape);
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_EQ(numbers(), upTo(3));
    EXPECT_EQ(logLines(), QStringList{logged(4)});
}

// A new line the grid stored on the way (↑ from the member box) before it was
// finished goes at the end, wherever it stands; the lines finished after it
// move up.
TEST_F(DadorExitTest, NewLinesStoredUnfinishedGoAndFinishedOnesStay)
{
    list(3, 0);
    openDador();
    typeHead();
    type("txtFutosa", "13");
    backToMemberBox();
    press(VbKey::Up);  // line 4 is stored as it stands
    ASSERT_EQ(numbers(), upTo(4));
    press(VbKey::Down);  // on to a new line
    ASSERT_EQ(focusName(), QStringLiteral("txtBui"));
    ASSERT_EQ(grid()->AddNewMode(), 1);
    typeLine();  // line 5, finished
    ASSERT_EQ(numbers(), upTo(5));
    typeHead();  // line 6, given up in hand
    backToMemberBox();
    press(VbKey::Escape);
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_EQ(numbers(), upTo(4));
    EXPECT_EQ(line(4).kirisun, 2000);
    EXPECT_EQ(line(4).teijyakuHon, QStringLiteral("3/6.0"));
    EXPECT_EQ(logLines(), (QStringList{logged(6), logged(4)}));
}

// A line finished in this opening stays, also after an edit took its
// standard length away (0 in the 本/定 cell).
TEST_F(DadorExitTest, ALineFinishedInThisOpeningStaysWhateverItLacks)
{
    list(2, 0);
    openDador();
    typeLine();
    ASSERT_EQ(numbers(), upTo(3));
    editMode();
    gotoLine(3);
    grid()->setCol(DADOR::PosTeiHon);
    grid()->flush();
    typeAnd(QStringLiteral("0"), VbKey::Return);
    gotoLine(1);
    ASSERT_EQ(line(3).honTei, 0);
    leave();
    EXPECT_EQ(numbers(), upTo(3));
    EXPECT_TRUE(logLines().isEmpty());
}

// A new line typed whole (its standard length chosen, the 本/定 box not
// confirmed, or the weld box of a thick bar standing) stays however the
// user leaves it: what decides is what it holds, not the key pressed last.
TEST_F(DadorExitTest, ALineTypedWholeStaysHoweverItIsLeft)
{
    struct Way {
        const char* name;
        int futosa;
        Leaving leave;
    };
    const Way ways[] = {
        {"← to the member box, ↑ stores it, ↓, Esc", 13, Leaving::UpDownEscape},
        {"the weld box's Esc", 22, Leaving::WeldBoxEscape},
        {"↑ stores it, a click on the new row, Esc", 13, Leaving::ClickNewRowEscape},
        {"← to the member box, the window's close", 13, Leaving::Close},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        list(3, 0);
        openDador();
        typeUpToPlaces(w.futosa);
        if (::testing::Test::HasFatalFailure())
            return;
        leaveBy(w.leave);
        if (::testing::Test::HasFatalFailure())
            return;
        EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
        ASSERT_EQ(numbers(), upTo(4));
        const ListLine l = line(4);
        EXPECT_EQ(l.futosa, w.futosa);
        EXPECT_EQ(l.kirisun, 2000);
        EXPECT_EQ(l.honsu, 4);
        EXPECT_EQ(l.kasho, 2);
        EXPECT_EQ(l.goukei, 8);
        EXPECT_FALSE(l.teijyakuHon.isEmpty());
    }
    EXPECT_TRUE(logLines().isEmpty()) << logLines().join(u'|').toStdString();
}

// The range copy (F4) takes away only the begun lines that lack their
// figures, as leaving does, and copies the lines the user named as the list
// stood when the span was typed.
TEST_F(DadorExitTest, ARangeCopyKeepsALineTypedWholeAndCopiesTheLinesNamed)
{
    struct Case {
        const char* what;
        bool half;        // line 4 has its head and diameter only (else every figure)
        int sg, eg;       // the span on page 1
        QList<int> kept;  // the lines then, before the copies
        QList<int> sources;  // the lines copied, as numbered after the clean-up
    };
    const Case cases[] = {
        {"a whole line 4, lines 1 to 2 copied", false, 1, 2, upTo(5), {1, 2}},
        {"a whole line 4, line 5 copied", false, 5, 5, upTo(5), {5}},
        {"a half line 4 goes, line 5 (now 4) copied", true, 5, 5, upTo(4), {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        QFile::remove(env.native(QStringLiteral("\\QMV\\DATA\\GENBA001\\DadorLog20260304.txt")));
        list(3, 0);
        openDador();
        if (c.half) {
            typeHead();
            type("txtFutosa", "13");
        } else {
            typeUpToPlaces(13);
        }
        backToMemberBox();
        press(VbKey::Up);  // line 4 stored as it stands
        press(VbKey::Down);
        typeLine();  // line 5, finished on 6 m bars
        ASSERT_EQ(numbers(), upTo(5));
        copyRange(1, c.sg, 1, c.eg);
        const int before = int(c.kept.size());
        ASSERT_EQ(numbers(), upTo(before + int(c.sources.size())));
        for (int i = 0; i < c.sources.size(); ++i) {
            const ListLine source = line(c.sources[i]);
            const ListLine copy = line(before + 1 + i);
            EXPECT_EQ(copy.futosa, source.futosa);
            EXPECT_EQ(copy.kirisun, source.kirisun);
            EXPECT_EQ(copy.teijyakuHon, source.teijyakuHon);
        }
        if (c.half) {
            EXPECT_EQ(logLines(), QStringList{QStringLiteral("\"4 は、新規の行何も入力なし(DadorTable_check1)  9:05:03\"")});
        } else {
            EXPECT_EQ(line(4).kirisun, 2000);
            EXPECT_EQ(line(4).honsu, 4);
            EXPECT_TRUE(logLines().isEmpty()) << logLines().join(u'|').toStdString();
        }
        dador()->Form_KeyDown(VbKey::Escape, 0);
        settle();
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
        EXPECT_EQ(int(numbers().size()), before + int(c.sources.size()));
    }
}

// A last line without its cut length (the reader's, a line a stopped
// program left) is opened for typing again, and however it is completed,
// through the reopened entry or in edit mode, it takes its standard length.
TEST_F(DadorExitTest, AnInterruptedLastLineIsReopenedAndCompletedWithItsStandardLength)
{
    enum class Way { Entry, EditShape };
    const struct {
        const char* what;
        Way way;
        int shape, cut;
        bool counts;  // the stored line keeps its count and places
    } cases[] = {
        {"a straight bar, through the reopened entry", Way::Entry, 1, 2500, false},
        {"an L shape, through the reopened entry", Way::Entry, 2, 2500, false},
        {"a straight bar, its shape in edit mode", Way::EditShape, 1, 2500, true},
        {"an L shape, its shape in edit mode", Way::EditShape, 2, 2500, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        list(3, 1);
        if (c.counts)
            genba()->exec(QStringLiteral("UPDATE 加工テーブル SET 本数 = 4, ヶ所 = 2, 合計 = 8 WHERE 行No = 4"));
        shapeAnswer = qmv::test::answerShape(c.shape, c.cut);
        openDador();
        // The cursor stands on line 4, not on a new line.
        ASSERT_EQ(grid()->AddNewMode(), 0);
        ASSERT_EQ(cell(QStringLiteral("行No")), QStringLiteral("4"));
        ASSERT_EQ(focusName(), QStringLiteral("txtBui"));
        if (c.way == Way::Entry) {
            typeHead();
            type("txtFutosa", "13");
            if (c.shape != 1)
                type("txtKirisun", QByteArray::number(c.cut).constData());
            type("txtHonsu", "4");
            type("txtKasho", "2");
            press(VbKey::Return);  // the standard length chosen
        } else {
            editMode();
            gotoLine(4);
            grid()->setCol(DADOR::PosShape);
            grid()->flush();
            settle();
            gotoLine(1);
        }
        ASSERT_EQ(numbers(), upTo(4));
        const ListLine l = line(4);
        EXPECT_EQ(l.keijoNo, c.shape);
        EXPECT_EQ(l.kirisun, c.cut);
        EXPECT_EQ(l.goukei, 8);
        EXPECT_FALSE(l.teijyakuHon.isEmpty());
        EXPECT_GT(l.honTei.value_or(0), 0);
        leave();
        EXPECT_EQ(numbers(), upTo(4));
        EXPECT_FALSE(line(4).teijyakuHon.isEmpty());
    }
    EXPECT_TRUE(logLines().isEmpty()) << logLines().join(u'|').toStdString();
}

// A forked child shares the X connection of its parent, so the tests that
// kill an entry run under a suite of their own, outside the desktop pass.
using DadorEntryKilledTest = DadorExitTest;

// A program killed with a half line stored (the head and the diameter, ↑
// to the line above): the next opening of the list removes it and says so
// in the day log; a line typed whole before it stays.
TEST_F(DadorEntryKilledTest, AHalfLineOfAKilledProgramGoesWhenTheListIsOpenedAgain)
{
    QMV_SKIP_UNLESS_FORKABLE();
    list(3, 0);
    ASSERT_TRUE(qmv::test::runThenKilled([this] {
        openDador();
        typeLine();  // line 4, whole
        typeHead();
        type("txtFutosa", "13");
        backToMemberBox();
        press(VbKey::Up);  // line 5 stored as it stands
        if (numbers() != upTo(5))
            _exit(4);
    }));
    ASSERT_EQ(numbers(), upTo(5));
    openDador();
    EXPECT_EQ(numbers(), upTo(4));
    EXPECT_EQ(line(4).teijyakuHon, QStringLiteral("3/6.0"));
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("\"5 は、中断された入力の新規の行何も入力なし。 9:05:03\"")});
    leave();
    EXPECT_EQ(numbers(), upTo(4));
    EXPECT_EQ(genba()->scalar(QStringLiteral("SELECT COUNT(*) FROM 入力中の新規行")).toInt(), 0);
}

// Two entries on one list: a half line another program is typing is not
// taken away by an opening of the list meanwhile.
TEST_F(DadorEntryKilledTest, AHalfLineOfAProgramStillRunningStays)
{
    QMV_SKIP_UNLESS_FORKABLE();
    list(3, 0);
    ASSERT_TRUE(anotherProgramTypesAHalfLine());
    ASSERT_EQ(numbers(), upTo(4));
    openDador();
    leave();
    EXPECT_EQ(numbers(), upTo(4));
    EXPECT_TRUE(logLines().isEmpty()) << logLines().join(u'|').toStdString();
}

// Two entries on one list, the other one's half line last (its head, ↑ to
// the line above, no cut length yet): finishing it is that entry's work.
// This one opens on the new row, not on that line, and what its clerk types
// is a line of its own; the other line stays as it was left.
TEST_F(DadorEntryKilledTest, ALastLineAnotherProgramIsTypingIsNotReopenedForTyping)
{
    QMV_SKIP_UNLESS_FORKABLE();
    list(3, 0);
    ASSERT_TRUE(anotherProgramTypesAHalfLine());
    ASSERT_EQ(numbers(), upTo(4));
    const ListLine theirs = line(4);
    ASSERT_FALSE(theirs.kirisun.has_value());
    ASSERT_EQ(theirs.bui, 3);

    openDador();
    EXPECT_EQ(grid()->AddNewMode(), 1);
    EXPECT_EQ(focusName(), QStringLiteral("txtBui"));
    typeLine();
    leave();
    ASSERT_EQ(numbers(), upTo(5));
    const ListLine still = line(4);
    EXPECT_EQ(still.rowId, theirs.rowId);
    EXPECT_EQ(still.bui, theirs.bui);
    EXPECT_EQ(still.kai, theirs.kai);
    EXPECT_EQ(still.futosa, theirs.futosa);
    EXPECT_FALSE(still.kirisun.has_value());
    EXPECT_EQ(line(5).teijyakuHon, QStringLiteral("3/6.0"));
    EXPECT_TRUE(logLines().isEmpty()) << logLines().join(u'|').toStdString();
}

// A record of begun lines damaged or edited by hand: rows whose opening id
// names a path out of the data folder, another folder, or nothing, keep no
// entry from opening the list. Each is passed over and said once in the day
// log; the lines they name stay, whatever they lack.
TEST_F(DadorExitTest, ARecordRowThatNamesNoOpeningNeverKeepsTheEntryFromOpening)
{
    list(3, 1);
    openDador();  // the record's table made
    leave();
    const QStringList ids = {QStringLiteral("..\\..\\..\\..\\Windows\\x"), QStringLiteral("../../../../etc/passwd"),
                             QStringLiteral("C:\\QMV\\DATA\\GENBA002"), QString()};
    for (int i = 0; i < ids.size(); ++i)
        genba()->exec(QStringLiteral("INSERT INTO 入力中の新規行 (行ID, 入力ID, 画面, 未確定) "
                                     "SELECT rowid, ?, 'DADOR', '' FROM 加工テーブル WHERE 行No = ?"),
                      {ids[i], i + 1});
    genba()->exec(QStringLiteral("UPDATE 入力中の新規行 SET 画面 = 'JR' WHERE 入力ID = ''"));
    openDador();
    EXPECT_TRUE(msgs.shown().isEmpty());
    EXPECT_EQ(numbers(), upTo(4));
    // Line 4, which no opening names, is the interrupted last line as ever.
    EXPECT_EQ(grid()->AddNewMode(), 0);
    EXPECT_EQ(cell(QStringLiteral("行No")), QStringLiteral("4"));
    leave();
    EXPECT_EQ(numbers(), upTo(4));
    EXPECT_EQ(genba()->scalar(QStringLiteral("SELECT COUNT(*) FROM 入力中の新規行")).toInt(), 0);
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), ids.size()) << log.join(u'|').toStdString();
    for (const QString& l : log)
        EXPECT_TRUE(l.contains(QStringLiteral("入力中の新規行"))) << l.toStdString();
    EXPECT_TRUE(log.join(u'|').contains(QStringLiteral("../../../../etc/passwd")));
    // Said once: the next opening finds nothing to pass over.
    openDador();
    leave();
    EXPECT_EQ(logLines().size(), ids.size());
}

// A restore put another list in the place of the one the entry has open (it
// should have refused; a program of an older version does not): a line
// typed then is said to be unwritten because the file was replaced, never
// because it is read-only.
TEST_F(DadorExitTest, AListReplacedUnderTheEntryIsSaidAsReplacedNeverAsReadOnly)
{
    list(3, 0);
    openDador();
    const QString file = env.native(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    const QString copy = file + QStringLiteral(".~new");
    ASSERT_TRUE(QFile::copy(file, copy));
    ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(file).constData()), 0);
    const QString replaced =
        QStringLiteral("GENBA001.MDB は、開いたあとでほかのプログラム（リストアなど）に置き換えられたか、削除されました。");
    // The store on ↑, and the grid's own try after it.
    msgs.answer(Mb::OK, replaced).answer(Mb::OK, replaced);
    typeHead();
    type("txtFutosa", "13");
    backToMemberBox();
    press(VbKey::Up);
    EXPECT_EQ(msgs.pending(), 0);
    ASSERT_FALSE(msgs.shown().isEmpty());
    for (const auto& shown : msgs.shown()) {
        EXPECT_TRUE(shown.text.contains(QStringLiteral("この行はまだ書き込まれていません。"))) << shown.text.toStdString();
        EXPECT_FALSE(shown.text.contains(QStringLiteral("読み取り専用"))) << shown.text.toStdString();
    }
    // The half line in hand is given up at leaving, as any half line.
    leave();
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_EQ(numbers(), upTo(3));
}

// A refused count, then the line given up: 43 lines over three pages, the
// last one typed in this opening (its values are the ones remembered), the
// new line 44 a D22 of 6000 whose places come from the line above.
TEST_F(DadorExitTest, ALineGivenUpAfterARefusedCountIsNotStored)
{
    list(42, 0);
    openDador();
    typeLine();
    ASSERT_EQ(numbers(), upTo(43));
    shapeAnswer = qmv::test::answerShape(1, 6000);
    type("txtBui", "3");
    type("txtKai", "3");
    press(VbKey::Divide);
    type("txtFutosa", "22");
    ASSERT_EQ(focusName(), QStringLiteral("txtHonsu"));
    type("txtHonsu", "9999");
    ASSERT_EQ(focusName(), QStringLiteral("txtKasho"));
    EXPECT_EQ(box("txtKasho")->text(), QStringLiteral("2"));
    msgs.answer(Mb::OK, QStringLiteral("本数、ヶ所　が大きすぎます"));
    type("txtKasho", "9999");
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(box("txtKasho")->text(), QStringLiteral("999"));
    backToMemberBox();
    press(VbKey::Escape);
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_EQ(numbers(), upTo(43));
    EXPECT_EQ(line(43).honsu, 4);
    EXPECT_EQ(logLines(), QStringList{logged(44)});
}

// The window's own close (title bar, Alt+F4) is the entry's Esc, also with
// the member box in hand, whose keys the form's key preview does not see:
// the line begun is judged as Esc judges it, and the menu comes back.
TEST_F(DadorExitTest, TheWindowsCloseInTheMemberBoxEndsTheEntryAsEsc)
{
    for (const bool begun : {false, true}) {
        SCOPED_TRACE(begun ? "a line begun" : "a new line");
        genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        list(2, 0);
        openDador();
        auto* f = dador();
        auto* bui = f->control<TextBox>(QStringLiteral("txtBui"));
        ASSERT_EQ(f->focusWidget(), bui);
        if (begun) {
            qmv::test::typeIntoBox(bui, QStringLiteral("3"), VbKey::Return);
            settle();
            for (int i = 0; i < 4 && f->focusWidget() != bui; ++i) {
                deliverKey(f->focusWidget(), VbKey::Left);
                settle();
            }
            ASSERT_EQ(f->focusWidget(), bui);
        }
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        QApplication::instance()->notify(f, &close);
        settle();
        EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
        EXPECT_EQ(numbers(), (QList<int>{1, 2}));
    }
}

TEST_F(DadorExitTest, AFailedRemovalKeepsTheListSaysSoAndStillLeaves)
{
    list(2, 0);
    openDador();
    typeHead();
    backToMemberBox();
    press(VbKey::Up);  // line 3 stored unfinished
    ASSERT_EQ(numbers(), upTo(3));
    genba()->exec(QStringLiteral(
        "CREATE TRIGGER keep_lines BEFORE DELETE ON 加工テーブル BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    msgs.answer(Mb::OK);
    leave();
    EXPECT_EQ(msgs.pending(), 0);
    ASSERT_FALSE(msgs.shown().isEmpty());
    EXPECT_TRUE(msgs.shown().last().text.startsWith(QStringLiteral("入力途中の行を削除できませんでした。")));
    EXPECT_TRUE(msgs.shown().last().text.contains(QStringLiteral("GENBA001.MDB")));
    EXPECT_FALSE(msgs.shown().last().text.contains(QStringLiteral("locked")));
    EXPECT_EQ(numbers(), upTo(3));
    // No line is logged as removed; the failure's own words are the day log's.
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 1) << log.join(u'|').toStdString();
    EXPECT_FALSE(log.front().contains(QStringLiteral("新規の行")));
    EXPECT_TRUE(log.front().contains(QStringLiteral("locked")));
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
}

TEST_F(DadorExitTest, ShippingDateModeLeavesForTheTransferMenu)
{
    list(1, 1);
    app.session.ShukkabiMode = 1;
    msgs.answerInput(QStringLiteral("20240102")).answerInput(QStringLiteral("メモ"));
    openDador();
    leave();
    EXPECT_EQ(current(), QStringLiteral("TNSOMENU"));
    EXPECT_EQ(numbers(), upTo(2));
}

} // namespace
} // namespace qmv::shared::test
