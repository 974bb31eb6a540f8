// The shape input window over the entry form: a shape typed, its dimensions
// walked with a derived one, the line completed; refusals and Esc leaving the
// line as it was; the continuous run and its pause.

#include "DadorFormTestSupport.h"

#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/entry/FrmKeijoPause.h"
#include "shared/forms/entry/KEIJO.h"
#include "shared/schema/Schema.h"
#include "support/EntryLeaving.h"
#include "support/HeldTimer.h"
#include "support/WindowActivation.h"
#include "support/WindowKeys.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace qmv::shared::test {
namespace {

using namespace shared::list;

class DadorKeijoTest : public DadorTest {
protected:
    void SetUp() override
    {
        DadorTest::SetUp();
        auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
        int inner = 1;
        // Shape 300: three dimensions in a row, c derived from a and b.
        for (const char* row : {" LINE  500,1500,7500,1500,0,", " SIZE  1,1000,2000", " SIZE  2,3000,2000",
                                " SIZE  3,5000,2000"}) {
            const QVariant formula = inner == 1 ? QVariant(QStringLiteral("C=A+B:A+B+C")) : QVariant();
            torvel->exec(QStringLiteral("INSERT INTO 形状テーブル (形状コード, 内部コード, 形状データ, 計算式) "
                                        "VALUES (300, ?, ?, ?)"),
                         {inner, QString::fromLatin1(row), formula});
            ++inner;
        }
        addLines(6);
    }
    KEIJO* keijo() const { return qobject_cast<KEIJO*>(nav.form(QStringLiteral("KEIJO"))); }
    TextBox* box(const char* name) const { return keijo()->control<TextBox>(QString::fromLatin1(name)); }
    // Opens the window on line n from the shape column.
    void openOn(int n)
    {
        if (!nav.isLoaded(QStringLiteral("DADOR"))) {
            openDador();
            editMode();
        }
        gotoLine(n);
        grid()->setCol(DADOR::PosShape);
        grid()->flush();
        settle();
        ASSERT_EQ(current(), QStringLiteral("KEIJO"));
        qmv::test::waitActiveOnDesktop(keijo());
    }
    void type(const char* name, const QString& text, int vbKey = VbKey::Return)
    {
        TextBox* b = box(name);
        ASSERT_EQ(keijo()->focusWidget(), b) << name;
        b->setText(text);
        deliverKey(b, vbKey);
        settle();
    }
    // The shape window gone, the entry has the keyboard back, for the window
    // system and the program alike, and the key the clerk types next (↓, to
    // the next line) reaches its list.
    void expectTheNextKeyReachesTheList()
    {
        // Headless the window that went keeps the keyboard; on a desktop the
        // window manager hands it back, and nothing here asks it to.
        if (!qmv::test::onDesktop())
            qmv::test::activationBackTo(dador(), [this] { settle(); });
        ASSERT_TRUE(qmv::test::waitUntil([this] {
            return QApplication::activeWindow() == dador() && QGuiApplication::focusWindow() == dador()->windowHandle();
        })) << "the window with the keyboard: "
            << qPrintable(qmv::test::focusWindowForm());
        const int at = grid()->currentPosition();
        ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::Down));
        settle();
        EXPECT_EQ(grid()->currentPosition(), at + 1);
    }
    void leaveRow()
    {
        if (current() == QStringLiteral("KEIJO"))
            return;
        gotoLine(5);
    }
    // The window left with Esc: the list on its page/row column, line 2 as
    // it was before the window opened.
    void expectLeftWithEsc(const ListLine& before)
    {
        EXPECT_EQ(dador()->KeijoESCF, -1);
        EXPECT_EQ(grid()->Col(), DADOR::PosPageRow);
        leaveRow();
        const ListLine after = line(2);
        EXPECT_EQ(after.keijoNo, before.keijoNo);
        EXPECT_EQ(after.sunpo, before.sunpo);
        EXPECT_EQ(after.keijoCd, before.keijoCd);
        EXPECT_EQ(after.kirisun, before.kirisun);
    }
};

TEST_F(DadorKeijoTest, ATypedShapeWalksItsDimensionsAndCompletesTheLine)
{
    openOn(2);
    EXPECT_EQ(box("txtNo")->text(), QStringLiteral("1"));
    type("txtNo", QStringLiteral("300"));
    EXPECT_TRUE(keijo()->control<QWidget>(QStringLiteral("Picture1"))->isVisible());
    EXPECT_EQ(box("txtSunpo")->text(), QStringLiteral("0"));  // another shape: the dimensions start at 0
    type("txtSunpo", QStringLiteral("100"));
    type("txtSunpo", QStringLiteral("50"));
    auto* c = keijo()->control<QLabel>(QStringLiteral("lblSunpo(2)"));
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->text(), QStringLiteral("150"));
    EXPECT_EQ(box("txtSunpo")->text(), QStringLiteral("150"));
    const int32_t before = app.entry.NewKeijouCd;
    type("txtSunpo", QStringLiteral("150"));
    EXPECT_NE(current(), QStringLiteral("KEIJO"));
    EXPECT_EQ(grid()->Col(), DADOR::PosKirisun);
    leaveRow();
    const ListLine l = line(2);
    EXPECT_EQ(l.keijoNo.value_or(0), 300);
    EXPECT_EQ(l.sunpo[0].value_or(-1), 100);
    EXPECT_EQ(l.sunpo[2].value_or(-1), 150);
    EXPECT_EQ(l.sunpo[3].value_or(-1), 0);
    EXPECT_EQ(l.kirisun.value_or(0), 300);
    EXPECT_EQ(l.keijoCd.value_or(0), before + 1);
    EXPECT_TRUE(msgs.unexpected().isEmpty());
}

TEST_F(DadorKeijoTest, RefusalsAndEscLeaveTheLineAsItWas)
{
    const ListLine before = line(2);
    openOn(2);
    type("txtNo", QStringLiteral("300"));
    msgs.answer(Mb::OK, QStringLiteral("入力値が不正です"));
    type("txtSunpo", QStringLiteral("20000"));
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_TRUE(box("txtSunpo")->text().isEmpty());
    msgs.answer(Mb::OK, QStringLiteral("入力値が不正です"));
    type("txtSunpo", QStringLiteral("1O0"));
    type("txtSunpo", QStringLiteral("100"));
    // Back twice: to the first position, then to the shape box.
    type("txtSunpo", QString(), VbKey::Left);
    EXPECT_EQ(keijo()->entry().SizePosCnt, 0);
    deliverKey(box("txtSunpo"), VbKey::Left);
    settle();
    EXPECT_EQ(keijo()->focusWidget(), box("txtNo"));
    EXPECT_FALSE(keijo()->control<QWidget>(QStringLiteral("Picture1"))->isVisible());
    deliverKey(box("txtNo"), VbKey::Escape);
    settle();
    expectLeftWithEsc(before);
}

TEST_F(DadorKeijoTest, UnknownOrEmptyShapeNumbersAreToldOnTheDrawing)
{
    openOn(2);
    type("txtNo", QString());
    EXPECT_EQ(keijo()->printedText(), QStringLiteral("形状が在りません。"));
    type("txtNo", QStringLiteral("777"));
    EXPECT_EQ(keijo()->printedText(), QStringLiteral("形状が在りません。"));
    // Pasting into the shape box does nothing.
    EXPECT_TRUE(keijo()->Form_KeyDown(VbKey::Insert, VbKey::ShiftMask));
    EXPECT_TRUE(keijo()->Form_KeyDown('V', VbKey::CtrlMask));
    type("txtNo", QStringLiteral("030"));
    EXPECT_EQ(box("txtNo")->text(), QStringLiteral("30"));
}

TEST_F(DadorKeijoTest, CutLengthModeTakesMetres)
{
    openOn(2);
    type("txtNo", QStringLiteral("1"));
    EXPECT_TRUE(keijo()->entry().KirisunMode);
    type("txtSunpo", QStringLiteral("3.5"));
    EXPECT_EQ(grid()->Col(), DADOR::PosHonsu);
    leaveRow();
    EXPECT_EQ(line(2).sunpo[0].value_or(0), 3500);
    EXPECT_EQ(line(2).kirisun.value_or(0), 3500);
}

TEST_F(DadorKeijoTest, AContinuousRunPausesAfterItsCountWithTheTotalInFullWidthDigits)
{
    openDador();
    editMode();
    app.entry.KeijoRenzokuSW = 1;
    app.entry.KeijoRenzokuCnt = 0;
    app.entry.KeijoRenzokuTotal = 0;
    app.entry.ShokaiKensu = 2;
    const ListLine third = line(3);
    openOn(2);
    type("txtNo", QStringLiteral("1"));
    type("txtSunpo", QStringLiteral("2"));
    settle();
    // The run moved on to line 3 and opened the window again.
    ASSERT_EQ(current(), QStringLiteral("KEIJO"));
    type("txtNo", QStringLiteral("1"));
    type("txtSunpo", QStringLiteral("4"));
    settle();
    ASSERT_EQ(current(), QStringLiteral("FrmKeijoPause"));
    auto* pause = nav.form(QStringLiteral("FrmKeijoPause"));
    EXPECT_EQ(pause->findChild<QLabel*>(QStringLiteral("Label1(0)"))->text(),
              QStringLiteral("形状の修正処理は、連続して２回 実行されましたので、一時"));
    EXPECT_EQ(app.entry.KeijoRenzokuCnt, 0);
    {
        // The button arms the entry form's timer, whose next tick (a tenth of
        // a second on) resumes the run: held while the armed state is looked
        // at, and disarmed before the hold ends.
        auto* timer1 = dador()->findChild<QTimer*>(QStringLiteral("Timer1"));
        qmv::test::HeldTimer held(timer1);
        pause->findChild<QPushButton*>(QStringLiteral("SSCommand1"))->click();
        settle();
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("FrmKeijoPause")));
        EXPECT_EQ(dador()->KEY_Enable_SW, -1);
        EXPECT_TRUE(timer1->isActive());
        dador()->KEY_Enable_SW = 0;
    }
    gotoLine(5);
    // Lines corrected in a run keep their cut length.
    EXPECT_EQ(line(3).kirisun, third.kirisun);
    EXPECT_EQ(line(3).sunpo[0].value_or(0), 4000);
}

TEST_F(DadorKeijoTest, AContinuousRunGoesOnToTheNextLineAfterEveryPauseAndMeetsNoLineTwice)
{
    // Two corrections, then a pause; after it every further two.
    Ini::WritePrivateProfileString(QStringLiteral("形状修正処理"), QStringLiteral("初回処理件数"), QStringLiteral("2"),
                                   QStringLiteral("\\QMV\\DATA\\KEIJO_UPDATE.INI"));
    openDador();
    editMode();
    gotoLine(1);
    grid()->setFocus();
    key(VbKey::F5);
    settle();
    QList<int> opened;
    QList<int> pauses;
    while (current() == QStringLiteral("KEIJO") && opened.size() < 10) {
        const int n = cell(QStringLiteral("行No")).toInt();
        opened << n;
        type("txtNo", QStringLiteral("1"));
        type("txtSunpo", QString::number(n + 1));
        settle();
        if (current() != QStringLiteral("FrmKeijoPause"))
            continue;
        pauses << app.entry.KeijoRenzokuTotal;
        nav.form(QStringLiteral("FrmKeijoPause"))->findChild<QPushButton*>(QStringLiteral("SSCommand1"))->click();
        settle();
        // The entry form's timer carries the run on.
        QMetaObject::invokeMethod(dador()->findChild<QTimer*>(QStringLiteral("Timer1")), "timeout",
                                  Qt::DirectConnection);
        settle();
    }
    // Line 6, the last, ends the run unopened.
    EXPECT_EQ(opened, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(pauses, (QList<int>{2, 4}));
    EXPECT_EQ(app.entry.KeijoRenzokuTotal, 5);
    gotoLine(6);
    QSet<int> codes;
    for (int n = 1; n <= 5; ++n) {
        const ListLine l = line(n);
        EXPECT_EQ(l.sunpo[0].value_or(0), (n + 1) * 1000) << n;  // metres typed: the straight bar
        codes.insert(l.keijoCd.value_or(0));
    }
    // One new picture code a line.
    EXPECT_EQ(codes.size(), 5);
}

// The pause has one button and no other way out: the window's own close
// (its title bar, Alt+F4) and Esc carry the run on as the button does, so
// the shape window comes up for the next line; left with Esc, that window
// gives the keyboard back to the entry.
TEST_F(DadorKeijoTest, ThePausesWindowCloseCarriesTheRunOnAsItsButtonDoes)
{
    Ini::WritePrivateProfileString(QStringLiteral("形状修正処理"), QStringLiteral("初回処理件数"), QStringLiteral("2"),
                                   QStringLiteral("\\QMV\\DATA\\KEIJO_UPDATE.INI"));
    openDador();
    editMode();
    for (const bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc ? "Esc" : "the window's close");
        const int first = byEsc ? 3 : 1;
        gotoLine(first);
        grid()->setFocus();
        key(VbKey::F5);
        settle();
        for (int n : {first, first + 1}) {
            ASSERT_EQ(current(), QStringLiteral("KEIJO")) << n;
            ASSERT_EQ(cell(QStringLiteral("行No")), QString::number(n));
            type("txtNo", QStringLiteral("1"));
            type("txtSunpo", QString::number(n + 4));
            settle();
        }
        ASSERT_EQ(current(), QStringLiteral("FrmKeijoPause"));
        Form* pause = nav.form(QStringLiteral("FrmKeijoPause"));
        // Its one button is all the keyboard can be in: Tab stays on it.
        EXPECT_EQ(qmv::test::holderNames(qmv::test::keyboardHolders(pause)), QStringList{QStringLiteral("SSCommand1")});
        deliverKey(pause->findChild<QPushButton*>(QStringLiteral("SSCommand1")), VbKey::Tab);
        settle();
        EXPECT_EQ(pause->focusWidget(), pause->findChild<QPushButton*>(QStringLiteral("SSCommand1")));
        auto* timer1 = dador()->findChild<QTimer*>(QStringLiteral("Timer1"));
        {
            qmv::test::HeldTimer held(timer1);
            if (byEsc)
                deliverKey(pause->findChild<QPushButton*>(QStringLiteral("SSCommand1")), VbKey::Escape);
            else
                qmv::test::closeThroughWindowSystem(pause);
            settle();
            EXPECT_FALSE(nav.isLoaded(QStringLiteral("FrmKeijoPause")));
            EXPECT_EQ(dador()->KEY_Enable_SW, -1);
            EXPECT_TRUE(timer1->isActive());
        }
        // The entry form's timer carries the run on to the next line.
        QMetaObject::invokeMethod(timer1, "timeout", Qt::DirectConnection);
        settle();
        ASSERT_EQ(current(), QStringLiteral("KEIJO"));
        EXPECT_EQ(cell(QStringLiteral("行No")), QString::number(first + 2));
        EXPECT_EQ(keijo()->focusWidget(), box("txtNo"));
        deliverKey(box("txtNo"), VbKey::Escape);
        settle();
        EXPECT_EQ(grid()->Col(), DADOR::PosPageRow);
        expectTheNextKeyReachesTheList();
    }
    gotoLine(5);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(line(n).sunpo[0].value_or(0), (n + 4) * 1000) << n;
}

TEST_F(DadorKeijoTest, PelluNsRunHasNoCountersAndNoPause)
{
    openDador();
    editMode();
    KeijoPolicy pellun;
    pellun.runWithoutPause = true;
    pellun.kirisunFollowsBox = true;
    ASSERT_TRUE(nav.isLoaded(QStringLiteral("KEIJO")));
    keijo()->setPolicy(pellun);
    app.entry.KeijoRenzokuSW = 1;
    app.entry.ShokaiKensu = 1;
    openOn(2);
    EXPECT_TRUE(keijo()->entry().KirisunMode);  // the box holds the line's "1"
    type("txtNo", QStringLiteral("1"));
    type("txtSunpo", QStringLiteral("2"));
    settle();
    ASSERT_EQ(current(), QStringLiteral("KEIJO"));  // on to line 3, no pause
    EXPECT_EQ(app.entry.KeijoRenzokuCnt, 0);
    EXPECT_EQ(app.entry.KeijoRenzokuTotal, 0);
}

TEST_F(DadorKeijoTest, AContinuousRunEndsOnTheLastLineWithoutOpeningIt)
{
    openDador();
    editMode();
    app.entry.KeijoRenzokuSW = 1;
    app.entry.ShokaiKensu = 120;
    const ListLine last = line(6);
    openOn(5);
    type("txtNo", QStringLiteral("1"));
    type("txtSunpo", QStringLiteral("2"));
    settle();
    EXPECT_NE(current(), QStringLiteral("KEIJO"));
    EXPECT_EQ(grid()->Col(), DADOR::PosPageRow);
    EXPECT_EQ(app.entry.KeijoRenzokuTotal, 1);
    gotoLine(2);
    EXPECT_EQ(line(6).sunpo, last.sunpo);
    EXPECT_EQ(line(5).sunpo[0].value_or(0), 2000);
}

TEST_F(DadorKeijoTest, TheScannedSheetShowsForAReadLineAndAMissingOneStaysBlank)
{
    updateLine(2, QStringLiteral("形状No"), 0);
    updateLine(2, QStringLiteral("予備6"), QStringLiteral("123456789012345678P0001B"));
    updateLine(3, QStringLiteral("形状No"), 0);
    updateLine(3, QStringLiteral("予備6"), QStringLiteral("123456789012345678P0002B"));
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(env.native(QStringLiteral("\\QMV\\DATA\\GENBA001P0001B.jpg")), "JPG"));
    openOn(2);
    auto* sheet = keijo()->control<QLabel>(QStringLiteral("Picture2"));
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(sheet->pixmap().isNull());
    deliverKey(box("txtNo"), VbKey::Escape);
    settle();
    openOn(3);
    EXPECT_TRUE(sheet->pixmap().isNull());
    EXPECT_TRUE(msgs.shown().isEmpty());
}

TEST_F(DadorKeijoTest, KirisuJumpAcceptsTheShapeAndPutsTheValueOnTheFirstDimension)
{
    openDador();
    editMode();
    dador()->KirisuJumpSW = 1;
    openOn(2);
    settle();
    EXPECT_EQ(keijo()->focusWidget(), box("txtSunpo"));
    EXPECT_TRUE(keijo()->entry().KeijoKakuteiSW);
}

TEST_F(DadorKeijoTest, TheCatalogueHasItsPicturesAndPageKeysScrollIt)
{
    openOn(2);
    auto* cat = keijo()->control<DataGrid>(QStringLiteral("dbgKeijo"));
    // Made when the entry form loaded the window, before it was shown.
    EXPECT_TRUE(cat->Columns(shared::shape::pictureColumnOf(300)).valueItemFor(300));
    struct Case {
        int from, key, to;
        bool consumed;
    } cases[] = {{0, VbKey::PageDown, 5, true},   {5, VbKey::PageDown, 6, true}, {199, VbKey::PageDown, 199, true},
                 {199, VbKey::PageUp, 194, false}, {10, VbKey::PageUp, 9, false}, {0, VbKey::PageUp, 0, false}};
    for (const Case& c : cases) {
        cat->setBookmark(shared::shape::Make_Bookmark(c.from));
        EXPECT_EQ(keijo()->Form_KeyDown(c.key, 0), c.consumed) << c.from;
        EXPECT_EQ(cat->Bookmark(), QVariant(shared::shape::Make_Bookmark(c.to))) << c.from << " " << c.key;
    }
}

// The keyboard is only ever in the window's two boxes: Tab and Shift+Tab go
// on and back as Enter and ← do there, and neither they nor a click put it
// in the catalogue, whose page keys work from the boxes.
TEST_F(DadorKeijoTest, TabAndShiftTabGoOnAndBackInTheBoxesAndNeverReachTheCatalogue)
{
    openOn(2);
    auto* cat = keijo()->control<DataGrid>(QStringLiteral("dbgKeijo"));
    auto holders = [this] { return qmv::test::holderNames(qmv::test::keyboardHolders(keijo())); };
    auto press = [this](int vbKey, int shift = 0) {
        ASSERT_TRUE(qmv::test::keyToFocusWindow(vbKey, shift));
        settle();
    };
    EXPECT_EQ(holders(), QStringList{QStringLiteral("txtNo")});
    // A click on the catalogue leaves the keyboard in the shape box.
    {
        QTableView* view = cat->view();
        const QPoint at = view->viewport()->mapTo(keijo(), view->visualRect(view->model()->index(1, 1)).center());
        QTest::mouseClick(keijo()->windowHandle(), Qt::LeftButton, {}, at);
        settle();
        EXPECT_EQ(keijo()->focusWidget(), box("txtNo"));
    }
    box("txtNo")->setText(QStringLiteral("300"));
    box("txtNo")->selectAll();
    press(VbKey::Tab); // as Enter: the shape is taken
    ASSERT_EQ(keijo()->focusWidget(), box("txtSunpo"));
    EXPECT_TRUE(keijo()->entry().KeijoKakuteiSW);
    EXPECT_EQ(holders(), (QStringList{QStringLiteral("txtNo"), QStringLiteral("txtSunpo")}));
    box("txtSunpo")->setText(QStringLiteral("100"));
    press(VbKey::Tab); // as Enter: the next dimension
    EXPECT_EQ(keijo()->entry().SizePosCnt, 1);
    EXPECT_EQ(keijo()->focusWidget(), box("txtSunpo"));
    press(VbKey::Tab, VbKey::ShiftMask); // as ←: one dimension back
    EXPECT_EQ(keijo()->entry().SizePosCnt, 0);
    EXPECT_EQ(keijo()->focusWidget(), box("txtSunpo"));
    press(VbKey::PageDown);
    EXPECT_EQ(keijo()->focusWidget(), box("txtSunpo"));
    press(VbKey::Tab, VbKey::ShiftMask); // back to the shape box
    EXPECT_EQ(keijo()->focusWidget(), box("txtNo"));
    EXPECT_FALSE(keijo()->control<QWidget>(QStringLiteral("Picture1"))->isVisible());
    press(VbKey::Tab, VbKey::ShiftMask); // as ←: back to the diameter
    EXPECT_NE(current(), QStringLiteral("KEIJO"));
    EXPECT_EQ(grid()->Col(), DADOR::PosFutosa);
}

// Esc and the window's close leave the window from each of its boxes as
// from the shape box: the list on its page/row column, the line as it was.
TEST_F(DadorKeijoTest, EscAndTheCloseLeaveFromEveryBoxAsFromTheShapeBox)
{
    const ListLine before = line(2);
    for (const bool close : {false, true})
        for (const bool dimension : {false, true}) {
            SCOPED_TRACE(std::string(close ? "the close" : "Esc")
                         + (dimension ? " in the dimension box" : " in the shape box"));
            openOn(2);
            if (dimension) {
                type("txtNo", QStringLiteral("300"));
                type("txtSunpo", QStringLiteral("100"));
                ASSERT_EQ(keijo()->focusWidget(), box("txtSunpo"));
            }
            if (close) {
                qmv::test::closeThroughWindowSystem(keijo());
            } else {
                ASSERT_TRUE(qmv::test::keyToFocusWindow(VbKey::Escape));
            }
            settle();
            EXPECT_NE(current(), QStringLiteral("KEIJO"));
            EXPECT_FALSE(keijo() && keijo()->isVisible());
            expectLeftWithEsc(before);
            dador()->activateWindow();
            settle();
        }
}

TEST(FrmKeijoPauseText, CountInFullWidthDigits)
{
    EXPECT_EQ(FrmKeijoPause::countText(120), QStringLiteral("形状の修正処理は、連続して１２０回 実行されましたので、一時"));
    EXPECT_EQ(FrmKeijoPause::countText(180), QStringLiteral("形状の修正処理は、連続して１８０回 実行されましたので、一時"));
}

} // namespace
} // namespace qmv::shared::test
