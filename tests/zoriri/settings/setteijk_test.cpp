// The stock-length combination form driven by its boxes and keys.

#include "SettingsFixture.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "shared/StockLengthSettings.h"
#include "zoriri/forms/SETTEIJK.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qmv::zoriri::test {

namespace {
const QString kTei = QStringLiteral("SETTEIJK");
const QString kProject = QStringLiteral("Hiroi007.mdb");
const QString kTemplate = QStringLiteral("Hiroikhn.mdb");
const QString kRange = QStringLiteral("定尺は 3500 ～ 12000 mmです。");

// half picks one of the two chains of boxes, d the diameter from 0 to 11, and max the upper or the
// lower limit. Going through all three covers 48 boxes.
QString box(int half, size_t d, bool max)
{
    return SETTEIJK::boxName(half, d, max);
}
} // namespace

class SetteijkTest : public SettingsTest {
protected:
    SETTEIJK* open() { return showAs<SETTEIJK>(kTei); }
    QString msg() { return text(kTei, QStringLiteral("lblMessage")); }
    QString zev(const QString& key) { return ini(QStringLiteral("zev"), key); }
    // Fills every box with valid limits: minimum 4000, maximum 9000.
    void fillValid()
    {
        for (int h = 0; h < 2; ++h)
            for (size_t d = 0; d < 12; ++d) {
                setText(kTei, box(h, d, false), QStringLiteral("4000"));
                setText(kTei, box(h, d, true), QStringLiteral("9000"));
            }
    }
};

TEST(StockLength, IsTeijyakuMm)
{
    // Both ends of the range are valid. 3750 lies inside the range but off the 500 mm steps, 3000
    // and 12500 are on a step but outside the range, and 4000.5 fails by its fraction.
    for (double ok : {3500.0, 4000.0, 7500.0, 12000.0})
        EXPECT_TRUE(shared::Is_TeijyakuMm(ok)) << ok;
    for (double bad : {3750.0, 3000.0, 12500.0, 0.0, -3500.0, 4000.5})
        EXPECT_FALSE(shared::Is_TeijyakuMm(bad)) << bad;
}

TEST_F(SetteijkTest, ActivationCopiesTheTemplateAndRewritesTheSettingsFile)
{
    // The copy only proves something if the project's database was missing before, so the test
    // stops here if it exists.
    ASSERT_FALSE(DataRoot::isFile(QStringLiteral("\\QMV\\DATA\\Hiroi007.mdb")));
    // The limits start at field 15 with three fields per diameter: minimum at 15 + 3d, maximum at
    // 16 + 3d. D10 has d = 0 and its minimum in 15; D51 has d = 11 and its maximum in 16 + 33 =
    // 49.
    takeOffExec(kTemplate, QStringLiteral("UPDATE 鉄筋基本値 SET データ１５ = '5000', データ４９ = '11500'"));
    open();
    EXPECT_TRUE(DataRoot::isFile(QStringLiteral("\\QMV\\DATA\\Hiroi007.mdb")));
    EXPECT_EQ(text(kTei, QStringLiteral("lblKojNo")), QStringLiteral("007"));
    EXPECT_EQ(text(kTei, QStringLiteral("lblKojNa")), QStringLiteral("川口倉庫新築工事"));
    EXPECT_EQ(text(kTei, QStringLiteral("txtSS10")), QStringLiteral("5000"));
    EXPECT_EQ(text(kTei, QStringLiteral("txtLS51")), QStringLiteral("11500"));
    // The project's boxes and the initial ones agree because the project's database has just been
    // copied from the template.
    EXPECT_EQ(text(kTei, QStringLiteral("MtxtSS10")), QStringLiteral("5000"));
    // Opening the form already writes the settings file; no registration is needed for that.
    EXPECT_EQ(zev(QStringLiteral("D10最小値")), QStringLiteral("5000"));
    EXPECT_EQ(zev(QStringLiteral("D51最大値")), QStringLiteral("11500"));
    EXPECT_EQ(focused(kTei), QStringLiteral("txtSS10"));
    EXPECT_EQ(msg(), QStringLiteral("D10の最小長寸法を入力して下さい。"));
}

TEST_F(SetteijkTest, EmptyTablesShowTheDefaultLimits)
{
    // The template is emptied before the form opens, so the project's copy starts without a row
    // too and both halves have to use the defaults.
    takeOffExec(kTemplate, QStringLiteral("DELETE FROM 鉄筋基本値"));
    open();
    for (int h = 0; h < 2; ++h)
        for (size_t d = 0; d < 12; ++d) {
            EXPECT_EQ(text(kTei, box(h, d, false)), QStringLiteral("3500"));
            // The first two diameters, D10 and D13, have a default maximum of 7500 and the others
            // 8500. D16, at d = 2, is the first with the larger value.
            EXPECT_EQ(text(kTei, box(h, d, true)), d < 2 ? QStringLiteral("7500") : QStringLiteral("8500"));
        }
    EXPECT_EQ(zev(QStringLiteral("D16最大値")), QStringLiteral("8500"));
}

TEST_F(SetteijkTest, EnterCheckReadsTheLeadingNumber)
{
    // The check reads the number at the start of the text. "4 000" counts as 4000 because blanks
    // are skipped, "5000mm" as 5000, and &HFA0 as hexadecimal 3840 + 160 = 4000. "5,000" stops at
    // the comma and gives 5, which is out of range. Texts too large for a number are refused like
    // any other bad value.
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"3500", true},   {"12000", true},  {"4000.0", true}, {"4 000", true},  {"5000mm", true},
        {"&HFA0", true},  {"04000", true},  {"12500", false}, {"3000", false},  {"4250", false},
        {"0", false},     {"-3500", false}, {"4000.5", false}, {"5,000", false}, {"abc", false},
        {"", false},      {"1e400", false}, {"9999999999999999999999999999999999999999999999", false},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A valid text moves the focus on to MtxtLS13, so each pass has to start again in
        // MtxtSS13.
        enterText(kTei, QStringLiteral("MtxtSS13"), QString::fromUtf8(c.text));
        key(kTei, VbKey::Return);
        if (c.valid) {
            EXPECT_EQ(focused(kTei), QStringLiteral("MtxtLS13"));
            // An accepted text stays as it was typed, for example "5000mm"; it is not rewritten as
            // a plain number.
            EXPECT_EQ(text(kTei, QStringLiteral("MtxtSS13")), QString::fromUtf8(c.text));
            EXPECT_EQ(msg(), QStringLiteral("D13の最大長寸法（初期値）を入力して下さい。"));
        } else {
            EXPECT_EQ(focused(kTei), QStringLiteral("MtxtSS13"));
            // A refused text is cleared and the focus stays, so the next digits start in an empty
            // box.
            EXPECT_EQ(text(kTei, QStringLiteral("MtxtSS13")), QString());
            EXPECT_EQ(msg(), kRange);
        }
    }
}

TEST_F(SetteijkTest, EnterAndUpWalkEachChainWithoutCrossing)
{
    open();
    // Enter leaves a box only if its text is valid, so the whole chain has to be filled before it
    // can be walked.
    fillValid();
    for (int h = 0; h < 2; ++h) {
        focus(kTei, box(h, 0, false));
        // Enter goes from a diameter's minimum to its maximum and then to the next diameter. Both
        // chains end at btnRegist; neither runs on into the other.
        for (size_t d = 0; d < 12; ++d)
            for (bool max : {false, true}) {
                EXPECT_EQ(focused(kTei), box(h, d, max));
                key(kTei, VbKey::Return);
            }
        EXPECT_EQ(focused(kTei), QStringLiteral("btnRegist"));
        // Back again with Up and Left; the first box keeps the key.
        focus(kTei, box(h, 11, true));
        // A chain has 24 boxes, so 23 steps lead from the last to the first. Odd steps use Up and
        // even ones Left, which shows that both keys go back in the same way.
        for (int step = 23; step > 0; --step)
            key(kTei, step % 2 ? VbKey::Up : VbKey::Left);
        EXPECT_EQ(focused(kTei), box(h, 0, false));
        key(kTei, VbKey::Up);
        EXPECT_EQ(focused(kTei), box(h, 0, false));
    }
    // Up leaves a text it has not tested.
    enterText(kTei, QStringLiteral("txtSS13"), QStringLiteral("4250"));
    key(kTei, VbKey::Up);
    EXPECT_EQ(focused(kTei), QStringLiteral("txtLS10"));
    EXPECT_EQ(text(kTei, QStringLiteral("txtSS13")), QStringLiteral("4250"));
    EXPECT_EQ(msg(), QStringLiteral("D10の最大長寸法を入力して下さい。"));
    // Moving to a box selects its whole text, so the next typing replaces it.
    EXPECT_EQ(form(kTei)->control<TextBox>(QStringLiteral("txtLS10"))->selectedText(),
              text(kTei, QStringLiteral("txtLS10")));
}

TEST_F(SetteijkTest, ProjectBoxesTakeDigitsOnlyAndNothingPasted)
{
    open();
    enterText(kTei, QStringLiteral("txtSS10"), QString());
    // Letters, blanks, signs, the point and the half-width kana are dropped as they are typed. The
    // full-width digit counts as a digit and stays, which gives 400０0.
    type(kTei, QStringLiteral("4a .-0ｱ0０0"));
    EXPECT_EQ(text(kTei, QStringLiteral("txtSS10")), QStringLiteral("400０0"));
    enterText(kTei, QStringLiteral("MtxtSS10"), QString());
    // The initial boxes have no such filter: the comma and the letters stay until Enter or
    // registration tests the text.
    type(kTei, QStringLiteral("5,0mm"));
    EXPECT_EQ(text(kTei, QStringLiteral("MtxtSS10")), QStringLiteral("5,0mm"));

    QApplication::clipboard()->setText(QStringLiteral("7000"));
    for (const char* name : {"txtSS13", "MtxtSS13"}) {
        enterText(kTei, QString::fromLatin1(name), QString());
        // Shift+Insert pastes into neither kind of box.
        key(kTei, VbKey::Insert, VbKey::ShiftMask);
        EXPECT_EQ(text(kTei, QString::fromLatin1(name)), QString()) << name;
    }
    enterText(kTei, QStringLiteral("txtSS16"), QString());
    // Ctrl+V is blocked in a project box but works in an initial one, as the next steps show with
    // the same clipboard text.
    key(kTei, int('V'), VbKey::CtrlMask);
    EXPECT_EQ(text(kTei, QStringLiteral("txtSS16")), QString());
    enterText(kTei, QStringLiteral("MtxtSS16"), QString());
    key(kTei, int('V'), VbKey::CtrlMask);
    EXPECT_EQ(text(kTei, QStringLiteral("MtxtSS16")), QStringLiteral("7000"));
}

TEST_F(SetteijkTest, TabOrderRunsTheProjectChainThenTheButtonsThenTheInitialFrames)
{
    SETTEIJK* f = open();
    QStringList order;
    QWidget* w = f->control(QStringLiteral("txtSS10"));
    // 50 stops cover the 48 boxes and the two buttons. The focus chain is a ring, so the count
    // ends the walk and not a missing successor.
    for (int i = 0; i < 50 && w; ++i) {
        order << w->objectName();
        w = w->nextInFocusChain();
        // Widgets that cannot take the focus are in the chain too and are skipped, so the list
        // holds real tab stops.
        while (w && w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
    }
    // The project chain fills places 0 to 23 and the buttons 24 and 25. The initial boxes follow
    // in an order unlike that of Enter: D10 starts with its maximum, and D16 comes before D13.
    EXPECT_EQ(order.mid(22, 8), (QStringList{"txtSS51", "txtLS51", "btnRegist", "btnExit", "MtxtLS10", "MtxtSS10",
                                             "MtxtSS16", "MtxtLS16"}));
    // D13 of the initial boxes takes the last two places, 48 and 49.
    EXPECT_EQ(order.mid(44, 6), (QStringList{"MtxtSS32", "MtxtLS32", "MtxtSS51", "MtxtLS51", "MtxtSS13", "MtxtLS13"}));
}

TEST_F(SetteijkTest, F1RegistersBothDatabasesAndTheSettingsFile)
{
    open();
    fillValid();
    // Both texts are valid by their leading number and are expected in the databases exactly as
    // typed, not as 4000 and 12000.
    setText(kTei, QStringLiteral("txtSS19"), QStringLiteral("4000.0"));
    setText(kTei, QStringLiteral("MtxtLS51"), QStringLiteral("12000mm"));
    // Field 0 lies before the limits, which start at 15, and registration must leave it alone.
    const QVariant fixed = takeOffField(kProject, 0);
    focus(kTei, QStringLiteral("txtLS22"));
    key(kTei, VbKey::F1);
    EXPECT_EQ(msg(), QStringLiteral("登録しました。"));
    EXPECT_EQ(focused(kTei), QStringLiteral("txtLS22"));
    EXPECT_EQ(text(kTei, QStringLiteral("txtLS22")), QStringLiteral("9000"));  // F1 never reached the box
    EXPECT_EQ(takeOffField(kProject, 15), QStringLiteral("4000"));
    // D19 has d = 3, so its minimum is in field 15 + 9 = 24.
    EXPECT_EQ(takeOffField(kProject, 24), QStringLiteral("4000.0"));
    EXPECT_EQ(takeOffField(kProject, 49), QStringLiteral("9000"));
    EXPECT_EQ(takeOffField(kProject, 0), fixed);
    // D51's maximum is 12000mm in the template and 9000 in the project, so a mix-up of the two
    // halves would show. The settings file takes the project's value.
    EXPECT_EQ(takeOffField(kTemplate, 49), QStringLiteral("12000mm"));
    EXPECT_EQ(zev(QStringLiteral("D19最小値")), QStringLiteral("4000.0"));
    EXPECT_EQ(zev(QStringLiteral("D51最大値")), QStringLiteral("9000"));
    // The existing row was updated; a second one would leave it open which row the limits are read
    // from.
    EXPECT_EQ(takeOffRows(kProject), 1);

    // The same values again write nothing.
    const quint64 written = Ini::filesWritten();
    click(kTei, QStringLiteral("btnRegist"));
    EXPECT_EQ(Ini::filesWritten(), written);
    EXPECT_EQ(msg(), QStringLiteral("登録しました。"));
}

TEST_F(SetteijkTest, AnEmptyTableGetsOneFullRow)
{
    open();
    // The table is emptied after the form has read it, so registration cannot rely on the row
    // being there and has to add one.
    takeOffExec(kTemplate, QStringLiteral("DELETE FROM 鉄筋基本値"));
    fillValid();
    key(kTei, VbKey::F1);
    ASSERT_EQ(takeOffRows(kTemplate), 1);
    // The 15 fields before the limits are filled as five groups of three: 3500, 7500 and 2. With
    // three fields for each of 12 diameters, the new row has 15 + 36 = 51 fields.
    const char* expected[] = {"3500", "7500", "2"};
    for (int k = 0; k < 15; ++k)
        EXPECT_EQ(takeOffField(kTemplate, k), QString::fromLatin1(expected[k % 3])) << k;
    for (int d = 0; d < 12; ++d) {
        EXPECT_EQ(takeOffField(kTemplate, 15 + 3 * d), QStringLiteral("4000"));
        EXPECT_EQ(takeOffField(kTemplate, 16 + 3 * d), QStringLiteral("9000"));
        EXPECT_EQ(takeOffField(kTemplate, 17 + 3 * d), QStringLiteral("2"));
    }
}

TEST_F(SetteijkTest, RegistrationRefusesAnInvalidBoxOrAMinimumAboveItsMaximum)
{
    open();
    fillValid();
    // The count of written files is taken before the two refusals and compared after both, so a
    // write by either would show.
    const quint64 written = Ini::filesWritten();
    // Validity first, in Enter order: the initial chain's box is named even
    // though a project diameter has its minimum above its maximum.
    setText(kTei, QStringLiteral("txtSS19"), QStringLiteral("9000"));
    setText(kTei, QStringLiteral("txtLS19"), QStringLiteral("4000"));
    // Two initial boxes are invalid: 4250 is off the steps and the D25 minimum is empty. The D22
    // box comes first in Enter order and is the one named.
    setText(kTei, QStringLiteral("MtxtLS22"), QStringLiteral("4250"));
    setText(kTei, QStringLiteral("MtxtSS25"), QString());
    focus(kTei, QStringLiteral("txtSS10"));
    key(kTei, VbKey::F1);
    EXPECT_EQ(focused(kTei), QStringLiteral("MtxtLS22"));
    EXPECT_EQ(form(kTei)->control<TextBox>(QStringLiteral("MtxtLS22"))->selectedText(), QStringLiteral("4250"));
    EXPECT_EQ(msg(), kRange);

    // With every box valid again, the second check gets its turn and finds the D19 minimum of 9000
    // above its maximum of 4000.
    setText(kTei, QStringLiteral("MtxtLS22"), QStringLiteral("9000"));
    setText(kTei, QStringLiteral("MtxtSS25"), QStringLiteral("4000"));
    key(kTei, VbKey::F1);
    EXPECT_EQ(focused(kTei), QStringLiteral("txtSS19"));
    EXPECT_EQ(msg(), QStringLiteral("D19の最小寸法が最大寸法を超えています。"));
    EXPECT_EQ(Ini::filesWritten(), written);
    EXPECT_NE(takeOffField(kProject, 24), QStringLiteral("9000"));
}

TEST_F(SetteijkTest, AFailingTemplateWriteLeavesBothDatabasesAndTheFileAsTheyWere)
{
    open();
    fillValid();
    const QVariant before = takeOffField(kProject, 15);
    const QString iniBefore = zev(QStringLiteral("D10最小値"));
    // The trigger blocks changes in the template only. The project's database could still be
    // written, so this shows that its change does not remain when the other one fails.
    takeOffExec(kTemplate, QStringLiteral("CREATE TRIGGER no_change BEFORE UPDATE ON 鉄筋基本値 "
                                          "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    msgs.answer(Mb::OK, QStringLiteral("Hiroikhn.mdb に定尺を登録できませんでした。"));
    key(kTei, VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(takeOffField(kProject, 15), before);
    EXPECT_EQ(zev(QStringLiteral("D10最小値")), iniBefore);
    EXPECT_NE(msg(), QStringLiteral("登録しました。"));
    // The typed limits stay in the boxes after the failure, so the user can register again without
    // retyping.
    EXPECT_EQ(text(kTei, QStringLiteral("txtSS10")), QStringLiteral("4000"));
}

TEST_F(SetteijkTest, AProjectDatabaseWithoutTheTableIsNamedAndNothingIsWritten)
{
    open();
    fillValid();
    // The table is dropped after opening, so the form still holds valid limits and the error first
    // appears during registration.
    takeOffExec(kProject, QStringLiteral("DROP TABLE 鉄筋基本値"));
    const QVariant tpl = takeOffField(kTemplate, 15);
    msgs.answer(Mb::OK, QStringLiteral("Hiroi007.mdb に定尺を登録できませんでした。"));
    key(kTei, VbKey::F1);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(takeOffField(kTemplate, 15), tpl);
}

TEST_F(SetteijkTest, AnUnwritableSettingsFileIsReportedAfterTheDatabasesAreStored)
{
    open();
    fillValid();
    // Only the settings file is blocked here. The databases are written before it and keep the new
    // limits even though the file fails.
    blockZavuv();
    msgs.answer(Mb::OK, QStringLiteral("ZAVUV.INI に書き込めませんでした"));
    key(kTei, VbKey::F1);
    // The file is released before the checks, because the activation further down has to write it.
    unblockZavuv();
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(takeOffField(kProject, 15), QStringLiteral("4000"));
    EXPECT_NE(msg(), QStringLiteral("登録しました。"));
    // The next activation rewrites the file from the project's database.
    key(kTei, VbKey::Escape);
    show(kTei);
    EXPECT_EQ(zev(QStringLiteral("D10最小値")), QStringLiteral("4000"));
}

TEST_F(SetteijkTest, EscHidesAndReopeningShowsTheStoredValues)
{
    open();
    const QString stored = text(kTei, QStringLiteral("txtSS10"));
    enterText(kTei, QStringLiteral("txtSS10"), QStringLiteral("6000"));
    key(kTei, VbKey::Escape);
    // Esc hides the form but keeps it loaded, so its boxes would still hold 6000. Showing it again
    // has to read the stored values anew.
    EXPECT_TRUE(nav.isLoaded(kTei));
    EXPECT_FALSE(form(kTei)->isVisible());
    EXPECT_EQ(front(), QStringLiteral("OPTMENU"));
    show(kTei);
    EXPECT_EQ(text(kTei, QStringLiteral("txtSS10")), stored);
}

} // namespace qmv::zoriri::test
