// Every box of a line takes the keyboard with its whole text selected, in
// new-line entry and editing a stored line alike: the keys the clerk types
// replace the proposal, and the line stores what was typed, never the
// proposal with the typing after it. Every key goes to the window with the
// keyboard, as the clerk's keys do.

#include "DadorFormTestSupport.h"

#include "platform/ui/TextBox.h"
#include "shared/entry/ProgramProfile.h"
#include "support/WindowKeys.h"

#include <QApplication>

namespace qmv::shared::test {
namespace {

using namespace shared::list;

// One step of a line: the box that must have the keyboard, what the clerk
// types there with the keys, and the key that ends the step.
struct Step {
    const char* box;
    const char* typed;
    int key = VbKey::Return;
};

// Member 6, floor B1, name 1, mark 6, grid lines X1 / Y1 / Y4, a D13 bar of
// the answered shape (2000), 4 pieces at 2 places, 本/定 as proposed.
const Step kLine[] = {
    {"txtBui", "6"},        {"txtKai", "-1"},   {"txtMeisyoNo", "1"}, {"txtFugoNo", "6"},
    {"txtTori1", "X1"},     {"txtTori2", "Y1"}, {"txtTori3", "Y4"},   {"txtFutosa", "13"},
    {"txtKirisun", "2000"}, {"txtHonsu", "4"},  {"txtKasho", "2"},    {"txtHontei", ""},
};
// The same line of D22, which goes on to its weld box: 3 welds.
const Step kThickLine[] = {
    {"txtBui", "6"},    {"txtKai", "-1"},   {"txtMeisyoNo", "1"}, {"txtFugoNo", "6"},     {"txtTori1", "X1"},
    {"txtTori2", "Y1"}, {"txtTori3", "Y4"}, {"txtFutosa", "22"},  {"txtKirisun", "2000"}, {"txtHonsu", "4"},
    {"txtKasho", "2"},  {"txtHontei", ""},  {"txtAssetu", "3"},
};

// The entry as zoriri's 2 F3 and Dador's F1 open it.
struct Program {
    const char* name;
    const entry::ProgramProfile& (*profile)();
};

void PrintTo(const Program& p, std::ostream* os)
{
    *os << p.name;
}

class DadorBoxSelectionTest : public DadorTest, public ::testing::WithParamInterface<Program> {
protected:
    void SetUp() override
    {
        DadorTest::SetUp();
        app.entry.profile = &GetParam().profile();
        addLines(2);
        shapeAnswer = qmv::test::answerShape(2, 2000);
    }
    QString keyboard() const
    {
        QWidget* w = QApplication::focusWidget();
        return qmv::test::focusWindowForm() + u'/' + (w ? w->objectName() : QString());
    }
    void press(int vbKey, int shift = 0)
    {
        ASSERT_TRUE(qmv::test::keyToFocusWindow(vbKey, shift)) << "no window has the keyboard";
        settle();
        // The shape window gone, the window manager gives the entry its
        // activation back.
        if (QWidget* active = QApplication::activeWindow(); !active || !active->isVisible()) {
            dador()->activateWindow();
            settle();
        }
    }
    // The characters as keys: digits, capitals with Shift, the minus of
    // the number pad.
    void typeKeys(const QString& text)
    {
        for (const QChar c : text) {
            if (c.isDigit())
                press(VbKey::D0 + c.digitValue());
            else if (c >= u'A' && c <= u'Z')
                press(VbKey::A + (c.unicode() - u'A'), VbKey::ShiftMask);
            else if (c == u'-')
                press(VbKey::Subtract);
            else
                FAIL() << "no key types " << qPrintable(QString(c));
            if (HasFatalFailure())
                return;
        }
    }
    // The line typed box by box; each box comes up with its whole text
    // selected, so that what is typed replaces it.
    void typeLine(const Step* from, const Step* to)
    {
        for (const Step* s = from; s != to; ++s) {
            SCOPED_TRACE(s->box);
            ASSERT_TRUE(qmv::test::waitActive(dador())) << qPrintable(keyboard());
            ASSERT_EQ(keyboard(), QStringLiteral("DADOR/") + QString::fromLatin1(s->box));
            auto* box = static_cast<TextBox*>(QApplication::focusWidget());
            EXPECT_EQ(box->selectedText(), box->text()) << "cursor at " << box->cursorPosition();
            typeKeys(QString::fromLatin1(s->typed));
            if (HasFatalFailure())
                return;
            EXPECT_TRUE(s->typed[0] == 0 || box->text() == QString::fromLatin1(s->typed)) << qPrintable(box->text());
            press(s->key);
            if (HasFatalFailure())
                return;
        }
    }
    void expectTheTypedLine(int gyoNo, int diameter = 13)
    {
        SCOPED_TRACE(gyoNo);
        const ListLine l = line(gyoNo);
        EXPECT_EQ(l.bui, 6);
        EXPECT_EQ(l.kai, -1);
        EXPECT_EQ(l.tori1, QStringLiteral("X1"));
        EXPECT_EQ(l.tori2, QStringLiteral("Y1"));
        EXPECT_EQ(l.tori3, QStringLiteral("Y4"));
        EXPECT_EQ(l.futosa, diameter);
        EXPECT_EQ(l.kirisun, 2000);
        EXPECT_EQ(l.honsu, 4);
        EXPECT_EQ(l.kasho, 2);
        EXPECT_EQ(l.goukei, 8);
    }
};

// New lines one after the other: each line's boxes propose what the line
// before holds (its grid line X1 among them), and typing the same values
// over the proposals stores them as typed; the third, of D22, goes on to
// its weld box.
TEST_P(DadorBoxSelectionTest, EveryBoxOfANewLineComesUpSelectedAndTypingReplacesItsProposal)
{
    openDador();
    typeLine(std::begin(kLine), std::end(kLine));
    if (HasFatalFailure())
        return;
    ASSERT_EQ(keyboard(), QStringLiteral("DADOR/txtBui"));
    EXPECT_EQ(dador()->control<TextBox>(QStringLiteral("txtBui"))->text(), QStringLiteral("6"));
    typeLine(std::begin(kLine), std::end(kLine));
    if (HasFatalFailure())
        return;
    ASSERT_EQ(keyboard(), QStringLiteral("DADOR/txtBui"));
    typeLine(std::begin(kThickLine), std::end(kThickLine));
    if (HasFatalFailure())
        return;
    ASSERT_EQ(keyboard(), QStringLiteral("DADOR/txtBui"));
    gotoLine(1);
    ASSERT_EQ(allLines().size(), 5u);
    expectTheTypedLine(3);
    expectTheTypedLine(4);
    expectTheTypedLine(5, 22);
    EXPECT_EQ(line(5).assetu, 3);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// Editing a stored line: F1 in the member box, the page/row pop-up's Enter
// on the last line (fixture line 2: member 1, floor 2, grid line X2), its
// member box; the head typed over box by box as on a new line, and F12
// back to a new line stores it as typed.
TEST_P(DadorBoxSelectionTest, EveryBoxOfTheHeadOfAStoredLineComesUpSelectedAndTypingReplacesIt)
{
    openDador();
    std::vector<ListLine> stored = allLines();
    press(VbKey::F1);
    ASSERT_EQ(dador()->AddUpdateSW, QStringLiteral("UPDATE"));
    press(VbKey::Return);
    ASSERT_EQ(cell(QStringLiteral("行No")), QStringLiteral("2"));
    typeLine(std::begin(kLine), std::begin(kLine) + 7);
    if (HasFatalFailure())
        return;
    // The list has the keyboard on the line's diameter, its cells edited
    // in place.
    EXPECT_EQ(grid()->Col(), DADOR::PosFutosa);
    press(VbKey::F12);
    ASSERT_EQ(keyboard(), QStringLiteral("DADOR/txtBui"));
    gotoLine(1);
    const std::vector<ListLine> after = allLines();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].tori1, stored[0].tori1);
    const ListLine& l = after[1];
    EXPECT_EQ(l.bui, 6);
    EXPECT_EQ(l.kai, -1);
    EXPECT_EQ(l.tori1, QStringLiteral("X1"));
    EXPECT_EQ(l.tori2, QStringLiteral("Y1"));
    EXPECT_EQ(l.tori3, QStringLiteral("Y4"));
    EXPECT_EQ(l.futosa, stored[1].futosa);
    EXPECT_EQ(l.goukei, stored[1].goukei);
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Programs, DadorBoxSelectionTest,
                         ::testing::Values(Program{"Zoriri", &entry::zoririProfile},
                                           Program{"Dador", &entry::dadorProfile}),
                         [](const ::testing::TestParamInfo<Program>& i) { return std::string(i.param.name); });

} // namespace
} // namespace qmv::shared::test
