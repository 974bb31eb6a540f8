// zoriri's whole-list tally (JS) on the desktop, in the processing-date
// mode: its print panel's project pick (datasentaku) and the questions of
// its actual-weight report, input boxes that come up as windows of their
// own. Each key typed and each button clicked through the X server; after
// each window's end the tally has the keyboard again.

#include "DesktopTest.h"

#include "../zoriri/print/DetailPrintTest.h"

#include "platform/core/SystemInfo.h"
#include "platform/ui/TextBox.h"

#include <QPushButton>

namespace qmv::zoriri::test {
namespace {

using namespace qmv::test;

class DesktopTallyTest : public OnTheDesktop<DetailPrintTest> {
protected:
    SystemInfoPin pin{QDateTime(QDate(2025, 6, 3), QTime(9, 0))};

    void setUpOnTheDesktop() override
    {
        app.session.ShukkabiMode = 2;
        line(1, 13, 1, 2500, 4,
             {{"伸定尺", 7.0}, {"伸総計", 1}, {"伸本定", 1}, {"予備4", 1}, {"予備7", "25/06/02"}, {"部位", 1}, {"階", 1}});
        nav.hide(current());
        nav.show(QStringLiteral("JS"));
        expectKeyboardIn(nav, "JS");
        if (HasFatalFailure())
            return;
        // The print panel, its date accepted box by box: the report buttons act.
        DESKTOP_TYPE(VbKey::F1);
        for (int i = 0; i < 3; ++i)
            DESKTOP_TYPE(VbKey::Return);
        ASSERT_TRUE(button("Command5")->isEnabled()) << keyboardName().toStdString();
    }
    Form* tally() const { return nav.form(QStringLiteral("JS")); }
    QPushButton* button(const char* name) const { return tally()->control<QPushButton>(QString::fromLatin1(name)); }
    // An input box worked by keys typed once it has the keyboard.
    std::function<void(QWidget*)> typing(const char* text, int endKey, int shift, bool* cameUp)
    {
        return [text, endKey, shift, cameUp](QWidget* box) {
            *cameUp = waitActive(box);
            if ((*text && !typeText(QString::fromLatin1(text))) || !typeKey(endKey, shift))
                ADD_FAILURE() << "keys meant for the input box reached no window of the program; the keyboard: "
                              << keyboardName().toStdString();
        };
    }
};

// 選択 in the print panel opens the project pick with the keyboard in its
// number box; a number typed marks that project; the pick's end key and the
// window manager's close give the keyboard back to the tally's button.
TEST_F(DesktopTallyTest, TheProjectPickGivesTheKeyboardBackToTheTally)
{
    expectEachEndGivesTheKeyboardBack(
        nav,
        [this] {
            DESKTOP_CLICK(button("Command5"));
            expectKeyboardIn(nav, "datasentaku", QStringLiteral("txtKojNo"));
            if (HasFatalFailure())
                return;
            DESKTOP_TEXT("1");
            DESKTOP_TYPE(VbKey::Return);
        },
        "datasentaku", "JS", QStringLiteral("Command5"));
    EXPECT_EQ(app.session.dbTorvel->scalar(QStringLiteral("SELECT 予備 FROM 工事テーブル WHERE 番号 = 1")).toString(),
              QStringLiteral("0"));
}

// The actual-weight report asks its dates in input boxes, windows of their
// own with the keyboard in their text: the start date typed and Enter, the
// end date given up by Esc or by the window manager's close, which reports
// nothing; the tally has the keyboard again on the report's button.
TEST_F(DesktopTallyTest, TheReportsInputBoxesComeUpAsWindowsAndGiveTheKeyboardBack)
{
    for (const WindowEnd& end : {kEscEnd, kManagersClose}) {
        SCOPED_TRACE(end.what);
        bool startAsked = false, endAsked = false;
        msgs.answerInputOnScreen(typing("25/06/01", VbKey::Return, 0, &startAsked), QStringLiteral("集計する開始"));
        msgs.answerInputOnScreen(typing("", end.key, end.shift, &endAsked), QStringLiteral("集計する終了"));
        msgs.answer(Mb::Yes, QStringLiteral("この現場だけの集計ですか？"));
        rec.clearOps();
        DESKTOP_CLICK(button("Command4"));
        EXPECT_TRUE(startAsked);
        EXPECT_TRUE(endAsked);
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
        EXPECT_TRUE(rec.ofKind(PrintOp::EndDoc).isEmpty());
        expectKeyboardIn(nav, "JS", QStringLiteral("Command4"));
    }
}

} // namespace
} // namespace qmv::zoriri::test
