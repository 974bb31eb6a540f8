/*
 * Gives the project screens their common ground: the customer database held in the session,
 * factories for controls, hooks for keys and focus, and helpers for lists. Text boxes and buttons
 * made here carry a mark; eventFilter passes the events of marked controls to controlEvent, which
 * calls the hooks a screen fills in. When the customer file proves unusable the session lets go of
 * it, and the next request opens it again. PickListForm builds on this with one list and one
 * number box.
 */
#include "zoriri/ProjectForms.h"

#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/MessageService.h"
#include "zoriri/CommandGuard.h"
#include "zoriri/engine/project/CustomerRepository.h"
#include "platform/ui/TextBox.h"
#include "zoriri/forms/GOWASAN.h"
#include "zoriri/forms/KOJSENTK.h"
#include "zoriri/forms/KOJTOURK.h"
#include "zoriri/forms/NIPO_GOWASAN.h"
#include "zoriri/forms/SETKYK.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QSet>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qmv::zoriri {

// The factories keep a pointer to the app and create a form when the navigator asks for one, so
// the app must outlive the navigator's use of them.
void registerProjectForms(Navigator& nav, ZoririApp& app)
{
    ZoririApp* a = &app;
    nav.registerForm(QStringLiteral("KOJSENTK"), [a](Navigator& n) -> Form* { return new KOJSENTK(n, *a); });
    nav.registerForm(QStringLiteral("KOJTOURK"), [a](Navigator& n) -> Form* { return new KOJTOURK(n, *a); });
    nav.registerForm(QStringLiteral("SETKYK"), [a](Navigator& n) -> Form* { return new SETKYK(n, *a); });
    nav.registerForm(QStringLiteral("GOWASAN"), [a](Navigator& n) -> Form* { return new GOWASAN(n, *a); });
    nav.registerForm(QStringLiteral("NIPO_GOWASAN"),
                     [a](Navigator& n) -> Form* { return new NIPO_GOWASAN(n, *a); });
    // BER may have been registered elsewhere already; that registration is then kept.
    if (!nav.isRegistered(QStringLiteral("BER")))
        nav.registerForm(QStringLiteral("BER"), [](Navigator& n) -> Form* { return new BER(n); });
}

// The object names are what other code can find the message and the bar by.
BER::BER(Navigator& nav) : Form(nav, QStringLiteral("BER"))
{
    setWindowTitle(QStringLiteral("進行状況"));
    auto* layout = new QVBoxLayout(this);
    auto* message = new QLabel(this);
    message->setObjectName(QStringLiteral("lblMes"));
    layout->addWidget(message);
    auto* bar = new QLabel(this);
    bar->setObjectName(QStringLiteral("Picture1"));
    bar->setFrameShape(QFrame::Box);
    bar->setFixedSize(420, 28);
    layout->addWidget(bar);
}

ProjectForm::ProjectForm(Navigator& nav, ZoririApp& app, const QString& formName)
    : Form(nav, formName), m_app(app)
{
}

// Opens the customer database on first use and keeps it in the session for later calls. A null
// result means the opening failed and the user has been told, now or earlier, so callers just
// stop. With `always` the message appears again even if this form has shown it before.
Database* ProjectForm::customerDatabase(bool always)
{
    if (always)
        m_customerDatabaseSaid = false;
    Session& s = session();
    if (!s.dbKyaku) {
        try {
            s.dbKyaku = project::openCustomerDatabase();
        } catch (const std::exception& e) {
            sayCustomerDatabase(project::customerDatabaseReason(e));
            return nullptr;
        }
    }
    return s.dbKyaku.get();
}

// Handles a failure during use of the customer database. A file judged unusable is dropped from
// the session, so a Database pointer taken before this call must not be used after it. With a
// refusal text the message is shown every time, since it answers a user's command; without one it
// follows the once-only rule of sayCustomerDatabase.
void ProjectForm::customerDatabaseFailed(const std::exception& e, const QString& refusal)
{
    const bool unusable = project::customerDatabaseUnusable(e);
    if (unusable) {
        // A file that failed so is checked again before its next use.
        session().dbKyaku.reset();
        DatabaseRegistry::release(project::kCustomerDatabasePath);
    }
    if (!refusal.isEmpty()) {
        const QString detail = unusable ? project::customerDatabaseMessage(project::customerDatabaseReason(e))
                                        : QString::fromUtf8(e.what());
        MsgBox(refusal + QLatin1Char('\n') + detail, Mb::OKOnly + Mb::Exclamation);
        return;
    }
    sayCustomerDatabase(project::customerDatabaseReason(e));
}

void ProjectForm::sayCustomerDatabase(const QString& reason)
{
    if (m_customerDatabaseSaid)
        return;
    // Set before the box opens, because the message box runs its own event loop and a second
    // failure during it would otherwise open another box. A loop over many names likewise gives
    // one message, not one per row.
    m_customerDatabaseSaid = true;
    MsgBox(project::customerDatabaseMessage(reason), Mb::OKOnly + Mb::Exclamation);
}

// A missing customer and an unreadable database both give an empty name here; use findCustomerName
// where a customer with a blank name must be told from none.
QString ProjectForm::customerName(int32_t code)
{
    return findCustomerName(code).value_or(QString());
}

// No value stands for three cases: the database did not open, no row has the code, or reading
// failed. The first and last have gone through the failure messages, so a caller need not report
// them again.
std::optional<QString> ProjectForm::findCustomerName(int32_t code)
{
    Database* db = customerDatabase();
    if (!db)
        return std::nullopt;
    try {
        const auto c = project::CustomerRepository(*db).find(code);
        if (!c)
            return std::nullopt;
        return c->text(project::Customer::Name);
    } catch (const std::exception& e) {
        customerDatabaseFailed(e);
        return std::nullopt;
    }
}

// Shows the customers in the grid and returns false when they could not be read, leaving the grid
// empty.
bool ProjectForm::loadCustomerList(DataControl* data, DataGrid* grid)
{
    if (Database* db = customerDatabase()) {
        try {
            // A refresh is enough while the control is open on the session's present database.
            // After a failure the session may hold a newly opened one; the pointers then differ
            // and the control is set up again.
            if (data->isOpen() && data->database() == db) {
                data->Refresh();
            } else {
                data->setDatabase(session().dbKyaku);
                data->setRecordSource(QStringLiteral("T_取引先"), {QStringLiteral("会社コード")});
            }
            if (grid->DataSource() != data)
                grid->setDataSource(data);
            return true;
        } catch (const std::exception& e) {
            customerDatabaseFailed(e);
        }
    }
    data->setDatabase(nullptr);
    // Bound again, the grid lets go of the rows it showed.
    grid->setDataSource(data);
    return false;
}

QString ProjectForm::focusedName() const
{
    // The form's own record of its focus child holds also while another
    // window of the program is active.
    QWidget* w = focusWidget();
    // Focus can rest on an inner widget of a control, so the walk goes up through the parents to
    // the nearest marked one. An unmarked focus gives an empty name.
    while (w && w != this) {
        if (isControl(w))
            return w->objectName();
        w = w->parentWidget();
    }
    return QString();
}

// An override that returns true ends the key there: no button is pressed and controlKeyPress is
// not called.
bool ProjectForm::controlKeyDown(QWidget*, int, int)
{
    return false;
}

// An override sets the value to 0 to swallow the character. Writing another character has no
// effect, since controlEvent tests the value for 0 and nothing more.
void ProjectForm::controlKeyPress(QWidget*, int*) {}
void ProjectForm::controlGotFocus(QWidget*) {}
void ProjectForm::controlLostFocus(QWidget*) {}
void ProjectForm::controlClicked(QWidget*) {}

bool ProjectForm::eventFilter(QObject* watched, QEvent* event)
{
    // The base previews the key and hands it on to the control; that second
    // delivery comes back here with the base declining it, and only then do
    // the control's own handlers see it.
    if (Form::eventFilter(watched, event))
        return true;
    if (!isControl(watched))
        return false;
    // A failure below is said and the screen goes on: a database error must
    // not leave through Qt's event loop, which would end the program.
    try {
        // The cast holds because the mark is set through watchControl, which takes widgets.
        return controlEvent(static_cast<QWidget*>(watched), event);
    } catch (const std::exception& e) {
        sayFailure(e);
        // A key whose handler failed is swallowed; focus and mouse events still go on to the
        // control, which needs them to keep its own state right.
        return event->type() == QEvent::KeyPress;
    }
}

void ProjectForm::sayFailure(const std::exception& e)
{
    sayCommandFailure(formName(), e);
}

// Turns Qt events into the form's hooks. For a key the order is controlKeyDown, then Enter on a
// button, then controlKeyPress; true keeps the event from the control.
bool ProjectForm::controlEvent(QWidget* control, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        // A hook may close the screen and delete the control. The pointer then turns null, and
        // returning true stops Qt from delivering the key to a widget that is gone.
        QPointer<QWidget> guard(control);
        const int code = vbKeyCode(ke);
        if (code != 0 && controlKeyDown(control, code, vbShift(ke)))
            return true;
        if (!guard)
            return true;
        // Enter presses the button that has the focus, as on the suite's screens.
        if (code == VbKey::Return) {
            if (auto* button = qobject_cast<QPushButton*>(control)) {
                button->click();
                return true;
            }
        }
        if (!guard)
            return true;
        int ascii = keyAscii(ke);
        // Keys without a character, such as the arrows, give 0 and skip the hook.
        if (ascii != 0) {
            controlKeyPress(control, &ascii);
            if (!guard || ascii == 0)
                return true;
        }
        return false;
    }
    case QEvent::FocusIn:
        controlGotFocus(control);
        return false;
    case QEvent::FocusOut:
        controlLostFocus(control);
        return false;
    // The hook runs before the control handles the release itself, and for any mouse button.
    case QEvent::MouseButtonRelease:
        controlClicked(control);
        return false;
    default:
        return false;
    }
}

// The limit counts bytes, so a full-width character uses up more of it than a digit does.
TextBox* ProjectForm::makeTextBox(const QString& name, QWidget* parent, int maxBytes, ImeMode ime, bool digitsOnly)
{
    auto* box = new TextBox(name, parent);
    box->setMaxLengthB(maxBytes);
    box->setDigitsOnly(digitsOnly);
    setImeMode(box, ime);
    watchControl(box);
    return box;
}

QPushButton* ProjectForm::makeButton(const QString& name, const QString& caption, QWidget* parent,
                                     std::function<void()> onClick)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog Qt lets Enter press an auto-default button while the focus is elsewhere; here
    // controlEvent alone decides what Enter does.
    b->setAutoDefault(false);
    // A mouse click reaches this slot outside the try block of eventFilter, so the command gets a
    // guard of its own.
    connect(b, &QPushButton::clicked, this, [this, onClick = std::move(onClick)] {
        if (onClick)
            runGuarded(formName(), onClick);
    });
    watchControl(b);
    return b;
}

// Labels are not marked, so their events do not reach the hooks.
QLabel* ProjectForm::makeLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

namespace {
// Marks the controls whose events reach the form's hooks.
constexpr const char* kControlMark = "qmvProjectControl";
} // namespace

QFrame* ProjectForm::makePanel(const QString& name, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    return panel;
}

QFrame* ProjectForm::makeHeader(const QString& panelName, const QString& labelName, const QString& caption)
{
    QFrame* panel = makePanel(panelName, this);
    auto* layout = new QHBoxLayout(panel);
    QLabel* label = makeLabel(labelName, caption, panel);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    label->setFont(f);
    layout->addWidget(label);
    return panel;
}

void ProjectForm::setBackground(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    // Without this a child widget leaves its background to its parent and the colour would not
    // show.
    setAutoFillBackground(true);
}

// Converts twips, 1440 to the inch, to pixels: 1500 twips at 96 dpi give 100 pixels. The lower
// bound of 1 keeps a zero resolution from collapsing the sizes.
int ProjectForm::twips(int t) const
{
    return qRound(double(t) * qMax(1, logicalDpiX()) / 1440.0);
}

// Measures a sample as long as the longest entry. Text counts two bytes per full-width character,
// so 15 bytes are measured as seven full-width characters and one half-width.
void ProjectForm::fitWidth(QWidget* box, int bytes, bool digits)
{
    const QFontMetrics fm(box->font());
    const QString sample = digits ? QString(bytes, QLatin1Char('0'))
                                  : QString(bytes / 2, QChar(0x3042)) + QString(bytes % 2, QLatin1Char('a'));
    // The frame and inner margins of a line edit take about a character more.
    box->setFixedWidth(fm.horizontalAdvance(sample) + fm.horizontalAdvance(QLatin1Char('0')) + 12);
}

// The menu and dropping put text into a box without a key press, past the checks in the key hooks;
// the paste keys are dealt with by isPasteKey.
void ProjectForm::noPasteMenu(QWidget* box)
{
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
}

// Returns true once the key is in the list, even if the button is not found or is disabled, so the
// key does not go on to the control. The first entry for a key wins.
bool ProjectForm::clickForKey(int vbKey, std::initializer_list<std::pair<int, const char*>> keys)
{
    for (const auto& [key, button] : keys) {
        if (key != vbKey)
            continue;
        if (auto* b = control<QPushButton>(QString::fromLatin1(button)))
            b->click();
        return true;
    }
    return false;
}

void ProjectForm::watchControl(QWidget* control)
{
    control->setProperty(kControlMark, true);
}

bool ProjectForm::isControl(const QObject* o)
{
    return o && o->property(kControlMark).toBool();
}

void ProjectForm::focusControl(const QString& name)
{
    if (QWidget* w = control(name))
        w->setFocus(Qt::OtherFocusReason);
}

void ProjectForm::fillScreen()
{
    // Changing the window flags hides a window that is already showing, so this belongs before the
    // screen is shown.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    FillScreen(this);
}

// The grid is for reading and is not marked; its keys reach the hooks only if the screen marks it.
DataGrid* ProjectForm::makeListGrid(const QString& name, QWidget* parent)
{
    auto* grid = new DataGrid(parent);
    grid->setObjectName(name);
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);
    grid->setAllowUpdate(false);
    return grid;
}

void ProjectForm::setColumns(DataGrid* grid, std::initializer_list<ColumnSpec> columns)
{
    grid->clearColumns();
    for (const ColumnSpec& spec : columns) {
        GridColumn& c = grid->addColumn();
        c.setCaption(QString::fromUtf8(spec.caption));
        c.setDataField(QString::fromUtf8(spec.field));
        // A width of 0 or less leaves the column at the grid's own width.
        if (spec.width > 0)
            c.setWidth(spec.width);
    }
}

void ProjectForm::setListFont(DataGrid* grid, int points)
{
    QFont f(QStringLiteral("MS ゴシック"), points);
    grid->setCellFont(f);
    f.setBold(true);
    grid->setHeadFont(f);
    grid->setRowHeight(0);
}

// Makes a column of customer codes show names. The items come from the rows now loaded, so it has
// to run again when the rows change. Codes 3, 0, 3 and null give two items: 3 with its name,
// looked up once, and 0 with a blank.
void ProjectForm::translateCustomers(DataControl* data, GridColumn& column, const QString& field,
                                     const std::function<QString(qint64)>& nameOf)
{
    column.clearValueItems();
    // A code held by several rows needs one item; a later item would only
    // replace the earlier one.
    QSet<qint64> added;
    for (int i = 0; i < data->RecordCount(); ++i) {
        const QVariant code = data->valueAt(i, field);
        if (code.isNull() || added.contains(code.toLongLong()))
            continue;
        const qint64 c = code.toLongLong();
        added.insert(c);
        column.addValueItem(code, c > 0 ? nameOf(c) : QString());
    }
    // The cells hold codes but show names: read from the left like any
    // name, not pushed to the far edge as numbers are.
    column.setAlignment(GridAlign::Left);
    column.setTranslate(true);
}

// Looks for a number in a field, starting after the current row and going round to the first when
// nothing follows. Repeated calls thus step through the rows that share the value; `fromFirst`
// starts at the top.
bool ProjectForm::findRecord(DataControl* data, DataGrid* grid, const QString& field, qint64 value, bool fromFirst)
{
    if (data->RecordCount() == 0)
        return false;
    const auto match = [&field, value](const RecordView& r) { return r.value(field).toLongLong() == value; };
    if (fromFirst || !data->FindNext(match))
        data->FindFirst(match);
    // Flushed before returning, whether or not a row was found, so that the grid catches up with
    // the move.
    grid->flush();
    return !data->NoMatch();
}

void ProjectForm::moveRecord(DataControl* data, DataGrid* grid, int delta)
{
    const int count = data->RecordCount();
    if (count == 0)
        return;
    // Steps past either end stop at the edge: of 10 rows, position 9 plus 1 stays 9, and the
    // bookmark is then left alone.
    const int pos = std::clamp(data->AbsolutePosition() + delta, 0, count - 1);
    if (pos != data->AbsolutePosition())
        data->setBookmark(data->bookmarkAt(pos));
    grid->flush();
}

void ProjectForm::highlightCurrentRow(DataGrid* grid)
{
    SelBookmarkList& sel = grid->SelBookmarks();
    const QVariant bm = grid->Bookmark();
    // A lone mark already on the current row is kept. Otherwise the first mark goes, which
    // suffices while no more than one row is marked.
    if (sel.Count() > 0 && !(sel.Count() == 1 && sel.Item(0) == bm))
        sel.Remove(0);
    if (!bm.isNull() && !sel.contains(bm))
        sel.Add(bm);
}

void ProjectForm::highlightOnRowChange(DataControl* data, DataGrid* grid, TextBox* box, const QString& field,
                                       bool replaceFirst)
{
    // The handler keeps plain pointers, so data, grid and box must live as long as it can be
    // called.
    grid->RowColChange = [data, grid, box, field, replaceFirst](const QVariant& lastRow, int) {
        const QVariant bm = grid->Bookmark();
        // A move between columns of the same row arrives here too; leaving early keeps the row
        // from being marked twice and the typed text from being overwritten.
        if (data->RecordCount() == 0 || bm.isNull() || bm == lastRow)
            return;
        SelBookmarkList& sel = grid->SelBookmarks();
        // Without replaceFirst the earlier marks stay and the visited rows add up.
        if (replaceFirst && sel.Count() > 0)
            sel.Remove(0);
        sel.Add(bm);
        box->setText(data->field(field).toString());
        box->selectAll();
    };
}

void ProjectForm::digitsOnly(int* ascii)
{
    // 22 is Ctrl+V. Other control codes below 32, such as Backspace (8) and Enter (13), pass, as
    // does 127; '5' (53) stays, while '-' (45) becomes 0 and is swallowed.
    if (*ascii == 22 || (*ascii >= 32 && *ascii != 127 && (*ascii < '0' || *ascii > '9')))
        *ascii = 0;
}

bool ProjectForm::isPasteKey(int vbKey, int shift)
{
    // Letter codes are consecutive, so A plus 21 is V. Insert counts with Shift, Ctrl or Alt held;
    // plain Insert does not.
    return (vbKey == VbKey::A + ('V' - 'A') && (shift & VbKey::CtrlMask))
        || (vbKey == VbKey::Insert && (shift & (VbKey::ShiftMask | VbKey::CtrlMask | VbKey::AltMask)));
}

// ---------------------------------------------------------------- pick lists

void PickListForm::makeList(const QString& dataName, const QString& gridName, QWidget* parent)
{
    // stepListOnKey works on both the data control and the grid, so a screen calls makeList before
    // it passes keys there.
    m_data = new DataControl(this);
    m_data->setObjectName(dataName);
    m_grid = makeListGrid(gridName, parent);
}

TextBox* PickListForm::makeNumberBox(const QString& name, QWidget* parent, int maxBytes)
{
    // The hooks below recognise the number box by this pointer, so a list screen has one such box.
    m_number = makeTextBox(name, parent, maxBytes, ImeMode::Off, true);
    m_number->setAlignment(Qt::AlignRight);
    return m_number;
}

bool PickListForm::numberKeyDown(int, int)
{
    return false;
}

bool PickListForm::stepListOnKey(int vbKey)
{
    switch (vbKey) {
    case VbKey::Down:
    // Page keys move a single row, the same as the arrows.
    case VbKey::PageDown: moveRecord(m_data, m_grid, 1); return true;
    case VbKey::Up:
    case VbKey::PageUp: moveRecord(m_data, m_grid, -1); return true;
    default: return false;
    }
}

bool PickListForm::controlKeyDown(QWidget* c, int vbKey, int shift)
{
    if (c != m_number)
        return false;
    // Paste is swallowed before numberKeyDown sees it, because pasted text would not pass through
    // the digit check in controlKeyPress.
    if (isPasteKey(vbKey, shift))
        return true;
    return numberKeyDown(vbKey, shift);
}

void PickListForm::controlKeyPress(QWidget* c, int* ascii)
{
    if (c == m_number)
        digitsOnly(ascii);
}

void PickListForm::controlGotFocus(QWidget* c)
{
    // Selected on entry, so the first digit typed replaces the old number.
    if (c == m_number)
        m_number->selectAll();
}

} // namespace qmv::zoriri
