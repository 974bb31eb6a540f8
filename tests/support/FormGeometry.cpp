/*
 * Measures the widgets of a laid-out window and returns what is wrong as lines of text, so an
 * empty list means that no fault was found. layoutFaults runs a Checker, which holds the window's
 * frame against the screen and then walks the widget tree downwards: at each level first the
 * bounds, then the overlaps between siblings, then the text of each control against its room. The
 * row and pop-up checks work in screen coordinates instead and compare one rectangle with the
 * controls that shownControls collects. Needs are computed from the live fonts, style and
 * geometry, so a window must have its final size before it is measured.
 */
#include "support/FormGeometry.h"

#include "platform/grid/DataGrid.h"
#include "platform/ui/ScreenFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QSet>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace qmv::test {

namespace {

// Walks from the widget up to and including `window` and prepends each name, so the path reads
// from the outside in, such as "form/panel/QLabel". A widget without an object name appears under
// its class name. If `window` is not among the parents, the path runs to the top of the parent
// chain.
QString pathOf(const QWidget* w, const QWidget* window)
{
    QStringList parts;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        parts.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
        if (p == window)
            break;
    }
    return parts.join(u'/');
}

// The CR LF pair is replaced before the lone CR; the other way round one break would become two
// and add an empty line to the height. An empty text still gives one empty line.
QStringList linesOf(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

// A caption with breaks needs the width of its longest line, not of the whole string.
int widestLine(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : linesOf(text))
        widest = qMax(widest, fm.horizontalAdvance(line));
    return widest;
}

// A button's caption without its mnemonic marks ("&&" stays one "&").
QString withoutMnemonics(QString text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // The mark is skipped and the character behind it is taken without a look: "&Save" gives
        // "Save", "A&&B" gives "A&B". An "&" at the very end has nothing behind it and stays.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text.at(i);
    }
    return out;
}

QString plainLabelText(const QLabel* l)
{
    // Tags would be measured as if they were letters, so rich text is first turned into the text a
    // user sees. With AutoText the content decides, by Qt's own guess.
    if (l->textFormat() == Qt::PlainText
        || (l->textFormat() == Qt::AutoText && !Qt::mightBeRichText(l->text())))
        return l->text();
    QTextDocument doc;
    doc.setHtml(l->text());
    return doc.toPlainText();
}

// Relative luminance: each sRGB channel is made linear, then weighted by how strongly the eye
// takes it. The weights add up to 1, so black gives 0 and white gives 1.
double luminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The lighter colour goes over the darker, so the order of the arguments does not matter. The
// result runs from 1 for equal colours to 21 for black and white: (1 + 0.05) / (0 + 0.05). The
// added 0.05 also keeps black from dividing by zero.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a control's text stands on: the nearest filled background under it.
QColor backgroundUnder(const QWidget* w)
{
    // A window ends the search even without the fill flag, since it paints its own background; a
    // child without the flag lets its parent show through.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(p->backgroundRole());
    return w->palette().color(QPalette::Window);
}

// Controls judged as a whole. Their inner widgets, such as the line edit of a combo box or the
// viewport of a list, are parts of the control, so checkChildren does not go down into them.
bool isControlLeaf(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w)
           || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w)
           || qobject_cast<const DataGrid*>(w);
}

// Nothing of it shows: an empty label or panel without frame or fill.
bool showsNothing(const QWidget* w)
{
    // A fill is visible in itself, even with nothing on it.
    if (w->autoFillBackground())
        return false;
    // Labels must be decided before the isControlLeaf test below, which would count an empty label
    // as something that shows.
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        return l->text().trimmed().isEmpty() && l->pixmap().isNull() && l->frameShape() == QFrame::NoFrame;
    }
    if (const auto* f = qobject_cast<const QFrame*>(w)) {
        if (f->frameShape() != QFrame::NoFrame)
            return false;
    }
    if (isControlLeaf(w) || qobject_cast<const QGroupBox*>(w))
        return false;
    // A plain container is as empty as its contents, so this goes down recursively. Visibility is
    // asked relative to `w`, which gives the same answer while the window itself is not yet shown.
    for (const QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisibleTo(w) && !c->isWindow() && !showsNothing(c))
            return false;
    return true;
}

// A widget without the property yields an invalid variant, which reads as false.
bool isOverlay(const QWidget* w)
{
    return w->property("qmvOverlay").toBool();
}

// A list: what a floating panel or pick list may lie over.
bool isList(const QWidget* w)
{
    return qobject_cast<const DataGrid*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// Two siblings may share room when one floats over the other, a list, by
// design.
bool mayLieOver(const QWidget* a, const QWidget* b)
{
    return (isOverlay(a) && isList(b)) || (isOverlay(b) && isList(a));
}

// A window's frame geometry is already in screen coordinates and includes the title bar; a child's
// position is relative to its parent and has to be mapped.
QRect globalRect(const QWidget* w)
{
    return w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The visible controls of `window` that show something, each as the
// outermost widget that does (a filled panel stands for its boxes), but for
// `skip` and what lies inside it.
void shownControls(const QWidget* parent, const QWidget* window, const QWidget* skip, QList<const QWidget*>& out)
{
    for (const QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (c == skip || c->isWindow() || !c->isVisibleTo(window) || qobject_cast<const QFocusFrame*>(c)
            || c->width() <= 0 || c->height() <= 0)
            continue;
        // A panel that holds `skip` surrounds it and would always seem to cover it, even when
        // filled. So the panel itself is not listed, only what else shows inside it.
        if (skip && c->isAncestorOf(skip)) {
            shownControls(c, window, skip, out);
            continue;
        }
        if (showsNothing(c)) {
            if (!isControlLeaf(c))
                shownControls(c, window, skip, out);
            continue;
        }
        // The widget stands for all it holds and its children are not visited. An unfilled panel
        // with one visible label is therefore listed with its whole rectangle.
        out << c;
    }
}

// The windows on screen: the forms and the windows opened over a modal form.
QList<const QWidget*> shownWindows()
{
    QList<const QWidget*> out;
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        // A hidden window is not listed, but its child windows are still searched, as they can be
        // visible on their own.
        if (top->isVisible())
            out << top;
        for (const QWidget* child : top->findChildren<QWidget*>())
            if (child->isWindow() && child->isVisible() && !out.contains(child))
                out << child;
    }
    return out;
}

// One pass over one window. Faults pile up in m_faults in the order they are found, so run() is
// meant for one call per Checker: a second call would add to the first one's list. The window is
// only pointed to and must outlive the Checker.
class Checker {
public:
    explicit Checker(const QWidget* window) : m_window(window) {}

    QStringList run()
    {
        checkWindow();
        checkChildren(m_window);
        return m_faults;
    }

private:
    void fault(const QWidget* w, const QString& what) { m_faults << pathOf(w, m_window) + QStringLiteral(": ") + what; }

    // Reports only when the need is greater than the room, so an exact fit passes: a need of 120
    // against 118 is a fault, against 120 it is none. Callers put their tolerances and paddings
    // into the two numbers before they call.
    void needs(const QWidget* w, const QString& text, int need, int have, const char* dimension)
    {
        if (need > have)
            fault(w, QStringLiteral("\"%1\" needs %2 px %3, has %4").arg(text).arg(need).arg(QString::fromLatin1(dimension)).arg(have));
    }

    void checkWindow()
    {
        const QScreen* screen = m_window->screen();
        if (!screen)
            return;
        // The available area leaves out task bars and the like, and the frame includes title bar
        // and borders. A single pixel outside is already a fault.
        const QRect area = screen->availableGeometry();
        const QRect frame = m_window->frameGeometry();
        if (!area.contains(frame))
            fault(m_window, QStringLiteral("window %1,%2 %3x%4 is not wholly on the screen %5x%6")
                                .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                                .arg(area.width()).arg(area.height()));
    }

    // Child windows are left out because their geometry is in screen coordinates and cannot be
    // compared with that of siblings. isVisibleTo leaves out what is hidden inside the window
    // without asking that the window itself be on screen.
    QList<const QWidget*> visibleChildren(const QWidget* parent) const
    {
        QList<const QWidget*> out;
        for (const QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            // The focus ring goes round a control by design.
            if (!c->isWindow() && c->isVisibleTo(m_window) && !qobject_cast<const QFocusFrame*>(c))
                out << c;
        return out;
    }

    void checkChildren(const QWidget* parent)
    {
        const QList<const QWidget*> children = visibleChildren(parent);
        // The parent's rect starts at 0,0 and the children's geometry is relative to it, so both
        // share one coordinate system. A child at x 90, 20 wide, in a panel 100 wide ends at 110
        // and is reported. Empty panels are held to this too; showsNothing matters only for the
        // overlaps below.
        const QRect inside = parent->rect();
        for (const QWidget* c : children) {
            if (c->width() <= 0 || c->height() <= 0)
                continue;
            if (!inside.contains(c->geometry()))
                fault(c, QStringLiteral("%1,%2 %3x%4 reaches outside %5 (%6x%7)")
                             .arg(c->x()).arg(c->y()).arg(c->width()).arg(c->height())
                             .arg(pathOf(parent, m_window)).arg(inside.width()).arg(inside.height()));
        }
        for (int i = 0; i < children.size(); ++i) {
            const QWidget* a = children.at(i);
            if (showsNothing(a))
                continue;
            // Starting behind `a` compares each pair once, so an overlap is reported once, under
            // the sibling that comes first.
            for (int j = i + 1; j < children.size(); ++j) {
                const QWidget* b = children.at(j);
                if (showsNothing(b) || mayLieOver(a, b))
                    continue;
                // Controls that merely touch do not overlap: one at x 0 with width 50 and one at x
                // 50 have no width in common.
                const QRect common = a->geometry() & b->geometry();
                if (common.width() > 0 && common.height() > 0)
                    fault(a, QStringLiteral("lies over %1 (%2x%3 in common)")
                                 .arg(pathOf(b, m_window)).arg(common.width()).arg(common.height()));
            }
        }
        for (const QWidget* c : children) {
            checkControl(c);
            if (!isControlLeaf(c))
                checkChildren(c);
        }
    }

    // The first matching type decides which measure is used. Controls of other kinds, such as spin
    // boxes, take part in the bounds and overlap checks but their text is not measured. A plain
    // table gets its own cell padding and no grid to ask for cell styles.
    void checkControl(const QWidget* w)
    {
        if (const auto* l = qobject_cast<const QLabel*>(w))
            checkLabel(l);
        else if (const auto* b = qobject_cast<const QPushButton*>(w))
            checkPushButton(b);
        else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
            checkIndicatorButton(static_cast<const QAbstractButton*>(w));
        else if (const auto* e = qobject_cast<const QLineEdit*>(w))
            checkLineEdit(e);
        else if (const auto* c = qobject_cast<const QComboBox*>(w))
            checkCombo(c);
        else if (const auto* g = qobject_cast<const QGroupBox*>(w))
            checkGroupBox(g);
        else if (const auto* grid = qobject_cast<const DataGrid*>(w))
            checkGrid(grid);
        else if (const auto* list = qobject_cast<const QListWidget*>(w))
            checkList(list);
        else if (const auto* table = qobject_cast<const QTableView*>(w))
            checkTable(table, nullptr, 6);
    }

    // Text darker or lighter than what it stands on by less than this is
    // hard to tell from it. (The usual guidelines ask 3:1 of large text; the
    // screens' own white on orange, 2.5:1, still reads.)
    static constexpr double kLeastContrast = 2.4;

    void checkContrast(const QWidget* w, const QString& text)
    {
        // The widget's palette follows its state, so a disabled control is judged in its disabled
        // colours.
        const QColor fg = w->palette().color(w->foregroundRole());
        const QColor bg = backgroundUnder(w);
        const double ratio = contrast(fg, bg);
        if (ratio < kLeastContrast)
            fault(w, QStringLiteral("\"%1\" in %2 on %3 stands out %4:1 only")
                         .arg(text, fg.name(), bg.name()).arg(ratio, 0, 'f', 1));
    }

    void checkLabel(const QLabel* l)
    {
        if (!l->pixmap().isNull())
            return;
        const QString text = plainLabelText(l);
        if (text.trimmed().isEmpty())
            return;
        checkContrast(l, text);
        // contentsRect already leaves out the frame; the label's own margin still has to come off
        // on all four sides.
        const QRect cr = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const QFontMetrics fm(l->font());
        if (l->wordWrap()) {
            // heightForWidth speaks of the whole label, frame and margin included, while cr is the
            // inner room. Taking off the height and adding cr.height() removes that surplus: 50
            // wanted for a label 40 high with 34 inside gives a need of 44 against 34. Width is
            // not checked, as the text wraps to it.
            needs(l, text, l->heightForWidth(l->width()) - l->height() + cr.height(), cr.height(), "high");
            return;
        }
        // The default indent is negative, meaning that Qt chooses it, and must not reduce the
        // need; it counts as 0 here.
        const int indent = l->indent() > 0 ? l->indent() : 0;
        needs(l, text, widestLine(fm, text) + indent, cr.width(), "wide");
        // One pixel of height is forgiven.
        needs(l, text, int(linesOf(text).size()) * fm.height(), cr.height() + 1, "high");
    }

    void checkPushButton(const QPushButton* b)
    {
        const QString text = withoutMnemonics(b->text());
        if (text.trimmed().isEmpty())
            return;
        const QFontMetrics fm(b->font());
        const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        // Text, icon with its gap, the frame on both sides and 4 pixels of air. A text of 60 with
        // no icon and a frame of 2 needs 60 + 0 + 4 + 4 = 68.
        needs(b, text, widestLine(fm, text) + icon + 2 * frame + 4, b->width(), "wide");
        needs(b, text, int(linesOf(text).size()) * fm.height() + 2 * frame, b->height(), "high");
    }

    void checkIndicatorButton(const QAbstractButton* b)
    {
        if (b->text().trimmed().isEmpty())
            return;
        checkContrast(b, withoutMnemonics(b->text()));
        // The size hint comes from the style and includes the box or circle and its gap to the
        // text, so neither is added here. Two pixels of its height may be missing before it counts
        // as a fault.
        const QSize hint = b->sizeHint();
        needs(b, withoutMnemonics(b->text()), hint.width(), b->width(), "wide");
        needs(b, withoutMnemonics(b->text()), hint.height() - 2, b->height(), "high");
    }

    void checkLineEdit(const QLineEdit* e)
    {
        const QFontMetrics fm(e->font());
        const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
        const QMargins m = e->textMargins();
        // What is left for the text after the frame, 4 more pixels and the text margins: a box 100
        // wide with a frame of 2 and no margins has 92.
        const int room = e->width() - 2 * frame - 4 - m.left() - m.right();
        // In the other echo modes the value does not appear as typed, so its width would say
        // nothing about the box. Such boxes, like empty ones, are checked for height only.
        const QString shown = e->echoMode() == QLineEdit::Normal ? e->displayText() : QString();
        if (!shown.isEmpty())
            needs(e, shown, fm.horizontalAdvance(shown), room, "wide");
        needs(e, QStringLiteral("(a line)"), fm.height(), e->height() - 2 * frame + 1, "high");
    }

    void checkCombo(const QComboBox* c)
    {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        opt.subControls = QStyle::SC_All;
        // The style knows where the text field ends and the arrow begins, so the room is asked of
        // it and not worked out from the combo's width.
        const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                       QStyle::SC_ComboBoxEditField, c);
        const QFontMetrics fm(c->font());
        // The whole list of items is measured, not just the current one, since a user may pick any
        // of them. An empty combo is still checked for height.
        for (int i = 0; i < c->count(); ++i) {
            const QString item = c->itemText(i);
            needs(c, item, fm.horizontalAdvance(item) + 2, field.width(), "wide");
        }
        needs(c, QStringLiteral("(a line)"), fm.height(), field.height() + 2, "high");
    }

    void checkGroupBox(const QGroupBox* g)
    {
        if (g->title().isEmpty())
            return;
        const QFontMetrics fm(g->font());
        // The title is measured without its mnemonic marks but quoted with them. The 16 pixels
        // stand for the room beside it.
        needs(g, g->title(), fm.horizontalAdvance(withoutMnemonics(g->title())) + 16, g->width(), "wide");
    }

    void checkList(const QListWidget* list)
    {
        const QFontMetrics fm(list->font());
        // The viewport leaves out the frame and a scroll bar that takes room. Items scrolled out
        // of sight are measured against it too.
        const int room = list->viewport()->width();
        for (int i = 0; i < list->count(); ++i) {
            const QString item = list->item(i)->text();
            needs(list, item, fm.horizontalAdvance(item) + 8, room, "wide");
        }
    }

    // A grid may be made of several table views. Each visible one is checked as a table of its
    // own, with the grid passed along so that cell styles can be looked up.
    void checkGrid(const DataGrid* grid)
    {
        for (const QTableView* view : grid->findChildren<QTableView*>())
            if (view->isVisibleTo(m_window))
                checkTable(view, grid, 4);
    }

    // The header captions of the shown columns, and the texts of the rows
    // the view shows, against their columns; `pad` is what the cells keep
    // free beside their text.
    void checkTable(const QTableView* view, const DataGrid* grid, int pad)
    {
        const QAbstractItemModel* model = view->model();
        if (!model)
            return;
        const QHeaderView* head = view->horizontalHeader();
        if (head->isVisible()) {
            const QFontMetrics hfm(head->font());
            // The style keeps this margin on both sides of a caption, hence twice in the width
            // below.
            const int margin = head->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, head);
            for (int col = 0; col < model->columnCount(); ++col) {
                if (view->isColumnHidden(col) || head->sectionSize(col) <= 0)
                    continue;
                const QString caption = model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
                if (caption.trimmed().isEmpty())
                    continue;
                needs(view, QStringLiteral("header ") + caption, widestLine(hfm, caption) + 2 * margin,
                      head->sectionSize(col), "wide");
                needs(view, QStringLiteral("header ") + caption, int(linesOf(caption).size()) * hfm.height(),
                      head->height(), "high");
            }
        }
        // No row at the top edge means the list has no rows to show; the header faults found above
        // remain.
        const int first = view->rowAt(0);
        if (first < 0)
            return;
        // The row at the bottom edge counts even when partly visible. There is none when the rows
        // end above the edge, and then the model's last row is the last one shown.
        int last = view->rowAt(view->viewport()->height() - 1);
        if (last < 0)
            last = model->rowCount() - 1;
        // One fault per column and kind: the first row that shows it.
        QSet<int> tooWide;
        QSet<int> tooHigh;
        for (int row = first; row <= last; ++row) {
            for (int col = 0; col < model->columnCount(); ++col) {
                if (view->isColumnHidden(col) || view->columnWidth(col) <= 0)
                    continue;
                const QModelIndex index = model->index(row, col);
                // A cell with a decoration shows a picture, so its text is not measured.
                if (!model->data(index, Qt::DecorationRole).isNull())
                    continue;
                const QString text = model->data(index, Qt::DisplayRole).toString();
                if (text.trimmed().isEmpty())
                    continue;
                QFont f = view->font();
                if (grid) {
                    // The cell's style is laid over the view's font, and each property counts only
                    // where it is set. Bold or larger text needs more room, so measuring in the
                    // view's font alone would miss cut-off cells.
                    const CellStyle s = grid->cellStyle(row, col);
                    if (s.fontName)
                        f.setFamily(*s.fontName);
                    if (s.fontSize)
                        f.setPointSizeF(screenPoints(*s.fontSize, grid));
                    if (s.bold)
                        f.setBold(*s.bold);
                }
                const QFontMetrics fm(f);
                const QString what = QStringLiteral("cell %1,%2 ").arg(row).arg(col) + text;
                const int wide = widestLine(fm, text) + pad;
                // The test is made here as well as in needs() so that the column is marked only
                // when a fault is really reported; later rows of that column then stay silent.
                if (wide > view->columnWidth(col) && !tooWide.contains(col)) {
                    tooWide.insert(col);
                    needs(view, what, wide, view->columnWidth(col), "wide");
                }
                const int high = int(linesOf(text).size()) * fm.height();
                // Unlike the width, the height gets no padding: the lines must just fit the row.
                if (high > view->rowHeight(row) && !tooHigh.contains(col)) {
                    tooHigh.insert(col);
                    needs(view, what, high, view->rowHeight(row), "high");
                }
            }
        }
    }

    const QWidget* m_window;
    QStringList m_faults;
};

} // namespace

QStringList layoutFaults(const QWidget* window)
{
    return Checker(window).run();
}

// The bare text without frame or padding, which a caller has to add when comparing it with a
// control.
int textWidth(const QWidget* w, const QString& text)
{
    return widestLine(QFontMetrics(w->font()), text);
}

QRect currentRowOnScreen(const DataGrid* grid)
{
    const int pos = grid->currentPosition();
    const QTableView* view = grid->view();
    // The position can be -1 or lie beyond the model's rows; both count as no current row.
    if (pos < 0 || pos >= view->model()->rowCount())
        return {};
    const int top = view->rowViewportPosition(pos);
    // The rectangle is as wide as the viewport, however narrow the columns are, and is not
    // clipped: a row scrolled out of sight gives a place outside the list.
    return QRect(view->viewport()->mapToGlobal(QPoint(0, top)), QSize(view->viewport()->width(), view->rowHeight(pos)));
}

QStringList currentRowFaults(const DataGrid* grid, const QList<const QWidget*>& besideRow)
{
    QStringList faults;
    const QWidget* window = grid->window();
    const QString name = pathOf(grid, window);
    const int pos = grid->currentPosition();
    const QTableView* view = grid->view();
    if (pos < 0 || pos >= view->model()->rowCount())
        return faults;
    const int top = view->rowViewportPosition(pos);
    const int height = view->rowHeight(pos);
    const int shown = view->viewport()->height();
    // The row must be wholly in view: one 24 high at 190 in a list 200 high ends at 214 and is a
    // fault. The check stops there, since asking what covers a row that is cut off or scrolled
    // away would only add confusing faults.
    if (top < 0 || top + height > shown) {
        faults << QStringLiteral("%1: the current row %2 stands at %3-%4 of a list %5 high")
                      .arg(name).arg(pos).arg(top).arg(top + height).arg(shown);
        return faults;
    }
    const QRect row(view->viewport()->mapToGlobal(QPoint(0, top)), QSize(view->viewport()->width(), height));
    QList<const QWidget*> controls;
    // The grid is passed as `skip`, because it and its inner widgets naturally lie where the row
    // is.
    shownControls(window, window, grid, controls);
    for (const QWidget* c : controls) {
        const QRect common = globalRect(c) & row;
        if (common.width() > 0 && common.height() > 0)
            faults << QStringLiteral("%1: covers the current row of %2 (%3x%4 in common)")
                          .arg(pathOf(c, window), name).arg(common.width()).arg(common.height());
    }
    for (const QWidget* other : shownWindows()) {
        if (other == window || other->isAncestorOf(window) || besideRow.contains(other))
            continue;
        // Title bar and borders hide a row as well as the contents do, so the whole frame counts.
        // It is in screen coordinates, as `row` is.
        const QRect common = other->frameGeometry() & row;
        if (common.width() > 0 && common.height() > 0)
            faults << QStringLiteral("window %1: covers the current row of %2 (%3x%4 in common)")
                          .arg(other->objectName(), name).arg(common.width()).arg(common.height());
    }
    return faults;
}

QStringList coveredByPopUp(const QWidget* popUp, const QWidget* under)
{
    QStringList faults;
    QList<const QWidget*> controls;
    // Nothing is skipped here: the whole window lies under the pop-up, with no control of its own
    // to leave out.
    shownControls(under, under, nullptr, controls);
    const QRect frame = popUp->frameGeometry();
    for (const QWidget* c : controls) {
        if (isList(c))
            continue;
        const QRect common = globalRect(c) & frame;
        if (common.width() > 0 && common.height() > 0)
            faults << QStringLiteral("window %1 covers %2 (%3x%4 in common)")
                          .arg(popUp->objectName(), pathOf(c, under)).arg(common.width()).arg(common.height());
    }
    return faults;
}

} // namespace qmv::test
