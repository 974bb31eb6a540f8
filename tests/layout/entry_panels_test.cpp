// The entry form of each program as the clerk works in it: opened from the
// program's own menu, then each panel a key brings up (the range panels of
// F3 and F4, the notices after a delete and a copy, the new line and its
// panel, edit mode with its page/row pop-up, an inserted line, the
// processing-date frame of F9). In every state each window can be read, no
// control lies over another it does not belong to, every panel stands
// inside the form, and the list's current row is wholly in sight with
// nothing over it.

#include "LayoutSweep.h"

#include "dador/DadorApp.h"
#include "dador/DadorForms.h"
#include "dador/engine/DadorStartUp.h"
#include "dador/engine/SingleCopy.h"
#include "pellun/PellunApp.h"
#include "pellun/PellunForms.h"
#include "platform/core/DataRoot.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "shared/schema/Schema.h"
#include "support/FormGeometry.h"
#include "zoriri/ZoririApp.h"
#include "zoriri/ZoririForms.h"
#include "shared/forms/entry/DADOR.h"

#include <QApplication>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace qmv::test {
namespace {

const QString kEntry = QStringLiteral("DADOR");

// One program: its forms registered, its start form shown, the entry opened
// by the key its menu has for it.
struct Program {
    virtual ~Program() = default;
    virtual void prepare(LayoutSweep&) {}
    virtual void openEntry(const std::function<void(int)>& key) = 0;
    Navigator nav;
};

struct Zoriri : Program {
    Zoriri() { zoriri::registerZoririForms(nav, app); }
    ~Zoriri() override { nav.endProgram(); }
    void openEntry(const std::function<void(int)>& key) override
    {
        nav.show(QStringLiteral("MAINMENU"));
        key(VbKey::D0 + 2);  // the second menu
        key(VbKey::F3);      // the processing list
    }
    zoriri::ZoririApp app;
};

struct Dador : Program {
    explicit Dador(bool processingDate) : m_processingDate(processingDate)
    {
        dador::setSingleCopyFolder(DataRoot::root());
        dador::registerDadorForms(nav, app);
    }
    ~Dador() override
    {
        nav.endProgram();
        app.shared.endProgram();
        dador::setSingleCopyFolder(QString());
    }
    void prepare(LayoutSweep&) override
    {
        if (m_processingDate)
            Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("出荷日設定"), QStringLiteral("出荷日"),
                                  QStringLiteral("2"));
    }
    void openEntry(const std::function<void(int)>& key) override
    {
        nav.show(QStringLiteral("SUBMENU"));
        key(VbKey::F1);
    }
    dador::DadorApp app;
    bool m_processingDate;
};

struct Pellun : Program {
    Pellun() { pellun::registerPellunForms(nav, app); }
    ~Pellun() override
    {
        nav.endProgram();
        app.dbHiroi.reset();
        app.session = Session{};
    }
    void prepare(LayoutSweep&) override
    {
        // The lines belong to one registered name of the take-off database.
        const QString hiroi = QStringLiteral("\\QMV\\DATA\\HIROI001.mdb");
        DataRoot::copyFile(QString::fromLatin1(schema::kHiroiTemplate), hiroi, false);
        DatabaseRegistry::open(hiroi)->exec(
            QStringLiteral("INSERT INTO 登録名 (登録AN, 登録名, 表示番号) VALUES (1, ?, 1)"), {QStringLiteral("柱")});
        DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))
            ->exec(QStringLiteral("UPDATE 加工テーブル SET 登録名 = 1"));
    }
    void openEntry(const std::function<void(int)>& key) override
    {
        nav.show(QStringLiteral("TOUROKUKAKOU"));
        emit nav.form(QStringLiteral("TOUROKUKAKOU"))
            ->control<QTableWidget>(QStringLiteral("tourokumei"))
            ->cellClicked(0, 0);
        key(VbKey::F2);
    }
    pellun::PellunApp app;
};

enum class Variant { Zoriri, Dador, DadorProcessingDate, Pellun };

std::unique_ptr<Program> makeProgram(Variant v)
{
    switch (v) {
    case Variant::Zoriri: return std::make_unique<Zoriri>();
    case Variant::Dador: return std::make_unique<Dador>(false);
    case Variant::DadorProcessingDate: return std::make_unique<Dador>(true);
    case Variant::Pellun: return std::make_unique<Pellun>();
    }
    return nullptr;
}

const char* variantName(Variant v)
{
    switch (v) {
    case Variant::Zoriri: return "zoriri";
    case Variant::Dador: return "Dador";
    case Variant::DadorProcessingDate: return "DadorProcessingDate";
    case Variant::Pellun: return "pellun";
    }
    return "";
}

// Keys and typing as the user gives them: to the control with the focus.
class Keyboard : public LayoutSweep {
protected:
    void press(int vbKey, int shift = 0)
    {
        if (QWidget* w = QApplication::focusWidget())
            deliverKey(w, vbKey, shift);
        else if (m_nav && m_nav->current())
            m_nav->current()->sendKey(vbKey, shift);
        settle();
    }
    void type(const QString& text)
    {
        QTest::keyClicks(QApplication::focusWidget(), text);
        press(VbKey::Return);
    }
    // The four boxes of a range panel, Enter after each.
    void typeRange(int startPage, int startRow, int endPage, int endRow)
    {
        for (int value : {startPage, startRow, endPage, endRow})
            type(QString::number(value));
    }
    static QString focusName()
    {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    Navigator* m_nav = nullptr;
};

class EntryPanels : public Keyboard {
protected:
    void start(Variant v, int lines)
    {
        makeDataFolder(lines);
        m_program = makeProgram(v);
        m_nav = &m_program->nav;
        m_program->prepare(*this);
        m_program->openEntry([this](int k) { press(k); });
        settle();
        ASSERT_TRUE(entry() && entry()->isVisible()) << variantName(v) << ": the entry did not open: "
                                                     << msgs.texts().join(u'|').toStdString();
    }
    shared::DADOR* entry() const { return qobject_cast<shared::DADOR*>(m_program->nav.form(kEntry)); }
    // Everything on screen as the state stands.
    void expectReadable(const char* state)
    {
        SCOPED_TRACE(state);
        settle();
        QStringList faults = faultsOnScreen();
        shared::DADOR* form = entry();
        ASSERT_NE(form, nullptr);
        // The shape window stands beside its line, right of the cut length:
        // the line's cells up to there stay in sight.
        Form* shape = m_program->nav.form(QStringLiteral("KEIJO"));
        const bool shapeUp = shape && shape->isVisible();
        if (form->grid()->isVisibleTo(form)) {
            faults << currentRowFaults(form->grid(), shapeUp ? QList<const QWidget*>{shape} : QList<const QWidget*>{});
            if (shapeUp) {
                QRect row = currentRowOnScreen(form->grid());
                QTableView* view = form->grid()->view();
                row.setRight(view->viewport()->mapToGlobal(QPoint(view->columnViewportPosition(shared::DADOR::PosKirisun)
                                                                      + view->columnWidth(shared::DADOR::PosKirisun) - 1,
                                                                  0))
                                 .x());
                if (shape->frameGeometry().intersects(row))
                    faults << QStringLiteral("window KEIJO: covers the current line up to its cut length");
            }
        }
        for (const char* popUp : {"PgGyoCntFrm"})
            if (Form* p = m_program->nav.form(QString::fromLatin1(popUp)); p && p->isVisible())
                faults << coveredByPopUp(p, form);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
    // F1 in the member box: registered lines are edited, the page/row pop-up
    // shows the current one.
    void editMode()
    {
        ASSERT_EQ(focusName(), QStringLiteral("txtBui"));
        press(VbKey::F1);
    }
    std::unique_ptr<Program> m_program;
};

struct Case {
    Variant variant;
    int lines;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << variantName(c.variant) << " with " << c.lines << " lines";
}

class EntryStates : public EntryPanels, public ::testing::WithParamInterface<Case> {
protected:
    void rangeOperation(int command)
    {
        start(GetParam().variant, GetParam().lines);
        editMode();
        press(command);
        typeRange(1, 1, 1, 1);
        EXPECT_TRUE(entry()->control<QWidget>(QStringLiteral("pnlDelMes"))->isVisible());
        EXPECT_TRUE(entry()->control<QWidget>(QStringLiteral("SSPanel3"))->isVisible());
        expectReadable("done");
    }
};

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return std::string(variantName(info.param.variant)) + "_" + std::to_string(info.param.lines) + "lines";
}

TEST_P(EntryStates, TheNewLineAndItsPanel)
{
    start(GetParam().variant, GetParam().lines);
    expectReadable("opened");
    auto* panel = entry()->control<QWidget>(QStringLiteral("pnlBKMF"));
    EXPECT_TRUE(panel->isVisible());
    // Back from edit mode to the new line.
    editMode();
    press(VbKey::F12);
    EXPECT_TRUE(panel->isVisible());
    expectReadable("F12");
}

// A new line typed box by box: the grid-line panel after the mark, the
// diameter's after "/" there, the shape window, the count's, the places'
// and the pieces per bar's panels, and the next new line once it is stored.
TEST_P(EntryStates, TypingALine)
{
    start(GetParam().variant, GetParam().lines);
    for (int i = 0; i < 6 && focusName() != QStringLiteral("txtTori1"); ++i)
        type(QStringLiteral("1"));
    ASSERT_EQ(focusName(), QStringLiteral("txtTori1"));
    expectReadable("grid lines");
    press(VbKey::Divide);
    ASSERT_EQ(focusName(), QStringLiteral("txtFutosa"));
    expectReadable("diameter");
    type(QStringLiteral("13"));
    expectReadable("shape");
    // A straight bar of 3000; the entry is the active window again once the
    // shape window has gone.
    type(QStringLiteral("1"));
    type(QStringLiteral("3000"));
    entry()->activateWindow();
    settle();
    const std::pair<const char*, const char*> boxes[] = {
        {"txtHonsu", "2"}, {"txtKasho", "3"}, {"txtHontei", ""}, {"txtBui", nullptr}};
    for (const auto& [box, value] : boxes) {
        ASSERT_EQ(focusName(), QString::fromLatin1(box));
        expectReadable(box);
        if (value)
            type(QString::fromLatin1(value));
    }
}

TEST_P(EntryStates, EditModeWithThePageRowPopUp)
{
    start(GetParam().variant, GetParam().lines);
    editMode();
    expectReadable("F1");
    if (GetParam().lines > 1) {
        press(VbKey::Up);
        expectReadable("F1, up");
    }
}

TEST_P(EntryStates, TheRangePanels)
{
    start(GetParam().variant, GetParam().lines);
    editMode();
    press(VbKey::F3);
    EXPECT_EQ(focusName(), QStringLiteral("txtStartPage"));
    expectReadable("F3");
    press(VbKey::End);
    editMode();
    press(VbKey::F4);
    EXPECT_EQ(focusName(), QStringLiteral("txtStartPage"));
    expectReadable("F4");
    type(QStringLiteral("1"));
    expectReadable("F4, start page");
}

TEST_P(EntryStates, AfterADelete)
{
    start(GetParam().variant, GetParam().lines);
    editMode();
    // pellun asks whether to leave an empty line; No closes the list up.
    if (GetParam().variant == Variant::Pellun)
        msgs.answer(Mb::No, QStringLiteral("削除して空き行にしてもよろしいですか？"));
    else
        msgs.answer(Mb::Yes, QStringLiteral("削除してもよろしいですか？"));
    press(VbKey::Delete);
    EXPECT_TRUE(entry()->control<QWidget>(QStringLiteral("SSPanel3"))->isVisible());
    expectReadable("deleted");
}

// A copy (F4) or a range delete (F3) of the first line: the result line and
// the notice that waits for Esc.
TEST_P(EntryStates, AfterACopy)
{
    rangeOperation(VbKey::F4);
}

TEST_P(EntryStates, AfterARangeDelete)
{
    msgs.answer(Mb::Yes, QStringLiteral("削除します"));
    rangeOperation(VbKey::F3);
}

TEST_P(EntryStates, AnInsertedLine)
{
    start(GetParam().variant, GetParam().lines);
    editMode();
    press(VbKey::Insert);
    expectReadable("inserted");
}

const Case kCases[] = {
    {Variant::Zoriri, 3}, {Variant::Zoriri, 30}, {Variant::Dador, 3}, {Variant::Dador, 30},
    {Variant::Pellun, 3}, {Variant::Pellun, 30}, {Variant::DadorProcessingDate, 30},
};

INSTANTIATE_TEST_SUITE_P(Entry, EntryStates, ::testing::ValuesIn(kCases), caseName);

// The weight entry, opened from the main menu: its new line, the row
// column of F1, the copy range of F4 and a copy done.
class WeightEntryPanels : public Keyboard {
protected:
    WeightEntryPanels()
    {
        zoriri::registerZoririForms(nav, app);
        m_nav = &nav;
    }
    ~WeightEntryPanels() override { nav.endProgram(); }
    void expectReadable(const char* state)
    {
        SCOPED_TRACE(state);
        settle();
        Form* jr = nav.form(QStringLiteral("JR"));
        ASSERT_TRUE(jr && jr->isVisible());
        QStringList faults = faultsOnScreen();
        auto* grid = jr->findChild<DataGrid*>(QStringLiteral("dbgJR"));
        faults << currentRowFaults(grid);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
    zoriri::ZoririApp app;
    Navigator nav;
};

// The main menu's 1 (by diameter) and 4 (by member and floor).
class WeightEntryModes : public WeightEntryPanels, public ::testing::WithParamInterface<int> {};

TEST_P(WeightEntryModes, EveryPanelAKeyShows)
{
    makeDataFolder(30);
    nav.show(QStringLiteral("MAINMENU"));
    settle();
    press(VbKey::D0 + GetParam());
    expectReadable("opened");
    // Up to the last stored line, and a click on its page and row.
    auto* grid = nav.form(QStringLiteral("JR"))->findChild<DataGrid*>(QStringLiteral("dbgJR"));
    grid->clickCell(grid->Row(), 1);
    settle();
    press(VbKey::Up);
    ASSERT_EQ(grid->Col(), 1);
    expectReadable("page/row");
    press(VbKey::F4);
    expectReadable("F4");
    msgs.answer(Mb::No, QStringLiteral("階を変えてコピーしますか？"));
    typeRange(1, 1, 1, 1);
    expectReadable("copied");
}

INSTANTIATE_TEST_SUITE_P(Menu, WeightEntryModes, ::testing::Values(1, 4),
                         [](const ::testing::TestParamInfo<int>& i) { return "MenuKey" + std::to_string(i.param); });

// A fresh list: only the new line.
TEST_F(EntryPanels, AFreshListShowsTheNewLineAndItsPanel)
{
    start(Variant::Zoriri, 0);
    expectReadable("fresh");
}

// F9 in the processing-date mode: the date and foreman frame with its range.
TEST_F(EntryPanels, TheProcessingDateFrame)
{
    start(Variant::DadorProcessingDate, 30);
    editMode();
    press(VbKey::F9);
    EXPECT_TRUE(entry()->control<QWidget>(QStringLiteral("DadorTMSD"))->isVisible());
    expectReadable("F9");
}

} // namespace
} // namespace qmv::test
