#pragma once
// The processing-list entry's rows of the store table (LineStoreWays.h), one
// table for the three programs that open the form: the columns of stored
// line 2 of a list of three, changed in editing (F1 in the member box, then
// a click on the cell, as the clerk goes there), and the boxes of the new
// line in hand. Each program hands the table the way it opens its entry.

#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "shared/forms/entry/DADOR.h"
#include "shared/forms/entry/EntryKeys.h"
#include "shared/forms/entry/KEIJO.h"
#include "shared/list/ListRepository.h"
#include "support/AnsweringShapeWindow.h"
#include "support/EntryTesting.h"
#include "support/LineStoreWays.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>
#include <memory>

namespace qmv::test {

inline const std::vector<StoreCase>& dadorStoreCases()
{
    static const std::vector<StoreCase> cases = {
        // A stored line's columns in editing.
        keptValue("Diameter", "太さ", "19", 19),
        refusedValue("DiameterNoSizeRefused", "太さ", "14"),
        // The shape window's answer (a bent bar too long for the line's 6 m
        // bars) is the line's at once: every way from the cut length it
        // leaves the cursor on keeps it.
        keptValue("ShapeAndDimension", "形状No", "", 2, Holder::Line).answered(2, 7000),
        // The same typed into the shape window: the straight bar's one
        // dimension, whose cut length the window works out.
        keptValue("DimensionTypedInTheShapeWindow", "伸切寸", "", 7000, Holder::Line).typedInTheShapeWindow("7000"),
        // A straight bar's cut length is its shape's: a bent one's is typed.
        keptValue("CutLength", "伸切寸", "7000", 7000).ofShape(2),
        refusedValue("CutLengthZeroRefused", "伸切寸", "0").ofShape(2),
        keptValue("Count", "本数", "9", 9),
        refusedValue("CountZeroRefused", "本数", "0"),
        keptValue("Places", "ヶ所", "5", 5),
        refusedValue("PlacesNoNumberRefused", "ヶ所", "a"),
        keptValue("PiecesPerBar", "定尺本", "12", QStringLiteral("4/12.0")).shortestOffEnter(),
        refusedValue("PiecesPerBarNoStandardLengthRefused", "定尺本", "6.2"),
        // A thick bar's welds are typed in their box, in editing too.
        keptValue("WeldsOfAThickBar", "圧接", "2", 2, Holder::Box).ofDiameter(19),
        // A stored line's head in its boxes: the floor, the name and mark
        // typed by hand, the grid lines.
        keptValue("FloorInItsBox", "階", "47", 47).inTheLinesBox(),
        refusedValue("FloorOutOfRangeInItsBox", "階", "79").inTheLinesBox(),
        keptValue("NameInItsBox", "名称", "47", QStringLiteral("47")).inTheLinesBox(),
        keptValue("MarkInItsBox", "符号", "47", QStringLiteral("47")).inTheLinesBox(),
        keptValue("GridLine1InItsBox", "通り1", "47", QStringLiteral("47")).inTheLinesBox(),
        keptValue("GridLine2InItsBox", "通り2", "47", QStringLiteral("47")).inTheLinesBox(),
        keptValue("GridLine3InItsBox", "通り3", "47", QStringLiteral("47")).inTheLinesBox(),
        // The new line's boxes from the places on, where it can first be
        // stored whole: the line typed member 3, floor 5, no name, D13 of
        // shape 2, cut 2000, 4 pieces (and 2 places on the proposed
        // standard length); a thick bar goes on to its welds.
        keptValue("PlacesOfTheNewLine", "ヶ所", "2", 2, Holder::Box).onTheNewLine(4),
        refusedValue("PlacesOfTheNewLineZeroRefused", "ヶ所", "0", Holder::Box).onTheNewLine(4),
        keptValue("PiecesPerBarOfTheNewLine", "定尺本", "12", QStringLiteral("6/12.0"), Holder::BoxOfEnterOnly)
            .onTheNewLine(4),
        keptValue("WeldsOfTheNewLine", "圧接", "2", 2, Holder::Box).onTheNewLine(4).ofDiameter(19),
        // A second change after the line's stock bars were worked out for
        // its first. The new line typed whole (D13, shape 2 of 2000, 4 × 2,
        // its standard length chosen at the places), then ← back to its cut
        // length, through its cut length to the shape window, answered
        // with 3000, or through the shape window's own ← to its diameter; a
        // stored line of shape 2 given a cut length of 3500 first, then its
        // diameter or its shape changed (the window answers 5500), or its
        // count given first, then its cut length. Every way stores the bars
        // Enter along the line chooses for the line as it stands (D19 here
        // takes 7 m bars only).
        keptValue("SecondCutLengthOfTheNewLine", "伸切寸", "3000", 3000, Holder::Box)
            .onTheNewLine(4)
            .onTheBar("2/6.0")
            .afterTheWholeLine({VbKey::Left, VbKey::Left, VbKey::Left}),
        keptValue("SecondShapeOfTheNewLine", "伸切寸", "", 3000, Holder::Line)
            .onTheNewLine(4)
            .answered(2, 3000)
            .onTheBar("2/6.0")
            .afterTheWholeLine({VbKey::Left, VbKey::Left, VbKey::Left, VbKey::Left}),
        keptValue("SecondDiameterOfTheNewLine", "太さ", "19", 19, Holder::Box)
            .onTheNewLine(4)
            .withThickBarsOf(7000, 7000)
            .onTheBar("3/7.0")
            .afterTheWholeLine({VbKey::Left, VbKey::Left, VbKey::Left, VbKey::Left, VbKey::Left}, true),
        keptValue("SecondDiameterOfAStoredLine", "太さ", "19", 19)
            .ofShape(2)
            .withThickBarsOf(7000, 7000)
            .onTheBar("2/7.0")
            .afterConfirming("伸切寸", "3500"),
        keptValue("SecondShapeOfAStoredLine", "伸切寸", "", 5500, Holder::Line)
            .ofShape(2)
            .answered(2, 5500)
            .onTheBar("1/5.5")
            .afterConfirming("伸切寸", "3500"),
        keptValue("SecondCutLengthOfAStoredLine", "伸切寸", "5500", 5500)
            .ofShape(2)
            .onTheBar("1/5.5")
            .afterConfirming("本数", "9"),
    };
    return cases;
}

// The data folder a table's suite makes once, under a root of its own, and
// each row's program starts on a copy of in the row's empty data root: the
// rows run in one process (their group of ctest's), and no row sees what
// another stored.
class SuiteDataFolder {
public:
    void make(const std::function<void()>& makeIt)
    {
        auto dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid()) << dir->errorString().toStdString();
        {
            TempRoot made;
            makeIt();
            DatabaseRegistry::closeAll();
            const QString failed = copyTree(made.root(), dir->path());
            ASSERT_TRUE(failed.isEmpty()) << "cannot copy " << failed.toStdString();
        }
        m_dir = std::move(dir);
    }
    void reset() { m_dir.reset(); }
    void copyInto(const TempRoot& row) const
    {
        ASSERT_TRUE(m_dir) << "the suite made no data folder";
        ASSERT_TRUE(QDir(row.root()).isEmpty()) << "the row's data root is not empty";
        const QString failed = copyTree(m_dir->path(), row.root());
        ASSERT_TRUE(failed.isEmpty()) << "cannot copy " << failed.toStdString();
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The list replaced by `lines`, as another program would write it.
inline void storeTheList(Database& db, const std::vector<shared::list::ListLine>& lines)
{
    db.exec(QStringLiteral("DELETE FROM 加工テーブル"));
    shared::list::ListRepository repo(db);
    for (const shared::list::ListLine& l : lines)
        repo.insert(l);
}

// What a program gives the table of its entry.
struct DadorEntryHooks {
    // Replaces the list by `lines` and opens the entry as the program opens
    // it, the new line's member box holding the keyboard.
    std::function<void(const std::vector<shared::list::ListLine>& lines)> openOnList;
    std::function<shared::DADOR*()> entry;
    // The fixture's answer of the shape window, read at each opening.
    ShapeAnswer* answer = nullptr;
    ScriptedMessages* msgs = nullptr;
    std::function<std::vector<shared::list::ListLine>()> lines;
    std::function<void()> settle;
    // The project database the entry works on.
    std::function<std::shared_ptr<Database>()> database;
};

inline QString keyboardOf(const shared::DADOR* entry)
{
    QWidget* w = QApplication::focusWidget();
    const QString name = !w ? QString()
                         : w->objectName().isEmpty() && entry && entry->grid()->isAncestorOf(w)
                             ? QStringLiteral("dbgDador")
                             : w->objectName();
    return focusWindowForm() + u'/' + name;
}

// Every way off a line the entry makes: each key its list moves by
// (DataGrid::movingKeys, Ctrl+Home and Ctrl+End among them), each key its
// boxes and list give a role (the entry's own table of them), a click on
// another row's page/row cell and on its figure, and the window's close;
// and, with `commandKeys`, each command key the form answers first
// (DADOR::formKeys).
inline std::vector<WayOff> dadorWaysOff(bool commandKeys = true)
{
    std::vector<WayOff> out{WayOff::close(), WayOff::clickAnotherRow(), WayOff::clickAFigureOfAnotherRow()};
    for (const DataGrid::KeyStroke& k : DataGrid::movingKeys())
        addWay(out, WayOff::key(k.vbKey, k.shift));
    for (const shared::entry_keys::Key& k : shared::entry_keys::waysOff())
        addWay(out, WayOff::key(k.vbKey, k.shift));
    if (commandKeys)
        for (const int k : shared::DADOR::formKeys())
            addWay(out, WayOff::key(k));
    std::erase(out, WayOff::enter());
    return out;
}

// The ways off the case's cell or box. The boxes of a line's head answer
// command keys of their own (F9 and * copy the line above's grid lines,
// F1 and / clear them, F1, F2 and F8 name a floor), which write the box's
// own value rather than leave it: there the form's command keys are no way
// off, and the box's own tests take them.
inline std::vector<WayOff> dadorWaysOff(const StoreCase& c)
{
    return dadorWaysOff(!c.inItsBox);
}

// From the line's Enter into its grid-line box, back or on to the box of
// `column` in the line's head.
inline void toTheHeadBox(const EntryToStore& e, const StoreCase& c)
{
    struct Road {
        const char* column;
        std::vector<int> keys;
        const char* box;
    };
    const Road roads[] = {
        {"階", {VbKey::Left, VbKey::Left, VbKey::Left}, "txtKai"},
        {"名称", {VbKey::Left, VbKey::Left, VbKey::F1}, "txtMeisyo"},
        {"符号", {VbKey::Left, VbKey::F1}, "txtFugo"},
        {"通り1", {}, "txtTori1"},
        {"通り2", {VbKey::Return}, "txtTori2"},
        {"通り3", {VbKey::Return, VbKey::Return}, "txtTori3"},
    };
    for (const Road& r : roads) {
        if (c.column != QString::fromUtf8(r.column))
            continue;
        for (int key : r.keys) {
            keyToTheEntry(e, key);
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
        }
        const auto* entry = static_cast<const shared::DADOR*>(e.form());
        ASSERT_EQ(keyboardOf(entry), QStringLiteral("DADOR/") + QString::fromUtf8(r.box));
        return;
    }
    FAIL() << "no box of the head for " << c.column.toStdString();
}

// The shape window answers, in order, as it opens; Esc once they are used.
inline void answerInTurn(ShapeAnswer& answer, std::vector<shared::KeijoAnswer> answers)
{
    auto left = std::make_shared<std::deque<shared::KeijoAnswer>>(answers.begin(), answers.end());
    answer = [left]() -> std::optional<shared::KeijoAnswer> {
        if (left->empty())
            return std::nullopt;
        const shared::KeijoAnswer a = left->front();
        left->pop_front();
        return a;
    };
}

inline shared::KeijoAnswer shapeOfOneDimension(int keijoNo, int length)
{
    shared::KeijoAnswer a;
    a.keijoNo = keijoNo;
    a.sunpo[0] = length;
    a.kirisun = length;
    return a;
}

// The new line typed box by box from its member box up to the case's box.
inline void typeTheNewLineUpTo(const EntryToStore& e, const DadorEntryHooks& h, const StoreCase& c)
{
    const auto step = [&](const char* box, const QString& text) {
        ASSERT_EQ(keyboardOf(h.entry()), QStringLiteral("DADOR/") + QString::fromUtf8(box));
        typeToTheEntry(e, text);
        if (!::testing::Test::HasFatalFailure() && text != u'/')
            keyToTheEntry(e, VbKey::Return);
    };
    const QString diameter = QString::number(c.diameter ? c.diameter : 13);
    const std::pair<const char*, QString> steps[] = {
        {"txtBui", QStringLiteral("3")},        {"txtKai", QStringLiteral("5")},
        {"txtMeisyoNo", QStringLiteral("/")},   {"txtFutosa", diameter},
        {"txtKirisun", QStringLiteral("2000")}, {"txtHonsu", QStringLiteral("4")},
        {"txtKasho", QStringLiteral("2")},      {"txtHontei", QString()}};
    const char* until = !c.back.empty()                        ? "txtHontei"
                        : c.column == QStringLiteral("ヶ所")   ? "txtKasho"
                        : c.column == QStringLiteral("定尺本") ? "txtHontei"
                                                               : "txtAssetu";
    for (const auto& [box, text] : steps) {
        if (qstrcmp(box, until) == 0)
            break;
        step(box, text);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    ASSERT_EQ(keyboardOf(h.entry()), QStringLiteral("DADOR/") + QString::fromUtf8(until));
    if (c.back.empty())
        return;
    // Back along the line, the shape window answering as it opens, or the
    // window itself on the way to the diameter, answering the line's own
    // shape once the road is taken.
    if (c.backThroughTheShapeWindow)
        *h.answer = ShapeAnswer();
    for (size_t i = 0; i < c.back.size(); ++i) {
        if (c.backThroughTheShapeWindow && i + 1 == c.back.size()) {
            ASSERT_TRUE(waitUntil([&h] { return keyboardOf(h.entry()) == QStringLiteral("KEIJO/txtNo"); }))
                << qPrintable(keyboardOf(h.entry()));
        }
        keyToTheEntry(e, c.back[i]);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    if (c.backThroughTheShapeWindow)
        answerInTurn(*h.answer, {shapeOfOneDimension(2, 2000)});
    const char* box = c.holder == Holder::Line || c.column == QStringLiteral("伸切寸") ? "txtKirisun"
                      : c.column == QStringLiteral("太さ")                             ? "txtFutosa"
                                                                                       : "";
    ASSERT_TRUE(waitUntil([&h, box] {
        return keyboardOf(h.entry()) == QStringLiteral("DADOR/") + QString::fromUtf8(box);
    })) << qPrintable(keyboardOf(h.entry()));
}

// A click on the cell of the case's column of its stored line: in editing
// the cell is current and the list has the keyboard (a thick bar's welds
// open their box; the shape opens the shape window, which answers).
inline void clickTheCaseCell(const EntryToStore& e, const DadorEntryHooks& h, const StoreCase& c);

// The first change of a stored line: its cell of `firstColumn` clicked, the
// value typed and confirmed with Enter.
inline void confirmTheFirstChange(const EntryToStore& e, const DadorEntryHooks& h, const StoreCase& c)
{
    StoreCase first = keptValue(c.name, "", "", QVariant());
    first.column = c.firstColumn;
    first.gyoNo = c.gyoNo;
    clickTheCaseCell(e, h, first);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    typeToTheEntry(e, c.firstTyped);
    keyToTheEntry(e, VbKey::Return);
}

inline void clickTheCaseCell(const EntryToStore& e, const DadorEntryHooks& h, const StoreCase& c)
{
    shared::DADOR* entry = h.entry();
    // What the shape window writes is reached through the shape's cell, the
    // head's boxes through the line's label cell.
    const int col = c.holder == Holder::Line ? int(shared::DADOR::PosShape)
                    : c.inItsBox             ? int(shared::DADOR::PosLabel)
                                             : entry->grid()->columnByField(c.column)->ColIndex();
    QTableView* view = entry->grid()->view();
    const QRect cell = view->visualRect(view->model()->index(c.gyoNo - 1, col));
    ASSERT_TRUE(cell.isValid()) << c.gyoNo << " " << col;
    entry->activateWindow();
    ASSERT_TRUE(waitActive(entry)) << qPrintable(keyboardOf(entry));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    e.settle();
    activationBackTo(entry, e.settle);
    if (!c.dimensionTyped.isEmpty()) {
        // The shape window the click opened has the keyboard once the
        // window manager has made it the active window.
        ASSERT_TRUE(waitUntil([entry] { return keyboardOf(entry) == QStringLiteral("KEIJO/txtNo"); }))
            << qPrintable(keyboardOf(entry));
        keyToTheEntry(e, VbKey::Return);
        ASSERT_EQ(keyboardOf(entry), QStringLiteral("KEIJO/txtSunpo"));
        typeToTheEntry(e, c.dimensionTyped);
        keyToTheEntry(e, VbKey::Return);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    ASSERT_EQ(entry->grid()->currentPosition(), c.gyoNo - 1);
    if (c.inItsBox) {
        keyToTheEntry(e, VbKey::Return);
        ASSERT_EQ(keyboardOf(entry), QStringLiteral("DADOR/txtTori1"));
        toTheHeadBox(e, c);
        return;
    }
    if (c.holder == Holder::Box) {
        EXPECT_TRUE(waitUntil([entry] {
            return QApplication::focusWidget() == entry->control<QWidget>(QStringLiteral("txtAssetu"));
        })) << qPrintable(keyboardOf(entry));
        return;
    }
    // The shape window leaves the cursor on the cut length of a bent bar,
    // on the count of a straight one.
    if (c.holder == Holder::Line)
        EXPECT_EQ(entry->grid()->Col(), int(c.dimensionTyped.isEmpty() ? shared::DADOR::PosKirisun : shared::DADOR::PosHonsu));
    else
        EXPECT_EQ(entry->grid()->Col(), col);
    EXPECT_TRUE(waitUntil([view] { return QApplication::focusWidget() == view; })) << qPrintable(keyboardOf(entry));
}

inline EntryToStore dadorEntryToStore(const DadorEntryHooks& h)
{
    EntryToStore e;
    e.form = [h]() -> Form* { return h.entry(); };
    e.list = [h] { return h.entry()->grid(); };
    e.lines = h.lines;
    e.settle = h.settle;
    e.ways = dadorWaysOff();
    e.waysOf = [](const StoreCase& c) { return dadorWaysOff(c); };
    if (h.database)
        e.rows = [h] { return listTableRows(*h.database()); };
    e.answerTheClick = [h](const StoreCase& c) {
        if (c.newLine)
            h.msgs->answer(Mb::OK, QStringLiteral("新規行の入力中ですので"));
    };
    e.open = [h, e](const StoreCase& c) {
        std::vector<shared::list::ListLine> lines;
        // Lines as the entry stores them: reaching the count drops a tag
        // mark, which the entry's own lines hold as 0.
        for (int n = 1; n <= 3; ++n) {
            lines.push_back(entryFixtureLine(n));
            lines.back().yobi1 = 0;
        }
        if (!c.newLine) {
            shared::list::ListLine& l = lines[size_t(c.gyoNo - 1)];
            if (c.diameter)
                l.futosa = c.diameter;
            if (c.shape)
                l.keijoNo = c.shape;
        }
        std::vector<shared::KeijoAnswer> answers;
        if (c.newLine)
            answers.push_back(shapeOfOneDimension(2, 2000));
        if (c.answerShape)
            answers.push_back(shapeOfOneDimension(c.answerShape, c.answerCut));
        // The window itself where the dimension is typed into it.
        if (c.dimensionTyped.isEmpty())
            answerInTurn(*h.answer, answers);
        else
            *h.answer = ShapeAnswer();
        setRowLimits(c);
        if (::testing::Test::HasFatalFailure())
            return;
        h.openOnList(lines);
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_NE(h.entry(), nullptr);
        ASSERT_TRUE(waitActive(h.entry())) << qPrintable(keyboardOf(h.entry()));
        ASSERT_EQ(keyboardOf(h.entry()), QStringLiteral("DADOR/txtBui"));
        if (c.newLine) {
            typeTheNewLineUpTo(e, h, c);
            return;
        }
        keyToTheEntry(e, VbKey::F1);
        ASSERT_EQ(h.entry()->AddUpdateSW, QStringLiteral("UPDATE"));
        if (!c.firstColumn.isEmpty()) {
            confirmTheFirstChange(e, h, c);
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
        }
        clickTheCaseCell(e, h, c);
    };
    return e;
}

} // namespace qmv::test
