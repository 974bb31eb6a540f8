/*
 * Searches the customer list of another form, SETKYK, from a small tool window. The dialog holds
 * no data of its own: find() looks up that form's data control and grid by object name, moves the
 * record position to the next matching company name and shifts the highlight with it. Buttons and
 * keys lead to the same two methods, find() and end(). Ending hides the window and enables the
 * customer form's buttons again.
 */
#include "zoriri/forms/FINDDLG.h"

#include "platform/core/MessageService.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "zoriri/engine/CustomerFinder.h"
#include "zoriri/engine/project/CustomerRepository.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qmv::zoriri {

namespace {
const QString kName = QStringLiteral("FINDDLG");
const QString kMaster = QStringLiteral("SETKYK");
} // namespace

// Names of the SETKYK buttons that end() enables again; they must match the object names there, as
// a name that is not found is silently passed over.
const QStringList& FINDDLG::masterButtons()
{
    static const QStringList names = {QStringLiteral("btnSet"), QStringLiteral("btnSerch"),
                                      QStringLiteral("btnKYKprt"), QStringLiteral("btnDelete"),
                                      QStringLiteral("btnAllDelete")};
    return names;
}

FINDDLG::FINDDLG(Navigator& nav, ZoririApp& app) : Form(nav, kName), m_app(app)
{
    setWindowTitle(QStringLiteral("検索"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("検索文字列"), this);
    label->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(label, 0, 0);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("txtFindMoji"));
    m_text->setMaxLength(20);
    grid->addWidget(m_text, 0, 1, 1, 2);
    m_find = new QPushButton(QStringLiteral("検索(F1)"), this);
    m_find->setObjectName(QStringLiteral("cmdFind"));
    m_find->setAutoDefault(false);
    grid->addWidget(m_find, 1, 1);
    m_cancel = new QPushButton(QStringLiteral("終了(ESC)"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setAutoDefault(false);
    grid->addWidget(m_cancel, 1, 2);
    connect(m_find, &QPushButton::clicked, this, [this] { find(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { end(); });
    // Lets Form_KeyDown see keys ahead of the focused control, which F1, Esc and the Shift+Insert
    // block in the text box depend on.
    setKeyPreview(true);
}

// Puts the focus in the text box on the first activation only. end() hides the form without
// resetting the flag, so later activations of the same object leave the focus where it was.
void FINDDLG::Form_Activate()
{
    if (m_focusPlaced)
        return;
    m_text->setFocus();
    m_focusPlaced = true;
}

bool FINDDLG::Form_KeyDown(int vbKey, int shift)
{
    switch (vbKey) {
    case VbKey::F1:
        find();
        return true;
    case VbKey::Escape:
        end();
        return true;
    case VbKey::Return:
        // Enter in the box only moves on to the search button; Enter on a
        // button presses it.
        if (focusWidget() == m_text) {
            m_find->setFocus();
            return true;
        }
        if (focusWidget() == m_find) {
            find();
            return true;
        }
        if (focusWidget() == m_cancel) {
            end();
            return true;
        }
        return false;
    case VbKey::Insert:
        // Shift+Insert would paste into the box.
        return focusWidget() == m_text && (shift & VbKey::ShiftMask);
    default:
        return false;
    }
}

// Looked up on each call rather than kept, so no pointer outlives the customer form. It can be
// null, and callers check for that.
Form* FINDDLG::master() const
{
    return navigator().form(kMaster);
}

void FINDDLG::find()
{
    const QString typed = m_text->text();
    if (typed.isEmpty())
        return;
    Form* customers = master();
    DataControl* data = customers ? customers->findChild<DataControl*>(QStringLiteral("datKyk")) : nullptr;
    DataGrid* grid = customers ? customers->findChild<DataGrid*>(QStringLiteral("dbgKyk")) : nullptr;
    if (!data || !data->isOpen()) {
        Beep();
        return;
    }
    // Kept so that a search without a match can put the list back on the row it started from.
    const QVariant before = data->Bookmark();
    const DataControl::Predicate matches = [&typed](const RecordView& r) {
        return customerNameMatches(r.value(QStringLiteral("会社名")), typed);
    };
    bool found = false;
    try {
        // Searches onward from the current row, then wraps to the top. With matches in rows 3 and
        // 8 and the list on 3, the first search goes to 8 and the next one returns to 3.
        found = data->FindNext(matches) || data->FindFirst(matches);
    } catch (const std::exception& e) {
        // The list reads its rows as it goes: a customer database taken by
        // another program or damaged since it was opened ends the search.
        MsgBox(project::customerDatabaseMessage(shared::customerDatabaseReason(e)), Mb::OKOnly + Mb::Exclamation);
        return;
    }
    if (!found) {
        if (!before.isNull())
            data->setBookmark(before);
        if (grid)
            grid->flush();
        Beep();
        return;
    }
    if (!grid)
        return;
    // The list's row change adds the row found to its selection; the row
    // selected before is taken away, so the highlight moves with the search.
    grid->flush();
    // Entry 0 is the earlier selection only after the flush above has delivered the row change, so
    // the two steps cannot be swapped.
    if (grid->SelBookmarks().Count() > 0)
        grid->SelBookmarks().Remove(0);
}

void FINDDLG::end()
{
    if (Form* customers = master())
        for (const QString& name : masterButtons())
            if (QWidget* b = customers->control(name))
                b->setEnabled(true);
    m_text->clear();
    navigator().hide(kName);
}

} // namespace qmv::zoriri
