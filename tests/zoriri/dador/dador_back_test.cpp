// Going back with ← through the boxes of a new line: each box returns to the
// box before it, which shows what this line holds (never the line above), and
// confirming from there stores what the user typed.

#include "DadorTestSupport.h"

#include "support/EntryTesting.h"

#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "zoriri/forms/KEIJO.h"

#include <QLabel>

namespace qmv::zoriri::test {
namespace {

using namespace shared::list;

// One step of typing a line: the box that has the focus, the text typed into
// it (none: the key only) and the key that ends the step.
struct Step {
    const char* box;
    const char* text;
    int key;
};

// The road of a new D13 line from the member box to the 本/定 box. The line
// above (fixture line 2) holds member 1, floor 2, FG2, F2, X2, 2 × 3.
const Step kRoad[] = {
    {"txtBui", "3", VbKey::Return},     {"txtKai", "5", VbKey::Return},     {"txtMeisyoNo", nullptr, VbKey::F1},
    {"txtMeisyo", "柱", VbKey::Return}, {"txtFugoNo", nullptr, VbKey::F1},  {"txtFugo", "C1", VbKey::Return},
    {"txtTori1", "X1", VbKey::Return},  {"txtTori2", "Y2", VbKey::Return},  {"txtTori3", "Z", VbKey::Return},
    {"txtFutosa", "13", VbKey::Return}, {"txtKirisun", "2000", VbKey::Return}, {"txtHonsu", "4", VbKey::Return},
    {"txtKasho", "2", VbKey::Return},   {"txtHontei", "6", VbKey::Return},
};

class DadorBackTest : public DadorTest {
protected:
    void SetUp() override
    {
        DadorTest::SetUp();
        addLines(2);
        // Shape 2 of the stand-in: a straight bar of 2000, cut 2000.
        KEIJO::setScript([] {
            KeijoAnswer a;
            a.keijoNo = 2;
            a.sunpo[0] = 2000;
            a.kirisun = 2000;
            return std::optional<KeijoAnswer>(a);
        });
    }
    TextBox* tb(const char* name) const { return dador()->control<TextBox>(QString::fromUtf8(name)); }
    QString focusName() const { return focused() ? focused()->objectName() : QString(); }
    void press(int vbKey)
    {
        deliverKey(focused(), vbKey);
        settle();
    }
    // Runs one step; after the diameter the shape input (scripted) has
    // completed and the entry goes on to the cut length as it does.
    void run(const Step& s, bool withKey = true)
    {
        ASSERT_EQ(focusName(), QString::fromUtf8(s.box));
        if (s.text) {
            tb(s.box)->selectAll();
            const QString t = QString::fromUtf8(s.text);
            tb(s.box)->insert(t);
        }
        if (!withKey)
            return;
        press(s.key);
        if (QByteArray(s.box) == "txtFutosa" && s.key == VbKey::Return) {
            dador()->activateWindow();
            grid()->setFocus();
            grid()->setCol(DADOR::PosKirisun);
            grid()->flush();
            settle();
        }
    }
    // Goes on along the road from the box that has the focus.
    void runFrom(int from)
    {
        const int n = int(std::size(kRoad));
        for (int i = from; i < n; ++i) {
            if (focusName() != QString::fromUtf8(kRoad[i].box))
                continue;
            run(kRoad[i]);
            if (HasFatalFailure())
                return;
        }
    }
};

TEST_F(DadorBackTest, EveryBoxGoesBackToTheBoxBeforeWhichShowsThisLineAndConfirmingStoresWhatWasTyped)
{
    struct Case {
        const char* box;   // where ← is pressed, after typing
        const char* back;  // the box the focus goes back to
    };
    const Case cases[] = {
        {"txtKai", "txtBui"},        {"txtMeisyoNo", "txtKai"},  {"txtMeisyo", "txtKai"},
        {"txtFugoNo", "txtMeisyoNo"}, {"txtFugo", "txtMeisyoNo"}, {"txtTori1", "txtFugoNo"},
        {"txtTori2", "txtTori1"},    {"txtTori3", "txtTori2"},    {"txtFutosa", "txtTori1"},
        {"txtHonsu", "txtKirisun"},  {"txtKasho", "txtHonsu"},    {"txtHontei", "txtKasho"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        openDador();
        int i = 0;
        while (QByteArray(kRoad[i].box) != c.box) {
            run(kRoad[i++]);
            ASSERT_FALSE(HasFatalFailure());
        }
        run(kRoad[i], false);
        press(VbKey::Left);
        ASSERT_EQ(focusName(), QString::fromUtf8(c.back));
        // Every box of the line typed so far shows this line's value.
        for (int j = 0; j < i; ++j) {
            if (kRoad[j].text) {
                EXPECT_EQ(tb(kRoad[j].box)->text(), QString::fromUtf8(kRoad[j].text)) << kRoad[j].box;
            }
        }
        // Confirm the box gone back to as it stands, and go on.
        int back = 0;
        while (QByteArray(kRoad[back].box) != c.back)
            ++back;
        press(VbKey::Return);
        if (QByteArray(c.back) == "txtFutosa") {
            dador()->activateWindow();
            grid()->setFocus();
            grid()->setCol(DADOR::PosKirisun);
            grid()->flush();
            settle();
        }
        runFrom(back + 1);
        ASSERT_EQ(focusName(), QStringLiteral("txtBui"));  // the line closed
        gotoLine(1);
        const ListLine l = line(3);
        EXPECT_EQ(l.bui, 3);
        EXPECT_EQ(l.kai, 5);
        EXPECT_EQ(l.meisyo, QStringLiteral("柱"));
        EXPECT_EQ(l.fugo, QStringLiteral("C1"));
        EXPECT_EQ(l.tori1, QStringLiteral("X1"));
        EXPECT_EQ(l.tori2, QStringLiteral("Y2"));
        EXPECT_EQ(l.tori3, QStringLiteral("Z"));
        EXPECT_EQ(l.futosa, 13);
        EXPECT_EQ(l.kirisun, 2000);
        EXPECT_EQ(l.honsu, 4);
        EXPECT_EQ(l.kasho, 2);
        EXPECT_EQ(l.goukei, 8);
        EXPECT_EQ(l.teijyakuHon, QStringLiteral("3/6.0"));
        EXPECT_EQ(allLines().size(), 3u);
        EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
        // Next case on the same two lines.
        escape();
        settle();
        ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
        DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))
            ->exec(QStringLiteral("DELETE FROM 加工テーブル WHERE 行No > 2"));
    }
}

} // namespace
} // namespace qmv::zoriri::test
