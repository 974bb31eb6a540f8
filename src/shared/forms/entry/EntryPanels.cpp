/*
 * Builds the small widgets of the entry's panels, lines them up in rows, and keeps a panel beneath
 * the grid's current row. rangeLine returns captions and boxes in the order lineUp sets them out;
 * lineUp reads each widget's present size, so widgets must be sized beforehand. UnderRow remembers
 * the panel and column given to place, and follow moves the panel again as the list scrolls,
 * resizes or paints.
 */
#include "shared/forms/entry/EntryPanels.h"

#include "platform/grid/DataGrid.h"
#include "platform/ui/Form.h"
#include "shared/forms/entry/EntryKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace qmv::shared::entry_panels {

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromUtf8(name));
    return l;
}

QLabel* caption(QWidget* parent, const char* name, const QString& text)
{
    QLabel* l = label(parent, name, text);
    l->adjustSize();
    return l;
}

TextBox* box(QWidget* parent, const char* name, int widthPixels)
{
    auto* t = new TextBox(QString::fromUtf8(name), parent);
    t->setFixedWidth(widthPixels);
    return t;
}

// Turns Tab into Return and Shift+Tab into Left, so that a box can treat them as those keys; 0
// means the key is neither.
int lineBoxTabKey(int vbKey, int shift)
{
    const std::optional<entry_keys::Role> role = entry_keys::roleOf(vbKey, shift);
    if (role == entry_keys::Role::Tab)
        return VbKey::Return;
    if (role == entry_keys::Role::Backtab)
        return VbKey::Left;
    return 0;
}

int lineBoxTabKey(const QKeyEvent& key)
{
    // Qt reports Shift+Tab as a key of its own, Key_Backtab. The shift bit is forced on because
    // roleOf needs it to find the Backtab row.
    return lineBoxTabKey(vbKeyCode(&key), vbShift(&key) | (key.key() == Qt::Key_Backtab ? VbKey::ShiftMask : 0));
}

TextBox* sizedBox(QWidget* parent, const char* name, int widthPixels)
{
    TextBox* t = box(parent, name, widthPixels);
    t->setFixedHeight(t->sizeHint().height());
    return t;
}

QFrame* panel(QWidget* parent, const char* name, bool overList)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromUtf8(name));
    f->setFrameShape(QFrame::Panel);
    f->setAutoFillBackground(true);
    if (overList)
        f->setProperty("qmvOverlay", true);
    f->hide();
    return f;
}

// Returns the right edge of the last widget without a trailing gap, or `x` for an empty row. From
// x 10 with gap 4, widths 30 and 50 start at 10 and 44, and 94 is returned. A caption 16 high
// beside boxes of 24 sits 4 lower.
int lineUp(const QList<QWidget*>& row, int x, int top, int boxHeight, int gap)
{
    int right = x;
    for (QWidget* w : row) {
        const bool isCaption = qobject_cast<QLabel*>(w) != nullptr;
        w->move(x, isCaption ? top + (boxHeight - w->height()) / 2 : top);
        right = x + w->width();
        x = right + gap;
    }
    return right;
}

QList<QWidget*> rangeLine(QWidget* parent, const std::array<const char*, 4>& boxes, const char* captionPrefix,
                          int boxWidth)
{
    const char* captions[] = {"開始", "頁", "行  ～  終了", "頁", "行"};
    QList<QWidget*> row;
    // Five captions enclose four boxes, so the last caption has no box after it.
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = QByteArray(captionPrefix) + QByteArray::number(i);
        row << caption(parent, name.constData(), QString::fromUtf8(captions[i]));
        if (i < 4)
            row << sizedBox(parent, boxes[static_cast<size_t>(i)], boxWidth);
    }
    return row;
}

// Measured in the label's present font, so the result no longer holds if the font is changed
// afterwards.
int widestText(const QLabel* l, std::initializer_list<QString> texts)
{
    int widest = 0;
    for (const QString& t : texts)
        widest = std::max(widest, l->fontMetrics().horizontalAdvance(t));
    return widest;
}

UnderRow::UnderRow(QWidget* form, DataGrid* grid) : QObject(form), m_form(form), m_grid(grid)
{
    QTableView* view = grid->view();
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { follow(); });
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { follow(); });
    for (QHeaderView* h : {view->verticalHeader(), view->horizontalHeader()}) {
        connect(h, &QHeaderView::sectionResized, this, [this] { follow(); });
        connect(h, &QHeaderView::geometriesChanged, this, [this] { follow(); });
    }
    // The list also shifts its rows without a signal (at the foot of a
    // list that fills it): each time it paints, the panel is put right after.
    view->viewport()->installEventFilter(this);
}

bool UnderRow::eventFilter(QObject* watched, QEvent* event)
{
    // A filter sees the paint before the viewport does, so the move is queued to run after it.
    if (event->type() == QEvent::Paint && m_panel && m_panel->isVisible())
        QMetaObject::invokeMethod(this, [this] { follow(); }, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void UnderRow::place(QWidget* panel, int col)
{
    QTableView* view = m_grid->view();
    const int pos = m_grid->currentPosition();
    if (pos >= 0 && pos < view->model()->rowCount()) {
        // As far as the list can scroll.
        const int top = view->rowViewportPosition(pos);
        // Scrolls only when the row is cut off: in a viewport 200 high, a row 30 high at 180 ends
        // at 210. A column of -1 becomes 0 to give a valid index.
        if (top < 0 || top + view->rowHeight(pos) > view->viewport()->height())
            view->scrollTo(view->model()->index(pos, std::max(col, 0)), QAbstractItemView::EnsureVisible);
    }
    // Both are set before follow, which reads them.
    m_panel = panel;
    m_col = col;
    follow();
    panel->raise();
}

// Puts the panel's top left corner at the foot of the current row and the right edge of the
// column. A row or column outside the model counts as 0, the viewport's own edge. In a form 800
// wide a panel of 300 starts at 500 at most, and one wider than the form starts at 0.
void UnderRow::follow()
{
    if (!m_panel)
        return;
    QTableView* view = m_grid->view();
    const int pos = m_grid->currentPosition();
    const int rowBottom =
        pos >= 0 && pos < view->model()->rowCount() ? view->rowViewportPosition(pos) + view->rowHeight(pos) : 0;
    const int x = m_col >= 0 && m_col < view->model()->columnCount()
                      ? view->columnViewportPosition(m_col) + view->columnWidth(m_col)
                      : 0;
    // The point is turned into the form's coordinates because move works in those of the parent,
    // so the panel has to be a direct child of the form.
    QPoint at = view->viewport()->mapTo(m_form, QPoint(x, rowBottom));
    // Never past the form's right edge.
    at.setX(std::clamp(at.x(), 0, std::max(0, m_form->width() - m_panel->width())));
    m_panel->move(at);
}

} // namespace qmv::shared::entry_panels
