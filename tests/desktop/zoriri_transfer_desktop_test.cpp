// The transfer screens on the desktop: the header typed into its boxes, F1
// posts the plan, and the box that says the transfer is done, a window of
// its own answered with Enter through the X server, gives the keyboard back
// to the screen the transfer ends on.

#include "DesktopTest.h"

#include "../zoriri/transfer/TransferFixture.h"

#include "shared/forms/transfer/TransferVariants.h"
#include "support/TransferPosts.h"
#include "zoriri/forms/TNSOMENU.h"

#include <QLineEdit>

#include <string>

namespace qmv::zoriri::test {
namespace {

using namespace qmv::test;

class DesktopTransferTest : public OnTheDesktop<TransferTest> {
protected:
    void setUpOnTheDesktop() override
    {
        for (int n = 1; n <= 4; ++n)
            bar(n, 13, 7.0, 1, 1500, 2, {{"形状No", 1}});
    }
};

// The plain transfer stays on its screen with the keyboard in its first box,
// ready for the next; the shape transfer goes back to the transfer menu, which has the
// keyboard.
TEST_F(DesktopTransferTest, TheDoneBoxGivesTheKeyboardBackToTheScreenTheTransferEndsOn)
{
    const struct {
        int key;
        const char* form;
        const char* endsOn;
        const char* control;  // where the keyboard is after the box ("" the menu's own)
    } cases[] = {{VbKey::F1, "TNSO", "TNSO", "txtYear"}, {VbKey::F5, "KEJOTNSO", "TNSOMENU", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        genba->exec("UPDATE 加工テーブル SET 転日付 = NULL, ネジ転日付 = NULL");
        // The transfer menu, unless the last case ended on it: a window
        // hidden and shown again at once may get its activation from the
        // window manager before its unmap is through, and lose it.
        if (current() != QStringLiteral("TNSOMENU")) {
            nav.hide(current());
            nav.show(QStringLiteral("TNSOMENU"));
        }
        ASSERT_TRUE(waitActive(nav.form(QStringLiteral("TNSOMENU")))) << keyboardName().toStdString();
        DESKTOP_TYPE(c.key);
        Form* screen = nav.form(QString::fromLatin1(c.form));
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(waitActive(screen)) << keyboardName().toStdString();
        // The date boxes take today's date; Enter accepts each and goes on.
        ASSERT_EQ(keyboardControl(screen), QStringLiteral("txtYear")) << keyboardName().toStdString();
        for (const char* next : {"txtMonth", "txtDay", "txtKojNo"}) {
            DESKTOP_TYPE(VbKey::Return);
            ASSERT_EQ(keyboardControl(screen), QString::fromLatin1(next)) << keyboardName().toStdString();
        }
        DESKTOP_TEXT("23");
        DESKTOP_TYPE(VbKey::Return);
        // The project's yard is filled in, and the keyboard goes on to the transfer button.
        EXPECT_EQ(screen->control<QLineEdit>(QStringLiteral("txtKoba"))->text(), QStringLiteral("2"));
        ASSERT_EQ(keyboardControl(screen), QStringLiteral("cmdTnso")) << keyboardName().toStdString();
        BoxAnswered seen;
        answerBoxWithKeys(msgs, {VbKey::Return}, &seen, QStringLiteral("転送終了"));
        DESKTOP_TYPE(VbKey::F1);
        EXPECT_EQ(msgs.pending(), 0) << "no box came";
        EXPECT_TRUE(seen.cameUp);
        EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("転日付 = '2024/05/03'")), 4);
        Form* after = nav.form(QString::fromLatin1(c.endsOn));
        ASSERT_NE(after, nullptr);
        ASSERT_TRUE(waitActive(after)) << keyboardName().toStdString();
        EXPECT_EQ(keyboardForm(), QString::fromLatin1(c.endsOn));
        if (*c.control) {
            EXPECT_EQ(keyboardControl(after), QString::fromLatin1(c.control)) << keyboardName().toStdString();
        }
        // Esc there goes back as the screen's end key.
        if (after->formName() != QStringLiteral("TNSOMENU")) {
            DESKTOP_TYPE(VbKey::Escape);
            EXPECT_TRUE(waitActive(nav.form(QStringLiteral("TNSOMENU")))) << keyboardName().toStdString();
        }
    }
}

// On every transfer screen, the clerk who types the yard after a stock
// project that fills it in (the keyboard then on 転送) has the yard typed:
// the digit goes to the yard box, its Enter goes on to 重量入力, nothing is
// posted until F1, and F1 posts to the yard typed.
TEST_F(DesktopTransferTest, AYardTypedAfterTheProjectIsTheYardPosted)
{
    for (const QString& form : transferFormNames()) {
        SCOPED_TRACE(form.toStdString());
        const TransferVariant v = *transferVariant(form);
        genba->exec("UPDATE 加工テーブル SET 転日付 = NULL, ネジ転日付 = NULL");
        const QString menu = v.again ? QStringLiteral("STNSOMENU") : QStringLiteral("TNSOMENU");
        if (current() != menu) {
            nav.hide(current());
            nav.show(menu);
        }
        ASSERT_TRUE(waitActive(nav.form(menu))) << keyboardName().toStdString();
        int key = 0;
        for (const TNSOMENU::TransferEntry& e : TNSOMENU::transferEntries())
            if (QString::fromLatin1(e.form[v.again]) == form)
                key = e.key;
        ASSERT_NE(key, 0);
        DESKTOP_TYPE(key);
        Form* screen = nav.form(form);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(waitActive(screen)) << keyboardName().toStdString();
        if (v.rangePanel)
            for (const char* next : {"txtStartGyo", "txtEndPage", "txtEndGyo", "txtYear"}) {
                DESKTOP_TEXT(next == std::string("txtYear") ? "4" : "1");
                DESKTOP_TYPE(VbKey::Return);
                ASSERT_EQ(keyboardControl(screen), QString::fromLatin1(next)) << keyboardName().toStdString();
            }
        ASSERT_EQ(keyboardControl(screen), QStringLiteral("txtYear")) << keyboardName().toStdString();
        for (const char* next : {"txtMonth", "txtDay", "txtKojNo"}) {
            DESKTOP_TYPE(VbKey::Return);
            ASSERT_EQ(keyboardControl(screen), QString::fromLatin1(next)) << keyboardName().toStdString();
        }
        const QString before = transferRowCounts();
        DESKTOP_TEXT("23");
        DESKTOP_TYPE(VbKey::Return);
        ASSERT_EQ(keyboardControl(screen), QStringLiteral("cmdTnso")) << keyboardName().toStdString();
        DESKTOP_TEXT("3");
        EXPECT_EQ(keyboardControl(screen), QStringLiteral("txtKoba")) << keyboardName().toStdString();
        EXPECT_EQ(screen->control<QLineEdit>(QStringLiteral("txtKoba"))->text(), QStringLiteral("3"));
        DESKTOP_TYPE(VbKey::Return);
        EXPECT_EQ(keyboardControl(screen), QStringLiteral("cmdSyuusei")) << keyboardName().toStdString();
        EXPECT_EQ(transferRowCounts(), before) << "an Enter meant for a box posted";
        BoxAnswered seen;
        answerBoxWithKeys(msgs, {VbKey::Return}, &seen, QStringLiteral("転送終了"));
        DESKTOP_TYPE(VbKey::F1);
        EXPECT_EQ(msgs.pending(), 0) << "no box came";
        EXPECT_EQ(count(*genba, QStringLiteral("加工テーブル"), QStringLiteral("転日付 = '2024/05/03'")), 4);
        EXPECT_EQ(transferDestinations(), transferDestinationsOf(kTarget, 3));
    }
}

} // namespace
} // namespace qmv::zoriri::test
