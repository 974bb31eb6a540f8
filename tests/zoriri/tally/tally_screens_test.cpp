// The tally screens JS, PGJS, KEIJOJS and PKEIJOJS driven by control names
// and keys: the result grid, the key maps of the bottom bar and the print
// panel, the filters, the page/row entry, the dispatch of the paper buttons
// by 対比表項目, the hand-over to the material table and what a screen keeps
// between its openings.

#include "zoriri/print/DetailPrintTest.h"
#include "shared/forms/ZAIMEI.h"

#include "platform/core/DataRoot.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/print/PrintContext.h"
#include "platform/ui/TextBox.h"
#include "shared/HandOff.h"
#include "shared/Session.h"
#include "shared/forms/TallyScreen.h"
#include "shared/reports/WeightTables.h"
#include "support/FormSteps.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace qmv::zoriri::test {
namespace {

namespace handoff = shared::handoff;

using shared::TallyScreen;
using shared::tally::TallyResult;

// Fixture for driving a tally screen by control names and function keys. The cell() checks in
// these tests name the column first and the row second, so cell(0, 12) is the heading of row 12
// and cell(1, 12) the weight beside it. The helpers read the screen now on show, so they follow
// along when a key changes it.
class TallyScreens : public DetailPrintTest {
protected:
    // A member, so the clock is already fixed when SetUp runs and stays so for the whole test.
    // Expected values such as "2025", "06", "03", "25/06/03" and the era year "7" all come from
    // this day.
    SystemInfoPin pin{QDateTime(QDate(2025, 6, 3), QTime(9, 0))};

    // Two pages of D10 and D13 lines; line 5 has no standard length.
    void someLines()
    {
        line(1, 10, 1, 3500, 5, {{"伸定尺", 3.5}, {"伸総計", 5}, {"伸本定", 1}, {"圧接", 3}});
        line(2, 13, 11, 2000, 10, {{"伸定尺", 6.0}, {"伸総計", 4}, {"伸本定", 3}});
        // The 予備2 mark makes this the NXW line: the opening filter leaves it out, and the tally
        // under その他(NXWなど) takes it in.
        line(3, 13, 1, 6000, 10, {{"伸定尺", 6.0}, {"伸総計", 10}, {"伸本定", 1}, {"予備2", 3}});
        line(21, 10, 1, 3500, 2, {{"伸定尺", 3.5}, {"伸総計", 2}, {"伸本定", 1}});
        line(22, 13, 1, 3000, 4, {{"伸定尺", 6.0}, {"伸総計", 2}, {"伸本定", 2}});
    }
    // Goes straight to a screen without passing through the menu. The screen on show is hidden
    // first, and settle() lets the new one finish opening before a test reads it.
    void open(const QString& name)
    {
        nav.hide(current());
        nav.show(name);
        settle();
    }
    // Gives null when the screen on show is no tally screen. box(), button(), label() and shows()
    // go through it unchecked, so on JSMENU, SETJS, ZAIMEI or datasentaku a test has to use
    // nav.current() instead.
    TallyScreen* form() const { return qobject_cast<TallyScreen*>(nav.current()); }
    TextBox* box(const char* name) const { return form()->control<TextBox>(QString::fromLatin1(name)); }
    QPushButton* button(const char* name) const { return form()->control<QPushButton>(QString::fromLatin1(name)); }
    QString label(const char* name) const { return form()->control<QLabel>(QString::fromLatin1(name))->text(); }
    // isVisibleTo asks whether the control would be seen if the form were, so the answer does not
    // depend on the test window really being on the display.
    bool shows(const char* name) const { return form()->control<QWidget>(QString::fromLatin1(name))->isVisibleTo(form()); }
    QString focused() const { return qmv::test::focusedNameIn(form()); }
    // The focus comes first because Return goes to the box holding the keyboard. It is Return that
    // has the value checked; setting the text alone accepts nothing.
    void typeInto(const char* name, const QString& t)
    {
        box(name)->setFocus();
        box(name)->setText(t);
        key(VbKey::Return);
    }
    // Opens the print panel and accepts the date as proposed.
    void armDate()
    {
        key(VbKey::F1);
        key(VbKey::Return);
        key(VbKey::Return);
        key(VbKey::Return);
    }
    // The order matters, since each box is checked against those accepted before it: a row against
    // its page, the end against the start. The tally is made when the end row is accepted.
    void range(int sp, int sg, int ep, int eg)
    {
        typeInto("txtStartPage", QString::number(sp));
        typeInto("txtStartGyo", QString::number(sg));
        typeInto("txtEndPage", QString::number(ep));
        typeInto("txtEndGyo", QString::number(eg));
    }
    // Keeps the texts in printing order and drops their positions, so two sheets compare equal
    // when they print the same words in the same sequence.
    QStringList printedTexts() const
    {
        QStringList out;
        for (const PrintOp& op : rec.texts())
            out << op.text;
        return out;
    }
};

TEST_F(TallyScreens, WholeListOpensWithItsTallyInTheGrid)
{
    // Gives D13 a material name in the register. Without it the D13 heading could not show that
    // the name is appended after the padded diameter.
    setSlot(1, QStringLiteral("SD13"), 1);
    someLines();
    open(QStringLiteral("JS"));
    ASSERT_EQ(current(), QStringLiteral("JS"));
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("重量集計"));
    ASSERT_EQ(form()->rows(), 21);
    const TallyResult& r = *form()->result();
    EXPECT_EQ(form()->cell(0, 0), QStringLiteral("D10        "));
    EXPECT_EQ(form()->cell(0, 1), QStringLiteral("D13        ") + r.Syu_SDMei[1]);
    EXPECT_FALSE(r.Syu_SDMei[1].isEmpty());
    EXPECT_EQ(form()->cell(0, 12), QStringLiteral("異　型　合   計"));
    EXPECT_EQ(form()->cell(0, 13), QStringLiteral("ロ      ス 率(％)"));
    EXPECT_EQ(form()->cell(0, 14), QStringLiteral("U 6"));
    EXPECT_EQ(form()->cell(0, 20), QStringLiteral("ウルボン合　 計"));
    // D10: 7 bars of 3.5 m; 3 welds.
    EXPECT_EQ(form()->cell(1, 0), shared::tally::TallyCells::weightText(r.Syu_TeiJyuuryoKei[0]));
    EXPECT_TRUE(form()->cell(1, 0).endsWith(QStringLiteral(" ㎏")));
    EXPECT_EQ(form()->cell(4, 0), QStringLiteral("3"));
    // The ｳﾙﾎﾞﾝ rows, from row 14 on, carry their weight in column 2 and leave column 1 empty,
    // unlike the D rows above them.
    EXPECT_EQ(form()->cell(2, 14), QStringLiteral("0 ㎏"));
    EXPECT_EQ(form()->cell(1, 14), QString());
    EXPECT_EQ(form()->cell(6, 0), QString());   // the hidden seventh column
    EXPECT_TRUE(form()->cell(1, 13).endsWith(QStringLiteral(" ％")));
    // The NXW line is left out under the opening filter.
    EXPECT_EQ(r.provenance.Zaisitu_Kubun, 0);
    EXPECT_EQ(label("lblKojNo"), QStringLiteral("1"));
    EXPECT_EQ(label("JYUMES"), TallyScreen::keyHint());
    EXPECT_EQ(label("Label8"), QStringLiteral("異形(NXW含まず)"));
    EXPECT_TRUE(shows("SSPanel2"));
    EXPECT_FALSE(shows("SSPanel3"));
    EXPECT_FALSE(shows("txtSubKojNa"));
    EXPECT_FALSE(box("txtYear")->isEnabled());
    // The grid reads the same cells.
    DataGrid* g = form()->control<DataGrid>(QStringLiteral("dbgJS"));
    // The grid takes the row first, the reverse of the screen's cell(): cellText(12, 0) is the
    // same cell as cell(0, 12).
    EXPECT_EQ(g->cellText(12, 0), QStringLiteral("異　型　合   計"));
}

TEST_F(TallyScreens, StandardLengthWarningAndAProjectWithoutRegisterRow)
{
    someLines();
    line(5, 10, 1, 3000, 1, {{"伸定尺", 3.7}, {"伸総計", 1}, {"伸本定", 1}});
    open(QStringLiteral("JS"));
    EXPECT_EQ(label("Lwarning"), QStringLiteral(" 1頁の5行目の定尺を確認"));
    key(VbKey::Escape);
    EXPECT_EQ(current(), QStringLiteral("JSMENU"));
    // Leaving for the menu closes the project database, so the next opening has to find and open
    // it again from SentakuDBMei.
    EXPECT_FALSE(app.session.dbGenba);

    // Without its register row the labels stay empty, the figures show.
    app.session.SentakuDBMei = QStringLiteral("GENBA001.MDB");
    // The session still names GENBA001.MDB while the slot now points to another file under another
    // number. The register lookup finds no row, yet the project's own database can still be opened
    // and tallied.
    setSlot(1, QStringLiteral("データパス"), QStringLiteral("GENBA099.MDB"));
    setSlot(1, QStringLiteral("番号"), 600);
    open(QStringLiteral("JS"));
    EXPECT_EQ(form()->cell(0, 0), QString());
    EXPECT_EQ(form()->cell(0, 12), QString());
    EXPECT_FALSE(form()->cell(1, 12).isEmpty());
}

TEST_F(TallyScreens, UpWalksTheDateBackBoxByBoxAndFromTheYearToTheEndButton)
{
    someLines();
    open(QStringLiteral("JS"));
    key(VbKey::F1);
    // Two Returns accept the proposed year and month and stop at the day, the lowest of the three
    // boxes, so that Up can be followed through all of them.
    key(VbKey::Return);
    key(VbKey::Return);
    ASSERT_EQ(focused(), QStringLiteral("txtDay"));
    for (const char* expected : {"txtMonth", "txtYear", "btnReturn"}) {
        key(VbKey::Up);
        EXPECT_EQ(focused(), QString::fromLatin1(expected));
    }
    EXPECT_TRUE(shows("SSPanel3"));
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(TallyScreens, PrintKeysWaitForADayAndTheMemoEnterGoesBackToTheYear)
{
    someLines();
    open(QStringLiteral("JS"));
    key(VbKey::F1);
    EXPECT_TRUE(shows("SSPanel3"));
    EXPECT_FALSE(shows("SSPanel2"));
    EXPECT_TRUE(shows("txtSubKojNa"));
    EXPECT_EQ(focused(), QStringLiteral("txtYear"));
    EXPECT_EQ(box("txtYear")->text(), QStringLiteral("2025"));
    EXPECT_EQ(label("PRTMES"), QStringLiteral("印刷年月日の年を入力して Enter を押して下さい"));
    // Before a day: the paper keys are taken and print nothing.
    for (int k : {VbKey::F1, VbKey::F3, VbKey::F5})
        key(k);
    EXPECT_TRUE(rec.ops().isEmpty());
    EXPECT_TRUE(shows("SSPanel3"));
    // Enter in the memo box before a day asks the date again.
    box("txtSubKojNa")->setFocus();
    key(VbKey::Return);
    EXPECT_EQ(focused(), QStringLiteral("txtYear"));
    // Refused values keep the focus; Up goes back.
    key(VbKey::Return);
    // Month 13 is refused on Return and the focus stays. Up still leaves the box with the refused
    // text in it, so a wrong value does not trap the clerk.
    box("txtMonth")->setText(QStringLiteral("13"));
    // The answer is queued before the key that raises the message, as the box has to be answered
    // while that key is being handled.
    msgs.answer(Mb::OK, QStringLiteral("日付が正しくありません。"));
    key(VbKey::Return);
    EXPECT_EQ(focused(), QStringLiteral("txtMonth"));
    key(VbKey::Up);
    EXPECT_EQ(focused(), QStringLiteral("txtYear"));
    key(VbKey::Return);
    box("txtMonth")->setText(QStringLiteral("6"));
    key(VbKey::Return);
    box("txtDay")->setText(QStringLiteral("32"));
    msgs.answer(Mb::OK, QStringLiteral("日付が正しくありません。"));
    key(VbKey::Return);
    EXPECT_EQ(focused(), QStringLiteral("txtDay"));
    EXPECT_FALSE(button("btnA4Y")->isEnabled());
    // June has no 31st.
    box("txtDay")->setText(QStringLiteral("31"));
    // The day is checked together with the month: 31 passes as a number but not in June, while 30
    // does. Until a day is accepted the paper buttons stay disabled.
    msgs.answer(Mb::OK, QStringLiteral("日付が正しくありません。"));
    key(VbKey::Return);
    EXPECT_FALSE(button("btnA4Y")->isEnabled());
    box("txtDay")->setText(QStringLiteral("30"));
    key(VbKey::Return);
    EXPECT_TRUE(button("btnA4Y")->isEnabled());
    EXPECT_EQ(focused(), QStringLiteral("txtSubKojNa"));
    key(VbKey::Return);
    EXPECT_EQ(focused(), QStringLiteral("btnA4Y"));
    // Esc closes the panel, empties the boxes.
    key(VbKey::Escape);
    EXPECT_TRUE(shows("SSPanel2"));
    EXPECT_TRUE(box("txtYear")->text().isEmpty());
    EXPECT_FALSE(box("txtYear")->isEnabled());
    EXPECT_EQ(current(), QStringLiteral("JS"));
}

TEST_F(TallyScreens, PaperButtonsPrintTheTableTheOptionChooses)
{
    someLines();
    open(QStringLiteral("JS"));
    using shared::reports::HeaderTexts;
    using shared::reports::ReportSettings;
    using Printer = void (*)(Session&, const TallyResult&, const HeaderTexts&, const ReportSettings&);
    namespace rp = shared::reports;
    // The key chooses paper and direction, the option chooses the table: 1 gives A, 2 gives B, and
    // the other values tried, 3, 7 and 0, all give C. The odd 7 and 0 check that an unexpected
    // stored value still prints a table.
    const struct {
        int key;
        int16_t taihi;
        Printer expected;
        int orientation;
    } cases[] = {
        {VbKey::F1, 1, &rp::Print_TaihiHyo_A4Y_A, Orientation::Landscape},
        {VbKey::F1, 2, &rp::Print_TaihiHyo_A4Y_B, Orientation::Landscape},
        {VbKey::F1, 3, &rp::Print_TaihiHyo_A4Y_C, Orientation::Landscape},
        {VbKey::F3, 1, &rp::Print_TaihiHyo_A4T_A, Orientation::Portrait},
        {VbKey::F3, 2, &rp::Print_TaihiHyo_A4T_B, Orientation::Portrait},
        {VbKey::F3, 7, &rp::Print_TaihiHyo_A4T_C, Orientation::Portrait},
        {VbKey::F5, 1, &rp::Print_TaihiHyo_B5Y_A, Orientation::Landscape},
        {VbKey::F5, 2, &rp::Print_TaihiHyo_B5Y_B, Orientation::Landscape},
        {VbKey::F5, 0, &rp::Print_TaihiHyo_B5Y_C, Orientation::Landscape},
    };
    for (const auto& c : cases) {
        app.Taihi_Koumoku = c.taihi;
        // Needed on each pass, since a print closes the panel and the next one has to be dated
        // again.
        armDate();
        // The blanks around the memo are there to be trimmed: the direct print below is given the
        // bare word, and the two sheets have to match.
        box("txtSubKojNa")->setText(QStringLiteral(" 三階 "));
        rec.clearOps();
        key(c.key);
        // Texts and paper are taken out now because the direct print further down records into the
        // same recorder after it is cleared.
        const QStringList shown = printedTexts();
        const int paper = rec.beginPaper();
        EXPECT_EQ(rec.beginOrientation(), c.orientation) << c.taihi;
        EXPECT_TRUE(rec.ended());
        EXPECT_TRUE(shown.contains(QStringLiteral("三階")) || shown.join(QString()).contains(QStringLiteral("三階")));
        // After a print the panel is closed.
        EXPECT_TRUE(shows("SSPanel2"));

        // The same table printed directly.
        HeaderTexts texts;
        texts.customer = app.session.CurTorihikiNa;
        texts.longName = app.session.CurKojLongNa;
        texts.shortName = app.session.CurKojNa;
        texts.memo1 = QStringLiteral("三階");
        texts.year = QStringLiteral("2025");
        // The boxes were proposed from 3 June, and the sheet gets month and day in two digits.
        // With "6" or "3" here the texts would differ from those of the screen.
        texts.month = QStringLiteral("06");
        texts.day = QStringLiteral("03");
        ReportSettings settings;
        settings.today = QDate(2025, 6, 3);
        rec.clearOps();
        // Calling the expected printer on the same tally gives the reference sheet. Equal texts
        // show that the key reached this table and that the screen passed it the right header
        // texts.
        c.expected(app.session, *form()->result(), texts, settings);
        EXPECT_EQ(shown, printedTexts()) << c.key << " " << c.taihi;
        EXPECT_EQ(paper, rec.beginPaper());
    }
}

// Weights that round on the sheet: D19 one 6.0 m bar (13.5 kg) for 4.5 kg
// installed, D13 one 6.0 m bar (5.97 kg) for 1.4925 kg installed. Each sheet
// of the comparison prints its 差引 as the difference of the two figures
// beside it, and its column adds to its total.
TEST_F(TallyScreens, TheComparisonPrintsTheDifferenceOfItsOwnFigures)
{
    line(1, 19, 1, 2000, 1, {{"伸定尺", 6.0}, {"伸総計", 1}, {"伸本定", 1}});
    // Rounding each figure by itself would show here. In whole kilograms 5.97 and 1.4925 print as
    // 6 and 1, which are 5 apart, while the unrounded difference of 4.4775 would print as 4.
    line(2, 13, 1, 1500, 1, {{"伸定尺", 6.0}, {"伸総計", 1}, {"伸本定", 1}});
    open(QStringLiteral("JS"));
    ASSERT_EQ(current(), QStringLiteral("JS"));
    app.Taihi_Koumoku = 1;
    // One tally serves all three papers: the print closes the panel but leaves the screen and its
    // result standing, so only the date has to be entered again.
    for (const int paper : {VbKey::F1, VbKey::F3, VbKey::F5}) {
        armDate();
        rec.clearOps();
        key(paper);
        ASSERT_TRUE(rec.ended()) << paper;
        EXPECT_TRUE(qmv::test::differencesAsPrinted(rec)) << paper;
    }
}

TEST_F(TallyScreens, UrubonPrintUsesTodayAndTheFiltersShowTheTallyShown)
{
    someLines();
    line(4, 13, 1, 1000, 4, {{"伸定尺", 6.0}, {"伸総計", 1}, {"伸本定", 4}, {"予備2", 2}});
    open(QStringLiteral("JS"));
    rec.clearOps();
    // On the bottom bar F3 prints the ｳﾙﾎﾞﾝ table at once, dated from the clock, without the panel
    // and its date. Inside the panel the same key means A4 portrait.
    key(VbKey::F3);
    EXPECT_TRUE(rec.ended());
    EXPECT_EQ(rec.beginOrientation(), Orientation::Landscape);
    EXPECT_TRUE(printedTexts().join(QString()).contains(QStringLiteral("2025")));
    EXPECT_TRUE(shows("SSPanel2"));

    // 材料変更 twice, then 材質変更: the plain tally shows its own cuts (none)
    // and both labels name it.
    button("Command2")->click();
    button("Command2")->click();
    EXPECT_EQ(label("Label9"), QStringLiteral("生材加工"));
    EXPECT_EQ(app.Zairyou_Kubun, 2);
    // Changing the 材質 sets the material filter back to 0. Label9 has to follow, or it would go on
    // naming 生材加工 over a tally of all materials.
    button("Command1")->click();
    EXPECT_EQ(label("Label8"), QStringLiteral("その他(NXWなど)"));
    EXPECT_EQ(label("Label9"), QStringLiteral("すべて"));
    EXPECT_EQ(app.Zaisitu_Kubun, 1);
    EXPECT_EQ(app.Zairyou_Kubun, 0);
    EXPECT_EQ(form()->result()->provenance.Zaisitu_Kubun, 1);
    EXPECT_EQ(form()->cell(5, 12), QStringLiteral("0"));
    // The NXW line is in this tally.
    EXPECT_NE(form()->cell(1, 1), QStringLiteral("0 ㎏"));
    // Closing the print panel keeps the filters the labels name.
    key(VbKey::F1);
    key(VbKey::Escape);
    EXPECT_EQ(app.Zaisitu_Kubun, 1);
    EXPECT_EQ(label("Label8"), QStringLiteral("その他(NXWなど)"));
    // The step starts from the filter as it was reset, 0 to 1, which shows that opening and
    // closing the print panel did not bring back the earlier 2.
    button("Command2")->click();
    EXPECT_EQ(label("Label9"), QStringLiteral("生材"));
    EXPECT_EQ(form()->result()->provenance.Zairyou_Kubun, 1);
}

// A project without a customer: no heading prints "取引先" or the rule under
// it; with one, each prints both.
TEST_F(TallyScreens, TheCustomerLineOnlyWithACustomer)
{
    someLines();
    nav.hide(current());
    nav.show(QStringLiteral("JSMENU"));
    key(VbKey::F1);
    settle();
    ASSERT_EQ(current(), QStringLiteral("JS"));
    // Each heading has its own left edge, but the rule under the customer is 6200 long on all of
    // them: 8000 - 1800, 6700 - 500 and 7200 - 1000. Taihi picks a table for the three paper keys.
    const struct {
        int paperKey;  // 0: ｳﾙﾎﾞﾝ印字 on the bottom bar
        int16_t taihi;
        double leftX, ruleX2;
    } papers[] = {
        {0, 1, 1800, 8000},
        {VbKey::F1, 2, 1800, 8000},
        {VbKey::F3, 1, 500, 6700},
        {VbKey::F5, 2, 1000, 7200},
    };
    for (const QString& customer : {QString(), QStringLiteral("丸山建設")}) {
        // Set while JS is already open, so the headings must take the customer from the session at
        // the time of printing and not from the opening of the screen.
        app.session.CurTorihikiNa = customer;
        for (const auto& c : papers) {
            app.Taihi_Koumoku = c.taihi;
            rec.clearOps();
            if (c.paperKey == 0) {
                // Means the ｳﾙﾎﾞﾝ print only while the panel is closed. The print before it, the
                // last one of the first round, has closed the panel again.
                key(VbKey::F3);
            } else {
                armDate();
                key(c.paperKey);
            }
            const QString where = customer + QStringLiteral(" ") + QString::number(c.paperKey);
            ASSERT_TRUE(rec.ended()) << where.toStdString();
            const auto label = rec.textsContaining(QStringLiteral("取引先"));
            int rules = 0;
            for (const PrintOp& op : rec.ofKind(PrintOp::Line))
                if (qAbs(op.x1 - c.leftX) < 0.01 && qAbs(op.x2 - c.ruleX2) < 0.01 && op.y1 == op.y2)
                    ++rules;
            if (customer.isEmpty()) {
                EXPECT_TRUE(label.isEmpty()) << where.toStdString();
                EXPECT_EQ(rules, 0) << where.toStdString();
            } else {
                // Stops the test when the text is missing, since the next line reads the first
                // element.
                ASSERT_EQ(label.size(), 1) << where.toStdString();
                EXPECT_EQ(label[0].text, QStringLiteral("取引先  丸山建設"));
                EXPECT_EQ(rules, 1) << where.toStdString();
            }
        }
    }
}

TEST_F(TallyScreens, TheMaterialTableRefusesAnAddOnRateOutOfRange)
{
    someLines();
    open(QStringLiteral("JS"));
    key(VbKey::F5);
    settle();
    ASSERT_EQ(current(), QStringLiteral("ZAIMEI"));
    auto* zaimei = qobject_cast<shared::ZAIMEI*>(nav.current());
    ASSERT_TRUE(zaimei);
    // A copy by value, so that it keeps the figures from before the raise whatever the screen does
    // to its own result.
    const TallyResult before = zaimei->result();
    msgs.answer(Mb::OK, QStringLiteral("上乗せ作業を中断する場合は、ESCキーを押して下さい"));
    // Starts the raise. The screen first tells the clerk that Esc breaks it off, so that message
    // has to be queued before the key.
    key(VbKey::F1);
    auto* percent = zaimei->control<TextBox>(QStringLiteral("txtPercent"));
    // One rate for each refusal: below -100, which would leave less than nothing; too large for a
    // weight; and a rate the weights may hold but the number of bars does not.
    struct Case {
        const char* typed;
        const char* said;
    } cases[] = {
        {"-150", "－100 以上"},
        {"12345678901234567890", "上乗せの％が大きすぎます"},   // no weight holds it
        {"99999999999", "上乗せの％が大きすぎます"},            // 7 bars become 7 billion
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Counted afresh for each case, so that exactly one beep is asked of each refusal whatever
        // came before.
        const int beeps = msgs.beeps();
        percent->setText(QString::fromLatin1(c.typed));
        msgs.answer(Mb::OK, QString::fromUtf8(c.said));
        key(VbKey::Return);
        EXPECT_EQ(msgs.beeps(), beeps + 1);
        EXPECT_EQ(msgs.shown().last().title, QStringLiteral("入力エラー"));
        // D10 is still the diameter to raise, and nothing was raised.
        EXPECT_EQ(zaimei->Uwanose_Retu(), 0);
        EXPECT_EQ(zaimei->result().Syu_TeiHonsu, before.Syu_TeiHonsu);
        EXPECT_EQ(zaimei->result().Syu_TeiJyuuryoSou, before.Syu_TeiJyuuryoSou);
    }
    // A rate within range raises (here lowers) the diameter as before.
    percent->setText(QStringLiteral("-50"));
    key(VbKey::Return);
    // An accepted rate moves on to the next diameter, so column 1, D13, is now the one to raise.
    // Half of 7 is a change of -3.5, rounded half up to -3, which leaves 4 bars.
    EXPECT_EQ(zaimei->Uwanose_Retu(), 1);
    EXPECT_EQ(zaimei->result().Syu_TeiHonsu[0][0], 4);   // 7 + Fix(-3.5 + 0.5)
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(TallyScreens, TheMaterialTableLowersByARateRoundedHalfUp)
{
    // D10: 50 bars of 3.5 m with 10 welds; D13: 50 bars of 6.0 m.
    line(1, 10, 1, 3500, 50, {{"伸定尺", 3.5}, {"伸総計", 50}, {"伸本定", 1}, {"圧接", 10}});
    line(2, 13, 1, 6000, 50, {{"伸定尺", 6.0}, {"伸総計", 50}, {"伸本定", 1}});
    open(QStringLiteral("JSMENU"));
    key(VbKey::F1);
    settle();
    ASSERT_EQ(current(), QStringLiteral("JS"));
    key(VbKey::F5);
    settle();
    ASSERT_EQ(current(), QStringLiteral("ZAIMEI"));
    auto* zaimei = qobject_cast<shared::ZAIMEI*>(nav.current());
    ASSERT_TRUE(zaimei);
    // These figures are asserted before the change, so that the zeros checked later prove that
    // something was taken away and was not missing from the start.
    ASSERT_EQ(zaimei->result().Syu_TeiHonsu[0][0], 50);
    ASSERT_EQ(zaimei->result().Syu_Assetu[0], 10);
    ASSERT_GT(zaimei->result().Syu_ToriJyuuryoKei[0], vb::Currency());
    ASSERT_EQ(zaimei->result().Syu_TeiHonsu[1][5], 50);
    msgs.answer(Mb::OK, QStringLiteral("上乗せ作業を中断する場合は、ESCキーを押して下さい"));
    key(VbKey::F1);
    auto* percent = zaimei->control<TextBox>(QStringLiteral("txtPercent"));
    // -100 % takes D10 to nothing: bars, welds, weights and fitted weight.
    percent->setText(QStringLiteral("-100"));
    key(VbKey::Return);
    const TallyResult& r = zaimei->result();
    // Rounding half up takes the whole number at or below the change plus 0.5: for -50 that is
    // -49.5 down to -50, leaving 0. Cutting -49.5 toward zero would give -49 and leave one bar
    // standing.
    EXPECT_EQ(r.Syu_TeiHonsu[0][0], 0);
    EXPECT_EQ(r.Syu_Assetu[0], 0);
    EXPECT_EQ(r.Syu_TeiJyuuryoKei[0], vb::Currency());
    EXPECT_EQ(r.Syu_ToriJyuuryoKei[0], vb::Currency());
    auto* g = zaimei->control<DataGrid>(QStringLiteral("dbgZaimei"));
    EXPECT_EQ(g->cellText(1, 1), QStringLiteral("0"));
    // -10 % of D13's 50 bars leaves 45.
    percent->setText(QStringLiteral("-10"));
    key(VbKey::Return);
    // The change is -5, and -4.5 goes down to -5, so 45 are left. Cut toward zero it would be -4
    // and leave 46.
    EXPECT_EQ(zaimei->result().Syu_TeiHonsu[1][5], 45);
    // Row and column are each one past the array index, as the headings take the first row and
    // column: length index 5 is row 6 and diameter index 1 is column 2.
    EXPECT_EQ(g->cellText(6, 2), QStringLiteral("45"));
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

TEST_F(TallyScreens, DetailHandsTheScreensTallyToTheMaterialTable)
{
    someLines();
    open(QStringLiteral("JS"));
    const TallyResult* shown = form()->result();
    // Taken by value before F5, because the hand-over unloads JS and its result must not be read
    // through the pointer afterwards.
    const auto before = shown->Syu_TeiJyuuryoSou;
    key(VbKey::F5);
    settle();
    EXPECT_EQ(current(), QStringLiteral("ZAIMEI"));
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("JS")));
    ASSERT_TRUE(app.lastTally);
    EXPECT_EQ(app.lastTally->Syu_TeiJyuuryoSou, before);
    // Going on to the material table keeps the project database open, whereas Esc to the menu
    // closes it.
    EXPECT_TRUE(app.session.dbGenba);
}

TEST_F(TallyScreens, PageRangeMessagesAndOnlyAcceptedValuesAreTallied)
{
    someLines();
    open(QStringLiteral("PGJS"));
    // The last line entered is 22, and 22 - 20 gives page 2 row 2.
    EXPECT_EQ(label("lblPageGyo"), QStringLiteral("データは2頁2行目まで登録されています。"));
    EXPECT_EQ(label("Label8"), QStringLiteral("異型(NXW含まず)"));
    EXPECT_FALSE(shows("Command1"));
    EXPECT_EQ(form()->rows(), 0);
    EXPECT_EQ(focused(), QStringLiteral("txtStartPage"));

    // An empty page box counts as page 0 and is refused like a page past the last one. The focus
    // stays in the box in both cases.
    const struct {
        const char* box;
        const char* value;
        const char* message;
    } refusals[] = {
        {"txtStartPage", "5", "5頁にはデーターがありません。"},
        {"txtStartPage", "", "0頁にはデーターがありません。"},
    };
    for (const auto& c : refusals) {
        msgs.answer(Mb::OK, QString::fromUtf8(c.message));
        typeInto(c.box, QString::fromLatin1(c.value));
        EXPECT_EQ(focused(), QString::fromLatin1(c.box));
    }
    msgs.answer(Mb::OK, QStringLiteral("1頁9行にはデーターがありません。"));
    typeInto("txtStartPage", QStringLiteral("1"));
    typeInto("txtStartGyo", QStringLiteral("9"));
    EXPECT_EQ(focused(), QStringLiteral("txtStartGyo"));
    // A refused start row never reaches the engine: the end row is refused.
    msgs.answer(Mb::OK);
    typeInto("txtEndGyo", QStringLiteral("2"));
    EXPECT_EQ(form()->rows(), 0);
    EXPECT_FALSE(form()->range());

    // With the start at page 2 row 2, end page 1 is refused at the page box. End page 2 passes,
    // and then end row 1 is refused because on the same page it lies before row 2.
    typeInto("txtStartPage", QStringLiteral("2"));
    typeInto("txtStartGyo", QStringLiteral("2"));
    msgs.answer(Mb::OK, QStringLiteral("1開始頁より大きい頁を入力して下さい。"));
    typeInto("txtEndPage", QStringLiteral("1"));
    typeInto("txtEndPage", QStringLiteral("2"));
    msgs.answer(Mb::OK, QStringLiteral("開始行より大きい行を入力して下さい。"));
    typeInto("txtEndGyo", QStringLiteral("1"));
    EXPECT_EQ(form()->rows(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(QLatin1Char('|')).toStdString();

    // Page 1 row 2 to page 2 row 1: the lines 2, 3 and 21.
    range(1, 2, 2, 1);
    ASSERT_EQ(form()->rows(), 21);
    EXPECT_FALSE(shows("SSPanel4"));
    EXPECT_TRUE(shows("Command1"));
    const TallyResult& r = *form()->result();
    EXPECT_TRUE(r.provenance.ranged);
    EXPECT_EQ(r.provenance.firstGyoNo, 2);
    EXPECT_EQ(r.provenance.lastGyoNo, 21);
    EXPECT_EQ(r.Syu_TeiHonsu[0][0], 2);   // line 21 alone among the D10 lines

    // The filters re-tally the accepted range.
    button("Command2")->click();
    EXPECT_EQ(form()->result()->provenance.lastGyoNo, 21);
    EXPECT_EQ(form()->result()->provenance.Zairyou_Kubun, 1);
    // F7 opens a new entry: the boxes keep their texts, nothing counts
    // until confirmed again.
    key(VbKey::F7);
    EXPECT_TRUE(shows("SSPanel4"));
    EXPECT_EQ(box("txtEndGyo")->text(), QStringLiteral("1"));
    msgs.answer(Mb::OK);
    typeInto("txtEndGyo", QStringLiteral("1"));
    // The end row alone is refused, since the other boxes have not been confirmed again. The range
    // accepted earlier is still held, so it can be read here, and the entry panel stays open.
    EXPECT_EQ(form()->range()->second.row, 1);
    EXPECT_TRUE(shows("SSPanel4"));
}

TEST_F(TallyScreens, PageRangeScreenKeepsItsResultForTheSameProjectOnly)
{
    someLines();
    open(QStringLiteral("PGJS"));
    range(1, 1, 1, 3);
    const QString cell = form()->cell(1, 12);
    box("txtSubKojNa")->setText(QStringLiteral("memo"));
    key(VbKey::F1);
    // The first Esc closes the print panel and the second leaves the screen. The date boxes are
    // emptied on closing, but the memo is kept for the next print.
    key(VbKey::Escape);
    EXPECT_EQ(box("txtSubKojNa")->text(), QStringLiteral("memo"));
    key(VbKey::Escape);
    EXPECT_EQ(current(), QStringLiteral("JSMENU"));

    // The page-range screen reads the current project again when it opens.
    setSlot(1, QStringLiteral("工事名"), QStringLiteral("南棟"));
    open(QStringLiteral("PGJS"));
    EXPECT_EQ(label("lblKojNa"), QStringLiteral("南棟"));
    // The tally survives leaving the screen, while the entry boxes come back empty and the filter
    // button stays hidden until a range is entered again.
    EXPECT_EQ(form()->rows(), 21);
    EXPECT_EQ(form()->cell(1, 12), cell);
    EXPECT_TRUE(box("txtStartPage")->text().isEmpty());
    EXPECT_FALSE(shows("Command1"));
    key(VbKey::Escape);

    // Another project: nothing of the first one is shown or printed.
    ASSERT_TRUE(QFile::copy(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")),
                            DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA002.MDB"))));
    app.session.SentakuDBMei = QStringLiteral("GENBA002.MDB");
    open(QStringLiteral("PGJS"));
    EXPECT_EQ(form()->rows(), 0);
    EXPECT_EQ(form()->result(), nullptr);
}

TEST_F(TallyScreens, ShapeScreenHasFourteenRowsAndItsPrintKeysActOnDisabledButtons)
{
    someLines();
    open(QStringLiteral("KEIJOJS"));
    ASSERT_EQ(current(), QStringLiteral("KEIJOJS"));
    EXPECT_EQ(form()->rows(), 14);
    EXPECT_EQ(form()->result()->provenance.kind, shared::tally::TallyKind::Shape);
    // A null control means that the shape screen was built without it, which is more than being
    // hidden. shows() could not be used here, as it would dereference the null.
    EXPECT_EQ(form()->control<QWidget>(QStringLiteral("Cmdurubon")), nullptr);
    EXPECT_EQ(form()->control<QWidget>(QStringLiteral("Command1")), nullptr);
    EXPECT_EQ(form()->control<QWidget>(QStringLiteral("Lwarning")), nullptr);
    // F3 on the bottom bar does nothing here.
    key(VbKey::F3);
    EXPECT_TRUE(rec.ops().isEmpty());
    key(VbKey::F1);
    EXPECT_FALSE(button("btnA4T")->isEnabled());
    // On this screen F3 prints without a date having been entered, although its button is
    // disabled: the key does not go through the button. JS and PKEIJOJS instead swallow the key
    // until a day is accepted.
    key(VbKey::F3);
    EXPECT_TRUE(rec.ended());
    EXPECT_EQ(rec.beginOrientation(), Orientation::Portrait);
    EXPECT_TRUE(shows("SSPanel2"));
}

TEST_F(TallyScreens, PageShapeScreenTalliesAnAcceptedRange)
{
    someLines();
    open(QStringLiteral("PKEIJOJS"));
    EXPECT_EQ(form()->rows(), 0);
    range(2, 1, 2, 2);
    ASSERT_EQ(form()->rows(), 14);
    const TallyResult& r = *form()->result();
    EXPECT_EQ(r.provenance.kind, shared::tally::TallyKind::Shape);
    EXPECT_EQ(r.provenance.firstGyoNo, 21);
    EXPECT_TRUE(r.Syu_TeiJyuuryoKei[2].isZero());
    EXPECT_FALSE(r.Syu_TeiJyuuryoKei[0].isZero());
    // The print keys wait for a day here.
    key(VbKey::F1);
    key(VbKey::F3);
    EXPECT_TRUE(rec.ops().isEmpty());
    key(VbKey::Escape);
    // F7 brings the range entry back over the finished tally. Esc from there goes to the menu
    // directly, not back to the result.
    key(VbKey::F7);
    EXPECT_TRUE(shows("SSPanel4"));
    key(VbKey::Escape);
    EXPECT_EQ(current(), QStringLiteral("JSMENU"));
}

TEST_F(TallyScreens, PrintOptionsAreStoredAndReadOneWay)
{
    someLines();
    open(QStringLiteral("JS"));
    key(VbKey::F1);
    key(VbKey::F7);
    ASSERT_EQ(current(), QStringLiteral("SETJS"));
    Form* setjs = nav.current();
    // Holds setjs by reference, so after the options screen is opened a second time the same
    // lambda looks up controls on the new form once setjs has been reassigned.
    auto option = [&setjs](const char* n) { return setjs->control<QAbstractButton>(QString::fromLatin1(n)); };
    EXPECT_TRUE(option("optAD")->isChecked());
    EXPECT_TRUE(option("ssoTaihiA")->isChecked());
    EXPECT_TRUE(option("ssoTitleA")->isChecked());
    // Pairs each option button with the stored key, the stored text and the application member it
    // sets. A click has to change the setting and the member together, as prints read the member
    // and the next opening reads the setting.
    const struct {
        const char* option;
        const char* key;
        const char* stored;
        int16_t ZoririApp::*member;
        int16_t value;
    } clicks[] = {
        {"optNenGou", "日付表記", "2", &ZoririApp::Hizuke_Hyouki, 2},
        {"ssoTaihiC", "対比表項目", "3", &ZoririApp::Taihi_Koumoku, 3},
        {"ssoTaihiB", "対比表項目", "2", &ZoririApp::Taihi_Koumoku, 2},
        {"ssoTitleB", "数量表タイトル", "2", &ZoririApp::Suuryou_Title, 2},
    };
    for (const auto& c : clicks) {
        option(c.option)->click();
        EXPECT_EQ(Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QString::fromUtf8(c.key)),
                  QString::fromLatin1(c.stored));
        EXPECT_EQ(app.*c.member, c.value);
    }
    key(VbKey::Escape);
    settle();
    EXPECT_EQ(current(), QStringLiteral("JS"));
    EXPECT_TRUE(shows("SSPanel3"));
    // The era year is proposed at once.
    box("txtYear")->clear();
    box("txtMonth")->setFocus();
    box("txtYear")->setFocus();
    settle();
    EXPECT_EQ(box("txtYear")->text(), QStringLiteral("7"));

    // Stored values it never writes: the last option; not a number: 1.
    key(VbKey::Escape);
    // The panel is closed first, and opening the options again reads these values. "x" falls back
    // to 1 in the member as well, while 9 is kept as 9 and merely shown as the last option.
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("日付表記"), QStringLiteral("x"));
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("対比表項目"), QStringLiteral("9"));
    key(VbKey::F1);
    key(VbKey::F7);
    setjs = nav.current();
    EXPECT_TRUE(option("optAD")->isChecked());
    EXPECT_EQ(app.Hizuke_Hyouki, 1);
    EXPECT_TRUE(option("ssoTaihiC")->isChecked());
    EXPECT_EQ(app.Taihi_Koumoku, 9);
    // Not overwritten above, so it still holds the 2 stored by the earlier click.
    EXPECT_TRUE(option("ssoTitleB")->isChecked());
}

} // namespace
} // namespace qmv::zoriri::test

namespace qmv::zoriri::test {
namespace {

// Adds the reports on processed lines to the fixture above. They are started from Command3 and
// Command4 on the print panel and run over the projects marked in the register, which Command5
// opens for marking.
class ActualWeightRuns : public TallyScreens {
protected:
    void SetUp() override
    {
        TallyScreens::SetUp();
        // Set before any test opens JS, so the screen is built with this mode and has the three
        // extra buttons on its print panel.
        app.session.ShukkabiMode = 2;
        // Two processed lines of foreman 1 in June.
        line(1, 13, 1, 2500, 4,
             {{"伸定尺", 7.0}, {"伸総計", 1}, {"伸本定", 1}, {"予備4", 1}, {"予備7", "25/06/02"}, {"部位", 1}, {"階", 1}});
        // Both processing dates, 2 and 10 June, lie within the period from 1 to 30 June that the
        // tests ask for, so neither line drops out at a limit.
        line(2, 10, 1, 3500, 2,
             {{"伸定尺", 3.5}, {"伸総計", 2}, {"伸本定", 1}, {"予備4", 1}, {"予備7", "25/06/10"}, {"部位", 1}, {"階", 2}});
    }
    // Counts finished documents, so a report that was begun but never ended does not count.
    int documents() const { return static_cast<int>(rec.ofKind(PrintOp::EndDoc).size()); }
    // Reads the mark straight from the register database, not from the grid, so a test sees what
    // was really stored.
    QVariant mark(int slot) const
    {
        return app.session.dbTorvel->scalar(QStringLiteral("SELECT 予備 FROM 工事テーブル WHERE 番号 = ?"), {slot});
    }
};

TEST_F(ActualWeightRuns, MarkedProjectsAreReportedAndTheCurrentOneComesBack)
{
    // Slot 3 has a database, slot 2's is missing, slot 7 names the master.
    ASSERT_TRUE(QFile::copy(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")),
                            DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA003.MDB"))));
    // Makes sure the file is absent whatever the fixture's data holds, as slot 2 stands for a
    // project whose database cannot be found.
    QFile::remove(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA002.MDB")));
    for (int slot : {3, 2, 1, 7})
        setSlot(slot, QStringLiteral("予備"), QStringLiteral("1"));
    setSlot(2, QStringLiteral("データパス"), QStringLiteral("GENBA002.MDB"));
    setSlot(3, QStringLiteral("データパス"), QStringLiteral("GENBA003.MDB"));
    setSlot(7, QStringLiteral("データパス"), QStringLiteral("TORVEL.MDB"));

    open(QStringLiteral("JS"));
    // The run opens other projects' databases through the same session, so the result pointer, a
    // cell, the database and its name are noted now and compared after it.
    const TallyResult* tally = form()->result();
    const QString shown = form()->cell(1, 12);
    const auto genba = app.session.dbGenba;
    const QString name = app.session.SentakuDBMei;
    key(VbKey::F1);
    for (const char* b : {"Command3", "Command4", "Command5"}) {
        EXPECT_TRUE(shows(b)) << b;
        EXPECT_FALSE(button(b)->isEnabled()) << b;
    }
    // The panel is already open here, so the F1 inside is taken as a paper key without a day and
    // prints nothing. The three Returns then accept the date as usual.
    armDate();
    ASSERT_TRUE(button("Command4")->isEnabled());

    // The queue follows the order of the questions: month 13 is refused and the start date asked
    // again, 25/6/1 passes without leading zeros, then the end date, then No to take all marked
    // projects. The last two announce the slots that are passed over.
    msgs.answerInput(QStringLiteral("25/13/01"), QStringLiteral("集計する開始加工年月日"))
        .answerInput(QStringLiteral("25/6/1"), QStringLiteral("集計する開始加工年月日"))
        .answerInput(QStringLiteral("25/06/30"), QStringLiteral("集計する終了加工年月日"))
        .answer(Mb::No, QStringLiteral("この現場だけの集計ですか？"))
        .answer(Mb::OK, QStringLiteral("工事No.2 "))
        .answer(Mb::OK, QStringLiteral("工事No.7 "));
    rec.clearOps();
    button("Command4")->click();
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(msgs.pending(), 0);
    // Each question proposes today, also after a refused answer.
    for (const MessageRecord& m : msgs.shown()) {
        if (m.kind == MessageRecord::Input) {
            EXPECT_EQ(m.defaultText, QStringLiteral("25/06/03"));
        }
    }
    // Slots 1 and 3, in slot order.
    EXPECT_EQ(documents(), 2);
    EXPECT_EQ(app.session.SentakuDBMei, name);
    EXPECT_EQ(app.session.dbGenba, genba);
    // The screen's tally is untouched.
    EXPECT_EQ(form()->result(), tally);
    EXPECT_EQ(form()->cell(1, 12), shown);
    // Unlike a paper print, the run leaves the print panel open, so the buttons can be used again
    // below without a new date.
    EXPECT_TRUE(shows("SSPanel3"));

    // This project only, by foreman; an empty end date reports nothing.
    msgs.clear();
    // An empty start date does not stop the run, and one document comes out. Command3 asks for the
    // foreman after the two dates, which is why it takes a third input and Command4 does not.
    msgs.answerInput(QString()).answerInput(QStringLiteral("25/06/30")).answerInput(QStringLiteral("1"))
        .answer(Mb::Yes);
    rec.clearOps();
    button("Command3")->click();
    EXPECT_EQ(documents(), 1);
    msgs.answerInput(QStringLiteral("25/06/01")).answerInput(std::nullopt).answer(Mb::Yes);
    rec.clearOps();
    button("Command4")->click();
    EXPECT_EQ(documents(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(QLatin1Char('|')).toStdString();
}

TEST_F(ActualWeightRuns, ADateTypedOverAfterTheDayIsSaidBeforeAnyReport)
{
    open(QStringLiteral("JS"));
    armDate();
    ASSERT_TRUE(button("Command4")->isEnabled());
    // 31 June, then month 13: said, nothing asked and nothing printed.
    const struct {
        const char* box;
        const char* text;
    } overTyped[] = {{"txtDay", "31"}, {"txtMonth", "13"}};
    for (const auto& o : overTyped) {
        // Set without Return, so the box is not checked and the buttons stay enabled from the day
        // accepted before. The report therefore has to check the date itself when clicked.
        box(o.box)->setText(QString::fromLatin1(o.text));
        for (const char* report : {"Command3", "Command4"}) {
            msgs.answer(Mb::OK, QStringLiteral("日付が正しくありません。"));
            rec.clearOps();
            button(report)->click();
            settle();
            EXPECT_TRUE(rec.ofKind(PrintOp::EndDoc).isEmpty()) << report;
            EXPECT_EQ(focused(), QString::fromLatin1(o.box)) << report;
        }
        // 3 is valid both as a day and as a month, so the next pass starts from a good date and
        // its refusal can come only from the value it sets.
        box(o.box)->setText(QStringLiteral("3"));
    }
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(QLatin1Char('|')).toStdString();
}

TEST_F(ActualWeightRuns, TheProjectPickWritesMarksIntoTheRegister)
{
    open(QStringLiteral("JS"));
    armDate();
    button("Command5")->click();
    settle();
    ASSERT_EQ(current(), QStringLiteral("datasentaku"));
    // Opening the pick writes this switch to the hand-over area.
    EXPECT_EQ(zivarir(QStringLiteral("ひろい・加工スイッチ")), QStringLiteral("hiroi"));
    auto* number = nav.current()->control<TextBox>(QStringLiteral("txtKojNo"));
    auto* grid = nav.current()->control<DataGrid>(QStringLiteral("dbgKoj"));
    // Uses the number box of the pick, so it may be called only while that form is loaded, not
    // after the Esc further down.
    auto enter = [&](const QString& n) {
        number->setFocus();
        number->setText(n);
        key(VbKey::Return);
    };
    enter(QStringLiteral("7"));
    EXPECT_EQ(mark(7), QStringLiteral("1"));
    EXPECT_EQ(number->text(), QStringLiteral("7"));
    // The same number entered again switches the mark back, as the box toggles and does not just
    // set. It writes "0", while the double-click below unmarks with a blank, so both values mean
    // unmarked.
    enter(QStringLiteral("7"));
    EXPECT_EQ(mark(7), QStringLiteral("0"));
    // A number no slot carries: a beep, nothing switched, the row kept.
    const int beeps = msgs.beeps();
    enter(QStringLiteral("999"));
    EXPECT_EQ(msgs.beeps(), beeps + 1);
    EXPECT_EQ(mark(7), QStringLiteral("0"));
    // Positions count from 0, so slot 7 is at 6. An unknown number must leave the grid on the
    // project entered last.
    EXPECT_EQ(grid->currentPosition(), 6);
    // A double-click marks, and unmarks to a blank.
    grid->DblClick();
    EXPECT_EQ(mark(7), QStringLiteral("1"));
    grid->DblClick();
    EXPECT_EQ(mark(7), QStringLiteral(" "));
    // Esc back to the tally screen, which stays as it was.
    key(VbKey::Escape);
    settle();
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("datasentaku")));
    EXPECT_EQ(current(), QStringLiteral("JS"));

    // A project handed over by a calling program closes the pick at once.
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("出荷日設定"), QStringLiteral("出荷日"),
                          QStringLiteral("2"));
    // The number is used once: the pick closes by itself and sets KOJNO back to "0". Were it left
    // at 12, the next opening would close at once too.
    handoff::writeZivarir(handoff::kKojNo, QStringLiteral("12"));
    button("Command5")->click();
    settle();
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("datasentaku")));
    EXPECT_EQ(zivarir(QStringLiteral("KOJNO")), QStringLiteral("0"));
}

} // namespace
} // namespace qmv::zoriri::test
