// Dador's tag print windows as the clerk opens them from the start form: the
// list of lines takes the screen, the layout choices open wholly on it and
// every caption, name and value in them reads whole.

#include "LayoutSweep.h"

#include "dador/DadorApp.h"
#include "dador/DadorForms.h"
#include "dador/engine/SingleCopy.h"
#include "platform/core/SettingsStore.h"
#include "platform/grid/DataGrid.h"
#include "platform/print/PrintContext.h"
#include "support/FormGeometry.h"

#include <QScreen>
#include <QTableView>
#include <QTest>

#include <vector>

namespace qmv::test {
namespace {

QRect screenArea(const QWidget* w)
{
    return w->screen()->availableGeometry();
}

class DadorTagScreens : public LayoutSweep {
protected:
    DadorTagScreens() { dador::setSingleCopyFolder(env.root()); }
    ~DadorTagScreens() override
    {
        nav.endProgram();
        app.shared.endProgram();
        dador::setSingleCopyFolder(QString());
    }
    // The start form with `lines` list lines; tags by the suite's own
    // layouts (0) or by the tag printer's free layouts (1).
    void start(int lines, int freeLayouts = 0)
    {
        makeDataFolder(lines);
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("エフ方法"), QStringLiteral("エフ方法"),
                              QString::number(freeLayouts));
        dador::registerDadorForms(nav, app);
        ASSERT_TRUE(open(nav, QStringLiteral("SUBMENU")));
    }
    void key(int vbKey, int shift = 0)
    {
        nav.current()->sendKey(vbKey, shift);
        settle();
    }
    void expectOnScreenAndReadable(const char* name)
    {
        Form* f = nav.form(QString::fromLatin1(name));
        ASSERT_TRUE(f && f->isVisible()) << name << " is not up";
        EXPECT_TRUE(screenArea(f).contains(f->frameGeometry())) << name;
        const QStringList faults = layoutFaults(f);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
    dador::DadorApp app;
    Navigator nav;
};

// F8 and F9 of the start form: the bulk and the shape-wise tag prints.
TEST_F(DadorTagScreens, TheTagListsTakeTheScreen)
{
    start(40);
    for (const auto& [vbKey, form] : {std::pair{VbKey::F8, "PRTEFU"}, std::pair{VbKey::F9, "PRTKEIJO"}}) {
        SCOPED_TRACE(form);
        key(vbKey);
        Form* f = nav.form(QString::fromLatin1(form));
        ASSERT_TRUE(f && f->isVisible());
        const QRect area = screenArea(f);
        EXPECT_GE(f->frameGeometry().height(), area.height() * 9 / 10);
        auto* grid = f->findChild<DataGrid*>(QStringLiteral("TDBGridDador"));
        ASSERT_NE(grid, nullptr);
        // Most of the window is the list, and it shows a screenful of lines.
        EXPECT_GE(grid->height(), f->height() * 6 / 10);
        EXPECT_GE(grid->VisibleRows(), area.height() / 2 / grid->pixelsFromTwips(grid->RowHeight()));
        // Its columns reach across it.
        QTableView* view = grid->view();
        const int right = columnsRight(view);
        EXPECT_GE(right, view->viewport()->width() * 9 / 10);
        expectOnScreenAndReadable(form);
        key(VbKey::Escape);
    }
}

TEST_F(DadorTagScreens, TheLayoutChoicesOpenWhollyOnTheScreen)
{
    start(3);
    key(VbKey::F8);
    msgs.answer(Mb::Yes, QStringLiteral("エフの全ページを印刷します。"));
    key(VbKey::F1);
    expectOnScreenAndReadable("PRTEFULAY");
    // Shift+F5: the A4 sheet's own choice.
    key(VbKey::F5, VbKey::ShiftMask);
    expectOnScreenAndReadable("PRTEFULAYA4");
}

TEST_F(DadorTagScreens, TheFreeLayoutChoiceOpensWhollyOnTheScreen)
{
    start(3, 1);
    key(VbKey::F8);
    msgs.answer(Mb::Yes, QStringLiteral("エフの全ページを印刷します。"));
    key(VbKey::F1);
    expectOnScreenAndReadable("PRTEFULfr");
}

// A click in the printer box opens the list of this machine's printers: the
// box and each name in the list read whole.
class DadorPrinterLists : public DadorTagScreens, public ::testing::WithParamInterface<const char*> {};

TEST_P(DadorPrinterLists, ShowWholeNames)
{
    Printers::setInstalledForTests({QStringLiteral("EPSON-VP-4300-ESC-P-Dot-Matrix"), QStringLiteral("Brother-HL-L2375DW")});
    const QString form = QString::fromLatin1(GetParam());
    start(3, form == QLatin1String("PRTEFULfr") ? 1 : 0);
    key(VbKey::F8);
    msgs.answer(Mb::Yes, QStringLiteral("エフの全ページを印刷します。"));
    key(VbKey::F1);
    Form* f = nav.form(form);
    ASSERT_TRUE(f && f->isVisible());
    QWidget* box = f->control(QStringLiteral("EFUPRTNAM"));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    settle();
    EXPECT_TRUE(f->control(QStringLiteral("PRTLST"))->isVisible());
    expectOnScreenAndReadable(GetParam());
    Printers::resetForTests();
}

INSTANTIATE_TEST_SUITE_P(LayoutChoices, DadorPrinterLists, ::testing::Values("PRTEFULAY", "PRTEFULfr"), sweepName);

// The panels the tag windows' keys bring up, each over the window it
// belongs to: the page range and the chosen lines of the bulk print, the
// order, page and chosen-line panels of the shape-wise print, the range of
// the read-sheet print.
struct TagPanelCase {
    const char* name;
    int openKey;      // on the start form
    const char* form;
    std::vector<int> keys;  // on the tag window, in turn
    const char* panel;      // what they show
};

void PrintTo(const TagPanelCase& c, std::ostream* os)
{
    *os << c.name;
}

class DadorTagPanels : public DadorTagScreens, public ::testing::WithParamInterface<TagPanelCase> {};

TEST_P(DadorTagPanels, CanBeRead)
{
    const TagPanelCase& c = GetParam();
    start(40);
    key(c.openKey);
    for (int k : c.keys)
        key(k);
    Form* f = nav.form(QString::fromLatin1(c.form));
    ASSERT_NE(f, nullptr);
    QWidget* p = f->findChild<QWidget*>(QString::fromLatin1(c.panel));
    ASSERT_NE(p, nullptr) << c.panel;
    EXPECT_TRUE(p->isVisible()) << c.panel;
    expectOnScreenAndReadable(c.form);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, DadorTagPanels,
    ::testing::Values(TagPanelCase{"bulk_pages", VbKey::F8, "PRTEFU", {VbKey::F5}, "picInputPage"},
                      TagPanelCase{"bulk_chosen_lines", VbKey::F8, "PRTEFU", {VbKey::F7}, "PicSelectP"},
                      TagPanelCase{"shapes_memo", VbKey::F9, "PRTKEIJO", {VbKey::F1}, "picInputMemo"},
                      TagPanelCase{"shapes_pages", VbKey::F9, "PRTKEIJO", {VbKey::F1, VbKey::Return}, "picSelectPage"},
                      TagPanelCase{"shapes_page_range", VbKey::F9, "PRTKEIJO", {VbKey::F1, VbKey::Return, VbKey::F5},
                                   "picInputPage"},
                      TagPanelCase{"shapes_chosen_lines", VbKey::F9, "PRTKEIJO", {VbKey::F7}, "PicSelectP"},
                      TagPanelCase{"read_sheet_range", VbKey::D0, "PRTKAKOU4", {VbKey::F5}, "SSPanel2"}),
    [](const ::testing::TestParamInfo<TagPanelCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace qmv::test
