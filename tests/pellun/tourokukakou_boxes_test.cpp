// pellun's list: the number box, the number-range entry of print and
// delete, the 全部 box, the wait window, the deletion log and the tidy-up
// at the entry's end, driven headless by control name.

#include "PellunTestSupport.h"

#include "pellun/PellunForms.h"
#include "pellun/forms/TOUROKUKAKOU.h"

#include "platform/core/DataRoot.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/print/PrintContext.h"
#include "shared/registered/RegisteredNames.h"
#include "shared/reports/ReportTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <set>

namespace qmv::pellun::test {
namespace {

namespace registered = shared::registered;

// Drives the list's secondary controls by name and key, and checks the outcome in the stored
// picks, the picked-names box and the hint label. A range entry passes through fixed stages: F5 or
// F6 without a pick opens it, the start and end numbers pick the names, and the same key again
// acts on them. Keyboard focus is part of the state, since the number boxes turn the form's key
// preview off while they have it. Tests call start() themselves, so data and signal connections
// can be prepared before the list loads.
const QString kHiroi = QStringLiteral("\\QMV\\DATA\\HIROI001.mdb");
const QString kGenba = QStringLiteral("\\QMV\\DATA\\GENBA001.MDB");

class PellunListBoxes : public PellunTest {
protected:
    void SetUp() override
    {
        makeDataFolder();
        for (int n = 1; n <= 5; ++n)
            addName(n, QStringLiteral("名%1").arg(n));
        // Name 5 sorts first by text.
        DatabaseRegistry::open(kHiroi)->exec(QStringLiteral("UPDATE 登録名 SET 登録名 = 'A' WHERE 登録AN = 5"));
        Printers::resetForTests();
        Printers::setCurrent(QStringLiteral("Canon LBP"));
        // The printer gets a fresh backend from the factory, which passes on to rec and killed in
        // the fixture, so the recording is still readable after the backend is gone.
        Printers::setBackendFactory(
            [this](const QString&) { return std::make_unique<qmv::test::ForwardingBackend>(rec, 0, killed); });
    }
    // The factory holds a pointer to this fixture, so it has to be dropped before the fixture is
    // destroyed.
    void TearDown() override { Printers::resetForTests(); }

    Form* list() const { return nav.form(QStringLiteral("TOUROKUKAKOU")); }
    // The form is looked up anew on each call, because the list may have been unloaded and made
    // again since the last one.
    template <typename T = QWidget>
    T* c(const char* name) const
    {
        return list()->control<T>(QString::fromLatin1(name));
    }
    // Qt gives the keyboard to a widget in the active window, so the window is activated first;
    // the events are then run so that the box's focus handling has happened before the next key.
    void focus(const char* name)
    {
        list()->activateWindow();
        c(name)->setFocus();
        QApplication::processEvents();
    }
    // Types the text key by key into the focused box, then Enter.
    void typeEnter(const QString& text)
    {
        // Takes digits alone: '3' becomes D0 + 3, while another character would give an unrelated
        // key code.
        for (const QChar ch : text)
            key(VbKey::D0 + (ch.unicode() - '0'));
        key(VbKey::Return);
    }
    // Read from the database and not from the grid, so a pick that was shown but not stored would
    // fail. As a set it says nothing of the order; pickBox() is there for that.
    std::set<int32_t> picked() const
    {
        std::set<int32_t> out;
        for (const auto& n : registered::pickedNames(*DatabaseRegistry::open(kHiroi)))
            out.insert(n.number);
        return out;
    }
    // Keeps the order of the box, so comparing it checks the sequence as well as the names.
    QStringList pickBox() const
    {
        QStringList out;
        auto* l = c<QListWidget>("List1");
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    QString hint() const { return text(QStringLiteral("msglbl")); }

    qmv::RecordingBackend rec;
    int killed = 0;
};

TEST_F(PellunListBoxes, NumberBoxEnterFlipsTheTypedNameAndAgainWithoutANewDigit)
{
    start();
    focus("GTNo");
    // With key preview off the form no longer sees the keys first, and Enter reaches the number
    // box.
    EXPECT_FALSE(list()->keyPreview());
    typeEnter(QStringLiteral("3"));
    EXPECT_EQ(picked(), (std::set<int32_t>{3}));
    EXPECT_EQ(pickBox(), QStringList{QStringLiteral("3-名3")});
    EXPECT_EQ(text(QStringLiteral("GTNo")), QStringLiteral("3"));
    EXPECT_EQ(text(QStringLiteral("GTNamlbl")), QStringLiteral("名3"));
    // The text is still 3, so a second Enter flips the same name back.
    key(VbKey::Return);
    EXPECT_TRUE(picked().empty());
    EXPECT_TRUE(pickBox().isEmpty());
    // A number no name has: the message, the box emptied, the picks kept.
    typeEnter(QStringLiteral("2"));
    msgs.answer(Mb::OK, QStringLiteral("該当する登録名がありません"));
    typeEnter(QStringLiteral("9"));
    EXPECT_EQ(msgs.shown().back().title, QStringLiteral("登録名なし"));
    EXPECT_TRUE(text(QStringLiteral("GTNo")).isEmpty());
    // The digit typed after an Enter starts a new number: 2 typed after 3 picked name 2 and did
    // not read as 32. The refused 9 leaves that pick alone.
    EXPECT_EQ(picked(), (std::set<int32_t>{2}));
    // Leaving the box gives the form its keys back.
    focus("tourokumei");
    EXPECT_TRUE(list()->keyPreview());
}

TEST_F(PellunListBoxes, NumberBoxKeysRunTheirCommandsButNotF4F9F10)
{
    start();
    auto* grid = c<QTableWidget>("tourokumei");
    // Up on the first row and Down on the last one (index 4 of five) stay where they are; the
    // arrows don't wrap round.
    grid->selectRow(0);
    focus("GTNo");
    key(VbKey::Up);
    EXPECT_EQ(grid->currentRow(), 0);
    key(VbKey::Down);
    EXPECT_EQ(grid->currentRow(), 1);
    grid->selectRow(4);
    key(VbKey::Down);
    EXPECT_EQ(grid->currentRow(), 4);
    // F4 (copy), F9 and F10 are not the box's: nothing runs, nothing is asked.
    typeEnter(QStringLiteral("1"));
    for (const int k : {VbKey::F4, VbKey::F9, VbKey::F10})
        key(k);
    EXPECT_TRUE(msgs.shown().isEmpty());
    EXPECT_TRUE(runner.starts().isEmpty());
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
    msgs.answer(Mb::No, QStringLiteral("登録名をすべて削除しますか。"));
    // Ctrl+F5 asks about deleting all names even from the number box, and No leaves the five rows.
    key(VbKey::F5, VbKey::CtrlMask);
    EXPECT_EQ(msgs.pending(), 0);
    EXPECT_EQ(rows(), 5);
    key(VbKey::F2);
    EXPECT_EQ(current(), QStringLiteral("DADOR"));
    // The entry opens on name 1, the number typed above, although the arrow keys had ended on the
    // last row.
    EXPECT_EQ(app.CurTourokuAN, 1);
}

TEST_F(PellunListBoxes, PrintRangePicksTheNamesThenF6PrintsThem)
{
    start();
    // Nothing is picked yet, so F6 opens the range entry; the F6 at the end of the test finds
    // picks and prints.
    key(VbKey::F6);
    for (const char* n : {"DelSNo", "DelSNoT", "DelENo", "DelENoT", "Check1"})
        EXPECT_TRUE(visible(QString::fromLatin1(n))) << n;
    EXPECT_FALSE(visible(QStringLiteral("GTNo")));
    EXPECT_EQ(text(QStringLiteral("DelENoT")), QStringLiteral("まで印刷"));
    EXPECT_EQ(hint(), QStringLiteral("　印刷範囲の開始　登録名番号を入力し　Enter"));
    EXPECT_FALSE(list()->keyPreview());
    focus("DelSNo");
    typeEnter(QStringLiteral("2"));
    EXPECT_EQ(hint(), QStringLiteral("　印刷範囲の終了　登録名番号を入力し　Enter"));
    // An accepted start moves the keyboard to the end box by itself, so the next digits can be
    // typed without a focus call.
    EXPECT_EQ(QApplication::focusWidget(), c("DelENo"));
    typeEnter(QStringLiteral("4"));
    EXPECT_EQ(picked(), (std::set<int32_t>{2, 3, 4}));
    EXPECT_EQ(pickBox(), (QStringList{QStringLiteral("2-名2"), QStringLiteral("3-名3"), QStringLiteral("4-名4")}));
    EXPECT_EQ(hint(), QStringLiteral("　選択された登録名を印刷してよければ、登録名印字（F6）を選択"));
    // Rows count from 0, so row 1 is name 2, the first of the range.
    EXPECT_EQ(c<QTableWidget>("tourokumei")->currentRow(), 1);
    for (const char* n : {"DelSNo", "DelENo", "Check1", "GTNo"})
        EXPECT_FALSE(visible(QString::fromLatin1(n))) << n;
    EXPECT_TRUE(list()->keyPreview());
    key(VbKey::F6);
    // Three short names fit on one page, and printing lets the picks go and brings the usual hint
    // back.
    EXPECT_EQ(rec.pages(), 1);
    EXPECT_TRUE(picked().empty());
    EXPECT_TRUE(pickBox().isEmpty());
    EXPECT_EQ(hint(), kListHint);
}

TEST_F(PellunListBoxes, RangeEndsOutsideTheListAreRefused)
{
    // With names 1 to 5, a start of 0 or 6 lies outside the list and is refused at once. In 4-2
    // the end comes before the start and in 2-6 it passes the highest number, so both are refused
    // after the end is typed.
    const struct {
        const char* start;
        const char* end;       // nullptr: the start is refused, the end never reached
        bool startAccepted;
    } cases[] = {
        {"0", nullptr, false}, {"6", nullptr, false}, {"4", "2", true}, {"2", "6", true},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + "-" + (c.end ? c.end : ""));
        key(VbKey::F6);
        focus("DelSNo");
        typeEnter(QString::fromLatin1(c.start));
        if (!c.startAccepted) {
            // The loop variable hides the fixture's c(), hence this->.
            EXPECT_EQ(QApplication::focusWidget(), this->c("DelSNo"));
            EXPECT_EQ(hint(), QStringLiteral("　印刷範囲の開始　登録名番号を入力し　Enter"));
        } else {
            typeEnter(QString::fromLatin1(c.end));
            // A bad end may be the fault of either number, so the hint asks for both and the
            // keyboard goes back to the start box.
            EXPECT_EQ(hint(), QStringLiteral("　印刷範囲の開始・終了　登録名番号を確認し　Enter"));
            EXPECT_EQ(QApplication::focusWidget(), this->c("DelSNo"));
        }
        EXPECT_TRUE(picked().empty());
        // Esc in the start box closes just the range entry. The list comes back with its number
        // box, ready for the F6 of the next case, and pellun goes on running.
        key(VbKey::Escape);
        EXPECT_FALSE(visible(QStringLiteral("DelSNo")));
        EXPECT_TRUE(visible(QStringLiteral("GTNo")));
        EXPECT_EQ(hint(), kListHint);
        EXPECT_TRUE(list()->keyPreview());
    }
    EXPECT_FALSE(nav.ended());
}

TEST_F(PellunListBoxes, EndBoxReachedWithABadStartSendsTheFocusBack)
{
    start();
    key(VbKey::F5);
    focus("DelSNo");
    // Set directly, without Enter, so the 7 is not checked until the keyboard arrives in the end
    // box; that arrival is what sends it back.
    c<QLineEdit>("DelSNo")->setText(QStringLiteral("7"));
    focus("DelENo");
    EXPECT_EQ(QApplication::focusWidget(), c("DelSNo"));
    EXPECT_EQ(hint(), QStringLiteral("　削除範囲の開始　登録名番号を入力し　Enter"));
    // An empty start counts as 0: the range runs from the first number.
    c<QLineEdit>("DelSNo")->clear();
    focus("DelENo");
    typeEnter(QStringLiteral("2"));
    EXPECT_EQ(picked(), (std::set<int32_t>{1, 2}));
}

TEST_F(PellunListBoxes, DeleteRangeUsesTheDeleteWordingAndF5DeletesThePickedNames)
{
    start();
    // Sorted by text, name 5 comes first: the bound is still the highest number.
    key(VbKey::F1);
    // By text the order is A, 名1 to 名4, so the last row holds number 4. A bound read from the last
    // row would refuse the 5 typed below.
    ASSERT_EQ(cell(0, 0), QStringLiteral("5"));
    key(VbKey::F5);
    EXPECT_EQ(text(QStringLiteral("DelENoT")), QStringLiteral("まで削除！！"));
    EXPECT_FALSE(visible(QStringLiteral("Check1")));
    EXPECT_EQ(hint(), QStringLiteral("　削除範囲の開始　登録名番号を入力し　Enter"));
    focus("DelSNo");
    typeEnter(QStringLiteral("4"));
    EXPECT_EQ(hint(), QStringLiteral("　削除範囲の終了　登録名番号を入力し　Enter"));
    typeEnter(QStringLiteral("5"));
    EXPECT_EQ(hint(), QStringLiteral("　選択された登録名を削除してよければ、削除(F5)を選択"));
    EXPECT_EQ(picked(), (std::set<int32_t>{4, 5}));
    msgs.answer(Mb::Yes, QStringLiteral("削除しますか。"));
    key(VbKey::F5);
    // Names 4 and 5 go, so three of the five rows are left.
    EXPECT_EQ(rows(), 3);
    EXPECT_TRUE(picked().empty());
}

TEST_F(PellunListBoxes, AllBoxFlipsEveryPickThenClearsThemAndItsEscEndsPellun)
{
    start();
    emit c<QTableWidget>("tourokumei")->cellClicked(0, 0);
    emit c<QTableWidget>("tourokumei")->cellClicked(2, 0);
    // Two picked: no range entry; let them go and open it.
    registered::clearPicks(*DatabaseRegistry::open(kHiroi));
    // The picks were cleared in the database with no reload of the form, and F6 still opens the
    // range entry, so it goes by the stored picks.
    key(VbKey::F6);
    ASSERT_TRUE(visible(QStringLiteral("Check1")));
    registered::setPicked(*DatabaseRegistry::open(kHiroi), 1, true);
    registered::setPicked(*DatabaseRegistry::open(kHiroi), 3, true);
    // The picks were set behind the open form, which has to read them again before the box can
    // flip them.
    static_cast<TOUROKUKAKOU*>(list())->reloadNames();
    c<QCheckBox>("Check1")->setChecked(true);
    // Ticking inverts the picks: 1 and 3 were on, so 2, 4 and 5 are on now. Unticking doesn't
    // invert back to 1 and 3 but clears them all.
    EXPECT_EQ(picked(), (std::set<int32_t>{2, 4, 5}));
    EXPECT_EQ(pickBox().size(), 3);
    c<QCheckBox>("Check1")->setChecked(false);
    EXPECT_TRUE(picked().empty());
    EXPECT_TRUE(pickBox().isEmpty());
    focus("Check1");
    EXPECT_FALSE(list()->keyPreview());
    // Esc here ends pellun, unlike Esc in the range's start box, which merely closes the entry.
    key(VbKey::Escape);
    EXPECT_TRUE(ended);
}

TEST_F(PellunListBoxes, WaitWindowIsUpDuringTheLoadAndGoneBeforeTheList)
{
    // The signals are connected before start(), or the wait window's events would already have
    // passed.
    QStringList events;
    QObject::connect(&nav, &Navigator::formShown, [&](const QString& n) { events << QStringLiteral("shown ") + n; });
    QObject::connect(&nav, &Navigator::formUnloaded,
                     [&](const QString& n) { events << QStringLiteral("unloaded ") + n; });
    start();
    // The order matters: the wait window must be gone by the time the list is shown, so the two
    // are never up together.
    const QStringList expected{QStringLiteral("shown WaitFrm"), QStringLiteral("unloaded WaitFrm"),
                               QStringLiteral("shown TOUROKUKAKOU")};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
}

TEST_F(PellunListBoxes, DayDeletionLogIsMadeOrAppendedTo)
{
    start();
    ASSERT_TRUE(DataRoot::isFile(app.DeleLogPath));
    EXPECT_EQ(app.session.DadorLogPath, app.DeleLogPath);
    EXPECT_EQ(app.session.DadorLogOpen, 1);
    QFile f(DataRoot::resolve(app.DeleLogPath));
    // WriteOnly truncates, so the log holds exactly the line written next and the later comparison
    // can be on the whole content.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"earlier\"\r\n");
    f.close();
    // A second run of the same day keeps what the log holds.
    PellunApp again;
    // A second app with its own navigator plays the second run; it gets the same log path and must
    // neither empty nor replace the file.
    Navigator againNav;
    registerPellunForms(againNav, again);
    againNav.show(QStringLiteral("TOUROKUKAKOU"));
    EXPECT_EQ(again.DeleLogPath, app.DeleLogPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\"earlier\"\r\n"));
    again.endProgram();
}

// Adds direct access to the line table, so that incomplete lines can be stored exactly as a test
// wants them.
class PellunEntryEnd : public PellunListBoxes {
protected:
    // A line of a name: complete when every quantity is above 0 and 定尺本
    // is set; status "N" for a blank line made on purpose.
    void line(int32_t name, int gyoNo, int cut, int pieces, const char* teiHon, const char* status = "")
    {
        // ヶ所 is fixed at 1, so 合計 equals 本数 and pieces is bound to both. The line number likewise
        // serves as 行No and 行, and a null teiHon is stored as Null, not as an empty text.
        DatabaseRegistry::open(kGenba)->exec(
            QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 登録名, 太さ, 伸切寸, 本数, ヶ所, 合計, 定尺本, 行ステータス) "
                           "VALUES (?, 1, ?, ?, 13, ?, ?, 1, ?, ?, ?)"),
            {gyoNo, gyoNo, name, cut, pieces, pieces, teiHon ? QVariant(QString::fromLatin1(teiHon)) : QVariant(),
             QString::fromLatin1(status)});
    }
    QList<int> gyoNos()
    {
        QList<int> out;
        const auto rows = DatabaseRegistry::open(kGenba)->rows(QStringLiteral("SELECT 行No FROM 加工テーブル ORDER BY 行No"));
        for (const auto& r : rows)
            out << r.value(QStringLiteral("行No")).toInt();
        return out;
    }
};

// Leaving the entry keeps every stored line of every name, whatever it
// lacks: none of them was begun in this opening.
TEST_F(PellunEntryEnd, LeavingTheEntryKeepsEveryStoredLineOfEveryName)
{
    // The lines are stored before start(), so the entry finds them as old lines.
    line(1, 1, 3000, 2, "1/6000");
    line(1, 2, 3000, 2, nullptr);      // without 定尺本
    line(2, 3, 0, 0, nullptr);         // another name's line without figures
    line(1, 4, 0, 0, nullptr);
    line(1, 5, 3000, 0, nullptr);
    line(3, 6, 0, 0, nullptr, "N");
    line(3, 7, 0, 0, nullptr);
    start();
    for (int row : {0, 2}) {
        emit c<QTableWidget>("tourokumei")->cellClicked(row, 0);
        key(VbKey::F2);
        ASSERT_EQ(current(), QStringLiteral("DADOR"));
        escapeEntry();
        EXPECT_EQ(gyoNos(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(current(), QStringLiteral("TOUROKUKAKOU"));
        EXPECT_TRUE(picked().empty());
    }
    QFile log(DataRoot::resolve(app.DeleLogPath));
    // The log is decoded from CP932 first, since its raw bytes could not be compared with the
    // literal.
    const QString logged = log.open(QIODevice::ReadOnly) ? vb::FromCp932(log.readAll()) : QString();
    EXPECT_FALSE(logged.contains(QStringLiteral("新規の行何も入力なし"))) << logged.toStdString();
}

} // namespace
} // namespace qmv::pellun::test
