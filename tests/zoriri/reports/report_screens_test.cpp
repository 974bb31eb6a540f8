// The production report screens driven by their control names and keys.

#include "zoriri/project/ProjectFixture.h"

#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/grid/DataGrid.h"
#include "platform/print/PrintContext.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/PrintProgress.h"
#include "shared/schema/Schema.h"
#include "zoriri/forms/ProjectReport.h"
#include "zoriri/forms/ProjectTallyScreen.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qmv::zoriri::test {

namespace {

// Runs the daily and monthly reports and the three tallies by control name and key, and checks
// both the table on screen and the page sent to the printer. Each screen starts in state 0, taking
// its input boxes, and goes to state 1 when Return in the last box builds the table; F1 then
// prints and closes the form. The fixture swaps the printer for a recording backend that can fail
// or call back into the test during a print. The closing year, month and day set on app decide the
// periods, so they must be changed before a form works them out.
const QString kNippo = QStringLiteral("NIPPO");
const QString kGeppo = QStringLiteral("GEPPO");
const QString kGeppokei = QStringLiteral("GEPPOKEI");
const QString kNenppokei = QStringLiteral("NENPPOKEI");
const QString kNippokei = QStringLiteral("NIPPOKEI");

// Fails every drawing operation once armed.
class FailingBackend : public RecordingBackend {
public:
    // Both arguments are fixed for the life of the backend. Changing the fixture's failPrint or
    // duringPrint later affects the next backend made, not one that is already printing.
    FailingBackend(bool fail, std::function<void()> onFirstDraw) : m_fail(fail), m_onFirstDraw(std::move(onFirstDraw)) {}
    void draw(const PrintOp& op) override
    {
        // The callback is emptied before it is called, so it runs once per backend, and a draw
        // that it might cause itself would not call it again. It also runs ahead of the failure,
        // so a print that is going to fail can still be observed.
        if (m_onFirstDraw)
            std::exchange(m_onFirstDraw, {})();
        if (m_fail)
            throw PrintError("printer fault");
        RecordingBackend::draw(op);
    }

private:
    bool m_fail;
    std::function<void()> m_onFirstDraw;
};

// Adds the report forms, two installed printers, a fixed closing date and a fixed clock to the
// project fixture. The helpers take the form's name because one test may show several screens.
class ReportScreens : public ProjectTest {
protected:
    // Points at the backend made last and does not own it; docs does. It stays null until
    // something is printed, which the tests use to show that a key did not print.
    RecordingBackend* rec = nullptr;
    // Keeps the recordings alive after the program has let go of its printer, and its size tells
    // how many backends the test has created.
    std::vector<std::unique_ptr<RecordingBackend>> docs;
    bool failPrint = false;
    // Copied into each new backend, so it fires again at the next print until it is replaced. What
    // it captures by reference has to live until that print is over.
    std::function<void()> duringPrint;

    void SetUp() override
    {
        ProjectTest::SetUp();
        registerReportForms(nav, app);
        Printers::resetForTests();
        Printers::setInstalledForTests({QStringLiteral("Canon LBP"), QStringLiteral("EPSON VP-4200")},
                                       QStringLiteral("Canon LBP"));
        Printers::setCurrent(QStringLiteral("Canon LBP"));
        Printers::setBackendFactory([this](const QString&) -> std::unique_ptr<PrintBackend> {
            auto backend = std::make_unique<FailingBackend>(failPrint, duringPrint);
            rec = backend.get();
            // The program receives and owns this thin object, while the recording stays with docs
            // and can be read after the print. draw() is virtual, so it reaches the failing
            // version through the base pointer; the other calls go to the plain recorder and do
            // not fail.
            struct Forward : PrintBackend {
                RecordingBackend* r;
                explicit Forward(RecordingBackend* rb) : r(rb) {}
                double pageWidth() const override { return r->pageWidth(); }
                double pageHeight() const override { return r->pageHeight(); }
                double textWidth(const FontState& f, const QString& t) const override { return r->textWidth(f, t); }
                double lineHeight(const FontState& f) const override { return r->lineHeight(f); }
                void configure(int pa, int o, double w, double h) override { r->configure(pa, o, w, h); }
                void begin(int pa, int o, double w, double h) override { r->begin(pa, o, w, h); }
                void draw(const PrintOp& op) override { r->draw(op); }
                void picture(const QImage& i, double x, double y, double w, double h) override { r->picture(i, x, y, w, h); }
                void newPage() override { r->newPage(); }
                void endDoc() override { r->endDoc(); }
                void killDoc() override { r->killDoc(); }
            };
            // Moving the pointer does not move the backend itself, so rec stays valid for the
            // Forward made next.
            docs.push_back(std::move(backend));
            return std::make_unique<Forward>(rec);
        });
        // A closing date of 20 March 2024 makes the business year 21 March 2023 to 20 March 2024,
        // and a month's period the 21st of the month before to its 20th. TeiToriKubun "1" counts
        // the standard weight, "2" the fitted one.
        app.ShimeNen = QStringLiteral("2024");
        app.ShimeTsuki = QStringLiteral("3");
        app.ShimeBi = QStringLiteral("20");
        app.TeiToriKubun = QStringLiteral("1");
        // The clock stands after the closing date, yet the year counted is still the one the app
        // fields give. The printed report date comes from this clock.
        SystemInfo::setFixedNow(QDateTime(QDate(2024, 4, 5), QTime(9, 0)));
    }
    void TearDown() override
    {
        SystemInfo::setFixedNow({});
        Printers::resetForTests();
        ProjectTest::TearDown();
    }
    // Takes whole kilograms and stores them times 10000, so 12 becomes 120000. A test that needs a
    // fraction has to change the stored value itself.
    void entry(int project, const char* date, int futosa, qint64 weight, qint64 fitted = 0, int yard = 1)
    {
        torvel().exec(QStringLiteral("INSERT INTO T_日報月報 (工事No, 加工場コード, 転日付, 太さ, 重量, 取付重量) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {project, yard, QString::fromLatin1(date), futosa, weight * 10000, fitted * 10000});
    }
    void stockName(int project, const QString& name)
    {
        // An UPDATE, so it has no effect unless the project already has a row in T_工事.
        DatabaseRegistry::open(QString::fromLatin1(schema::kZorez))
            ->exec(QStringLiteral("UPDATE T_工事 SET 工事名 = ? WHERE 工事No = ?"), {name, project});
    }
    ReportFrame* frame(const QString& name) const { return formAs<ReportFrame>(name); }
    QString cell(const QString& form, int row, int col) const
    {
        // Reads the table that supplies the grid, not the grid, so it gives the text of a row
        // whether or not that row is scrolled into view.
        return frame(form)->supply().cell(ReportGridSupply::keyOf(row), col);
    }
    bool isVisible(const QString& form, const QString& control) const
    {
        return nav.form(form)->control(control)->isVisible();
    }
    bool isEnabled(const QString& form, const QString& control) const
    {
        return nav.form(form)->control(control)->isEnabled();
    }
    void enter(const QString& form, const QString& control, const QString& text)
    {
        enterText(form, control, text);
        key(form, VbKey::Return);
    }
    // 日報作成 of project 7 for March 2024, shown.
    void dailyReportOfProject7()
    {
        showAs<ProjectReport>(kNippo);
        // The project and year are filled in without Return. The Return in the month box reads all
        // three and builds the table.
        setText(kNippo, QStringLiteral("txtKojNo"), QStringLiteral("7"));
        setText(kNippo, QStringLiteral("txtYear"), QStringLiteral("2024"));
        enter(kNippo, QStringLiteral("txtMonth"), QStringLiteral("3"));
    }
};

// ------------------------------------------------------------------ 日報作成

TEST_F(ReportScreens, PickListWalkShowsThreeDigitsAndHighlightsTheCurrentRow)
{
    stockName(2, QStringLiteral("二番工事"));
    DatabaseRegistry::open(QString::fromLatin1(schema::kZorez))
        ->exec(QStringLiteral("INSERT INTO T_工事 (工事No, 工事名) VALUES (1234, '千番台')"));
    auto* f = showAs<ProjectReport>(kNippo);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(focused(kNippo), QStringLiteral("txtKojNo"));
    EXPECT_EQ(text(kNippo, "lblDate"), QStringLiteral("令和6年4月5日"));
    EXPECT_EQ(text(kNippo, "txtKojNo"), QStringLiteral("000"));
    EXPECT_EQ(text(kNippo, "lblMes"), QStringLiteral("工事Noを選択して下さい。"));
    EXPECT_TRUE(isVisible(kNippo, "dbgKoj"));

    key(kNippo, VbKey::Down);
    EXPECT_EQ(text(kNippo, "txtKojNo"), QStringLiteral("002"));
    // Still one after each move: the highlight goes along with the current row and does not pile
    // up.
    EXPECT_EQ(f->grid()->SelBookmarks().Count(), 1);
    key(kNippo, VbKey::Up);
    key(kNippo, VbKey::Up);  // at the first row it stays
    EXPECT_EQ(text(kNippo, "txtKojNo"), QStringLiteral("001"));
    EXPECT_EQ(f->grid()->SelBookmarks().Count(), 1);
    key(kNippo, VbKey::PageDown);
    EXPECT_EQ(text(kNippo, "txtKojNo"), QStringLiteral("002"));

    key(kNippo, VbKey::Return);
    EXPECT_EQ(text(kNippo, "lblKojNa"), QStringLiteral("二番工事"));
    EXPECT_FALSE(isVisible(kNippo, "dbgKoj"));
    EXPECT_EQ(focused(kNippo), QStringLiteral("txtYear"));
    EXPECT_EQ(text(kNippo, "txtYear"), QStringLiteral("2024"));

    // A number above 999 is shown whole and found again.
    key(kNippo, VbKey::F1);
    EXPECT_TRUE(isVisible(kNippo, "dbgKoj"));
    EXPECT_EQ(focused(kNippo), QStringLiteral("txtKojNo"));
    // The repeated key runs the walk into the end of the list. 1234 is the highest number and so
    // the last row, and the walk must stop there instead of starting again at the top.
    for (int i = 0; i < 510; ++i)
        key(kNippo, VbKey::PageDown);
    EXPECT_EQ(text(kNippo, "txtKojNo"), QStringLiteral("1234"));
    key(kNippo, VbKey::Return);
    EXPECT_EQ(text(kNippo, "lblKojNa"), QStringLiteral("千番台"));

    // A number not in the list changes nothing.
    key(kNippo, VbKey::F1);
    // Typed, not picked. With no such row the list stays open for another try, and the name of the
    // project accepted before remains.
    setText(kNippo, QStringLiteral("txtKojNo"), QStringLiteral("999"));
    key(kNippo, VbKey::Return);
    EXPECT_EQ(text(kNippo, "lblKojNa"), QStringLiteral("千番台"));
    EXPECT_EQ(focused(kNippo), QStringLiteral("txtKojNo"));
}

TEST_F(ReportScreens, DailyReportBoxesRefuseWithABeepAndProduceTheTable)
{
    // The entries sit on the edges of the March period, 21 February to 20 March. The total is 5 +
    // 3 + 4 = 12; the fitted 2 and 1 are left out because the standard weight is chosen, and the
    // two rows of the 20th add up across yards 1 and 2.
    entry(7, "2024-02-21", 10, 5);
    entry(7, "2024-03-20", 51, 3, 2);
    entry(7, "2024-03-20", 51, 4, 1, 2);
    entry(7, "2024-03-21", 10, 100);  // after the period
    entry(8, "2024-03-01", 10, 100);  // another project
    showAs<ProjectReport>(kNippo);
    setText(kNippo, QStringLiteral("txtKojNo"), QStringLiteral("7"));
    struct Refusal {
        const char* box;
        // The year must be plain digits: a sign, an exponent and a three-digit number are all
        // turned down, though "2e3" would pass as a floating-point number. The month has to lie
        // within 1 to 12.
        const char* text;
    } refusals[] = {{"txtYear", ""}, {"txtYear", "+24"}, {"txtYear", "2e3"}, {"txtYear", "024"},
                    {"txtMonth", "0"}, {"txtMonth", "13"}, {"txtMonth", ""}};
    for (const Refusal& r : refusals) {
        // The last refused year, "024", is still in its box. A valid year is put in before each
        // month case so that the month alone is at fault.
        if (QString::fromLatin1(r.box) == QLatin1String("txtMonth"))
            setText(kNippo, QStringLiteral("txtYear"), QStringLiteral("2024"));
        const int beeps = msgs.beeps();
        enter(kNippo, QString::fromLatin1(r.box), QString::fromLatin1(r.text));
        EXPECT_EQ(msgs.beeps(), beeps + 1) << r.box << " " << r.text;
        EXPECT_EQ(focused(kNippo), QString::fromLatin1(r.box)) << r.text;
        EXPECT_EQ(frame(kNippo)->state(), 0);
    }
    // Two digits are accepted as a year: "24" leads to the same March 2024 period that the entries
    // were written for.
    enter(kNippo, QStringLiteral("txtYear"), QStringLiteral("24"));
    EXPECT_EQ(focused(kNippo), QStringLiteral("txtMonth"));
    enter(kNippo, QStringLiteral("txtMonth"), QStringLiteral("03"));
    EXPECT_EQ(frame(kNippo)->state(), 1);
    EXPECT_EQ(text(kNippo, "Label1"), QStringLiteral("2月21日～3月20日"));
    EXPECT_EQ(text(kNippo, "lblMes"), QStringLiteral("印刷＝Ｆ１　：　終了＝Ｅｓｃ "));
    // The choice of weight is locked once the table exists, as the table was built with it.
    EXPECT_FALSE(isEnabled(kNippo, "SSCommand1"));
    // The boxes keep what was asked for, read-only; the panel is not greyed out.
    EXPECT_TRUE(isEnabled(kNippo, "SSPanel3"));
    EXPECT_TRUE(nav.form(kNippo)->control<TextBox>(QStringLiteral("txtKojNo"))->isReadOnly());
    // Rows follow the day of the month, not the order of the period: day 21 is row 20 and day 20
    // is row 19, with the total in row 31. Column 1 is D10, column 12 is D51 and column 13 the sum
    // of the row.
    EXPECT_EQ(cell(kNippo, 20, 0), QStringLiteral("21 日"));
    EXPECT_EQ(cell(kNippo, 20, 1), QStringLiteral("5"));
    EXPECT_EQ(cell(kNippo, 19, 12), QStringLiteral("7"));
    EXPECT_EQ(cell(kNippo, 31, 13), QStringLiteral("12"));
    EXPECT_EQ(cell(kNippo, 0, 1), QStringLiteral("0"));

    // The grid's supply: keys " n", −9999 and null outside the table.
    const ReportGridSupply& s = frame(kNippo)->supply();
    // A null key stands for the place outside the table: one step forward from it is the first
    // row, one step back the last. Stepping past row 31 gives null again, so a walk in either
    // direction ends cleanly.
    EXPECT_EQ(s.relativeKey(QVariant(), 1), QVariant(QStringLiteral(" 0")));
    EXPECT_EQ(s.relativeKey(QVariant(), -1), QVariant(QStringLiteral(" 31")));
    EXPECT_EQ(s.relativeKey(QStringLiteral(" 5"), 2), QVariant(QStringLiteral(" 7")));
    EXPECT_TRUE(s.relativeKey(QStringLiteral(" 31"), 1).isNull());
    EXPECT_EQ(s.rowIndex(QStringLiteral(" 0"), -1), ReportGridSupply::kNoRow);
    EXPECT_EQ(s.cell(QStringLiteral(" 5"), 14), QString());
    DataGrid* g = frame(kNippo)->table();
    EXPECT_EQ(g->rowCount(), 32);
    EXPECT_EQ(g->cellText(20, 1), QStringLiteral("5"));
    // The label column is green down the days, but in the total row the pink of that row takes its
    // place.
    EXPECT_EQ(g->cellStyle(20, 0).backColor, QColor(192, 255, 192));
    EXPECT_EQ(g->cellStyle(31, 0).backColor, QColor(255, 192, 192));
    EXPECT_TRUE(g->Columns(1).Locked());
}

// The two entries cancel differently in each weight: 10 − 20 = −10 standard, 4 − 1 = 3 fitted. The
// 3 in the table therefore proves that the toggle took effect before the table was built.
TEST_F(ReportScreens, ToggleChoosesTheWeightAndSavesItUnderNippo)
{
    entry(7, "2024-03-05", 16, 10, 4);
    entry(7, "2024-03-05", 16, -20, -1);
    showAs<ProjectReport>(kNippo);
    auto* toggle = nav.form(kNippo)->control<QPushButton>(QStringLiteral("SSCommand1"));
    EXPECT_EQ(toggle->text(), QStringLiteral("定尺"));
    toggle->click();
    EXPECT_EQ(toggle->text(), QStringLiteral("取付"));
    EXPECT_EQ(app.TeiToriKubun, QStringLiteral("2"));
    // Read back directly after the click: the choice is saved at once, without waiting for a print
    // or for the form to close.
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Nippo"), QStringLiteral("印刷"), QStringLiteral("定尺取付区分")),
              QStringLiteral("2"));
    setText(kNippo, QStringLiteral("txtKojNo"), QStringLiteral("7"));
    setText(kNippo, QStringLiteral("txtYear"), QStringLiteral("2024"));
    enter(kNippo, QStringLiteral("txtMonth"), QStringLiteral("3"));
    EXPECT_EQ(cell(kNippo, 4, 3), QStringLiteral("3"));
}

TEST_F(ReportScreens, NegativeCellsShowDarkRed)
{
    entry(7, "2024-03-05", 16, -20);
    dailyReportOfProject7();
    EXPECT_EQ(cell(kNippo, 4, 3), QStringLiteral("-20"));
    EXPECT_EQ(frame(kNippo)->table()->cellStyle(4, 3).foreColor, QColor(128, 0, 0));
    // The zero next to it has no colour of its own, so the red belongs to the negative cell and
    // not to its row.
    EXPECT_EQ(frame(kNippo)->table()->cellStyle(4, 2).foreColor, std::nullopt);
}

// Sends the same keys before and after the table is built. F1 must leave the printer alone in
// state 0 and print in state 1, and a finished print closes the form and returns to NIPOMENU.
TEST_F(ReportScreens, KeysOfTheTwoStatesAndThePrint)
{
    entry(7, "2024-03-05", 10, 12);
    stockName(7, QStringLiteral("七番"));
    showAs<ProjectReport>(kNippo);
    key(kNippo, VbKey::F5);  // consumed
    key(kNippo, VbKey::F1);  // the list again
    EXPECT_EQ(frame(kNippo)->state(), 0);
    EXPECT_EQ(rec, nullptr);
    setText(kNippo, QStringLiteral("txtKojNo"), QStringLiteral("7"));
    key(kNippo, VbKey::Return);
    setText(kNippo, QStringLiteral("txtYear"), QStringLiteral("2024"));
    enter(kNippo, QStringLiteral("txtMonth"), QStringLiteral("3"));
    key(kNippo, VbKey::F1);
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(rec->ended());
    // The project number is padded to three digits on paper, and the name is the one set in the
    // stock database.
    EXPECT_TRUE(rec->findText(QStringLiteral("工 事 名 （No 007) 七番")));
    EXPECT_TRUE(rec->findText(QStringLiteral("2024年4月5日")));
    EXPECT_FALSE(nav.isLoaded(kNippo));
    EXPECT_EQ(front(), QStringLiteral("NIPOMENU"));
    // The printer current before the print is current after it as well.
    EXPECT_EQ(Printers::current(), QStringLiteral("Canon LBP"));

    showAs<ProjectReport>(kNippo);
    key(kNippo, VbKey::Escape);
    EXPECT_FALSE(nav.isLoaded(kNippo));
}

TEST_F(ReportScreens, KeysDuringAPrintGoNowhere)
{
    entry(7, "2024-03-05", 10, 12);
    dailyReportOfProject7();
    Form* f = nav.form(kNippo);
    // Runs inside the first drawing call, that is, while the F1 that started the print is still
    // being handled. The form is loaded at that point, so the captured pointer is valid.
    duringPrint = [f] {
        f->sendKey(VbKey::F1);
        f->sendKey(VbKey::Escape);
    };
    key(kNippo, VbKey::F1);
    // One backend means the inner F1 started no second print. The form does close, but only when
    // the print has ended, as ended() being true shows that Escape did not cut it off.
    EXPECT_EQ(docs.size(), 1u);
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(rec->ended());
    EXPECT_FALSE(nav.isLoaded(kNippo));
    EXPECT_EQ(front(), QStringLiteral("NIPOMENU"));
}

// What the progress window shows: its caption and, when they show, its page
// caption and number; "-" when no window shows.
QString progressShown()
{
    // Hidden windows and labels are skipped, so the text holds what a clerk would see. A window
    // with its caption and Label1 alone reads "印刷|ただいま印刷中...", and a visible page number would add
    // another part after a bar.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<shared::PRINTDLG*>(w); d && d->isVisible()) {
            QString out = d->windowTitle();
            for (const char* name : {"Label1", "Label2", "lblPage"})
                if (auto* l = d->findChild<QLabel*>(QString::fromLatin1(name)); l && l->isVisible())
                    out += QLatin1Char('|') + l->text();
            return out;
        }
    return QStringLiteral("-");
}

TEST_F(ReportScreens, PrintdlgShowsWithoutItsPageWhileASheetPrints)
{
    entry(7, "2024-03-05", 10, 12);
    entry(4, "2024-03-20", 13, 5);
    // The two screens reach state 1 by different boxes, so each case brings its own steps; the
    // print and the checks are then shared.
    struct Case {
        QString form;
        std::function<void()> showTable;
    } cases[] = {
        {kNippo, [this] { dailyReportOfProject7(); }},
        {kGeppokei,
         [this] {
             showAs<ProjectTallyScreen>(kGeppokei);
             enter(kGeppokei, QStringLiteral("txtYear"), QStringLiteral("2024"));
             enter(kGeppokei, QStringLiteral("txtMonth"), QStringLiteral("3"));
         }},
    };
    for (const Case& c : cases) {
        c.showTable();
        ASSERT_EQ(frame(c.form)->state(), 1) << c.form.toStdString();
        QString seen;
        // Replaced in each round, because the old callback refers to the seen of the round before.
        // The print runs to its end inside key(), while this seen still exists.
        duringPrint = [&seen] { seen = progressShown(); };
        key(c.form, VbKey::F1);
        EXPECT_EQ(seen, QStringLiteral("印刷|ただいま印刷中...")) << c.form.toStdString();
        EXPECT_EQ(progressShown(), QStringLiteral("-")) << c.form.toStdString();
        EXPECT_FALSE(nav.isLoaded(c.form));
    }
}

// A print that fails must not lose the table. The box carries the text of the PrintError, the form
// stays enabled in state 1 and the progress window is gone, so F1 can simply be pressed again.
TEST_F(ReportScreens, AFailingPrintSaysWhyAndKeepsTheTableShown)
{
    entry(7, "2024-03-05", 10, 12);
    dailyReportOfProject7();
    failPrint = true;
    msgs.answer(Mb::OK, QStringLiteral("印刷できませんでした。\nprinter fault"));
    key(kNippo, VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    ASSERT_TRUE(nav.isLoaded(kNippo));
    EXPECT_EQ(frame(kNippo)->state(), 1);
    EXPECT_TRUE(nav.form(kNippo)->isEnabled());
    EXPECT_EQ(Printers::current(), QStringLiteral("Canon LBP"));
    EXPECT_EQ(progressShown(), QStringLiteral("-"));
    // Counts for the next backend; the one that failed keeps its own flag. The second F1 makes a
    // new one, and rec then points to that.
    failPrint = false;
    key(kNippo, VbKey::F1);  // prints again
    EXPECT_TRUE(rec->ended());
    EXPECT_FALSE(nav.isLoaded(kNippo));
}

TEST_F(ReportScreens, AClosingDayThatFormsNoDateIsSaidAndNoTableShown)
{
    // Day 0 forms no date, so no period can be worked out. The box names the setting at fault, and
    // since no table was built the weight toggle stays usable.
    app.ShimeBi = QStringLiteral("0");
    showAs<ProjectReport>(kNippo);
    setText(kNippo, QStringLiteral("txtKojNo"), QStringLiteral("7"));
    setText(kNippo, QStringLiteral("txtYear"), QStringLiteral("2024"));
    msgs.answer(Mb::OK, QStringLiteral("Zorez / 日付 / 締日"));
    enter(kNippo, QStringLiteral("txtMonth"), QStringLiteral("3"));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(frame(kNippo)->state(), 0);
    EXPECT_TRUE(isEnabled(kNippo, "SSCommand1"));
}

// ------------------------------------------------------------------ 月報作成

TEST_F(ReportScreens, MonthlyReportNeedsARealPrintDateAndCountsTheBusinessYear)
{
    // The weights are 1, 2, 4 and 8, so a sum tells which entries went into it: the year's 6 is 2
    // + 4, the grand total 7 is 1 + 2 + 4, and the 8 after the closing date shows up nowhere.
    entry(7, "2023-03-20", 10, 1);   // 前 年
    entry(7, "2023-03-21", 10, 2);   // first period, " 4 月"
    entry(7, "2024-03-20", 10, 4);   // the closing date, " 3 月"
    entry(7, "2024-03-21", 10, 8);   // after the year
    showAs<ProjectReport>(kGeppo);
    EXPECT_EQ(text(kGeppo, "lblMes"), QStringLiteral("工事Noを選択して下さい。"));
    setText(kGeppo, QStringLiteral("txtKojNo"), QStringLiteral("7"));
    setText(kGeppo, QStringLiteral("txtYear"), QStringLiteral("2023"));
    enter(kGeppo, QStringLiteral("txtMonth"), QStringLiteral("2"));
    EXPECT_EQ(focused(kGeppo), QStringLiteral("txtDay"));
    const int beeps = msgs.beeps();
    // 30 February is refused with a beep. The toggle has gone off by then and does not come back,
    // although no table was built.
    enter(kGeppo, QStringLiteral("txtDay"), QStringLiteral("30"));
    EXPECT_EQ(msgs.beeps(), beeps + 1);
    EXPECT_FALSE(isEnabled(kGeppo, "SSCommand1"));  // stays off
    EXPECT_EQ(frame(kGeppo)->state(), 0);
    key(kGeppo, VbKey::Up);
    EXPECT_EQ(focused(kGeppo), QStringLiteral("txtMonth"));
    // The day typed is before the business year begins, and the table still counts the year set on
    // app. Here the date serves the heading of the printed page.
    enter(kGeppo, QStringLiteral("txtDay"), QStringLiteral("28"));
    EXPECT_EQ(frame(kGeppo)->state(), 1);
    EXPECT_EQ(cell(kGeppo, 0, 0), QStringLiteral("前 年"));
    // The first period runs from 21 March to 20 April and takes the name of the month it ends in.
    // Rows 1 to 12 thus go from April to March, with the year's sum in row 13 and the grand total
    // in row 14.
    EXPECT_EQ(cell(kGeppo, 1, 0), QStringLiteral(" 4 月"));
    EXPECT_EQ(cell(kGeppo, 0, 1), QStringLiteral("1"));
    EXPECT_EQ(cell(kGeppo, 1, 1), QStringLiteral("2"));
    EXPECT_EQ(cell(kGeppo, 12, 1), QStringLiteral("4"));
    EXPECT_EQ(cell(kGeppo, 13, 13), QStringLiteral("6"));
    EXPECT_EQ(cell(kGeppo, 14, 13), QStringLiteral("7"));
    EXPECT_EQ(frame(kGeppo)->table()->cellStyle(1, 0).backColor, QColor(192, 255, 192));

    key(kGeppo, VbKey::F1);
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(rec->findText(QStringLiteral("工　事　別　集　計　表")));
    EXPECT_TRUE(rec->findText(QStringLiteral("2023 年  2 月 28 日")));
    EXPECT_EQ(front(), QStringLiteral("NIPOMENU"));
}

TEST_F(ReportScreens, MonthlyReportSaysAClosingMonthThatIsNoMonth)
{
    // The typed date is a good one, so the box can come from the closing month alone, and the
    // table is not built.
    app.ShimeTsuki = QStringLiteral("13");
    showAs<ProjectReport>(kGeppo);
    setText(kGeppo, QStringLiteral("txtKojNo"), QStringLiteral("7"));
    setText(kGeppo, QStringLiteral("txtYear"), QStringLiteral("2024"));
    setText(kGeppo, QStringLiteral("txtMonth"), QStringLiteral("4"));
    msgs.answer(Mb::OK, QStringLiteral("Zorez / 日付 / 締月"));
    enter(kGeppo, QStringLiteral("txtDay"), QStringLiteral("5"));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(frame(kGeppo)->state(), 0);
}

// ------------------------------------------------------------------ tallies

TEST_F(ReportScreens, MonthlyTallyListsProjectsAndPrintsOnA3)
{
    // Project 30 is inserted before project 4 and must still come second. Project 9 has 5 kg
    // fitted but no standard weight, so it is left out while the standard weight is counted.
    entry(30, "2024-02-21", 10, 1000);
    entry(4, "2024-03-20", 13, 5);
    entry(9, "2024-03-20", 13, 0, 5);   // standard weight 0: not listed
    entry(30, "2024-03-21", 10, 999);   // after the period
    stockName(30, QStringLiteral("三十番"));
    showAs<ProjectTallyScreen>(kGeppokei);
    EXPECT_EQ(focused(kGeppokei), QStringLiteral("txtYear"));
    EXPECT_EQ(text(kGeppokei, "lblMes"), QStringLiteral("年を入力して下さい。：　終了＝Ｅｓｃ "));
    key(kGeppokei, VbKey::F1);  // nothing before the table
    EXPECT_EQ(rec, nullptr);
    nav.form(kGeppokei)->control<QPushButton>(QStringLiteral("SSCommand1"))->click();
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Geppo"), QStringLiteral("印刷"), QStringLiteral("定尺取付区分")),
              QStringLiteral("2"));
    // The second click sets the choice back to the standard weight. Left on the fitted one, the
    // tally would find project 9 and miss the other two.
    nav.form(kGeppokei)->control<QPushButton>(QStringLiteral("SSCommand1"))->click();
    enter(kGeppokei, QStringLiteral("txtYear"), QStringLiteral("2024"));
    const int beeps = msgs.beeps();
    enter(kGeppokei, QStringLiteral("txtMonth"), QStringLiteral("13"));
    EXPECT_EQ(msgs.beeps(), beeps + 1);
    enter(kGeppokei, QStringLiteral("txtMonth"), QStringLiteral("3"));
    EXPECT_EQ(frame(kGeppokei)->state(), 1);
    EXPECT_EQ(text(kGeppokei, "Label1"), QStringLiteral("2月21日～3月20日"));
    // The total of 1,005 kg is split into tons and the rest: 1 t and 5 kg.
    EXPECT_EQ(text(kGeppokei, "SoGoukeiLabel"), QStringLiteral("総重量         1t 5 Kg"));
    const auto& rows = frame(kGeppokei)->supply().rows();
    ASSERT_EQ(rows.size(), 3u);
    // Project 4 has no name here, so its number stands in the name column.
    EXPECT_EQ(rows[0][0], QStringLiteral("4"));
    EXPECT_EQ(rows[1][0], QStringLiteral("三十番"));
    // The cells are padded on the left so that the digits line up: 11 characters for a diameter,
    // 13 for the sums in the last column.
    EXPECT_EQ(rows[1][1], QStringLiteral("      1,000"));
    EXPECT_EQ(rows[2][0], QStringLiteral("総合計"));
    EXPECT_EQ(rows[2][13], QStringLiteral("        1,005"));
    EXPECT_EQ(frame(kGeppokei)->table()->cellStyle(2, 0).backColor, QColor(255, 192, 192));

    key(kGeppokei, VbKey::F1);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->beginPaper(), Paper::A3);
    EXPECT_TRUE(rec->findText(QStringLiteral("    月  報  集  計（3月分）  ")));
    EXPECT_TRUE(rec->findText(QStringLiteral("三十番")));
    EXPECT_EQ(front(), QStringLiteral("NIPOMENU"));
}

TEST_F(ReportScreens, AnnualTallyModesAndItsYearBox)
{
    // The closing date of the previous year separates the two entries, so each mode has a single
    // figure: 7 up to 20 March 2023, 11 for the year after it.
    entry(5, "2023-03-20", 10, 7);   // up to the previous year-end
    entry(5, "2023-03-21", 10, 11);  // the year
    showAs<ProjectTallyScreen>(kNenppokei);
    auto* mode = nav.form(kNenppokei)->control<QPushButton>(QStringLiteral("SSCommand2"));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->text(), QStringLiteral("当該年度分"));
    mode->click();
    EXPECT_EQ(mode->text(), QStringLiteral("前年度末までの分"));
    EXPECT_EQ(text(kNenppokei, "Label1"), QString());  // no period before the tally
    const int beeps = msgs.beeps();
    enter(kNenppokei, QStringLiteral("txtYear"), QStringLiteral("abc"));
    EXPECT_EQ(msgs.beeps(), beeps + 1);
    EXPECT_EQ(frame(kNenppokei)->state(), 0);
    // The box must hold a number, but which one makes no difference to the result: the period
    // comes from the closing fields on app.
    enter(kNenppokei, QStringLiteral("txtYear"), QStringLiteral("1999"));  // any year: the same tally
    EXPECT_EQ(frame(kNenppokei)->state(), 1);
    EXPECT_EQ(text(kNenppokei, "Label1"), QStringLiteral("2023年3月20日までの分"));
    EXPECT_EQ(frame(kNenppokei)->supply().rows()[0][1], QStringLiteral("          7"));
    EXPECT_FALSE(mode->isEnabled());
    key(kNenppokei, VbKey::F1);
    ASSERT_NE(rec, nullptr);
    // The heading names the year in which the business year began, 2023, although it closes in
    // 2024.
    EXPECT_TRUE(rec->findText(QStringLiteral("    年  報  集  計（2023年度分）  ")));
    EXPECT_TRUE(rec->findText(QStringLiteral("2023 年 3 月 20 日までの分")));

    // The print closed the form, so this is a new one, and it starts in the mode for the current
    // year without a click on SSCommand2.
    showAs<ProjectTallyScreen>(kNenppokei);
    nav.form(kNenppokei)->control<QPushButton>(QStringLiteral("SSCommand1"))->click();
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Nenppo"), QStringLiteral("印刷"), QStringLiteral("定尺取付区分")),
              QStringLiteral("2"));
    // Back to the standard weight after the saved value was checked; the entry has no fitted
    // weight, so the 11 below depends on it.
    nav.form(kNenppokei)->control<QPushButton>(QStringLiteral("SSCommand1"))->click();
    enter(kNenppokei, QStringLiteral("txtYear"), QStringLiteral("2024"));
    EXPECT_EQ(text(kNenppokei, "Label1"), QStringLiteral("2023年3月21日 ～ 2024年3月20日"));
    EXPECT_EQ(frame(kNenppokei)->supply().rows()[0][1], QStringLiteral("         11"));
}

TEST_F(ReportScreens, DailyTallyChecksTheDayAndSumsEachCellOnce)
{
    entry(6, "2024-05-07", 10, 0, 0);
    // entry() takes whole kilograms, so 10.4 kg is written as the raw 104000 afterwards. This
    // update may touch the whole table, which holds one row so far; the next is limited to yard 2.
    torvel().exec(QStringLiteral("UPDATE T_日報月報 SET 重量 = 104000"));  // 10.4 kg
    entry(6, "2024-05-07", 10, 0, 0, 2);
    torvel().exec(QStringLiteral("UPDATE T_日報月報 SET 重量 = 104000 WHERE 加工場コード = 2"));
    showAs<ProjectTallyScreen>(kNippokei);
    key(kNippokei, VbKey::F1);
    // Before the tally is built F1 does not print on this screen; it moves the focus to the weight
    // toggle.
    EXPECT_EQ(focused(kNippokei), QStringLiteral("SSCommand1"));
    focus(kNippokei, QStringLiteral("txtYear"));
    EXPECT_EQ(text(kNippokei, "lblMes"), QStringLiteral("年を入力して下さい。 ：　終了＝Ｅｓｃ "));
    enter(kNippokei, QStringLiteral("txtYear"), QStringLiteral("2024"));
    enter(kNippokei, QStringLiteral("txtMonth"), QStringLiteral("5"));
    EXPECT_EQ(focused(kNippokei), QStringLiteral("txtDay"));
    // A day its month lacks puts the focus on the year.
    enterText(kNippokei, QStringLiteral("txtMonth"), QStringLiteral("4"));
    enter(kNippokei, QStringLiteral("txtDay"), QStringLiteral("31"));
    EXPECT_EQ(focused(kNippokei), QStringLiteral("txtYear"));
    EXPECT_EQ(frame(kNippokei)->state(), 0);
    // Emptied first, so that the typed keys alone decide the text: the "a" is dropped and the "5"
    // stays.
    enterText(kNippokei, QStringLiteral("txtMonth"), QString());
    type(kNippokei, QStringLiteral("a5"));  // digits only
    EXPECT_EQ(text(kNippokei, "txtMonth"), QStringLiteral("5"));
    enterText(kNippokei, QStringLiteral("txtDay"), QStringLiteral("07"));
    key(kNippokei, VbKey::Left);
    EXPECT_EQ(focused(kNippokei), QStringLiteral("txtYear"));
    // Left has taken the focus to the year, so the day is entered again to put Return back in the
    // last box.
    enterText(kNippokei, QStringLiteral("txtDay"), QStringLiteral("07"));
    key(kNippokei, VbKey::Return);
    EXPECT_EQ(frame(kNippokei)->state(), 1);
    const auto& rows = frame(kNippokei)->supply().rows();
    ASSERT_EQ(rows.size(), 2u);
    // The two yards are added before rounding: 10.4 + 10.4 = 20.8 shows as 21, where rounding each
    // one first would give 20.
    EXPECT_EQ(rows[0][1], QStringLiteral("         21"));  // 20.8, not 10 + 10
    EXPECT_EQ(rows[0][13], QStringLiteral("           21"));
    key(kNippokei, VbKey::F1);
    ASSERT_NE(rec, nullptr);
    // The day is printed as typed, with its zero, while the month is padded with a space.
    EXPECT_TRUE(rec->findText(QStringLiteral("2024 年  5 月 07 日")));
}

// Once the tally is shown, its total and the date it was asked for read as
// ordinary text, not greyed out as if they were off, while the boxes no
// longer take the focus or a key.
TEST_F(ReportScreens, TheShownTotalAndDateReadAsOrdinaryText)
{
    entry(6, "2024-05-07", 10, 21);
    struct Case {
        // A reference is enough here, as the names it is bound to are constants of this file and
        // outlive the loop.
        const QString& form;
        std::vector<const char*> boxes;
        std::vector<const char*> labels;
    };
    for (const Case& c : {Case{kNippokei, {"txtYear", "txtMonth", "txtDay"}, {"SoGoukeiLabel", "Label18", "Label17", "Label1"}},
                          Case{kGeppokei, {"txtYear", "txtMonth"}, {"SoGoukeiLabel", "Label18", "Label17", "Label1"}}}) {
        SCOPED_TRACE(c.form.toStdString());
        showAs<ProjectTallyScreen>(c.form);
        enter(c.form, QStringLiteral("txtYear"), QStringLiteral("2024"));
        enter(c.form, QStringLiteral("txtMonth"), QStringLiteral("5"));
        if (c.form == kNippokei)
            enter(c.form, QStringLiteral("txtDay"), QStringLiteral("7"));
        ASSERT_EQ(frame(c.form)->state(), 1);
        // The grid may hand the focus to a widget inside itself, so a child of the table counts as
        // the table.
        const auto inTable = [&] {
            QWidget* table = frame(c.form)->table();
            QWidget* focus = nav.form(c.form)->focusWidget();
            return focus && (focus == table || table->isAncestorOf(focus));
        };
        EXPECT_TRUE(inTable());
        EXPECT_FALSE(text(c.form, "SoGoukeiLabel").isEmpty());
        for (const char* name : c.labels)
            EXPECT_TRUE(isEnabled(c.form, QString::fromLatin1(name))) << name;
        for (const char* name : c.boxes) {
            auto* box = nav.form(c.form)->control<TextBox>(QString::fromLatin1(name));
            // Enabled and read-only together are the point: a disabled box would also refuse keys,
            // but would draw its text in grey.
            EXPECT_TRUE(box->isEnabled()) << name;
            EXPECT_TRUE(box->isReadOnly()) << name;
            const QString shown = box->text();
            EXPECT_FALSE(shown.isEmpty()) << name;
            // A click would normally give a box the focus, and pending events are processed so
            // that a late change is seen too. The key after it is sent straight to the box,
            // wherever the focus is, and so tests the read-only state by itself.
            QTest::mouseClick(box, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_TRUE(inTable()) << name;
            QTest::keyClick(box, Qt::Key_9);
            EXPECT_EQ(box->text(), shown) << name;
        }
        // Closes the form in state 1 before the next screen is shown.
        key(c.form, VbKey::Escape);
        ASSERT_FALSE(nav.isLoaded(c.form));
    }
}

TEST_F(ReportScreens, DailyTallyToggleSavesUnderNippo)
{
    showAs<ProjectTallyScreen>(kNippokei);
    nav.form(kNippokei)->control<QPushButton>(QStringLiteral("SSCommand1"))->click();
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Nippo"), QStringLiteral("印刷"), QStringLiteral("定尺取付区分")),
              QStringLiteral("2"));
    // The daily tally shares the Nippo section with the daily report, and its click must leave the
    // choice of the monthly tally, kept under Geppo, unset.
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Geppo"), QStringLiteral("印刷"), QStringLiteral("定尺取付区分")),
              QString());
}

} // namespace
} // namespace qmv::zoriri::test
