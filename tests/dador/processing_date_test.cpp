// The processing date and foreman on the start form: the take-over as a
// table of eras, years and dates, the boxes' keys and checks, the entry
// command that takes them over, and the reader settings.

#include "DadorTestSupport.h"

#include "dador/engine/DadorStartUp.h"
#include "shared/ShippingDate.h"
#include "dador/engine/ProcessingDate.h"
#include "dador/forms/SUBMENU.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "shared/schema/Schema.h"
#include "platform/grid/DataGrid.h"
#include "shared/forms/NIPPOSYUSEI2.h"

#include <QApplication>
#include <QPushButton>

namespace qmv::dador::test {
namespace {

const QString kStart = QStringLiteral("SUBMENU");

// Each test seeds settings, slots and table rows first, then calls start() and drives the start
// form through its boxes and keys. Results are read back from app.shared, the message line, the
// focus and the name of the current form. Answers to message boxes are queued in msgs before the
// key or click that raises them.
class ProcessingDateTest : public DadorTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
        // Foreman 12 is the known number in these tests and 77 the unknown one, so no row numbered
        // 77 may be added here.
        torvel->exec(QStringLiteral("INSERT INTO 部位名２テーブル (番号, 職長名) VALUES (?, ?)"), {12, QStringLiteral("山田")});
        // The value 2 keeps shipping mode off by default. Tests of that mode overwrite it with 1
        // before start().
        setSetting(QStringLiteral("出荷日設定"), QStringLiteral("出荷日"), QStringLiteral("2"));
    }
    // The static_cast checks nothing, so kStart must go on naming a form of class SUBMENU, and
    // start() must have run before the result is used.
    SUBMENU* form() const { return static_cast<SUBMENU*>(nav.form(kStart)); }
    // Fills all five boxes each time, so an empty argument also clears what an earlier case left
    // behind. No key is sent here, so the checks done on Enter do not come into play.
    void boxes(const char* era, const char* y, const char* m, const char* d, const char* foreman)
    {
        setText(QStringLiteral("DadorG"), QString::fromUtf8(era));
        setText(QStringLiteral("DadorY"), QString::fromUtf8(y));
        setText(QStringLiteral("DadorM"), QString::fromUtf8(m));
        setText(QStringLiteral("DadorD"), QString::fromUtf8(d));
        setText(QStringLiteral("SyokuT"), QString::fromUtf8(foreman));
    }
};

TEST_F(ProcessingDateTest, TakeOverReadsTheBoxesUnderTheirEra)
{
    // One take-over: the five box texts, whether it must succeed, and what must then stand in the
    // shared entry data. In failing rows date and foremanNo are not looked at.
    struct Case {
        const char *era, *y, *m, *d, *foreman;
        bool ok;
        const char* date;  // "" = the previous date stays
        int foremanNo;
    };
    // H 31 is 1988 + 31 = 2019 and R 1 is the same year, so both sides of the change of era give
    // 19. Under D the year's two digits are kept as typed. An empty foreman gives 9999, and an
    // empty date with foreman 12 succeeds but leaves the old date. The failures are 30 February,
    // 29 February in 2019, which is no leap year, and foreman 77 with a good date.
    const Case cases[] = {
        {"H", "31", "4", "30", "", true, "19/04/30", 9999},
        {"R", "1", "5", "1", "12", true, "19/05/01", 12},
        {"D", "90", "1", "2", "", true, "90/01/02", 9999},
        {"D", "91", "1", "2", "", true, "91/01/02", 9999},
        {"D", "24", "2", "30", "", false, "", 0},
        {"H", "31", "2", "29", "", false, "", 0},
        {"D", "", "", "", "12", true, "", 12},
        {"D", "24", "3", "1", "77", false, "", 0},
    };
    start();
    ASSERT_EQ(current(), kStart);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2/%3/%4 foreman %5").arg(c.era, c.y, c.m, c.d, c.foreman).toStdString());
        // Both values are set again for each case. Otherwise a result left by the case before
        // could pass for one taken over now, or hide a partial take-over.
        app.shared.entry.DadorBiText = QStringLiteral("previous");
        app.shared.entry.DadorSyokuNo = 5;
        boxes(c.era, c.y, c.m, c.d, c.foreman);
        EXPECT_EQ(form()->takeKakoubiSyokucho(), c.ok);
        if (c.ok) {
            // An empty date text in the table starts with the null character, so *c.date is false
            // and the marker text is expected to have survived.
            EXPECT_EQ(app.shared.entry.DadorBiText, *c.date ? QString::fromLatin1(c.date) : QStringLiteral("previous"));
            EXPECT_EQ(app.shared.entry.DadorSyokuNo, c.foremanNo);
        } else {
            // Nothing is taken over from boxes that fail.
            EXPECT_EQ(app.shared.entry.DadorBiText, QStringLiteral("previous"));
            EXPECT_EQ(app.shared.entry.DadorSyokuNo, 5);
        }
    }
}

TEST_F(ProcessingDateTest, ABadDateStopsTheEntryWithTheMessageLine)
{
    start();
    // 2024 is a leap year, but February still ends on the 29th, so the date fails while the empty
    // foreman box is acceptable.
    boxes("D", "24", "2", "30", "");
    key(VbKey::F1);
    EXPECT_EQ(current(), kStart);
    EXPECT_EQ(label(QStringLiteral("MSGB")), kBadDateMessage);
    EXPECT_EQ(focus(), form()->control(QStringLiteral("DadorG")));
    // The refused entry must leave its button usable, so that the user can correct the date and
    // try again.
    EXPECT_TRUE(enabled(QStringLiteral("cmdKF")));
}

TEST_F(ProcessingDateTest, AnUnknownForemanStopsTheEntryInTheForemanBox)
{
    start();
    // The date is valid here, so the foreman alone stops the entry, and the focus must go to that
    // box and not to the era box.
    boxes("D", "24", "3", "1", "77");
    key(VbKey::F1);
    EXPECT_EQ(current(), kStart);
    EXPECT_EQ(label(QStringLiteral("MSGB")), kUnknownForemanMessage);
    EXPECT_EQ(focus(), form()->control(QStringLiteral("SyokuT")));
}

TEST_F(ProcessingDateTest, TheUnknownForemanMessageStaysWhenTheFocusReturnsToTheBox)
{
    // The user leaves the foreman box for the entry button and presses F1:
    // the box takes the focus back, and its hint must not hide the reason.
    start();
    // The window is active, as on the user's screen, so the boxes get their
    // focus events.
    form()->activateWindow();
    QApplication::processEvents();
    boxes("D", "24", "3", "1", "77");
    form()->control(QStringLiteral("SyokuT"))->setFocus();
    // The hint proves that the box really received its focus event. Without that, the later check
    // that the hint does not replace the error would pass without testing anything.
    EXPECT_EQ(label(QStringLiteral("MSGB")), QStringLiteral("職長Noを入力して下さい"));
    form()->control(QStringLiteral("cmdKF"))->setFocus();
    // F1 has to be pressed with the focus outside the foreman box, or there would be no return of
    // focus to test.
    ASSERT_EQ(focus(), form()->control(QStringLiteral("cmdKF")));
    key(VbKey::F1);
    EXPECT_EQ(current(), kStart);
    EXPECT_EQ(focus(), form()->control(QStringLiteral("SyokuT")));
    EXPECT_EQ(label(QStringLiteral("MSGB")), kUnknownForemanMessage);
    // Going on to another box shows that box's hint again.
    keyInto(QStringLiteral("DadorD"), VbKey::Up);
    // Up in the day box goes back to the month box, so the month's hint is the one expected.
    EXPECT_EQ(label(QStringLiteral("MSGB")), QStringLiteral("加工日の月を入力して下さい"));
}

TEST_F(ProcessingDateTest, TheEntryFormOpensWithTheDateAndForemanTakenOver)
{
    start();
    // R 6 is 2018 + 6 = 2024, which is taken over as 24/03/01.
    boxes("R", "6", "3", "1", "12");
    key(VbKey::F1);
    EXPECT_EQ(current(), QStringLiteral("DADOR"));
    EXPECT_EQ(app.shared.entry.DadorBiText, QStringLiteral("24/03/01"));
    EXPECT_EQ(app.shared.entry.DadorSyokuNo, 12);
    EXPECT_EQ(app.shared.entry.DadorGridFirstSW, 0);
}

TEST_F(ProcessingDateTest, EnterMovesThroughTheBoxesAndRefusesWhatIsOutOfRange)
{
    start();
    // A lower-case era letter is accepted and turned into its capital when Enter leaves the box.
    setText(QStringLiteral("DadorG"), QStringLiteral("h"));
    keyInto(QStringLiteral("DadorG"), VbKey::Return);
    EXPECT_EQ(boxText(QStringLiteral("DadorG")), QStringLiteral("H"));
    EXPECT_EQ(focus(), form()->control(QStringLiteral("DadorY")));
    // Heisei ended in its 31st year.
    setText(QStringLiteral("DadorY"), QStringLiteral("32"));
    keyInto(QStringLiteral("DadorY"), VbKey::Return);
    EXPECT_EQ(focus(), form()->control(QStringLiteral("DadorY")));
    setText(QStringLiteral("DadorY"), QStringLiteral("31"));
    keyInto(QStringLiteral("DadorY"), VbKey::Return);
    EXPECT_EQ(focus(), form()->control(QStringLiteral("DadorM")));
    // The 13 stays in the month box for the next step, where leaving the year empty must lead past
    // it to the foreman.
    setText(QStringLiteral("DadorM"), QStringLiteral("13"));
    keyInto(QStringLiteral("DadorM"), VbKey::Return);
    EXPECT_EQ(focus(), form()->control(QStringLiteral("DadorM")));
    // An empty year skips the date.
    setText(QStringLiteral("DadorY"), QString());
    keyInto(QStringLiteral("DadorY"), VbKey::Return);
    EXPECT_EQ(focus(), form()->control(QStringLiteral("SyokuT")));
    // A foreman without a row keeps the focus and shows the list.
    setText(QStringLiteral("SyokuT"), QStringLiteral("77"));
    keyInto(QStringLiteral("SyokuT"), VbKey::Return);
    EXPECT_EQ(focus(), form()->control(QStringLiteral("SyokuT")));
    EXPECT_TRUE(visible(QStringLiteral("dbgSyoku")));
    setText(QStringLiteral("SyokuT"), QStringLiteral("12"));
    keyInto(QStringLiteral("SyokuT"), VbKey::Return);
    // The known foreman 12 closes the list opened by 77 and lets Enter go on to the entry button.
    EXPECT_EQ(focus(), form()->control(QStringLiteral("cmdKF")));
    EXPECT_FALSE(visible(QStringLiteral("dbgSyoku")));
}

TEST_F(ProcessingDateTest, TheBoxesKeepTheirOwnKeys)
{
    runner.setInstalled(kStockProgram);
    app.startedUp = false;
    start();
    // In the era box a digit runs its command and is not typed.
    keyInto(QStringLiteral("DadorG"), VbKey::D0 + 2);
    EXPECT_EQ(current(), QStringLiteral("DadorTMF"));
    key(VbKey::Escape);
    ASSERT_EQ(current(), kStart);
    EXPECT_EQ(boxText(QStringLiteral("DadorG")), QStringLiteral("D"));
    // F3 there opens the report menu while the stock program exists.
    keyInto(QStringLiteral("DadorG"), VbKey::F3);
    EXPECT_EQ(current(), QStringLiteral("NIPOMENU"));
    // The report menu is put away through nav and the start form shown again, so that the last
    // step begins on the start form.
    nav.hide(current());
    nav.show(kStart);
    // In the year box the function keys run nothing; Esc still ends.
    keyInto(QStringLiteral("DadorY"), VbKey::F6);
    EXPECT_EQ(current(), kStart);
}

TEST_F(ProcessingDateTest, ReaderLayoutIsStoredAsTheReaderReadsIt)
{
    runner.setInstalled(kReaderProgram);
    setSetting(QStringLiteral("ルクソン設定"), QStringLiteral("定義体"), QStringLiteral("2"));
    struct Case {
        const char* typed;
        int answer;
        int stored;
    };
    // The cases build on each other through the stored setting: 13 is stored as 12, 20 as 7, then
    // 4 is declined and the 7 must remain, and 3 is stored as it is. Changing their order changes
    // the expected value of the declined case.
    const Case cases[] = {{"13", Mb::Yes, 12}, {"20", Mb::Yes, 7}, {"4", Mb::No, 7}, {"3", Mb::Yes, 3}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        setText(QStringLiteral("TyomiR"), QString::fromLatin1(c.typed));
        // The answer is queued before Enter because the question comes up while that key is being
        // handled.
        msgs.answer(c.answer, QStringLiteral("に読取用紙を変更します。"));
        keyInto(QStringLiteral("TyomiR"), VbKey::Return);
        // The default of -1 matches no expected value, so a missing setting cannot pass as a
        // stored one.
        EXPECT_EQ(Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("ルクソン設定"), QStringLiteral("定義体"), -1),
                  c.stored);
        EXPECT_EQ(app.shared.ReaderLayout, c.stored);
        // The box must show the stored value and not the typed one: 12 after 13, and 7 again after
        // the declined 4.
        EXPECT_EQ(boxText(QStringLiteral("TyomiR")), QString::number(c.stored));
        EXPECT_EQ(label(QStringLiteral("MSGB")), SUBMENU::kHintAfterReader);
    }
}

// These rules are plain functions, so the test needs neither the fixture nor a form.
TEST(ProcessingDateRules, ShippingDatesAndStoredSettings)
{
    // The first two checks take the earliest and latest dates accepted, 2002/01/01 and 2499/12/31.
    EXPECT_EQ(shared::shippingDateAnswer(QStringLiteral("20020101")), QStringLiteral("2002/01/01"));
    EXPECT_EQ(shared::shippingDateAnswer(QStringLiteral("24991231")), QStringLiteral("2499/12/31"));
    // In turn: the day before the range, the day after it, month 13, seven digits, empty text, a
    // letter o in place of a zero, and 29 February in a year that is not a leap year.
    for (const char* bad : {"20011231", "25000101", "20021399", "2002011", "", "2002o101", "20230229"})
        EXPECT_FALSE(shared::shippingDateAnswer(QString::fromLatin1(bad))) << bad;
    // A stored value of -1 gives layout 5. The shape fallback keeps 1 but turns 5 into 0.
    EXPECT_EQ(storedReaderLayout(-1), 5);
    EXPECT_EQ(storedShapeFallback(5), 0);
    EXPECT_EQ(storedShapeFallback(1), 1);
}

TEST_F(ProcessingDateTest, TheShippingDateIsAskedUntilItIsARealDate)
{
    setSetting(QStringLiteral("出荷日設定"), QStringLiteral("出荷日"), QStringLiteral("1"));
    runner.setInstalled(kStockProgram);
    // Shipping mode refuses F4 without a site number, so the slot must be filled for the date
    // question to be reached.
    setSlot(1, QStringLiteral("現場番号"), 5);
    start();
    // Four replies are queued for one press of F4: a date before 2002, a cancelled input, month
    // 13, and the last date allowed. Cancelling does not end the questioning, and only the fourth
    // reply opens the next form.
    msgs.answerInput(QStringLiteral("20011231"), QStringLiteral("加工年月日をいれてください。"))
        .answerInput(std::nullopt)
        .answerInput(QStringLiteral("20021399"))
        .answerInput(QStringLiteral("24991231"));
    key(VbKey::F4);
    EXPECT_EQ(current(), QStringLiteral("TNSOMENU"));
    EXPECT_EQ(app.shared.entry.ShukkabiDate, QStringLiteral("2499/12/31"));
    // Nothing left pending shows that the question was asked all four times.
    EXPECT_EQ(msgs.pending(), 0);
}

TEST_F(ProcessingDateTest, ShippingModeNeedsTheSiteNumber)
{
    setSetting(QStringLiteral("出荷日設定"), QStringLiteral("出荷日"), QStringLiteral("1"));
    runner.setInstalled(kStockProgram);
    start();
    // No site number is set in this test, so F1 and F4 must each bring the message. It is queued
    // anew before each key because one answer serves one message.
    msgs.answer(Mb::OK, kNoSiteNumberMessage);
    key(VbKey::F1);
    EXPECT_EQ(current(), kStart);
    EXPECT_TRUE(enabled(QStringLiteral("cmdKF")));
    msgs.answer(Mb::OK, kNoSiteNumberMessage);
    key(VbKey::F4);
    EXPECT_EQ(current(), kStart);
    EXPECT_EQ(msgs.pending(), 0);
    // The day log was left open for the next command's line.
    EXPECT_EQ(app.shared.session.DadorLogOpen, 1);
}

TEST_F(ProcessingDateTest, InShippingModeTheDailyReportCommandOpensTheShippingDateCorrection)
{
    setSetting(QStringLiteral("出荷日設定"), QStringLiteral("出荷日"), QStringLiteral("1"));
    runner.setInstalled(kStockProgram);
    setSlot(1, QStringLiteral("現場番号"), 5);
    // The row carries 工事No 5, the same number as the slot above, and is the one row expected in
    // the correction list.
    DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel))
        ->exec(QStringLiteral("INSERT INTO T_日報月報 (工事No, 加工場コード, 転日付, 太さ, 本数, 行) "
                              "VALUES (5, 1, '2024-03-05', 10, 4, 2)"));
    start();
    key(VbKey::F3);
    ASSERT_EQ(current(), QStringLiteral("NIPPOSYUSEI2"));
    auto* f = qobject_cast<shared::NIPPOSYUSEI2*>(nav.form(QStringLiteral("NIPPOSYUSEI2")));
    ASSERT_NE(f, nullptr);
    // The start form is hidden but still loaded while the correction is open, whereas Escape must
    // unload the correction form and not merely hide it.
    EXPECT_FALSE(nav.form(kStart)->isVisible());
    EXPECT_EQ(f->list()->rowCount(), 1);
    key(VbKey::Escape);
    EXPECT_EQ(current(), kStart);
    EXPECT_FALSE(nav.isLoaded(QStringLiteral("NIPPOSYUSEI2")));
}

TEST_F(ProcessingDateTest, TheShippingDateCorrectionTakesTheFloorsWhicheverWayRound)
{
    setSetting(QStringLiteral("出荷日設定"), QStringLiteral("出荷日"), QStringLiteral("1"));
    runner.setInstalled(kStockProgram);
    setSlot(1, QStringLiteral("現場番号"), 5);
    auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
    // The three rows differ only in 行, so the floor range alone decides which of them a correction
    // moves.
    for (int floor : {2, 3, 5})
        torvel->exec(QStringLiteral("INSERT INTO T_日報月報 (工事No, 加工場コード, 転日付, 太さ, 本数, 行) "
                                    "VALUES (5, 1, '2024-03-05', 10, 4, ?)"),
                     {floor});
    start();
    key(VbKey::F3);
    ASSERT_EQ(current(), QStringLiteral("NIPPOSYUSEI2"));
    auto* f = nav.form(QStringLiteral("NIPPOSYUSEI2"));
    struct Case {
        const char *from, *to, *newDay;
        int changed;
        QList<int> floors;   // the floors now of the new day
    };
    // The cases share the rows. The first moves floors 2 and 3 to 1 April and leaves 5 on 5 March.
    // The second, typed as 5 to 4, has to cover floors 4 to 5 and finds only the 5, hence one
    // change.
    const Case cases[] = {
        {"2", "3", "1", 2, {2, 3}},   // typed low then high, as the labels read
        {"5", "4", "2", 1, {5}},      // typed high then low
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 to %2").arg(c.from, c.to).toStdString());
        // The button is clicked once before the boxes are filled and once after. The message with
        // the count is expected from the second click, so its answer is queued only then.
        f->control<QPushButton>(QStringLiteral("cmdKousin"))->click();
        // The values go into Text1 to Text9 in this order. The floors are Text5 and Text6, and
        // newDay is the last box.
        const char* const values[] = {"4", "24", "3", "5", c.from, c.to, "24", "4", c.newDay};
        for (int i = 0; i < 9; ++i)
            setText(QStringLiteral("Text%1").arg(i + 1), QString::fromLatin1(values[i]));
        const QString said = QStringLiteral("%1 件の日付を修正しました").arg(c.changed);
        msgs.answer(Mb::OK, said);
        f->control<QPushButton>(QStringLiteral("cmdKousin"))->click();
        EXPECT_EQ(msgs.texts().last(), said);
        QList<int> floors;
        // The rows are read back by their new date, in floor order so that the list can be
        // compared directly. The date is built with a fixed 0 before newDay, so newDay must be a
        // single digit.
        for (const QVariantMap& r : torvel->rows(QStringLiteral("SELECT 行 FROM T_日報月報 WHERE 転日付 = ? ORDER BY 行"),
                                                 {QStringLiteral("2024-04-0%1").arg(QString::fromLatin1(c.newDay))}))
            floors << r.value(QStringLiteral("行")).toInt();
        EXPECT_EQ(floors, c.floors);
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

} // namespace
} // namespace qmv::dador::test
