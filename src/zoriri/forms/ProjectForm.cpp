/*
 * Gives the project screens one customer database handle, kept in the session, and one way to
 * report its failures. customerDatabase opens the file on demand; the name lookup and the list
 * loader catch what a read throws and pass it to customerDatabaseFailed, which may drop the handle
 * so that the next use opens the file again. A flag in the form keeps repeated read failures to
 * one message. The pick list half builds a list and a number box and filters that box's keys
 * through the control hooks.
 */
#include "zoriri/forms/ProjectForm.h"

#include "platform/core/MessageService.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "zoriri/engine/project/CustomerRepository.h"

#include <QSet>

namespace qmv::zoriri {

ProjectForm::ProjectForm(Navigator& nav, ZoririApp& app, const QString& formName)
    : ControlForm(nav, formName), m_app(app)
{
}

Database* ProjectForm::customerDatabase(bool always)
{
    // Clearing the flag first makes sayCustomerDatabase below show its message even when an
    // earlier read on this form has already shown it.
    if (always)
        m_customerDatabaseSaid = false;
    Session& s = session();
    if (!s.dbKyaku) {
        try {
            s.dbKyaku = shared::openCustomerDatabase();
        } catch (const std::exception& e) {
            sayCustomerDatabase(shared::customerDatabaseReason(e));
            return nullptr;
        }
    }
    return s.dbKyaku.get();
}

// Whether the file is unusable decides if the handle is let go; the refusal text decides which
// message appears. Callers must ask customerDatabase() again afterwards, as the session's handle
// may be gone. Messages with a refusal neither read nor set the once-only flag.
void ProjectForm::customerDatabaseFailed(const std::exception& e, const QString& refusal)
{
    const bool unusable = shared::customerDatabaseUnusable(e);
    if (unusable) {
        // A file that failed so is checked again before its next use.
        session().dbKyaku.reset();
        DatabaseRegistry::release(shared::kCustomerDatabasePath);
    }
    if (!refusal.isEmpty()) {
        if (!unusable) {
            shared::sayFailure(formName(), refusal, e);
            return;
        }
        MsgBox(refusal + QLatin1Char('\n') + project::customerDatabaseMessage(shared::customerDatabaseReason(e)),
               Mb::OKOnly + Mb::Exclamation);
        return;
    }
    sayCustomerDatabase(shared::customerDatabaseReason(e));
}

void ProjectForm::sayCustomerDatabase(const QString& reason)
{
    if (m_customerDatabaseSaid)
        return;
    m_customerDatabaseSaid = true;
    MsgBox(project::customerDatabaseMessage(reason), Mb::OKOnly + Mb::Exclamation);
}

QString ProjectForm::customerName(int32_t code)
{
    return findCustomerName(code).value_or(QString());
}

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

bool ProjectForm::loadCustomerList(DataControl* data, DataGrid* grid)
{
    if (Database* db = customerDatabase()) {
        try {
            // A control already on the current handle only needs its rows read again; once the
            // handle has been dropped and reopened, the control has to be bound to the new one.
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
    // Reached without a database and after a failed read alike, so that no row of an earlier load
    // stays in the list.
    data->setDatabase(nullptr);
    // Bound again, the grid lets go of the rows it showed.
    grid->setDataSource(data);
    return false;
}

DataGrid* ProjectForm::makeListGrid(const QString& name, QWidget* parent)
{
    auto* grid = new DataGrid(parent);
    grid->setObjectName(name);
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);
    grid->setAllowUpdate(false);
    return grid;
}

void ProjectForm::translateCustomers(DataControl* data, GridColumn& column, const QString& field,
                                     const std::function<QString(qint64)>& nameOf)
{
    column.clearValueItems();
    // A code held by several rows needs one item; a later item would only
    // replace the earlier one.
    QSet<qint64> added;
    for (int i = 0; i < data->RecordCount(); ++i) {
        const QVariant code = data->valueAt(i, field);
        // Codes 5, 5, 0 and null give two items: 5 with nameOf(5) and 0 with an empty text. The
        // second 5 and the null are skipped, so nameOf runs once for a positive code however many
        // rows hold it.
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

// ---------------------------------------------------------------- pick lists

void PickListForm::makeList(const QString& dataName, const QString& gridName, QWidget* parent)
{
    m_data = new DataControl(this);
    m_data->setObjectName(dataName);
    m_grid = makeListGrid(gridName, parent);
}

TextBox* PickListForm::makeNumberBox(const QString& name, QWidget* parent, int maxBytes)
{
    m_number = makeTextBox(name, parent, maxBytes, ImeMode::Off, true);
    m_number->setAlignment(Qt::AlignRight);
    return m_number;
}

bool PickListForm::numberKeyDown(int, int)
{
    return false;
}

// numberKeyDown above does not call this, so a screen that wants these keys calls it from its
// override.
bool PickListForm::stepListOnKey(int vbKey)
{
    switch (vbKey) {
    case VbKey::Down:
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
    // Paste is consumed before numberKeyDown runs, so an override cannot let pasted text past the
    // digit filter in controlKeyPress.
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
    if (c == m_number)
        m_number->selectAll();
}

} // namespace qmv::zoriri
