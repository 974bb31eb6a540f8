// The weight entry's line head by member and floor (main menu 4): the
// member, floor, name and mark boxes of stored line 2 of three (its page/row
// cell clicked, then Enter, as the clerk goes there) and of the new line.
// What ← (or Shift+Tab, which goes back as ← does) drops in a box is
// dropped: the boxes show again what the line holds, and whichever way the
// line is then left, the list is stored as with nothing typed. What a box's
// Enter confirms, and what a box's own key shows (the floor's roof,
// penthouse and no-floor keys, the name and mark of the line above, no
// name, mark and grid lines), is the line's: every way off the line stores
// it as Enter along the line's boxes does. The ways are the store table's
// (JrStoreTable.h), the boxes and their keys the form's own tables
// (JR::headBoxesBack, JR::lineBoxKeys); the list is compared in every
// column of its table. By diameter (main menu 1) no way reaches the head.

#include "JrStoreTable.h"

#include "platform/db/Database.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/entry/EntryKeys.h"
#include "shared/forms/entry/EntryPanels.h"
#include "shared/list/LineDerived.h"
#include "shared/list/ListLookups.h"
#include "support/ListTableRows.h"

#include <QLabel>
#include <QMap>

#include <algorithm>
#include <optional>

namespace qmv::zoriri::test {
namespace {

using namespace entry;
using qmv::test::EntryToStore;

// A name and a mark typed by hand, which no master holds.
constexpr struct {
    const char* name;
    const char* mark;
} kHandTyped = {"XYZ", "Q9"};

// What the clerk types into each box of the head: a member, a floor, a name
// and a mark the masters number 2, and a name and mark typed by hand.
const std::pair<const char*, const char*> kTyped[] = {
    {"txtBui", "3"}, {"txtKai", "4"}, {"txtMeisyoNo", "2"}, {"txtMeisyo", "ABC"}, {"txtFugoNo", "2"}, {"txtFugo", "AB"},
};

std::optional<QString> typedInto(const QString& box)
{
    for (const auto& [name, text] : kTyped)
        if (box == QLatin1String(name))
            return QString::fromUtf8(text);
    return std::nullopt;
}

// The head's boxes, as the form's table of their keys names them, in the
// order the keyboard goes through them.
QStringList headBoxes()
{
    QStringList out;
    for (const JR::BoxKey& k : JR::lineBoxKeys())
        if (!out.contains(QString::fromUtf8(k.box)))
            out << QString::fromUtf8(k.box);
    return out;
}

// The name and mark typed by hand are reached from their number box by F1.
QString numberBoxOf(const QString& box)
{
    if (box == QStringLiteral("txtMeisyo") || box == QStringLiteral("txtFugo"))
        return box + QStringLiteral("No");
    return box;
}

// A key as a row's name shows it: "txtKai_Left".
std::string rowName(const QString& box, int vbKey, int shift = 0)
{
    return box.toStdString() + "_" + keyStrokeName({vbKey, shift});
}

class JrHeadWaysTest : public JrStoreTableTest {
protected:
    void SetUp() override
    {
        JrStoreTableTest::SetUp();
        if (HasFatalFailure())
            return;
        // The masters number the member, the names and the marks of the
        // lines, and hold a name and a mark at number 2 besides.
        putMasterNames({
            {"部位名テーブル", "部位名", 1, "基礎"},
            {"部位名テーブル", "部位名", 3, "柱"},
            {"名称名テーブル", "名称名", 2, "梁"},
            {"名称名テーブル", "名称名", 4, "FG1"},
            {"名称名テーブル", "名称名", 5, "FG2"},
            {"名称名テーブル", "名称名", 6, "FG3"},
            {"符号名テーブル", "符号名", 2, "G2"},
            {"符号名テーブル", "符号名", 4, "F1"},
            {"符号名テーブル", "符号名", 5, "F2"},
            {"符号名テーブル", "符号名", 6, "F3"},
        });
    }

    QString keyboard() const
    {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    bool inTheHead() const { return headBoxes().contains(keyboard()); }

    // What every box and label of the head shows, by name.
    QMap<QString, QString> headShown() const
    {
        QMap<QString, QString> out;
        const auto* panel = jr()->control<QWidget>(QStringLiteral("pnlBKMF"));
        for (const QLineEdit* b : panel->findChildren<QLineEdit*>())
            out[b->objectName()] = b->text();
        for (const QLabel* l : panel->findChildren<QLabel*>())
            out[l->objectName()] = l->text();
        return out;
    }

    // The entry opened afresh by member and floor over lines 1 to 3, the new
    // line's member box holding the keyboard (by diameter, `mode` 6: its
    // diameter cell). With `handTyped`, line 2 holds the name and mark of
    // kHandTyped, which no master holds.
    void open(int mode = 7, bool handTyped = false)
    {
        genba()->exec(QStringLiteral("DELETE FROM 加工テーブル"));
        addLines(3);
        if (handTyped) {
            updateLine(2, QStringLiteral("名称"), QString::fromUtf8(kHandTyped.name));
            updateLine(2, QStringLiteral("符号"), QString::fromUtf8(kHandTyped.mark));
        }
        // Each line labelled as the entry labels it from its member, floor,
        // name and mark: Enter along a stored line's boxes, as they are filled
        // from it, writes nothing the line does not hold.
        for (int n = 1; n <= 3; ++n) {
            const shared::list::ListLine l = line(n);
            updateLine(n, QStringLiteral("部階名符"),
                       shared::list::Make_BuKaiMeiFu(
                           QStringLiteral("基礎"), shared::list::Search_Kai(l.kai.value_or(0)),
                           QString::number(l.bui.value_or(0)), QString::number(l.kai.value_or(0)), l.meisyo, l.fugo)
                           .buKaiMeiFu);
        }
        // The run before handed the main menu back by a posted step.
        ASSERT_TRUE(qmv::test::waitUntil([this] { return current() == QStringLiteral("MAINMENU"); }))
            << current().toStdString();
        openJr(mode);
        ASSERT_TRUE(qmv::test::waitActive(jr()));
        if (mode == 7)
            ASSERT_EQ(keyboard(), QStringLiteral("txtBui"));
        else
            ASSERT_EQ(grid()->Col(), JrFutosa);
    }

    // From the opening to `box` of stored line 2 (its page/row cell clicked,
    // Enter to its member box) or of the new line (member 3 and floor 5
    // typed), Enter box after box; the name and mark typed by hand from their
    // number box by F1. What the head shows as its number box is reached.
    QMap<QString, QString> toTheBox(const EntryToStore& e, const QString& box, bool newLine, bool handTyped = false)
    {
        open(7, handTyped);
        if (HasFatalFailure())
            return {};
        if (!newLine) {
            clickCell(1, JrPageRow);
            if (HasFatalFailure())
                return {};
            qmv::test::keyToTheEntry(e, VbKey::Return);
            [&] {
                ASSERT_EQ(keyboard(), QStringLiteral("txtBui"));
                ASSERT_EQ(grid()->currentPosition(), 1);
            }();
        }
        const QString target = numberBoxOf(box);
        for (int i = 0; i < 8 && keyboard() != target && !HasFatalFailure(); ++i) {
            if (newLine && keyboard() == QStringLiteral("txtBui"))
                qmv::test::typeToTheEntry(e, QStringLiteral("3"));
            if (newLine && keyboard() == QStringLiteral("txtKai"))
                qmv::test::typeToTheEntry(e, QStringLiteral("5"));
            qmv::test::keyToTheEntry(e, VbKey::Return);
        }
        if (HasFatalFailure())
            return {};
        [&] { ASSERT_EQ(keyboard(), target); }();
        if (HasFatalFailure())
            return {};
        const QMap<QString, QString> shown = headShown();
        if (target != box) {
            qmv::test::keyToTheEntry(e, VbKey::F1);
            [&] { ASSERT_EQ(keyboard(), box); }();
        }
        return shown;
    }

    // The box reached as toTheBox reaches it, and the clerk's value typed
    // there when `typed`: what the head showed at its number box.
    QMap<QString, QString> typedInTheBox(const EntryToStore& e, const QString& box, bool newLine, bool typed)
    {
        const QMap<QString, QString> shown = toTheBox(e, box, newLine);
        if (HasFatalFailure() || !typed)
            return shown;
        const std::optional<QString> text = typedInto(box);
        [&] { ASSERT_TRUE(text) << "nothing to type into " << box.toStdString(); }();
        if (HasFatalFailure())
            return shown;
        qmv::test::typeToTheEntry(e, *text);
        EXPECT_EQ(this->box(box.toUtf8().constData())->text().toUpper(), *text) << box.toStdString();
        return shown;
    }

    // Enter in every box of the head the keyboard comes to on the line in
    // hand, each taking what it shows.
    void enterAlongTheHead(const EntryToStore& e, int position)
    {
        for (int i = 0; i < 8 && inTheHead() && grid()->currentPosition() == position; ++i) {
            qmv::test::keyToTheEntry(e, VbKey::Return);
            ASSERT_FALSE(HasFatalFailure());
        }
    }

    // The new line's head, then its figures typed on to its end (D13, 3000
    // long, 9 pieces at 3 places, the standard length proposed): stored, the
    // next new line's member box has the keyboard.
    void enterAlongTheNewLine(const EntryToStore& e)
    {
        enterAlongTheHead(e, grid()->currentPosition());
        ASSERT_EQ(grid()->Col(), JrFutosa);
        for (const char* t : {"13", "3000", "9", "3", ""}) {
            qmv::test::typeToTheEntry(e, QString::fromUtf8(t));
            qmv::test::keyToTheEntry(e, VbKey::Return);
            ASSERT_FALSE(HasFatalFailure());
        }
        ASSERT_EQ(keyboard(), QStringLiteral("txtBui")) << "the new line was not finished";
        ASSERT_EQ(allLines().size(), 4u) << "the new line was not stored";
    }

    // The entry ended by its window's close: the list as stored, every
    // column of its table.
    std::vector<QVariantMap> closedAndStored()
    {
        if (Form* form = jr()) {
            qmv::test::closeThroughWindowSystem(form);
            settle();
        }
        EXPECT_EQ(jr(), nullptr) << "the window's close left the entry open";
        EXPECT_EQ(msgs.pending(), 0);
        return qmv::test::listTableRows(*genba());
    }

    // The line left by `way` (none: Enter along its boxes) and the entry
    // ended by its window's close: the list as stored; none where the way
    // is a row operation of its own there, which is not taken.
    std::optional<std::vector<QVariantMap>> leftBy(const EntryToStore& e, const JrWay* way)
    {
        bool taken = true;
        if (way)
            taken = takeWay(e, *way);
        else
            enterAlongTheHead(e, grid()->currentPosition());
        if (HasFatalFailure())
            return std::nullopt;
        const std::vector<QVariantMap> rows = closedAndStored();
        if (!taken)
            return std::nullopt;
        return rows;
    }
};

// ---- ← drops ----

// A box ← goes back from, with one of the keys that go back there: ← itself
// and those its boxes take as ← (Shift+Tab).
struct LeftCase {
    JR::HeadBoxBack row;
    int vbKey;
    int shift;
};

std::vector<LeftCase> everyLeftCase()
{
    std::vector<LeftCase> out;
    for (const JR::HeadBoxBack& b : JR::headBoxesBack()) {
        for (const JR::BoxKey& k : JR::lineBoxKeys())
            if (qstrcmp(k.box, b.box) == 0 && k.vbKey == VbKey::Left)
                out.push_back({b, k.vbKey, 0});
        for (const shared::entry_keys::Key& k : shared::entry_keys::waysOff())
            if (k.vbKey != VbKey::Left && shared::entry_panels::lineBoxTabKey(k.vbKey, k.shift) == VbKey::Left)
                out.push_back({b, k.vbKey, k.shift});
    }
    return out;
}

void PrintTo(const LeftCase& c, std::ostream* os)
{
    *os << rowName(QString::fromUtf8(c.row.box), c.vbKey, c.shift);
}

class JrHeadLeftTest : public JrHeadWaysTest, public ::testing::WithParamInterface<LeftCase> {
protected:
    // The list as stored after `typed` (else nothing) is typed into the row's
    // box, the row's key goes back, and the line is left by `way` (none:
    // Enter along the line); null where the way was not taken.
    std::optional<std::vector<QVariantMap>> storedAfterBack(bool typed, bool newLine, const JrWay* way)
    {
        const LeftCase& c = GetParam();
        const QString box = QString::fromUtf8(c.row.box);
        const EntryToStore e = entryToStore();
        const QMap<QString, QString> shown = typedInTheBox(e, box, newLine, typed);
        if (HasFatalFailure())
            return std::nullopt;
        qmv::test::keyToTheEntry(e, c.vbKey, c.shift);
        [&] { ASSERT_EQ(keyboard(), QString::fromUtf8(c.row.back)); }();
        if (HasFatalFailure())
            return std::nullopt;
        // Every box and label of the head shows what it showed before: what
        // the line holds, a number box the number of the line's name or
        // mark, the floor box with its floor's text.
        EXPECT_EQ(headShown(), shown) << box.toStdString() << " after " << keyStrokeName({c.vbKey, c.shift});
        if (!newLine)
            return leftBy(e, way);
        enterAlongTheNewLine(e);
        if (HasFatalFailure())
            return std::nullopt;
        return closedAndStored();
    }
};

TEST_P(JrHeadLeftTest, WhatItDropsInAStoredLinesHeadNoWayStores)
{
    std::vector<const JrWay*> ways{nullptr};
    const std::vector<JrWay> others = jrWaysBesidesEnter();
    for (const JrWay& w : others)
        ways.push_back(&w);
    for (const JrWay* way : ways) {
        SCOPED_TRACE(way ? way->name.toStdString() : std::string("Enter along the line"));
        const auto untouched = storedAfterBack(false, false, way);
        if (HasFatalFailure())
            return;
        if (!untouched)
            continue;
        const auto dropped = storedAfterBack(true, false, way);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dropped);
        qmv::test::expectSameRows(*dropped, *untouched, "the list with nothing typed");
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

// The new line is stored only once its figures are typed: Enter along its
// head and on to its end.
TEST_P(JrHeadLeftTest, WhatItDropsInTheNewLinesHeadEnterAlongTheLineStoresNot)
{
    const auto untouched = storedAfterBack(false, true, nullptr);
    if (HasFatalFailure())
        return;
    const auto dropped = storedAfterBack(true, true, nullptr);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(untouched && dropped);
    qmv::test::expectSameRows(*dropped, *untouched, "the list with nothing typed");
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Left, JrHeadLeftTest, ::testing::ValuesIn(everyLeftCase()),
                         [](const ::testing::TestParamInfo<LeftCase>& i) {
                             return rowName(QString::fromUtf8(i.param.row.box), i.param.vbKey, i.param.shift);
                         });

// ---- What a box's Enter confirms ----

// Every box of the head, by the name of its Enter's row.
std::vector<std::string> everyHeadBox()
{
    std::vector<std::string> out;
    for (const QString& b : headBoxes())
        out.push_back(b.toStdString());
    return out;
}

class JrHeadEnterTest : public JrHeadWaysTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The list as stored after the value is typed into the row's box of
    // stored line 2 (unless `typed` is false) and confirmed with Enter, then
    // the line left by `way` (none: Enter along its boxes); null where the
    // way was not taken.
    std::optional<std::vector<QVariantMap>> storedAfterEnter(bool typed, const JrWay* way)
    {
        const QString box = QString::fromStdString(GetParam());
        const EntryToStore e = entryToStore();
        typedInTheBox(e, box, false, typed);
        if (HasFatalFailure())
            return std::nullopt;
        qmv::test::keyToTheEntry(e, VbKey::Return);
        [&] { ASSERT_NE(keyboard(), box) << "Enter refused what was typed"; }();
        if (HasFatalFailure())
            return std::nullopt;
        return leftBy(e, way);
    }
};

TEST_P(JrHeadEnterTest, WhatItsEnterConfirmsEveryWayOffStores)
{
    const auto untouched = storedAfterEnter(false, nullptr);
    if (HasFatalFailure())
        return;
    const auto alongTheLine = storedAfterEnter(true, nullptr);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(untouched && alongTheLine);
    // The value confirmed reaches the line.
    EXPECT_NE(*alongTheLine, *untouched) << "Enter along the line stored nothing of what was typed";
    for (const JrWay& way : jrWaysBesidesEnter()) {
        SCOPED_TRACE(way.name.toStdString());
        const auto stored = storedAfterEnter(true, &way);
        if (HasFatalFailure())
            return;
        if (stored)
            qmv::test::expectSameRows(*stored, *alongTheLine, "the list Enter along the line left");
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Enter, JrHeadEnterTest, ::testing::ValuesIn(everyHeadBox()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// ---- What a box's own key shows ----

// Every key a box of the head answers but those the list moves by, which
// are ways off of their own (Enter and → confirm, ← goes back, ↑ and ↓ move
// the member box's line, the page keys scroll the masters' lists).
struct OwnKey {
    JR::BoxKey key;
};

void PrintTo(const OwnKey& k, std::ostream* os)
{
    *os << rowName(QString::fromUtf8(k.key.box), k.key.vbKey);
}

std::vector<OwnKey> everyOwnKey()
{
    std::vector<OwnKey> out;
    for (const JR::BoxKey& k : JR::lineBoxKeys())
        if (std::none_of(DataGrid::movingKeys().begin(), DataGrid::movingKeys().end(),
                         [&k](const DataGrid::KeyStroke& m) { return m.vbKey == k.vbKey; }))
            out.push_back({k});
    return out;
}

class JrHeadKeyTest : public JrHeadWaysTest, public ::testing::WithParamInterface<OwnKey> {
protected:
    struct Left {
        std::vector<QVariantMap> rows;
        // The key left the keyboard on the line it was pressed on.
        bool onTheLine = true;
    };
    // The list as stored after the row's key in its box of stored line 2,
    // then the line left by `way` (none: Enter along the boxes of the line,
    // where the key left the keyboard in them); null where the way was not
    // taken.
    std::optional<Left> storedAfterKey(const JrWay* way)
    {
        const JR::BoxKey& k = GetParam().key;
        const EntryToStore e = entryToStore();
        toTheBox(e, QString::fromUtf8(k.box), false);
        if (HasFatalFailure())
            return std::nullopt;
        // The member box's switch of the rounding asks first, and is declined.
        if (k.vbKey == VbKey::F10)
            msgs.answer(Mb::No, QStringLiteral("１の位"));
        qmv::test::keyToTheEntry(e, k.vbKey);
        if (HasFatalFailure())
            return std::nullopt;
        Left left;
        left.onTheLine = grid()->currentPosition() == 1 && grid()->AddNewMode() == 0;
        std::optional<std::vector<QVariantMap>> rows = leftBy(e, way);
        if (!rows)
            return std::nullopt;
        left.rows = std::move(*rows);
        return left;
    }
};

TEST_P(JrHeadKeyTest, WhatTheKeyShowsEveryWayOffStores)
{
    const auto alongTheLine = storedAfterKey(nullptr);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(alongTheLine);
    // Where the key went on to another line (the member box's blank line),
    // the line it was pressed on is compared.
    const auto lineInHand = [](const std::vector<QVariantMap>& rows) {
        std::vector<QVariantMap> out;
        for (const QVariantMap& r : rows)
            if (r.value(QStringLiteral("行No")).toInt() == 2)
                out.push_back(r);
        return out;
    };
    for (const JrWay& way : jrWaysBesidesEnter()) {
        SCOPED_TRACE(way.name.toStdString());
        const auto stored = storedAfterKey(&way);
        if (HasFatalFailure())
            return;
        if (!stored)
            continue;
        if (alongTheLine->onTheLine)
            qmv::test::expectSameRows(stored->rows, alongTheLine->rows, "the list Enter along the line left");
        else
            qmv::test::expectSameRows(lineInHand(stored->rows), lineInHand(alongTheLine->rows),
                                      "the line as the key left it");
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Keys, JrHeadKeyTest, ::testing::ValuesIn(everyOwnKey()),
                         [](const ::testing::TestParamInfo<OwnKey>& i) {
                             return rowName(QString::fromUtf8(i.param.key.box), i.param.key.vbKey);
                         });

// ---- A line's own name and mark ----

// Stored line 2 holds a name and a mark typed by hand, which no master
// holds, and the new line the entry opens on proposes line 3's, which the
// masters number. Reached by a click on its page/row cell and Enter, the
// line's number boxes show no number of the line shown before: no way
// along its boxes (Enter from each), back from them (each key that goes
// back, the boxes showing again what they showed) or off them (every way
// off the store table takes, from each box) stores a master's entry in
// place of the line's own, nor anything else: the list stays as the entry
// leaves it when nothing goes near the line, every column.
class JrHeadOwnNameTest : public JrHeadWaysTest, public ::testing::WithParamInterface<std::string> {
protected:
    QString theBox() const { return QString::fromStdString(GetParam()); }
    // The line's box reached; what the head showed at its number box.
    QMap<QString, QString> reached(const EntryToStore& e)
    {
        const QMap<QString, QString> shown = toTheBox(e, theBox(), false, true);
        if (HasFatalFailure())
            return shown;
        // The number boxes hold no number of the master's.
        EXPECT_EQ(box("txtMeisyo")->text(), QString::fromUtf8(kHandTyped.name));
        EXPECT_EQ(box("txtFugo")->text(), QString::fromUtf8(kHandTyped.mark));
        EXPECT_EQ(box("txtMeisyoNo")->text(), QString());
        EXPECT_EQ(box("txtFugoNo")->text(), QString());
        return shown;
    }
};

TEST_P(JrHeadOwnNameTest, NoWayAlongBackOrOffTheBoxStoresAnotherNameOrMark)
{
    const EntryToStore e = entryToStore();
    // The list as the entry leaves it when nothing goes near line 2: the
    // entry closed at once from the new line.
    open(7, true);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<QVariantMap> asStored = closedAndStored();
    ASSERT_EQ(asStored.size(), 3u);
    ASSERT_EQ(asStored[1].value(QStringLiteral("名称")).toString(), QString::fromUtf8(kHandTyped.name));
    ASSERT_EQ(asStored[1].value(QStringLiteral("符号")).toString(), QString::fromUtf8(kHandTyped.mark));
    {
        SCOPED_TRACE("Enter along the line");
        reached(e);
        ASSERT_FALSE(HasFatalFailure());
        enterAlongTheHead(e, 1);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(grid()->Col(), JrFutosa) << "Enter along the head did not reach the diameter";
        const std::vector<QVariantMap> stored = closedAndStored();
        qmv::test::expectSameRows(stored, asStored, "the list as stored");
    }
    for (const LeftCase& c : everyLeftCase()) {
        if (theBox() != QLatin1String(c.row.box))
            continue;
        SCOPED_TRACE(keyStrokeName({c.vbKey, c.shift}) + " back, then Enter along the line");
        const QMap<QString, QString> shown = reached(e);
        ASSERT_FALSE(HasFatalFailure());
        qmv::test::keyToTheEntry(e, c.vbKey, c.shift);
        ASSERT_EQ(keyboard(), QString::fromUtf8(c.row.back));
        EXPECT_EQ(headShown(), shown);
        enterAlongTheHead(e, 1);
        ASSERT_FALSE(HasFatalFailure());
        const std::vector<QVariantMap> stored = closedAndStored();
        qmv::test::expectSameRows(stored, asStored, "the list as stored");
    }
    for (const JrWay& way : jrWaysBesidesEnter()) {
        SCOPED_TRACE(way.name.toStdString());
        reached(e);
        ASSERT_FALSE(HasFatalFailure());
        const bool taken = takeWay(e, way);
        ASSERT_FALSE(HasFatalFailure());
        const std::vector<QVariantMap> stored = closedAndStored();
        if (taken)
            qmv::test::expectSameRows(stored, asStored, "the list as stored");
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(OwnName, JrHeadOwnNameTest, ::testing::ValuesIn(everyHeadBox()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// ---- By diameter ----

// By diameter (main menu 1) the head is never typed: the label column hands
// on to the diameter, and no way off stored line 2 from there (its label
// cell clicked) shows the head's boxes or gives one the keyboard, nor
// stores a head other than the one each line holds.
TEST_F(JrHeadWaysTest, ByDiameterNoWayOffALineReachesTheHeadOrChangesIt)
{
    const QStringList head = {QStringLiteral("部位"), QStringLiteral("階"),       QStringLiteral("名称"),
                              QStringLiteral("符号"), QStringLiteral("部階名符"), QStringLiteral("通り")};
    const auto heads = [&head](const std::vector<QVariantMap>& rows) {
        QList<QStringList> out;
        for (const QVariantMap& r : rows) {
            QStringList line;
            for (const QString& c : head)
                line << c + u'=' + r.value(c).toString();
            out << line;
        }
        return out;
    };
    const EntryToStore e = entryToStore();
    std::vector<const JrWay*> ways{nullptr};
    const std::vector<JrWay> others = jrWaysBesidesEnter();
    for (const JrWay& w : others)
        ways.push_back(&w);
    for (const JrWay* way : ways) {
        SCOPED_TRACE(way ? way->name.toStdString() : std::string("Enter"));
        open(6);
        if (HasFatalFailure())
            return;
        const QList<QStringList> before = heads(qmv::test::listTableRows(*genba()));
        clickCell(1, JrLabel);
        ASSERT_EQ(grid()->currentPosition(), 1);
        ASSERT_EQ(grid()->Col(), JrFutosa);
        const auto outOfTheHead = [this](const char* when) {
            EXPECT_FALSE(shown("pnlBKMF")) << when;
            EXPECT_FALSE(inTheHead()) << when << ": " << keyboard().toStdString();
        };
        outOfTheHead("the label clicked");
        bool taken = true;
        if (way)
            taken = takeWay(e, *way);
        else
            qmv::test::keyToTheEntry(e, VbKey::Return);
        if (HasFatalFailure())
            return;
        if (jr())
            outOfTheHead("the way taken");
        const std::vector<QVariantMap> stored = closedAndStored();
        if (taken) {
            EXPECT_EQ(heads(stored), before);
        }
    }
    EXPECT_TRUE(msgs.unexpected().isEmpty()) << msgs.unexpected().join(u'\n').toStdString();
}

} // namespace
} // namespace qmv::zoriri::test
