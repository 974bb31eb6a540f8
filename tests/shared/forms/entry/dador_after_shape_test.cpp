// Where a new line goes after the shape window, for each kind of shape: a
// straight bar on to its count, a bent shape into the cut-length box, which
// says that it holds the cut length and has the worked-out cut selected, so
// Enter takes it and a figure typed replaces it.

#include "DadorFormTestSupport.h"

#include "support/EntryTesting.h"

#include "platform/ui/TextBox.h"

#include <QLabel>

namespace qmv::shared::test {
namespace {

class DadorAfterShapeTest : public DadorTest {
protected:
    void SetUp() override
    {
        DadorTest::SetUp();
        addLines(2);
    }
    TextBox* tb(const char* name) const { return dador()->control<TextBox>(QString::fromUtf8(name)); }
    QString focusName() const { return focused() ? focused()->objectName() : QString(); }
    void type(const char* name, const QString& text)
    {
        ASSERT_EQ(focusName(), QString::fromUtf8(name));
        qmv::test::typeIntoBox(tb(name), text, VbKey::Return);
        settle();
    }
    bool shown(const char* name) const { return dador()->findChild<QWidget*>(QString::fromLatin1(name))->isVisible(); }
    QString labelText(const char* name) const { return dador()->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    // A new line from the member box up to its diameter, D13.
    void typeUpToTheShape()
    {
        type("txtBui", "3");
        type("txtKai", "5");
        deliverKey(focused(), VbKey::F1);
        settle();
        type("txtMeisyo", QStringLiteral("柱"));
        deliverKey(focused(), VbKey::F1);
        settle();
        type("txtFugo", QStringLiteral("C1"));
        type("txtTori1", "X1");
        type("txtTori2", "Y2");
        type("txtTori3", "Z");
        type("txtFutosa", "13");
    }
};

TEST_F(DadorAfterShapeTest, AStraightBarGoesOnToTheCountABentShapeStopsInTheCutLengthBox)
{
    struct Case {
        int shape;
        int cut;
    };
    const Case cases[] = {{1, 3600}, {2, 3600}, {3, 2450}, {4, 1800}, {5, 1320}, {6, 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        shapeAnswer = qmv::test::answerShape(c.shape, c.cut);
        openDador();
        typeUpToTheShape();
        // The cut the line's shape works out (a closed hoop's is 2 × a).
        const QString cut = tb("txtKirisun")->text();
        EXPECT_EQ(cut, QString::number(c.shape == 5 ? 2 * c.cut : c.cut));
        if (c.shape == 1) {
            EXPECT_EQ(focusName(), QStringLiteral("txtHonsu"));
            EXPECT_FALSE(shown("pnlKirisun"));
            EXPECT_EQ(labelText("lblMsg2"), QStringLiteral("鉄筋本数を入力する"));
        } else {
            // The box says what it holds: its caption and the message line.
            EXPECT_EQ(focusName(), QStringLiteral("txtKirisun"));
            EXPECT_TRUE(shown("pnlKirisun"));
            EXPECT_TRUE(shown("lblpnlKirisun"));
            EXPECT_EQ(labelText("lblpnlKirisun"), QStringLiteral("切寸法"));
            EXPECT_EQ(labelText("lblMsg2"), QStringLiteral("切寸法を入力する"));
            EXPECT_EQ(tb("txtKirisun")->selectedText(), cut);
            // Enter takes the worked-out cut and goes on to the count.
            type("txtKirisun", cut);
            EXPECT_EQ(focusName(), QStringLiteral("txtHonsu"));
        }
        EXPECT_EQ(cell(QStringLiteral("伸切寸")), QLocale(QLocale::English).toString(cut.toInt()));
        escape();
        settle();
        ASSERT_EQ(current(), QStringLiteral("SUBMENU"));
    }
}

// What is typed into the cut-length box after a bent shape is the cut: a
// count typed there as after a straight bar becomes 8 m.
TEST_F(DadorAfterShapeTest, ACountTypedIntoTheCutLengthBoxIsTakenAsTheCut)
{
    shapeAnswer = qmv::test::answerShape(2, 3600);
    openDador();
    typeUpToTheShape();
    ASSERT_EQ(focusName(), QStringLiteral("txtKirisun"));
    type("txtKirisun", "8");
    EXPECT_EQ(focusName(), QStringLiteral("txtHonsu"));
    EXPECT_EQ(cell(QStringLiteral("伸切寸")), QStringLiteral("8,000"));
}

} // namespace
} // namespace qmv::shared::test
