// Dador's entry on the desktop, editing registered lines and leaving a line
// being typed: F12 from a cell clicked in the list, from a cell being typed
// and after the shape window; Delete and Insert on the page/row column; Esc
// and Alt+F4 in the boxes the window system hands the keyboard to. Every key
// is typed and every click made through the X server.

#include "DesktopTest.h"

#include "../dador/DadorTestSupport.h"

#include "platform/core/SystemInfo.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/list/ListRepository.h"
#include "support/EntryTesting.h"
#include "shared/forms/entry/DADOR.h"

#include <QLabel>
#include <QTableView>

namespace qmv::dador::test {
namespace {

using namespace qmv::test;
using shared::list::ListLine;
using shared::list::ListRepository;
using shared::DADOR;

class DesktopDadorEditTest : public DadorTest {
protected:
    static std::shared_ptr<Database> list() { return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")); }

    void SetUp() override
    {
        ASSERT_TRUE(systemKeysAvailable()) << "no X server that takes typed keys (run in the desktop pass)";
        makeDataFolder();
        ListRepository stored(*list());
        for (int gyoNo : {1, 2, 3, 4, 5, 6})
            stored.insert(entryFixtureLine(gyoNo));
        start();
        ASSERT_TRUE(waitActive(nav.form(QStringLiteral("SUBMENU")))) << keyboardName().toStdString();
        // F1 on the start form: the entry, its member box with the keyboard.
        DESKTOP_TYPE(VbKey::F1);
        ASSERT_NE(entry(), nullptr);
        ASSERT_TRUE(waitActive(entry())) << keyboardName().toStdString();
        ASSERT_EQ(keyboardControl(entry()), QStringLiteral("txtBui"));
    }
    DADOR* entry() const { return qobject_cast<DADOR*>(nav.form(QStringLiteral("DADOR"))); }
    TextBox* box(const char* name) const { return entry()->control<TextBox>(QString::fromUtf8(name)); }
    // F1 in the member box: editing, the page/row pop-up with the keyboard.
    void editing()
    {
        DESKTOP_TYPE(VbKey::F1);
        ASSERT_EQ(entry()->AddUpdateSW, QStringLiteral("UPDATE"));
        ASSERT_TRUE(waitActive(nav.form(QStringLiteral("PgGyoCntFrm")))) << keyboardName().toStdString();
    }
    void click(int position, int col)
    {
        QTableView* view = entry()->grid()->view();
        const QRect cell = view->visualRect(view->model()->index(position, col));
        ASSERT_TRUE(cell.isValid());
        // Through the X server: the window manager activates the window under
        // the pointer, as for the user.
        ASSERT_TRUE(clickAt(view->viewport(), cell.center()));
        ASSERT_TRUE(waitActive(entry())) << keyboardName().toStdString();
        ASSERT_EQ(entry()->grid()->currentPosition(), position);
        ASSERT_EQ(entry()->grid()->Col(), col);
    }
    // The new line after F12: its 新規 panel, no other box's panel, the
    // member box with the keyboard and its proposal selected, so the member
    // typed replaces it.
    void expectNewLineMemberBox()
    {
        ASSERT_TRUE(waitActive(entry())) << keyboardName().toStdString();
        EXPECT_EQ(entry()->AddUpdateSW, QStringLiteral("ADD"));
        EXPECT_EQ(entry()->grid()->AddNewMode(), 1);
        EXPECT_TRUE(entry()->control<QWidget>(QStringLiteral("pnlBKMF"))->isVisible());
        EXPECT_EQ(entry()->control<QLabel>(QStringLiteral("LblAddUpdate"))->text(), QStringLiteral("新規"));
        for (const char* p : {"pnlTori", "pnlFutosa", "pnlKirisun", "pnlHonsu", "pnlKasho", "pnlHontei", "pnlAssetu"})
            EXPECT_FALSE(entry()->control<QWidget>(QString::fromUtf8(p))->isVisible()) << p;
        EXPECT_EQ(entry()->control<QLabel>(QStringLiteral("lblMsg2"))->text(), QStringLiteral("部位を入力。"));
        ASSERT_EQ(keyboardControl(entry()), QStringLiteral("txtBui")) << keyboardName().toStdString();
        DESKTOP_TEXT("3");
        EXPECT_EQ(box("txtBui")->text(), QStringLiteral("3"));
    }
    // Esc in the box that has the keyboard (or Alt+F4 on the window) ends
    // the entry: the start form is back, the stored lines as `counts` says.
    void expectLeftWith(int vbKey, int shift, const QList<int>& counts)
    {
        DESKTOP_TYPE(vbKey, shift);
        EXPECT_TRUE(waitUntil([this] { return !nav.isLoaded(QStringLiteral("DADOR")); }))
            << keyboardName().toStdString();
        EXPECT_TRUE(waitActive(nav.form(QStringLiteral("SUBMENU")))) << keyboardName().toStdString();
        QList<int> stored;
        for (const ListLine& l : ListRepository(*list()).lines())
            stored << l.honsu.value_or(0);
        EXPECT_EQ(stored.mid(0, counts.size()), counts);
    }
};

// The issue's own way: a diameter typed into a clicked cell, Enter through
// the shape window and the counts to the standard length, F12; then the
// member box takes the new line and Esc in the floor box leaves.
TEST_F(DesktopDadorEditTest, F12AfterTheShapeWindowEndsOnTheNewLinesMemberBox)
{
    editing();
    click(2, DADOR::PosFutosa);
    DESKTOP_TEXT("16");
    DESKTOP_TYPE(VbKey::Return);
    Form* shape = nav.form(QStringLiteral("KEIJO"));
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(waitActive(shape)) << keyboardName().toStdString();
    for (int i = 0; i < 8 && entry()->grid()->Col() != DADOR::PosTeiHon; ++i)
        DESKTOP_TYPE(VbKey::Return);
    ASSERT_TRUE(waitActive(entry())) << keyboardName().toStdString();
    ASSERT_EQ(entry()->grid()->Col(), DADOR::PosTeiHon);
    DESKTOP_TYPE(VbKey::F12);
    expectNewLineMemberBox();
    DESKTOP_TYPE(VbKey::Return);
    EXPECT_EQ(keyboardControl(entry()), QStringLiteral("txtKai"));
    expectLeftWith(VbKey::Escape, 0, {2, 2, 2, 2, 2, 2});
    EXPECT_EQ(ListRepository(*list()).byNumber(3).value_or(ListLine{}).futosa, 16);
}

// F12 while a count is being typed into a clicked cell: the count is
// stored, and the member box takes the new line's first digit in place of
// the proposal.
TEST_F(DesktopDadorEditTest, F12WhileACellIsTypedStoresItAndEndsOnTheNewLine)
{
    editing();
    click(2, DADOR::PosHonsu);
    DESKTOP_TEXT("12");
    ASSERT_TRUE(entry()->grid()->EditActive());
    DESKTOP_TYPE(VbKey::F12);
    expectNewLineMemberBox();
    expectLeftWith(VbKey::F4, VbKey::AltMask, {2, 2, 12, 2, 2, 2});
}

// Delete, Up, Delete, Insert, each typed where the keyboard is after the
// last: the second Delete takes the line above, named in its question, and
// the inserted line's member box has the keyboard.
TEST_F(DesktopDadorEditTest, DeleteUpDeleteInsertActOnTheLinesTheClerkReaches)
{
    editing();
    msgs.answer(Mb::Yes, QStringLiteral("1頁/6行を削除してもよろしいですか？"));
    DESKTOP_TYPE(VbKey::Delete);
    ASSERT_TRUE(waitActive(nav.form(QStringLiteral("PgGyoCntFrm")))) << keyboardName().toStdString();
    SystemInfo::setFixedNow(SystemInfo::now().addSecs(1));
    DESKTOP_TYPE(VbKey::Up);
    msgs.answer(Mb::Yes, QStringLiteral("1頁/4行を削除してもよろしいですか？"));
    DESKTOP_TYPE(VbKey::Delete);
    EXPECT_EQ(msgs.pending(), 0);
    ASSERT_TRUE(waitActive(nav.form(QStringLiteral("PgGyoCntFrm")))) << keyboardName().toStdString();
    DESKTOP_TYPE(VbKey::Insert);
    ASSERT_TRUE(waitActive(entry())) << keyboardName().toStdString();
    EXPECT_EQ(keyboardControl(entry()), QStringLiteral("txtBui"));
    EXPECT_EQ(entry()->grid()->Col(), DADOR::PosLabel);
    DESKTOP_TEXT("4");
    DESKTOP_TYPE(VbKey::Return);
    EXPECT_EQ(keyboardControl(entry()), QStringLiteral("txtKai"));
    QStringList names;
    for (const ListLine& l : ListRepository(*list()).lines())
        names << l.meisyo;
    EXPECT_EQ(names, (QStringList{"FG1", "FG2", "FG3", "", "FG5"}));
    expectLeftWith(VbKey::Escape, 0, {2, 2, 2, 0, 2});
}

// A new line's boxes the keyboard is handed to on the way: the mark typed by
// hand (Esc goes back to its number box, where Esc ends), the grid-line box,
// and the count box the shape window gives the keyboard back to.
TEST_F(DesktopDadorEditTest, EscAndTheCloseInTheBoxesOfANewLine)
{
    const struct {
        const char* box;
        int key;
        int shift;
    } ways[] = {{"txtFugo", VbKey::F4, VbKey::AltMask}, {"txtFugo", VbKey::Escape, 0},
                {"txtTori1", VbKey::Escape, 0},     {"txtHonsu", VbKey::Escape, 0},
                {"txtHonsu", VbKey::F4, VbKey::AltMask}};
    for (const auto& w : ways) {
        SCOPED_TRACE(std::string(w.box) + (w.shift ? " Alt+F4" : " Esc"));
        if (!entry()) {
            DESKTOP_TYPE(VbKey::F1);
            ASSERT_TRUE(waitActive(entry())) << keyboardName().toStdString();
        }
        DESKTOP_TEXT("3");
        DESKTOP_TYPE(VbKey::Return);
        DESKTOP_TEXT("5");
        DESKTOP_TYPE(VbKey::Return);
        DESKTOP_TYPE(VbKey::Return);  // no name number: the name above
        if (qstrcmp(w.box, "txtFugo") == 0) {
            DESKTOP_TYPE(VbKey::F1);
            ASSERT_EQ(keyboardControl(entry()), QStringLiteral("txtFugo"));
            if (w.key == VbKey::Escape) {
                DESKTOP_TYPE(VbKey::Escape);
                ASSERT_EQ(keyboardControl(entry()), QStringLiteral("txtFugoNo"));
            }
        } else {
            DESKTOP_TYPE(VbKey::Return);
            ASSERT_EQ(keyboardControl(entry()), QStringLiteral("txtTori1"));
        }
        if (qstrcmp(w.box, "txtHonsu") == 0) {
            DESKTOP_TYPE(VbKey::F1);  // no grid lines
            // D13, then shape 1 and its length in the shape window, which
            // has the keyboard until the shape is done.
            for (const char* typed : {"13", "1", "2"}) {
                DESKTOP_TEXT(typed);
                DESKTOP_TYPE(VbKey::Return);
                const Form* shape = nav.form(QStringLiteral("KEIJO"));
                ASSERT_TRUE(qstrcmp(typed, "2") == 0 || (shape && waitActive(shape))) << keyboardName().toStdString();
            }
            ASSERT_TRUE(waitActive(entry())) << keyboardName().toStdString();
            ASSERT_EQ(keyboardControl(entry()), QStringLiteral("txtHonsu"));
        }
        expectLeftWith(w.key, w.shift, {2, 2, 2, 2, 2, 2});
    }
}

} // namespace
} // namespace qmv::dador::test
