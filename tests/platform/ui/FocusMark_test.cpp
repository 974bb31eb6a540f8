#include "platform/ui/FocusMark.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace qmv {
namespace {

// The window as it is drawn, `pixels` left of `w` (where the mark's ring is).
QColor besideLeftEdge(QWidget& window, QWidget* w, int pixels = 1)
{
    const QImage shot = window.grab().toImage();
    const QPoint at = w->mapTo(&window, QPoint(-pixels, w->height() / 2));
    return shot.pixelColor(at);
}

// The control the shown mark goes round, nullptr when none shows.
QWidget* markedControl()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<QFocusFrame*>(w); f && f->objectName() == QLatin1String("qmvFocusMark") && f->isVisible())
            return f->widget();
    return nullptr;
}

TEST(FocusMark, EveryFocusedControlCarriesAThickFrame)
{
    installFocusMark();
    installFocusMark();  // a second call changes nothing

    QWidget window;
    // A coloured panel, as the menus have: it keeps its colour.
    window.setStyleSheet(QStringLiteral("QWidget#panel { background-color: #C0FFC0; }"));
    auto* panel = new QWidget(&window);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(panel);
    layout->setSpacing(20);
    layout->setContentsMargins(20, 20, 20, 20);
    auto* button = new QPushButton(QStringLiteral("登録"), panel);
    auto* box = new TextBox(QStringLiteral("txtName"), panel);
    auto* combo = new QComboBox(panel);
    combo->setEditable(true);
    auto* option = new QRadioButton(QStringLiteral("１行にする"), panel);
    auto* label = new QLabel(QStringLiteral("工事名"), panel);
    for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(button), static_cast<QWidget*>(box),
                       static_cast<QWidget*>(combo), static_cast<QWidget*>(option)})
        layout->addWidget(w);
    auto* outer = new QHBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    window.resize(700, 120);
    window.show();
    window.activateWindow();
    QCoreApplication::processEvents();

    for (QWidget* w : {static_cast<QWidget*>(button), static_cast<QWidget*>(box), static_cast<QWidget*>(combo),
                       static_cast<QWidget*>(option)}) {
        SCOPED_TRACE(w->metaObject()->className());
        w->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(markedControl(), w);
        EXPECT_EQ(besideLeftEdge(window, w), focusMarkColour());
        EXPECT_EQ(besideLeftEdge(window, w, 2), focusMarkColour());  // two pixels thick at least
    }
    // Unfocused, the ring is gone and the panel shows its own colour there.
    button->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(besideLeftEdge(window, box), QColor(0xC0, 0xFF, 0xC0));
}

// A message box hands the focus of its button row to a button: the ring goes
// round that button, not round the whole row.
TEST(FocusMark, AMessageBoxButtonIsMarkedOnItsOwn)
{
    installFocusMark();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("確認"), QStringLiteral("がインストールされていません。"),
                    QMessageBox::Ok);
    box.show();
    box.activateWindow();
    QCoreApplication::processEvents();
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    ok->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(markedControl(), ok);
}

} // namespace
} // namespace qmv
