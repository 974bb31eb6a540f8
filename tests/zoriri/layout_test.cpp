// The full-screen screens use the screen they fill, from 1366×768 to
// 1920×1080: the menus' buttons sit in the middle and grow with it, the
// customer master centres its list and commands.

#include "ZoririTestSupport.h"
#include "project/ProjectFixture.h"

#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qmv::zoriri::test {

namespace {

const QSize kScreens[] = {QSize(1366, 768), QSize(1920, 1080)};

// Lays the form out at a screen size, as it would fill that screen.
void layOutAt(QWidget* form, QSize size)
{
    form->setWindowState(Qt::WindowNoState);
    form->setMinimumSize(size);
    form->setMaximumSize(size);
    form->setGeometry(QRect(QPoint(0, 0), size));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The area the form's visible widgets of type T cover, in form coordinates.
template <class T> QRect areaOf(QWidget* form, const QStringList& names = {})
{
    QRect area;
    for (T* w : form->findChildren<T*>())
        if (w->isVisibleTo(form) && (names.isEmpty() || names.contains(w->objectName())))
            area |= QRect(w->mapTo(form, QPoint(0, 0)), w->size());
    return area;
}

void expectCentredAcross(const QRect& area, int width)
{
    const int left = area.left();
    const int right = width - 1 - area.right();
    EXPECT_LE(std::abs(left - right), width / 10) << "left margin " << left << ", right margin " << right;
}

} // namespace

class MenuLayoutTest : public ZoririTest {};

TEST_F(MenuLayoutTest, ButtonsFillTheMiddleOfTheScreen)
{
    makeDataFolder();
    start();
    for (const char* name : {"MAINMENU", "OPTMENU"}) {
        Form* menu = nav.show(QString::fromLatin1(name));
        ASSERT_NE(menu, nullptr) << name;
        for (const QSize& screen : kScreens) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(screen.width()));
            layOutAt(menu, screen);
            const QRect buttons = areaOf<QPushButton>(menu);
            ASSERT_TRUE(buttons.isValid());
            EXPECT_TRUE(menu->rect().contains(buttons));
            // Not a strip in the upper half with the lower half empty.
            EXPECT_GE(buttons.height(), screen.height() * 45 / 100);
            const int middle = buttons.center().y();
            EXPECT_GE(middle, screen.height() * 40 / 100);
            EXPECT_LE(middle, screen.height() * 65 / 100);
            expectCentredAcross(buttons, screen.width());
            for (QPushButton* b : menu->findChildren<QPushButton*>()) {
                if (b->isVisibleTo(menu)) {
                    EXPECT_GE(b->height(), b->fontMetrics().height() * 2) << b->objectName().toStdString();
                }
            }
        }
    }
}

class CustomerMasterLayoutTest : public ProjectTest {};

TEST_F(CustomerMasterLayoutTest, ListAndCommandsAreCentredOnTheScreen)
{
    setCustomer(3, QStringLiteral("山田鉄筋"));
    Form* master = show(QStringLiteral("SETKYK"));
    ASSERT_NE(master, nullptr);
    const QStringList commands = {QStringLiteral("btnSet"), QStringLiteral("btnSerch"), QStringLiteral("btnKYKprt"),
                                  QStringLiteral("btnDelete"), QStringLiteral("btnExit")};
    for (const QSize& screen : kScreens) {
        SCOPED_TRACE(screen.width());
        layOutAt(master, screen);
        QWidget* grid = master->findChild<QWidget*>(QStringLiteral("dbgKyk"));
        const QRect list(grid->mapTo(master, QPoint(0, 0)), grid->size());
        const QRect buttons = areaOf<QPushButton>(master, commands);
        EXPECT_GT(buttons.left(), list.right());
        expectCentredAcross(list | buttons, screen.width());
        EXPECT_GE(list.height(), screen.height() * 3 / 4);
        for (const QString& name : commands)
            EXPECT_GE(master->control(name)->height(), master->control(name)->fontMetrics().height() * 2);
        // The commands stand in the middle of the list's height.
        EXPECT_LE(std::abs(buttons.center().y() - list.center().y()), screen.height() / 10);
    }

    // The entry view is centred as well.
    enterText(QStringLiteral("SETKYK"), QStringLiteral("txtKykCd"), QStringLiteral("3"));
    key(QStringLiteral("SETKYK"), VbKey::Return);
    for (const QSize& screen : kScreens) {
        SCOPED_TRACE(screen.width());
        layOutAt(master, screen);
        QWidget* input = master->findChild<QWidget*>(QStringLiteral("pnlKykInput"));
        ASSERT_TRUE(input->isVisible());
        QRect entries;
        for (QWidget* w : input->findChildren<QWidget*>())
            if (w->isVisibleTo(master))
                entries |= QRect(w->mapTo(master, QPoint(0, 0)), w->size());
        expectCentredAcross(entries, screen.width());
    }
}

} // namespace qmv::zoriri::test
