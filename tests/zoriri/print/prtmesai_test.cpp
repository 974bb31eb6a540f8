// The detail-print form opened directly: its panels and keys, the range boxes
// and their checks, the shape-number round trip through KEIJOIN, the prints
// (raw bars first, by shape, within a range) and the close after each, and the
// hand-off to the cut-length tally program.

#include "DetailPrintTest.h"

#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "shared/Session.h"
#include "shared/schema/Schema.h"
#include "shared/tally/RowRange.h"
#include "zoriri/forms/PRTMESAI.h"

#include "shared/forms/PrintProgress.h"

#include <QApplication>
#include <QLabel>
#include <QDir>
#include <QPushButton>
#include <QTest>

namespace qmv::zoriri::test {
namespace {

// What the progress window shows at this moment: "caption|page", or "-".
QString progressShown()
{
    // Visible windows are matched by type, since the progress window is not reached by name here.
    // A hidden one that still exists is passed over, so "-" means gone from the screen, not
    // necessarily destroyed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<shared::PRINTDLG*>(w); d && d->isVisible())
            return d->windowTitle() + QLatin1Char('|') + d->findChild<QLabel*>(QStringLiteral("lblPage"))->text();
    return QStringLiteral("-");
}

// The report printer of the test, noting the progress window as it draws.
class WatchingBackend : public qmv::test::ForwardingBackend {
public:
    // failAt comes in by value, so a backend keeps the limit it was made with; changing the test's
    // variable reaches only backends made afterwards. killed and seen are references and must
    // outlive the backend.
    WatchingBackend(RecordingBackend& rec, int failAt, int& killed, QStringList& seen)
        : ForwardingBackend(rec, failAt, killed), m_seen(seen)
    {
    }
    void draw(const PrintOp& op) override
    {
        // The note is taken before the operation is forwarded, so a draw that fails is still
        // recorded. Equal neighbours are folded: many draws on page 1 leave a single entry, and a
        // list of three entries means the shown page changed twice.
        const QString now = progressShown();
        if (m_seen.isEmpty() || m_seen.last() != now)
            m_seen << now;
        ForwardingBackend::draw(op);
    }

private:
    QStringList& m_seen;
};

// The scripted boxes, noting the progress window as each box shows.
class WatchingMessages : public MessageService {
public:
    explicit WatchingMessages(MessageService& inner) : m_inner(inner) {}
    int msgBox(const QString& text, int style, const QString& title) override
    {
        // Noted before the inner service answers, so the entry tells what was on screen at the
        // moment the box came up.
        atBox << progressShown();
        return m_inner.msgBox(text, style, title);
    }
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        return m_inner.inputBox(prompt, title, defaultText);
    }
    void beep() override { m_inner.beep(); }
    // One entry for each msgBox call, in order, so an index here matches the order of the boxes.
    // inputBox adds none.
    QStringList atBox;

private:
    MessageService& m_inner;
};

// Fixture for the form under its navigator name. The helpers look the form up again on each call
// because the tests close it and open a new one; a pointer kept from an earlier open() could
// dangle.
class PrtmesaiTest : public DetailPrintTest {
protected:
    void open()
    {
        nav.show(QStringLiteral("PRTMESAI"));
        settle();
    }
    // Null when the form is not loaded, so box() and the other helpers that go through it may be
    // used only while it is open.
    PRTMESAI* form() const { return qobject_cast<PRTMESAI*>(nav.form(QStringLiteral("PRTMESAI"))); }
    TextBox* box(const char* name) const { return form()->control<TextBox>(QString::fromLatin1(name)); }
    TextBox* pickerBox(const char* name) const
    {
        return nav.form(QStringLiteral("KEIJOIN"))->control<TextBox>(QString::fromLatin1(name));
    }
    // Which bottom panels show.
    QString panels() const
    {
        // The names of all visible panels are joined in this fixed order. Comparing the result
        // with a single name therefore also proves that the other two panels are hidden.
        QString out;
        for (const char* p : {"SSPanel3", "SSPanel2", "SSPanel4"})
            if (visible(QStringLiteral("PRTMESAI"), QString::fromLatin1(p)))
                out += QString::fromLatin1(p) + QLatin1Char(' ');
        return out.trimmed();
    }
    // The text is set directly instead of typed, so empty values and leading zeros such as "02"
    // can be given and whatever stood in the boxes before is replaced. The order is start page,
    // start row, end page, end row.
    void typeRange(const char* sp, const char* sg, const char* ep, const char* eg)
    {
        box("txtStartPage")->setText(QString::fromLatin1(sp));
        box("txtStartGyo")->setText(QString::fromLatin1(sg));
        box("txtEndPage")->setText(QString::fromLatin1(ep));
        box("txtEndGyo")->setText(QString::fromLatin1(eg));
    }
    // The picker in front closes with the numbers it shows.
    void confirmPicker()
    {
        // A failed ASSERT in a helper returns from the helper only; the calling test runs on with
        // the picker not confirmed.
        ASSERT_EQ(current(), QStringLiteral("KEIJOIN"));
        nav.form(QStringLiteral("KEIJOIN"))->control<QPushButton>(QStringLiteral("cmdEndKeijouNo"))->click();
        settle();
    }
    QString ini(const char* key) const
    {
        return Ini::GetPrivateProfileString(QStringLiteral("切り寸集計"), QString::fromUtf8(key), QStringLiteral("<none>"),
                                            QString::fromLatin1(schema::kZivarirIni), 80);
    }
    void fillList()
    {
        // The arguments are row, diameter, shape number, length and count. Many expectations rest
        // on these rows: shapes 11, 21, 5 and 30 give the bounds 5 and 30, and D13 stands on two
        // rows while D10 and D16 stand on one each.
        line(1, 10, 11, 1000, 4);
        line(2, 13, 21, 2000, 2);
        line(3, 13, 5, 3000, 1);
        // A page holds 20 rows, so page 2 row 1 is (2 - 1) * 20 + 1 = 21. Rows 4 to 20 are left
        // out, which makes a range across the page break include a gap.
        line(21, 16, 30, 1500, 3);   // page 2 row 1
    }
};

TEST_F(PrtmesaiTest, OpensOnTheMainPanelWithTheProjectAndWithoutTallyButtons)
{
    fillList();
    open();
    ASSERT_EQ(current(), QStringLiteral("PRTMESAI"));
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("zev 明細印字"));
    EXPECT_EQ(panels(), QStringLiteral("SSPanel3"));
    EXPECT_EQ(text(QStringLiteral("PRTMESAI"), QStringLiteral("lblKojNo")), QStringLiteral("001"));
    EXPECT_TRUE(form()->control(QStringLiteral("TDBGridDador")));
    EXPECT_TRUE(app.session.dbGenba);
    // No tally program has been set as installed in the runner, so the flag is false and both
    // tally buttons stay hidden.
    EXPECT_FALSE(form()->KirisunSyukeiUmu());
    EXPECT_FALSE(visible(QStringLiteral("PRTMESAI"), QStringLiteral("cmdRibselPrint")));
    EXPECT_FALSE(visible(QStringLiteral("PRTMESAI"), QStringLiteral("cmDoCutPage")));
    // F3 does nothing without the program; the grid's keys are taken.
    for (int k : {int(VbKey::F3), int(VbKey::PageUp), int(VbKey::PageDown), int(VbKey::Up), int(VbKey::Down)})
        key(k);
    EXPECT_EQ(panels(), QStringLiteral("SSPanel3"));
    EXPECT_TRUE(runner.starts().isEmpty());
}

// One long walk through the three panels. Each block starts from the panel the block before it
// ended on, so a step added in the middle has to return to the same panel.
TEST_F(PrtmesaiTest, PanelsSwitchOneAtATimeByTheKeys)
{
    fillList();
    open();
    key(VbKey::F5);
    EXPECT_EQ(panels(), QStringLiteral("SSPanel2"));
    // -1 marks a print limited to a page range, 0 one over the whole list; F5 sets the first and
    // F1 on the main panel the second.
    EXPECT_EQ(app.session.PageRangeMode, -1);
    EXPECT_EQ(form()->focusWidget(), box("txtStartPage"));
    key(VbKey::Escape);
    EXPECT_EQ(panels(), QStringLiteral("SSPanel3"));
    EXPECT_EQ(app.session.PageRangeMode, -1);   // kept: the main buttons set it again

    // F1: the shape panel over the whole list, the picker preset to the bounds.
    key(VbKey::F1);
    settle();
    EXPECT_EQ(app.session.PageRangeMode, 0);
    EXPECT_EQ(panels(), QStringLiteral("SSPanel4"));
    ASSERT_EQ(current(), QStringLiteral("KEIJOIN"));
    // Lowest and highest shape number of the rows, not the first and last row: 5 stands on row 3
    // and row 1 has 11.
    EXPECT_EQ(pickerBox("txtStartKeijouNo")->text(), QStringLiteral("5"));
    EXPECT_EQ(pickerBox("txtEndKeijouNo")->text(), QStringLiteral("30"));
    pickerBox("txtStartKeijouNo")->setText(QStringLiteral("11"));
    pickerBox("txtEndKeijouNo")->setText(QStringLiteral("21"));
    confirmPicker();
    // The confirmed numbers are carried from the picker into the form's own boxes, which are the
    // ones the print reads.
    EXPECT_EQ(box("txtStartKeijouNo")->text(), QStringLiteral("11"));
    EXPECT_EQ(box("txtEndKeijouNo")->text(), QStringLiteral("21"));
    EXPECT_EQ(form()->control<QPushButton>(QStringLiteral("cmDoKeijouBetu"))->text(), QStringLiteral("形状別　印字(F1)"));
    // With the focus on the print button, Enter can start the print straight after the picker
    // closes.
    EXPECT_EQ(form()->focusWidget(), form()->control(QStringLiteral("cmDoKeijouBetu")));

    // F5 on the shape panel leaves it for the page panel alone.
    key(VbKey::F5);
    EXPECT_EQ(panels(), QStringLiteral("SSPanel2"));
    key(VbKey::Escape);

    // Esc on the shape panel goes back where it came from; the boxes keep their text.
    key(VbKey::F1);
    settle();
    confirmPicker();
    key(VbKey::Escape);
    EXPECT_EQ(panels(), QStringLiteral("SSPanel3"));
    // Reopening presets the picker to the bounds again, so confirming it replaces the 11 typed
    // earlier with 5.
    EXPECT_EQ(box("txtStartKeijouNo")->text(), QStringLiteral("5"));

    // From a valid range: the shape panel in range mode; Left in the start box returns to the page panel.
    key(VbKey::F5);
    // Page and row become row numbers: 1/2 is row 2, and 2/1 is 20 + 1 = 21.
    typeRange("1", "2", "2", "1");
    key(VbKey::F1);
    settle();
    EXPECT_EQ(app.session.PageRangeMode, -1);
    EXPECT_EQ(app.session.PageRangeFirstGyoNo, 2);
    EXPECT_EQ(app.session.PageRangeLastGyoNo, 21);
    // Rows 2 to 21 hold the shapes 21, 5 and 30, so the range has the same bounds as the whole
    // list.
    EXPECT_EQ(pickerBox("txtStartKeijouNo")->text(), QStringLiteral("5"));
    EXPECT_EQ(pickerBox("txtEndKeijouNo")->text(), QStringLiteral("30"));
    confirmPicker();
    EXPECT_EQ(form()->control<QPushButton>(QStringLiteral("cmDoKeijouBetu"))->text(),
              QStringLiteral("形状別　頁行別　印字(F1)"));
    // Left leaves the panel from the start box, so the focus has to be moved there from the print
    // button first.
    box("txtStartKeijouNo")->setFocus();
    key(VbKey::Left);
    EXPECT_EQ(panels(), QStringLiteral("SSPanel2"));
    // The first Esc goes from the page panel to the main panel, the second closes the form.
    key(VbKey::Escape);
    key(VbKey::Escape);
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("PRTMESAI")));
    EXPECT_FALSE(app.session.dbGenba && nav.isLoaded(QStringLiteral("PRTMESAI")));
}

TEST_F(PrtmesaiTest, RangeBoxesWalkWithEnterAndArrowsAndTakeDigitsOnly)
{
    fillList();
    open();
    key(VbKey::F5);
    const char* order[] = {"txtStartPage", "txtStartGyo", "txtEndPage", "txtEndGyo"};
    // Even steps use Enter and odd ones Right, so both keys are seen to move forward. Three steps
    // link four boxes; the arrival in the last is checked after the loop.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(form()->focusWidget(), box(order[i]));
        key(i % 2 ? VbKey::Right : VbKey::Return);
    }
    EXPECT_EQ(form()->focusWidget(), box("txtEndGyo"));
    key(VbKey::Left);
    EXPECT_EQ(form()->focusWidget(), box("txtEndPage"));
    box("txtEndPage")->setFocus();
    QTest::keyClicks(box("txtEndPage"), QStringLiteral("1a2-3"));
    // The letter and the hyphen are dropped one by one as they are typed, while the digits around
    // them stay.
    EXPECT_EQ(box("txtEndPage")->text(), QStringLiteral("123"));
    // Four more digits would make seven characters; the box stops at five.
    QTest::keyClicks(box("txtEndPage"), QStringLiteral("4567"));
    EXPECT_EQ(box("txtEndPage")->text().size(), 5);
    box("txtStartPage")->setFocus();
    // There is no box to the left of the first one, so Left there leaves the page panel for the
    // main one.
    key(VbKey::Left);
    EXPECT_EQ(panels(), QStringLiteral("SSPanel3"));
}

TEST_F(PrtmesaiTest, ARefusedPageRangeEmptiesTheBoxesAndPrintsNothing)
{
    fillList();
    open();
    struct Case {
        const char *sp, *sg, *ep, *eg;
    };
    // In order: the end row before the start row (9 > 3), the end page before the start page (row
    // 21 > row 1), nothing typed, and rows 121 to 141, past the last row of the list, 21.
    for (const Case c : {Case{"1", "9", "1", "3"}, Case{"2", "1", "1", "1"}, Case{"", "", "", ""}, Case{"7", "1", "8", "1"}}) {
        key(VbKey::F5);
        typeRange(c.sp, c.sg, c.ep, c.eg);
        // The answer is queued before the key because the box opens and is answered while the key
        // is being handled. The expected text comes from the shared function, so a change of
        // wording needs no change here.
        msgs.answer(Mb::Continue, shared::tally::checkPageGyoMessage());
        key(VbKey::F2);
        EXPECT_EQ(msgs.shown().last().title, QStringLiteral("入力エラー"));
        for (const char* b : {"txtStartPage", "txtStartGyo", "txtEndPage", "txtEndGyo"})
            EXPECT_TRUE(box(b)->text().isEmpty()) << b;
        // Refusal leaves the user on the same panel at the first box, ready to type the range
        // again.
        EXPECT_EQ(form()->focusWidget(), box("txtStartPage"));
        EXPECT_EQ(panels(), QStringLiteral("SSPanel2"));
        // Back to the main panel, where the F5 of the next case is pressed.
        key(VbKey::Escape);
    }
    EXPECT_EQ(rec.pages(), 0);
    // The raw-bars-first path has classified the rows before the check.
    EXPECT_EQ(column(1, "予備5").toString(), QStringLiteral(",,,,,,,,,,"));
}

TEST_F(PrtmesaiTest, ShapeNumberChecksResetTheBoxAndKeepTheFormOpen)
{
    fillList();
    open();
    key(VbKey::F1);
    settle();
    // The picker comes first: F1 on the main panel opens it, and only once it is confirmed does F1
    // mean printing, which is where the checks sit.
    confirmPicker();
    struct Case {
        const char *start, *end, *message, *reset;
        const char* box;
        const char* wantText;
    };
    // The bounds are 5 and 30. 4 lies below the minimum and an empty start is treated the same
    // way, 31 lies above the maximum, and 21 to 11 is within the bounds but reversed.
    const Case cases[] = {
        {"4", "30", "形状Noの最小値より小さい値は、入力できません", "5", "txtStartKeijouNo", "5"},
        {"", "30", "形状Noの最小値より小さい値は、入力できません", "5", "txtStartKeijouNo", "5"},
        {"5", "31", "形状Noの最大値より大きい値は、入力できません", "30", "txtEndKeijouNo", "30"},
        {"21", "11", "左側より小さい値は、入力できません", "30", "txtEndKeijouNo", "30"},
    };
    for (const Case& c : cases) {
        box("txtStartKeijouNo")->setText(QString::fromLatin1(c.start));
        box("txtEndKeijouNo")->setText(QString::fromLatin1(c.end));
        msgs.answer(Mb::Continue, QString::fromUtf8(c.message));
        key(VbKey::F1);
        // Unlike the page range, a refused shape number is not emptied but replaced by its bound.
        // For the reversed pair only the end box is reset, to 30.
        EXPECT_EQ(box(c.box)->text(), QString::fromLatin1(c.wantText)) << c.start << "-" << c.end;
        EXPECT_EQ(form()->focusWidget(), box(c.box));
        EXPECT_EQ(msgs.shown().last().title, QStringLiteral("入力エラー"));
    }
    // Refusals leave the bounds themselves as they were.
    EXPECT_EQ(form()->KeijouNoMin(), 5);
    EXPECT_EQ(form()->KeijouNoMax(), 30);
    EXPECT_EQ(rec.pages(), 0);
    EXPECT_EQ(current(), QStringLiteral("PRTMESAI"));
}

TEST_F(PrtmesaiTest, ShapeWisePrintAsksForTheBreakPrintsAndCloses)
{
    fillList();
    open();
    key(VbKey::F1);
    settle();
    confirmPicker();
    // A start with an empty end prints that one shape.
    box("txtStartKeijouNo")->setText(QStringLiteral("21"));
    // With the end left empty, 21 alone is selected. That is row 2, a D13 bar; the other D13 row
    // has shape 5 and the D10 row shape 11, so one D13 line is expected and no D10.
    box("txtEndKeijouNo")->clear();
    msgs.answer(Mb::Yes, QStringLiteral("太さ別に改ページしますか？"));
    box("txtEndKeijouNo")->setFocus();
    // Enter in the end box starts the print, so the answer to the page-break question must already
    // be queued.
    key(VbKey::Return);
    settle();
    EXPECT_EQ(msgs.shown().last().title, QStringLiteral("太さ別改ページ"));
    EXPECT_EQ(rec.pages(), 1);
    EXPECT_TRUE(rec.ended());
    EXPECT_EQ(rec.findTexts(QStringLiteral("D 13")).size(), 1);
    EXPECT_FALSE(rec.findText(QStringLiteral("D 10")));
    // The form unloads itself after printing and the submenu comes back to the front.
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("PRTMESAI")));
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    EXPECT_EQ(column(2, "予備5").toString(), QStringLiteral(",,,,,,,,,,"));
}

// Enter on the focused print button of the shape panel (its hint names
// Enter) prints, as F1 and Space do.
TEST_F(PrtmesaiTest, EnterOnTheFocusedShapePrintButtonPrints)
{
    fillList();
    open();
    key(VbKey::F1);
    settle();
    confirmPicker();
    // Without the focus on this button the Enter below would test something else, so the test
    // stops here if it is missing.
    ASSERT_EQ(form()->focusWidget(), form()->control(QStringLiteral("cmDoKeijouBetu")));
    msgs.answer(Mb::Yes, QStringLiteral("太さ別に改ページしますか？"));
    key(VbKey::Return);
    settle();
    // Nothing left pending shows that the page-break question was asked, that is, that Enter
    // reached the print.
    EXPECT_EQ(msgs.pending(), 0);
    // A lower bound is enough: the exact number of pages for each answer is checked in the tests
    // on the break.
    EXPECT_GE(rec.pages(), 1);
    EXPECT_TRUE(rec.ended());
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("PRTMESAI")));
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
}

// The sheet's other buttons: Enter on the focused one does what its click
// does.
TEST_F(PrtmesaiTest, EnterOnAFocusedButtonPressesIt)
{
    fillList();
    open();
    struct Case {
        const char* button;
        const char* before; // the panel it stands on
        const char* after;  // the panel its click shows
    };
    // The order matters: the first click ends on SSPanel2, where the second button stands, and the
    // second leads back to the main panel for the exit button below.
    const Case cases[] = {
        {"cmdPartPagePrint", "SSPanel3", "SSPanel2"},
        {"cmdEndPage", "SSPanel2", "SSPanel3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each button can take the focus only while its panel shows, so a wrong starting panel
        // ends the test.
        ASSERT_EQ(panels(), QString::fromLatin1(c.before));
        auto* button = form()->control<QPushButton>(QString::fromLatin1(c.button));
        button->setFocus();
        key(VbKey::Return);
        EXPECT_EQ(panels(), QString::fromLatin1(c.after));
    }
    // The end button of the main panel ends the sheet.
    form()->control<QPushButton>(QStringLiteral("cmdExit"))->setFocus();
    key(VbKey::Return);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("PRTMESAI")));
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
}

TEST_F(PrtmesaiTest, PrintdlgShowsEachPageAndGoesBeforeAFaultIsSaid)
{
    fillList();
    QStringList seen;
    int failAt = 0;
    // The lambda holds the local variables by reference and builds a backend at each call, so the
    // value given to failAt further down applies to the second print.
    Printers::setBackendFactory([&](const QString&) {
        return std::make_unique<WatchingBackend>(rec, failAt, killed, seen);
    });
    WatchingMessages watching(msgs);
    // Every box now passes through the watcher before msgs answers it, so answers are still queued
    // on msgs.
    MessageService::setInstance(&watching);
    // By shape with a break per diameter: three pages.
    open();
    key(VbKey::F1);
    settle();
    confirmPicker();
    msgs.answer(Mb::Yes, QStringLiteral("太さ別に改ページしますか？"));
    key(VbKey::F1);
    settle();
    // One page each for D10, D13 and D16.
    EXPECT_EQ(rec.pages(), 3);
    EXPECT_EQ(seen, QStringList({"印刷|1", "印刷|2", "印刷|3"}));
    EXPECT_EQ(progressShown(), QStringLiteral("-"));
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));

    // A printer fault on the first page: the window is gone when it is said.
    seen.clear();
    // Cleared so that the indexes used below count from the second print.
    watching.atBox.clear();
    // The limit is low enough for the fault to fall on the first page. It has to be set before the
    // print makes its backend.
    failAt = 3;
    open();
    // Queued in the order the boxes appear: first the page-break question, then the fault message.
    // The picker in between asks nothing.
    msgs.answer(Mb::No, QStringLiteral("太さ別に改ページしますか？"));
    msgs.answer(Mb::OK, QStringLiteral("印刷できませんでした。"));
    key(VbKey::F1);
    settle();
    confirmPicker();
    key(VbKey::F1);
    settle();
    // The plain service is put back before the watcher goes out of scope; otherwise the global
    // instance would point to a destroyed object.
    MessageService::setInstance(&msgs);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(seen.value(0), QStringLiteral("印刷|1"));
    // Entry 0 belongs to the page-break question and entry 1 to the fault message. "-" there means
    // the progress window was closed before the message opened. value() gives an empty string if
    // the box never came, so the check fails without a crash.
    EXPECT_EQ(watching.atBox.value(1), QStringLiteral("-"));
    EXPECT_GE(killed, 1);
    // A failed print closes the form just as a successful one does.
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
}

TEST_F(PrtmesaiTest, PrintsRunWithTheBreakAnswerAndRangeAndResetIt)
{
    fillList();
    struct Case {
        bool rangeMode;
        int answer;
        int pages;
        QStringList diameters;
    };
    // With Yes each diameter takes its own page: three for the whole list, two for the range from
    // row 2 to row 21, which leaves out the D10 of row 1. With No everything shares one page.
    const Case cases[] = {
        {false, Mb::Yes, 3, {"D 10", "D 13", "D 16"}},
        {false, Mb::No, 1, {"D 10", "D 13", "D 16"}},
        {true, Mb::Yes, 2, {"D 13", "D 16"}},
    };
    for (const Case& c : cases) {
        // The recorder is shared by all cases; without clearing it, pages and texts of earlier
        // prints would be counted again.
        rec.clearOps();
        open();
        if (c.rangeMode) {
            key(VbKey::F5);
            typeRange("1", "2", "2", "1");
            key(VbKey::F1);
        } else {
            key(VbKey::F1);
        }
        settle();
        confirmPicker();
        msgs.answer(c.answer);
        PRTMESAI* f = form();
        // QPointer turns null when the form is destroyed, so the value below is read only if the
        // form has survived the print.
        QPointer<PRTMESAI> alive(f);
        key(VbKey::F1);
        EXPECT_EQ(f->lastPrintKaipage(), c.answer == Mb::Yes ? 1 : 0);
        if (alive) {
            // The answer applies to one print only: kaipage() is back at 0 afterwards, while
            // lastPrintKaipage() still tells what was used.
            EXPECT_EQ(f->kaipage(), 0);
        }
        settle();
        EXPECT_EQ(rec.pages(), c.pages) << c.rangeMode << c.answer;
        // D13 is expected twice because rows 2 and 3 both carry it, with different shapes.
        for (const QString& d : c.diameters)
            EXPECT_EQ(rec.findTexts(d).size(), d == QStringLiteral("D 13") ? 2 : 1) << d.toStdString();
        EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    }
}

TEST_F(PrtmesaiTest, RawBarsFirstPrintsClassifyAndClose)
{
    fillList();
    // One piece of 6,000 mm to a bar: the raw bar of this list. It is put on row 4, behind the
    // others, so that its place on the sheet shows the sorting.
    line(4, 19, 1, 6000, 2, {{"伸本定", 1}});
    open();
    key(VbKey::F2);
    settle();
    // The classes are written back to the rows: 1 for the raw bar, 4 for the cut D13 of row 2.
    EXPECT_EQ(column(4, "予備3").toInt(), 1);
    EXPECT_EQ(column(2, "予備3").toInt(), 4);
    EXPECT_EQ(rec.pages(), 1);
    // The raw bar heads the sheet.
    const auto first = rec.findText(QStringLiteral("D 19"));
    ASSERT_TRUE(first);
    // The first line position on the sheet, although the bar comes after D10 and D13 in the list.
    EXPECT_EQ(first->y1, 1650 + 250);
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));

    // Within a range.
    rec.clearOps();
    open();
    key(VbKey::F5);
    // Rows 2 and 3, both D13. The raw bar on row 4 lies just outside and must not be drawn ahead
    // of them.
    typeRange("1", "2", "1", "3");
    key(VbKey::F2);
    settle();
    EXPECT_EQ(rec.findTexts(QStringLiteral("D 13")).size(), 2);
    EXPECT_FALSE(rec.findText(QStringLiteral("D 10")));
    EXPECT_FALSE(rec.findText(QStringLiteral("D 19")));
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
}

TEST_F(PrtmesaiTest, AStoredLengthShorterThanTheCutPrintsEmptyStockAndTheOtherLines)
{
    // The stored standard lengths are kept: a 7,000 mm cut on a 6.0 m bar
    // gives no piece, a 2,000 mm one three pieces a bar.
    app.TeijyakuCheck = 1;
    // 6,000 / 2,000 gives 3 pieces a bar, and 10 pieces then need 4 bars, the last one only partly
    // used.
    line(1, 13, 11, 2000, 10, {{"伸定尺", 6.0}});
    // 7,000 mm is longer than the 6,000 mm bar, so there are 0 pieces a bar and no number of bars
    // can be worked out by dividing by it.
    line(2, 16, 12, 7000, 4, {{"伸定尺", 6.0}});
    open();
    key(VbKey::F2);
    settle();
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
    // One end of document shows that the print ran to its end and did not break off at the line
    // without stock.
    EXPECT_EQ(rec.ofKind(PrintOp::EndDoc).size(), 1);
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
    // Gathers the texts drawn at the same height as the diameter from x 8500 on, the stock
    // columns, keyed by position. If two texts share a position the later one stays.
    const auto lineAt = [this](const QString& diameter) {
        QMap<double, QString> byX;
        const auto d = rec.findText(diameter);
        // An empty map makes the value() calls below return empty strings, so a missing line shows
        // as failed expectations.
        if (!d)
            return byX;
        for (const PrintOp& t : rec.texts())
            if (t.y1 == d->y1 && t.x1 >= 8500)
                byX.insert(t.x1, t.text);
        return byX;
    };
    // The short group: empty pieces and bars, ".0" as its length.
    const auto shortLine = lineAt(QStringLiteral("D 16"));
    // Blanks of full width, not an empty string: the field must have been drawn. An empty string
    // would mean that nothing stood at this position.
    EXPECT_EQ(shortLine.value(8500), QStringLiteral("    "));
    EXPECT_EQ(shortLine.value(9300), QStringLiteral("  .0"));
    EXPECT_EQ(shortLine.value(10050), QStringLiteral("         "));
    EXPECT_TRUE(rec.findText(QStringLiteral("  7,000")) || rec.findText(QStringLiteral(" 7,000")));
    // The other group prints its stock: 10 pieces, 3 a bar, 4 bars of 6.0 m.
    const auto fullLine = lineAt(QStringLiteral("D 13"));
    EXPECT_EQ(fullLine.value(8500), QStringLiteral("   3"));
    EXPECT_EQ(fullLine.value(9300), QStringLiteral(" 6.0"));
    EXPECT_EQ(fullLine.value(10050), QStringLiteral("        4"));
}

TEST_F(PrtmesaiTest, AFailingRewriteSaysItsStepLeavesTheRowsAndPrintsNothing)
{
    fillList();
    // A TEMP trigger exists only in the SQLite connection that created it, so the form's updates
    // must run through this same connection for the trigger to stop them.
    auto genba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    // 9 is a mark set on every row beforehand; any class left behind by the interrupted rewrite
    // would replace it.
    genba->exec(QStringLiteral("UPDATE 加工テーブル SET 予備3 = 9"));
    genba->exec(QStringLiteral("CREATE TEMP TRIGGER stop_lists BEFORE UPDATE OF 予備5 ON 加工テーブル "
                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    open();
    // The message names the step that failed, which tells the failure of F2 from that of the
    // shape-wise path below.
    msgs.answer(Mb::OK, QStringLiteral("Find_NamazaiYuusen"));
    key(VbKey::F2);
    // The failed F2 leaves the form open on its main panel, so the second path can be tried
    // without opening it again.
    msgs.answer(Mb::OK, QStringLiteral("Yobi5_KeijouSunpou"));
    key(VbKey::F5);
    typeRange("1", "1", "1", "2");
    key(VbKey::F1);
    // Dropped before the checks so that the trigger does not stay behind in the open connection.
    genba->exec(QStringLiteral("DROP TRIGGER stop_lists"));
    EXPECT_EQ(column(2, "予備3").toInt(), 9);
    EXPECT_TRUE(column(2, "予備5").isNull());
    EXPECT_EQ(rec.pages(), 0);
    EXPECT_EQ(current(), QStringLiteral("PRTMESAI"));
    // The failure comes before the change of panel: the range panel is still showing and the
    // picker has not opened.
    EXPECT_EQ(panels(), QStringLiteral("SSPanel2"));
}

TEST_F(PrtmesaiTest, AnEmptyListOpensZeroBoundsAndClosesAfterItsMessage)
{
    // The preview says first that the list is empty.
    msgs.answer(Mb::OK, QStringLiteral("データが一つも入っていません"));
    open();
    EXPECT_EQ(msgs.pending(), 0);
    key(VbKey::F1);
    settle();
    EXPECT_EQ(pickerBox("txtStartKeijouNo")->text(), QStringLiteral("0"));
    EXPECT_EQ(pickerBox("txtEndKeijouNo")->text(), QStringLiteral("0"));
    confirmPicker();
    EXPECT_EQ(box("txtStartKeijouNo")->text(), QStringLiteral("0"));
    // The page-break question is asked even without data, and only then does the message say that
    // nothing can be printed. The two answers must stand in this order.
    msgs.answer(Mb::No);
    msgs.answer(Mb::OK, QStringLiteral("印字データはありません"));
    key(VbKey::F1);
    settle();
    EXPECT_EQ(rec.pages(), 0);
    // With nothing to print the form still closes, as it does after a real print.
    EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
}

TEST_F(PrtmesaiTest, CutLengthTallyHandOffWritesTheSectionAndRunsTheProgramHiddenAndWaited)
{
    fillList();
    // Set before the form opens, so that the tally buttons are visible from the start.
    runner.setInstalled(PRTMESAI::tallyProgram());
    QString seen;
    // The hook runs in place of the program, so what it reads is what the program would find: the
    // section has to be written, and the form hidden, before the start.
    runner.onRun(PRTMESAI::tallyProgram(), [&](const ProcessStart&) {
        seen = ini("一括フラグ") + ini("開始ページ") + ini("終了行");
        EXPECT_TRUE(form()->isHidden());
    });
    open();
    EXPECT_TRUE(visible(QStringLiteral("PRTMESAI"), QStringLiteral("cmdRibselPrint")));
    EXPECT_TRUE(visible(QStringLiteral("PRTMESAI"), QStringLiteral("cmDoCutPage")));
    const QString cwd = QDir::currentPath();

    // The range button with the boxes as typed; the form comes back on its panel.
    key(VbKey::F5);
    typeRange("1", "02", "2", "1");
    click(QStringLiteral("PRTMESAI"), QStringLiteral("cmDoCutPage"));
    settle();
    // Three values joined: flag 1 for a range, start page 1 and end row 1.
    EXPECT_EQ(seen, QStringLiteral("111"));
    // The leading zero survives, so the text is written as typed and not as a number.
    EXPECT_EQ(ini("開始行"), QStringLiteral("02"));
    EXPECT_EQ(ini("終了ページ"), QStringLiteral("2"));
    ASSERT_EQ(runner.starts().size(), 1);
    const ProcessStart& st = runner.starts()[0];
    // The program gets no arguments; the range reaches it through the INI section alone. Style 0
    // starts it hidden, and the start is not detached, so the form returns only after the program
    // has ended.
    EXPECT_TRUE(st.nativeArgs.isEmpty());
    EXPECT_EQ(st.windowStyle, 0);
    EXPECT_NE(st.mode, WaitMode::Detached);
    // Both sides are resolved to canonical paths, so links or a trailing separator cannot make
    // equal directories differ.
    EXPECT_EQ(QDir(st.workingDirectory).canonicalPath(), QDir(nativeDir(QStringLiteral("\\qmv\\"))).canonicalPath());
    EXPECT_EQ(current(), QStringLiteral("PRTMESAI"));
    EXPECT_EQ(panels(), QStringLiteral("SSPanel2"));

    // F3 presses the whole-list button on the main panel: flag 0, the range stays.
    key(VbKey::Escape);
    key(VbKey::F3);
    settle();
    EXPECT_EQ(runner.starts().size(), 2);
    EXPECT_EQ(ini("一括フラグ"), QStringLiteral("0"));
    // The range of the earlier run stays in the section. Only flag 0 marks the whole list, so the
    // start page and end row must not be read as current when the flag is 0.
    EXPECT_EQ(ini("開始ページ"), QStringLiteral("1"));
    EXPECT_EQ(ini("終了行"), QStringLiteral("1"));
    // The working directory is given to the started program; that of the test process stays as it
    // was after both runs.
    EXPECT_EQ(QDir::currentPath(), cwd);
    EXPECT_EQ(panels(), QStringLiteral("SSPanel3"));

    // A refused range starts nothing.
    key(VbKey::F5);
    // Page 9 begins at row 161, far past the last row, 21. The check comes before the start, so
    // the number of runs stays at two.
    typeRange("9", "1", "9", "2");
    msgs.answer(Mb::Continue);
    key(VbKey::F3);
    EXPECT_EQ(runner.starts().size(), 2);
}

} // namespace
} // namespace qmv::zoriri::test
