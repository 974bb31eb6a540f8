// The member box and the line entry boxes, driven key by key through their
// named controls; every line is read back from the project file once the
// grid has left it.

#include "DadorTestSupport.h"

#include "platform/core/IniFile.h"
#include "platform/ui/TextBox.h"
#include "shared/schema/Schema.h"
#include "zoriri/forms/placeholders/KEIJO.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace qmv::zoriri::test {
namespace {

using namespace shared::list;

class DadorBoxesTest : public DadorTest {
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
    // Types into the box with the focus (it must be `name`) and presses a key.
    void type(const char* name, const QString& text, int vbKey = VbKey::Return)
    {
        ASSERT_EQ(focusName(), QString::fromUtf8(name));
        TextBox* t = tb(name);
        t->selectAll();
        if (text.isEmpty())
            t->del();
        // Typed keys where there are keys; what an input method brings, as one insertion.
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(t, text);
        else
            t->insert(text);
        deliverKey(t, vbKey);
        settle();
    }
    void press(int vbKey, int shift = 0)
    {
        deliverKey(focused(), vbKey, shift);
        settle();
    }
    // The shape input (a stand-in here) hands on to the cut length when it
    // completes, as the real one does.
    void afterShape()
    {
        dador()->activateWindow();
        grid()->setFocus();
        grid()->setCol(DADOR::PosKirisun);
        grid()->flush();
        settle();
    }
    QString msg2() const { return dador()->control<QLabel>(QStringLiteral("lblMsg2"))->text(); }

    // The road of a new D13 line from the member box to the 本/定 box.
    void typeThinLine()
    {
        type("txtBui", "3");
        type("txtKai", "5");
        press(VbKey::F1);
        type("txtMeisyo", QStringLiteral("柱"));
        press(VbKey::F1);
        type("txtFugo", QStringLiteral("C1"));
        type("txtTori1", "X1");
        type("txtTori2", "Y2");
        type("txtTori3", "Z");
        type("txtFutosa", "13");
        afterShape();
        type("txtKirisun", "2000");
        type("txtHonsu", "4");
        type("txtKasho", "2");
        type("txtHontei", "6");
    }
};

TEST_F(DadorBoxesTest, ANewLineFromTheMemberBoxToThePiecesPerBar)
{
    openDador();
    typeThinLine();
    // A thin bar ends at 本/定: the grid moved on and the member box starts the next line.
    EXPECT_EQ(focusName(), QStringLiteral("txtBui"));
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
    EXPECT_EQ(l.keijoNo, 2);
    EXPECT_EQ(l.kirisun, 2000);
    EXPECT_EQ(l.honsu, 4);
    EXPECT_EQ(l.kasho, 2);
    EXPECT_EQ(l.goukei, 8);
    EXPECT_EQ(l.honTei, 3);
    EXPECT_EQ(l.souKei, 3);
    EXPECT_EQ(l.teijyakuHon, QStringLiteral("3/6.0"));
    EXPECT_EQ(allLines().size(), 3u);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

} // namespace
} // namespace qmv::zoriri::test
