// Leaving an entry with a line in hand on the desktop, every key typed
// through the X server: Esc, Alt+F4 (the window manager's close), and Tab or
// Shift+Tab then Esc, in Dador's processing-list entry and in the weight
// entry. A line typed whole stays; a half line goes, and the day log says so;
// Esc and the close end the entry and give the keyboard back to the menu.
// The weight entry's head by member and floor, closed by the window
// manager, keeps what Enter confirmed in its boxes and not what ← dropped.

#include "DesktopDador.h"

#include "../zoriri/ZoririTestSupport.h"

#include "platform/core/Vb.h"

#include <QFile>

#include <vector>

namespace qmv::test {
namespace {

using shared::list::ListLine;
using shared::list::ListRepository;

struct Way {
    const char* what;
    int key;
    int shift;
    bool thenEsc;  // the way is Tab, and Esc follows it
};

const Way kWays[] = {
    {"Esc", VbKey::Escape, 0, false},
    {"Alt+F4", VbKey::F4, VbKey::AltMask, false},
    {"Tab, then Esc", VbKey::Tab, 0, true},
    {"Shift+Tab, then Esc", VbKey::Tab, VbKey::ShiftMask, true},
};

QStringList linesGivenUp(const QString& log)
{
    QStringList out;
    for (const QString& l : log.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        if (l.contains(QStringLiteral("新規の行何も入力なし")) || l.contains(QStringLiteral("を削除")))
            out << l;
    return out;
}

// Each way out, then Esc where the way leaves the entry open: the entry has
// ended and `menu` has the keyboard.
void leaveBy(const Way& w, const Navigator& nav, const char* entry, const char* menu)
{
    DESKTOP_TYPE(w.key, w.shift);
    if (w.thenEsc) {
        ASSERT_TRUE(nav.isLoaded(QString::fromLatin1(entry))) << "Tab ended the entry";
        // Back from the count box of a straight bar is its shape window,
        // as ← goes there: its Esc closes it and gives the entry the
        // keyboard again.
        if (keyboardForm() == QStringLiteral("KEIJO")) {
            DESKTOP_TYPE(VbKey::Escape);
            ASSERT_TRUE(waitActive(nav.form(QString::fromLatin1(entry)))) << keyboardName().toStdString();
        }
        DESKTOP_TYPE(VbKey::Escape);
    }
    EXPECT_TRUE(waitUntil([&nav, entry] { return !nav.isLoaded(QString::fromLatin1(entry)); }))
        << keyboardName().toStdString();
    EXPECT_TRUE(waitActive(nav.form(QString::fromLatin1(menu)))) << keyboardName().toStdString();
}

// ---- Dador's processing-list entry ----

const QString kDadorLog = QStringLiteral("\\QMV\\DATA\\GENBA001\\DadorLog20240131.txt");

class DesktopEntryLeavingTest : public dador::test::DesktopDadorTest {
protected:
    // Member 3, floor 5, D13, the straight shape 1 of 2 in the shape window:
    // the count box has the keyboard, the count taken over from the line above.
    void typeUpToTheCount()
    {
        typeUpToTheDiameter();
        if (HasFatalFailure())
            return;
        typeTheDiameter();
        if (HasFatalFailure())
            return;
        for (const char* typed : {"1", "2"}) {
            DESKTOP_TEXT(typed);
            DESKTOP_TYPE(VbKey::Return);
        }
        ASSERT_TRUE(waitActive(entry())) << keyboardName().toStdString();
        ASSERT_EQ(keyboardControl(entry()), QStringLiteral("txtHonsu"));
    }
    void reset()
    {
        dador::test::desktopGenba()->exec(QStringLiteral("DELETE FROM 加工テーブル WHERE 行No > 6"));
        QFile::remove(env.native(kDadorLog));
    }
    QStringList logged() const { return linesGivenUp(vb::FromCp932(env.readFile(kDadorLog))); }
};

// The line typed whole up to its 本/定 box (4 × 2, its standard length
// chosen and not confirmed) stays as line 7.
TEST_F(DesktopEntryLeavingTest, ALineTypedWholeStaysHoweverTheEntryIsLeft)
{
    for (const Way& w : kWays) {
        SCOPED_TRACE(w.what);
        reset();
        openEntry();
        typeUpToTheCount();
        if (HasFatalFailure())
            return;
        for (const char* typed : {"4", "2"}) {
            DESKTOP_TEXT(typed);
            DESKTOP_TYPE(VbKey::Return);
        }
        ASSERT_EQ(keyboardControl(entry()), QStringLiteral("txtHontei")) << keyboardName().toStdString();
        leaveBy(w, nav, "DADOR", "SUBMENU");
        if (HasFatalFailure())
            return;
        ASSERT_EQ(numbers(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        const ListLine l = ListRepository(*dador::test::desktopGenba()).byNumber(7).value_or(ListLine{});
        EXPECT_EQ(l.futosa, 13);
        EXPECT_EQ(l.honsu, 4);
        EXPECT_EQ(l.kasho, 2);
        EXPECT_EQ(l.goukei, 8);
        EXPECT_FALSE(l.teijyakuHon.isEmpty());
        EXPECT_TRUE(logged().isEmpty()) << logged().join(u'|').toStdString();
    }
}

// The line left at its count box, the count only taken over from the line
// above: it goes, and the day log says so.
TEST_F(DesktopEntryLeavingTest, AHalfLineGoesWithItsLogLineHoweverTheEntryIsLeft)
{
    for (const Way& w : kWays) {
        SCOPED_TRACE(w.what);
        reset();
        openEntry();
        typeUpToTheCount();
        if (HasFatalFailure())
            return;
        leaveBy(w, nav, "DADOR", "SUBMENU");
        if (HasFatalFailure())
            return;
        EXPECT_EQ(numbers(), (QList<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(logged(), QStringList{QStringLiteral("\"7 は、新規の行何も入力なし。 10:00:00\"")});
    }
}

// ---- The weight entry ----

class DesktopWeightEntryLeavingTest : public zoriri::test::ZoririTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(systemKeysAvailable()) << "no X server that takes typed keys (run in the desktop pass)";
        makeDataFolder();
        setSlot(1, QStringLiteral("工事名"), QStringLiteral("北棟"));
        start();
        ASSERT_TRUE(waitActive(nav.form(QStringLiteral("MAINMENU")))) << keyboardName().toStdString();
    }
    static std::shared_ptr<Database> genba() { return DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")); }
    // Main menu 1: the weight entry over three lines, by diameter (4: by
    // member and floor).
    void openOnThreeLines(int menuKey = 1)
    {
        genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        ListRepository repo(*genba());
        for (int n = 1; n <= 3; ++n)
            repo.insert(entryFixtureLine(n));
        DESKTOP_TYPE(VbKey::D0 + menuKey);
        Form* jr = nav.form(QStringLiteral("JR"));
        ASSERT_NE(jr, nullptr);
        ASSERT_TRUE(waitActive(jr)) << keyboardName().toStdString();
        m_logMark = log().size();
    }
    void typeThenEnter(const char* text)
    {
        DESKTOP_TEXT(text);
        DESKTOP_TYPE(VbKey::Return);
    }
    QString log() const
    {
        return app.session.DadorLogPath.isEmpty() ? QString() : vb::FromCp932(env.readFile(app.session.DadorLogPath));
    }
    QStringList logged() const { return linesGivenUp(log().mid(m_logMark)); }
    size_t lines() const { return ListRepository(*genba()).lines().size(); }

    qsizetype m_logMark = 0;
};

// A D16 line typed 16, 5.5, 4, 2: its 本/定 cell shows "1/5.5", not
// confirmed; it stays as line 4.
TEST_F(DesktopWeightEntryLeavingTest, ALineTypedWholeStaysHoweverTheEntryIsLeft)
{
    for (const Way& w : kWays) {
        SCOPED_TRACE(w.what);
        openOnThreeLines();
        if (HasFatalFailure())
            return;
        for (const char* typed : {"16", "5.5", "4", "2"})
            typeThenEnter(typed);
        leaveBy(w, nav, "JR", "MAINMENU");
        if (HasFatalFailure())
            return;
        ASSERT_EQ(lines(), 4u);
        const ListLine l = ListRepository(*genba()).byNumber(4).value_or(ListLine{});
        EXPECT_EQ(l.futosa, 16);
        EXPECT_EQ(l.kirisun, 5500);
        EXPECT_EQ(l.goukei, 8);
        EXPECT_EQ(l.teijyakuHon, QStringLiteral("1/5.5"));
        EXPECT_TRUE(logged().isEmpty()) << logged().join(u'|').toStdString();
    }
}

// 13 Enter on the new row, and the entry left: the line goes, said in the
// day log.
TEST_F(DesktopWeightEntryLeavingTest, AHalfLineGoesWithItsLogLineHoweverTheEntryIsLeft)
{
    for (const Way& w : kWays) {
        SCOPED_TRACE(w.what);
        openOnThreeLines();
        if (HasFatalFailure())
            return;
        typeThenEnter("13");
        leaveBy(w, nav, "JR", "MAINMENU");
        if (HasFatalFailure())
            return;
        EXPECT_EQ(lines(), 3u);
        const QStringList l = logged();
        ASSERT_EQ(l.size(), 1) << l.join(u'|').toStdString();
        EXPECT_TRUE(l[0].startsWith(QStringLiteral("\"4 "))) << l[0].toStdString();
    }
}

// By member and floor, stored line 2's floor (2) typed over with 4 in its
// box, then left back with ← and Enter along the member box's line, or
// confirmed with Enter, and the entry closed by the window manager (Alt+F4):
// what ← dropped is not stored, what Enter confirmed is.
TEST_F(DesktopWeightEntryLeavingTest, TheHeadStoresWhatEnterConfirmedAndNotWhatLeftDropped)
{
    const struct {
        const char* what;
        std::vector<int> keys;
        int32_t floor;
    } cases[] = {
        {"4, ←, Enter", {VbKey::Left, VbKey::Return}, 2},
        {"4, Enter", {VbKey::Return}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openOnThreeLines(4);
        if (HasFatalFailure())
            return;
        Form* jr = nav.form(QStringLiteral("JR"));
        ASSERT_EQ(keyboardControl(jr), QStringLiteral("txtBui")) << keyboardName().toStdString();
        // The list's page/row column (F1), up to line 2, Enter to its member
        // box, Enter to its floor.
        for (const int key : {VbKey::F1, VbKey::Up, VbKey::Up, VbKey::Return})
            DESKTOP_TYPE(key);
        ASSERT_TRUE(waitUntil([jr] { return keyboardControl(jr) == QStringLiteral("txtBui"); }))
            << keyboardName().toStdString();
        DESKTOP_TYPE(VbKey::Return);
        ASSERT_TRUE(waitUntil([jr] { return keyboardControl(jr) == QStringLiteral("txtKai"); }))
            << keyboardName().toStdString();
        DESKTOP_TEXT("4");
        for (const int key : c.keys)
            DESKTOP_TYPE(key);
        leaveBy(kWays[1], nav, "JR", "MAINMENU");
        if (HasFatalFailure())
            return;
        const ListLine l = ListRepository(*genba()).byNumber(2).value_or(ListLine{});
        EXPECT_EQ(l.kai, c.floor);
        EXPECT_EQ(lines(), 3u);
    }
}

} // namespace
} // namespace qmv::test
