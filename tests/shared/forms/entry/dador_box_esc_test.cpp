// Esc and the window's close in each box of a line being typed: Esc does
// what the box gives it (the name and mark typed by hand go back to their
// number boxes, every other box ends the entry as the member box does), and
// the window's close ends the entry from any box. The stored lines stay.

#include "DadorFormTestSupport.h"

#include "platform/ui/TextBox.h"
#include "support/WindowKeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>

namespace qmv::shared::test {
namespace {

using namespace shared::list;

class DadorBoxEscTest : public DadorTest {
protected:
    void SetUp() override
    {
        DadorTest::SetUp();
        // The shape window answers shape 2 with a first dimension of 2000.
        shapeAnswer = qmv::test::answerShape(2, 2000);
        addLines(6);
    }
    bool press(int vbKey)
    {
        const bool reached = qmv::test::keyToFocusWindow(vbKey);
        settle();
        return reached;
    }
    void type(const char* digits)
    {
        for (const char* c = digits; *c; ++c)
            ASSERT_TRUE(press(VbKey::D0 + (*c - '0')));
        ASSERT_TRUE(press(VbKey::Return));
    }
    QString focusName() const
    {
        QWidget* w = QApplication::focusWidget();
        return w && qmv::test::focusWindowForm() == QStringLiteral("DADOR") ? w->objectName() : QString();
    }
    // A new line typed box by box as far as `box` (D13; D19 for the welds,
    // which thick bars type), which then has the keyboard.
    void walkTo(const QString& box)
    {
        openDador();
        for (int i = 0; i < 20 && focusName() != box; ++i) {
            // The window manager gives the entry its activation back when
            // the shape window goes.
            if (focusName().isEmpty() && current() == QStringLiteral("DADOR")) {
                dador()->activateWindow();
                settle();
                continue;
            }
            const QString at = focusName();
            if (at == QStringLiteral("txtBui"))
                type("3");
            else if (at == QStringLiteral("txtKai"))
                type("5");
            else if (at == QStringLiteral("txtMeisyoNo") || at == QStringLiteral("txtFugoNo"))
                ASSERT_TRUE(press(box == QString(at).remove(QStringLiteral("No")) ? VbKey::F1 : VbKey::Return));
            else if (at.startsWith(QStringLiteral("txtTori")))
                ASSERT_TRUE(press(VbKey::Return));
            else if (at == QStringLiteral("txtFutosa"))
                type(box == QStringLiteral("txtAssetu") ? "19" : "13");
            else if (at == QStringLiteral("txtKirisun"))
                type("2000");
            else if (at == QStringLiteral("txtHonsu"))
                type("4");
            else if (at == QStringLiteral("txtKasho"))
                type("2");
            else if (at == QStringLiteral("txtHontei"))
                type("6");
            else
                FAIL() << "the keyboard is in " << at.toStdString() << " on the way to " << box.toStdString();
            if (HasFatalFailure())
                return;
        }
        ASSERT_EQ(focusName(), box);
    }
    // The entry ended: the second menu is back and the stored lines are as
    // they were (what becomes of the line in hand is the end's own rule).
    void expectEnded()
    {
        EXPECT_FALSE(nav.isLoaded(QStringLiteral("DADOR")));
        EXPECT_EQ(current(), QStringLiteral("SUBMENU"));
        const std::vector<ListLine> lines = allLines();
        ASSERT_GE(lines.size(), 6u);
        for (int n = 1; n <= 6; ++n) {
            EXPECT_EQ(lines[size_t(n - 1)].gyoNo, n);
            EXPECT_EQ(lines[size_t(n - 1)].meisyo, QStringLiteral("FG%1").arg(n));
        }
    }
};

// The boxes of a line in the order they are typed; the name and mark typed
// by hand are reached with F1 in their number boxes.
constexpr const char* kBoxes[] = {"txtBui",   "txtKai",    "txtMeisyoNo", "txtMeisyo",  "txtFugoNo",
                                  "txtFugo",  "txtTori1",  "txtTori2",    "txtTori3",   "txtFutosa",
                                  "txtKirisun", "txtHonsu", "txtKasho",   "txtHontei",  "txtAssetu"};

bool typedByHand(const char* box)
{
    return qstrcmp(box, "txtMeisyo") == 0 || qstrcmp(box, "txtFugo") == 0;
}

std::vector<const char*> boxes(bool byHand)
{
    std::vector<const char*> out;
    for (const char* b : kBoxes)
        if (typedByHand(b) == byHand)
            out.push_back(b);
    return out;
}

class DadorEscInBoxTest : public DadorBoxEscTest, public ::testing::WithParamInterface<const char*> {};

// Every box of the line but the name and mark typed by hand: Esc ends the
// entry, as in the member box.
TEST_P(DadorEscInBoxTest, EscEndsTheEntry)
{
    walkTo(QString::fromUtf8(GetParam()));
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(press(VbKey::Escape));
    expectEnded();
}

INSTANTIATE_TEST_SUITE_P(Boxes, DadorEscInBoxTest, ::testing::ValuesIn(boxes(false)),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

class DadorCloseInBoxTest : public DadorBoxEscTest, public ::testing::WithParamInterface<const char*> {};

// The window's close ends the entry from every box.
TEST_P(DadorCloseInBoxTest, TheWindowsCloseEndsTheEntry)
{
    walkTo(QString::fromUtf8(GetParam()));
    if (HasFatalFailure())
        return;
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QApplication::instance()->notify(dador(), &close);
    settle();
    expectEnded();
}

INSTANTIATE_TEST_SUITE_P(Boxes, DadorCloseInBoxTest, ::testing::ValuesIn(kBoxes),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

class DadorEscInTextBoxTest : public DadorBoxEscTest, public ::testing::WithParamInterface<const char*> {};

// The name and mark typed by hand: Esc empties the box and goes back to
// its number box; there Esc ends the entry.
TEST_P(DadorEscInTextBoxTest, EscGoesBackToTheNumberBoxAndThenEnds)
{
    const QString textBox = QString::fromUtf8(GetParam());
    walkTo(textBox);
    if (HasFatalFailure())
        return;
    auto* t = dador()->control<TextBox>(textBox);
    t->setText(QStringLiteral("AB"));
    ASSERT_TRUE(press(VbKey::Escape));
    EXPECT_TRUE(nav.isLoaded(QStringLiteral("DADOR")));
    EXPECT_EQ(focusName(), textBox + QStringLiteral("No"));
    EXPECT_TRUE(t->text().isEmpty());
    ASSERT_TRUE(press(VbKey::Escape));
    expectEnded();
}

INSTANTIATE_TEST_SUITE_P(Boxes, DadorEscInTextBoxTest, ::testing::ValuesIn(boxes(true)),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace
} // namespace qmv::shared::test
