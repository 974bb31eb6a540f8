// The main program's screens the shop found hard to read, each as the clerk
// opens it: the entry form filling the screen, the shape window beside the
// line being typed, the customer master after a registration, the
// transfer's stock-project list over its weight grid, the slot lists' data
// paths and the standard-length form's labels.

#include "LayoutSweep.h"

#include "platform/grid/DataGrid.h"
#include "support/FormGeometry.h"
#include "platform/core/SettingsStore.h"
#include "zoriri/ZoririApp.h"
#include "zoriri/ZoririForms.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/entry/DADOR.h"
#include "shared/forms/entry/KEIJO.h"
#include "platform/db/Database.h"
#include "shared/schema/Schema.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QScreen>
#include <QSqlQuery>
#include <QTableView>

namespace qmv::test {
namespace {

class ZoririScreens : public LayoutSweep {
protected:
    ZoririScreens() { zoriri::registerZoririForms(nav, app); }
    ~ZoririScreens() override { nav.endProgram(); }
    // The entry form on a data folder of `lines` list lines, opened from the
    // main menu.
    shared::DADOR* openEntry(int lines = 3)
    {
        makeDataFolder(lines);
        EXPECT_TRUE(open(nav, QStringLiteral("MAINMENU")));
        EXPECT_TRUE(open(nav, QStringLiteral("DADOR")));
        auto* entry = qobject_cast<shared::DADOR*>(nav.form(QStringLiteral("DADOR")));
        EXPECT_NE(entry, nullptr);
        return entry;
    }
    zoriri::ZoririApp app;
    Navigator nav;
};

// The current line of the entry list on the screen, across the list.
QRect currentLine(shared::DADOR* entry)
{
    DataGrid* grid = entry->grid();
    const int top = grid->pixelsFromTwips(grid->RowTop(std::max(grid->Row(), 0)));
    return QRect(grid->mapToGlobal(QPoint(0, top)), QSize(grid->width(), grid->pixelsFromTwips(grid->RowHeight())));
}

TEST_F(ZoririScreens, TheShapeWindowOpensBesideTheLineBeingTyped)
{
    // More lines than the list shows: the last one stands at its foot.
    shared::DADOR* entry = openEntry(30);
    ASSERT_NE(entry, nullptr);
    // The first line, then the last: the window finds room below, then above.
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last ? "last line" : "first line");
        entry->grid()->setCol(shared::DADOR::PosPageRow);
        settle();
        if (last)
            entry->grid()->MoveLast();
        else
            entry->grid()->MoveFirst();
        settle();
        entry->grid()->setCol(shared::DADOR::PosShape);
        settle();
        Form* shape = nav.form(QStringLiteral("KEIJO"));
        ASSERT_TRUE(shape && shape->isVisible());
        const QRect line = currentLine(entry);
        EXPECT_FALSE(shape->frameGeometry().intersects(line))
            << "window " << shape->frameGeometry().y() << "-" << shape->frameGeometry().bottom() << ", line "
            << line.y() << "-" << line.bottom();
        // At the list's foot there is room above the line only.
        if (last) {
            EXPECT_LT(shape->frameGeometry().bottom(), line.top());
        } else {
            EXPECT_GT(shape->frameGeometry().top(), line.bottom());
        }
        const QStringList faults = layoutFaults(shape);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        shape->sendKey(VbKey::Escape);
        settle();
    }
}

TEST_F(ZoririScreens, TheEntryFormFillsTheScreenWithItsListAndButtons)
{
    shared::DADOR* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    const QRect area = entry->screen()->availableGeometry();
    EXPECT_EQ(entry->frameGeometry().size(), area.size());
    // The list takes most of the height and its columns most of its width.
    DataGrid* grid = entry->grid();
    EXPECT_GE(grid->height(), entry->height() * 6 / 10);
    QTableView* view = grid->view();
    const int right = columnsRight(view);
    EXPECT_GE(right, view->viewport()->width() * 9 / 10);
    // Every heading on one screen: the list needs no scrolling across.
    EXPECT_LE(right, view->viewport()->width());
    // The on-screen keys stand whole at the foot, the last one too.
    for (int i = 0; i < 12; ++i) {
        auto* b = entry->findChild<QWidget*>(QStringLiteral("cmdBtn(%1)").arg(i));
        if (b && b->isVisibleTo(entry)) {
            EXPECT_TRUE(entry->rect().contains(b->geometry())) << i;
            EXPECT_GT(b->y(), grid->geometry().bottom()) << i;
        }
    }
    // The member list stands beside the list, not over its columns.
    auto* members = entry->findChild<QWidget*>(QStringLiteral("dbgBui"));
    ASSERT_NE(members, nullptr);
    EXPECT_GT(members->x(), grid->geometry().right());
}

// The customer master trades its list for its entry view and back: after a
// customer is registered its list still stands wholly on the screen.
TEST_F(ZoririScreens, TheCustomerListStaysOnTheScreenAfterARegistration)
{
    makeDataFolder();
    ASSERT_TRUE(open(nav, QStringLiteral("MAINMENU")));
    ASSERT_TRUE(open(nav, QStringLiteral("SETKYK")));
    Form* customers = nav.form(QStringLiteral("SETKYK"));
    const QRect area = customers->screen()->availableGeometry();
    auto* code = customers->control<TextBox>(QStringLiteral("txtKykCd"));
    for (const char* number : {"1", "2"}) {
        SCOPED_TRACE(number);
        code->setFocus();
        code->setText(QString::fromLatin1(number));
        customers->sendKey(VbKey::Return);
        settle();
        ASSERT_TRUE(customers->control(QStringLiteral("pnlKykInput"))->isVisible());
        EXPECT_TRUE(area.contains(customers->frameGeometry())) << customers->height() << " on " << area.height();
        customers->sendKey(VbKey::F9);
        settle();
        ASSERT_TRUE(customers->control(QStringLiteral("pnlKykList"))->isVisible());
        EXPECT_TRUE(area.contains(customers->frameGeometry())) << customers->height() << " on " << area.height();
        const QStringList faults = layoutFaults(customers);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

TEST_F(ZoririScreens, TheStockProjectListOpensOverTheWeightGrid)
{
    makeDataFolder();
    ASSERT_TRUE(open(nav, QStringLiteral("MAINMENU")));
    ASSERT_TRUE(open(nav, QStringLiteral("TNSO")));
    Form* transfer = nav.form(QStringLiteral("TNSO"));
    transfer->control<TextBox>(QStringLiteral("txtKojNo"))->setFocus();
    settle();
    QWidget* list = transfer->control(QStringLiteral("dbgKoj"));
    QWidget* weights = transfer->control(QStringLiteral("dbgJS"));
    ASSERT_TRUE(list && list->isVisible());
    const QRect grid(weights->mapTo(transfer, QPoint(0, 0)), weights->size());
    const QRect at(list->mapTo(transfer, QPoint(0, 0)), list->size());
    // In the layout's proportions: from a quarter of the grid's width in, half
    // its width across and its whole height down.
    EXPECT_TRUE(grid.contains(at.topLeft()));
    EXPECT_GE(at.width(), grid.width() * 4 / 10);
    EXPECT_GE(at.height(), grid.height() * 9 / 10);
    const QStringList faults = layoutFaults(transfer);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Each transfer screen with the box of the stock project, then of the yard,
// holding the focus: the pick list it opens stands over the weight grid and
// nothing else.
class TransferPickLists : public ZoririScreens, public ::testing::WithParamInterface<const char*> {};

TEST_P(TransferPickLists, StandOverTheWeightGridOnly)
{
    makeDataFolder();
    ASSERT_TRUE(open(nav, QStringLiteral("MAINMENU")));
    const QString name = QString::fromLatin1(GetParam());
    ASSERT_TRUE(open(nav, name));
    Form* transfer = nav.form(name);
    for (const char* box : {"txtKojNo", "txtKoba"}) {
        SCOPED_TRACE(box);
        auto* b = transfer->control<TextBox>(QString::fromLatin1(box));
        ASSERT_NE(b, nullptr);
        b->setFocus();
        settle();
        if (qstrcmp(box, "txtKojNo") == 0) {
            EXPECT_TRUE(transfer->control(QStringLiteral("dbgKoj"))->isVisible());
        }
        const QStringList faults = layoutFaults(transfer);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Transfers, TransferPickLists,
                         ::testing::Values("TNSO", "STNSO", "SKEJOTNSO", "PGTNSO", "SPGTNSO", "KEJOTNSO", "PGKJTNSO",
                                           "SPGKJTNSO"),
                         sweepName);

TEST_F(ZoririScreens, TheSlotListsShowTheDataPathWhole)
{
    makeDataFolder();
    ASSERT_TRUE(open(nav, QStringLiteral("MAINMENU")));
    for (const char* name : {"BACKUP2", "RESTORE2", "BACKUP", "RESTORE"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(open(nav, QString::fromLatin1(name)));
        auto* grid = nav.form(QString::fromLatin1(name))->findChild<DataGrid*>(QStringLiteral("dbgKoj"));
        ASSERT_NE(grid, nullptr);
        const QString path = grid->cellText(0, 2);
        EXPECT_EQ(path, QStringLiteral("GENBA001.MDB"));
        EXPECT_LE(textWidth(grid->view(), path), grid->view()->columnWidth(2) - 4);
        nav.unload(QString::fromLatin1(name));
        settle();
    }
}

TEST_F(ZoririScreens, TheStandardLengthLabelsReadInTheScreensTextColour)
{
    makeDataFolder();
    ASSERT_TRUE(open(nav, QStringLiteral("MAINMENU")));
    ASSERT_TRUE(open(nav, QStringLiteral("SETTEIJK")));
    Form* form = nav.form(QStringLiteral("SETTEIJK"));
    const QColor text = form->palette().color(QPalette::WindowText);
    int labels = 0;
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("最小寸法") || l->text() == QStringLiteral("最大寸法")) {
            ++labels;
            EXPECT_EQ(l->palette().color(QPalette::WindowText), text) << l->objectName().toStdString();
        }
    EXPECT_EQ(labels, 48);
    // The frames keep their captions' colours.
    auto* frame = form->control(QStringLiteral("MFrameD10"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->palette().color(QPalette::WindowText), QColor(0xFF, 0x80, 0x80));
}

// The shape window draws each shape of the catalogue with the red dimension
// box standing on one dimension after another: at every step the box, and
// every value already typed, stand whole inside the white picture.
TEST_F(ZoririScreens, EveryShapesDimensionBoxesStandInsideItsPicture)
{
    shared::DADOR* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    QList<int> shapes;
    {
        auto master = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
        QSqlQuery q = master->exec(QStringLiteral("SELECT DISTINCT 形状コード FROM 形状テーブル ORDER BY 形状コード"));
        while (q.next())
            shapes << q.value(0).toInt();
    }
    ASSERT_FALSE(shapes.isEmpty());
    for (const int shape : shapes) {
        SCOPED_TRACE(shape);
        entry->grid()->MoveFirst();
        entry->grid()->setCol(shared::DADOR::PosPageRow);
        settle();
        entry->grid()->setCol(shared::DADOR::PosShape);
        settle();
        auto* window = qobject_cast<shared::KEIJO*>(nav.form(QStringLiteral("KEIJO")));
        ASSERT_TRUE(window && window->isVisible());
        auto* number = window->control<TextBox>(QStringLiteral("txtNo"));
        ASSERT_EQ(window->focusWidget(), number);
        number->setText(QString::number(shape));
        deliverKey(number, VbKey::Return);
        settle();
        QWidget* picture = window->control(QStringLiteral("picKirisun"));
        QWidget* box = window->control(QStringLiteral("Picture1"));
        auto* dimension = window->control<TextBox>(QStringLiteral("txtSunpo"));
        const int places = int(window->entry().positions().size());
        ASSERT_GT(places, 0);
        for (int i = 0; i < places; ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(box->isVisible());
            EXPECT_TRUE(picture->rect().contains(box->geometry()))
                << box->x() << "," << box->y() << " " << box->width() << "x" << box->height() << " in "
                << picture->width() << "x" << picture->height();
            for (QLabel* value : picture->findChildren<QLabel*>()) {
                if (value->isVisible()) {
                    EXPECT_TRUE(picture->rect().contains(value->geometry())) << value->objectName().toStdString();
                }
            }
            if (i + 1 == places || window->focusWidget() != dimension)
                break;
            dimension->setText(QStringLiteral("1500"));
            deliverKey(dimension, VbKey::Return);
            settle();
        }
        // Back to the shape number and out, leaving the line as it was.
        for (int i = 0; i <= places && window->focusWidget() == dimension; ++i) {
            deliverKey(dimension, VbKey::Left);
            settle();
        }
        ASSERT_EQ(window->focusWidget(), number);
        window->sendKey(VbKey::Escape);
        settle();
        ASSERT_FALSE(window->isVisible());
    }
}

// その他設定 reads in the suite's type, as the other settings forms do, with
// every frame it may show: the optional programs installed, the hidden
// switches on, processing dates managed.
TEST_F(ZoririScreens, TheOtherSettingsReadInTheSuitesType)
{
    makeDataFolder();
    for (const char* key : {"合算有無", "土木ハンチ有無"})
        Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("zev"), QString::fromUtf8(key), QStringLiteral("1"));
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("定尺"), QStringLiteral("テーブル有無"), QStringLiteral("1"));
    for (const char* program : {"\\QMV\\Dador\\Halvex.exe", "\\QMV\\Galvine.exe", "\\QMV\\fennix\\Fennix.Exe",
                                "\\Pondrel\\BIN\\Kestral.exe"})
        runner.setInstalled(QString::fromLatin1(program));
    ASSERT_TRUE(open(nav, QStringLiteral("MAINMENU")));
    app.session.ShukkabiMode = 2;
    const int suite = QFontInfo(QApplication::font()).pixelSize();
    for (const char* name : {"SETTEIJK", "SETOTHER"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(open(nav, QString::fromLatin1(name)));
        Form* form = nav.form(QString::fromLatin1(name));
        int frames = 0;
        int checked = 0;
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(form))
                continue;
            frames += qobject_cast<QGroupBox*>(w) ? 1 : 0;
            if (!(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
                  || qobject_cast<QGroupBox*>(w)))
                continue;
            ++checked;
            EXPECT_GE(QFontInfo(w->font()).pixelSize(), suite) << w->objectName().toStdString();
        }
        EXPECT_GT(checked, 20);
        if (QLatin1String(name) == QLatin1String("SETOTHER")) {
            EXPECT_EQ(frames, 25);  // all of them, the printers among them
            EXPECT_TRUE(form->control(QStringLiteral("kakoubiSFT"))->isVisibleTo(form));
        }
        const QStringList faults = layoutFaults(form);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        nav.unload(QString::fromLatin1(name));
        settle();
    }
}

// The entry form's own pop-ups: the page and row stepper and the pause of a
// continuous shape correction, over the entry form.
class EntryPopUps : public ZoririScreens, public ::testing::WithParamInterface<const char*> {};

TEST_P(EntryPopUps, CanBeRead)
{
    makeDataFolder();
    ASSERT_TRUE(open(nav, QStringLiteral("MAINMENU")));
    ASSERT_TRUE(open(nav, QStringLiteral("DADOR")));
    const QString name = QString::fromLatin1(GetParam());
    ASSERT_TRUE(open(nav, name)) << GetParam() << " did not stay on screen";
    Form* popUp = nav.form(name);
    EXPECT_TRUE(popUp->screen()->availableGeometry().contains(popUp->frameGeometry()));
    const QStringList faults = faultsOnScreen();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Entry, EntryPopUps, ::testing::Values("PgGyoCntFrm", "FrmKeijoPause", "KEIJO"), sweepName);

} // namespace
} // namespace qmv::test
