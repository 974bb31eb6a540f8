#pragma once
// The bases of the main program's project screens: the program state and
// the customer database for every one, and the screens built around one
// list of rows and a number box that picks a row.

#include "platform/ui/ImeMode.h"
#include "shared/forms/ControlForm.h"
#include "shared/forms/PickList.h"
#include "zoriri/ZoririApp.h"

#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

class QColor;
class QFrame;
class QLabel;
class QPushButton;

namespace qmv {
class DataControl;
class DataGrid;
class GridColumn;
class TextBox;
}

namespace qmv::zoriri {

// Base of the project screens: the program state, the customer database and
// the list-grid helpers, over the suite's control hooks and construction
// helpers (ControlForm).
class ProjectForm : public shared::ControlForm {
    Q_OBJECT
public:
    ProjectForm(Navigator& nav, ZoririApp& app, const QString& formName);

protected:
    Session& session() { return m_app.session; }

    // The customer database kyaku.mdb, opened again when the program holds
    // none (start-up leaves it closed when it cannot be used); null when it
    // cannot be used, after saying so once per opening of the form (every
    // time with `always`, where the user's command is refused).
    Database* customerDatabase(bool always = false);
    // A read or write of the customer database failed. Where the file
    // itself cannot be used now the program lets the handle go (the next use
    // opens and checks the file again). Says so once per opening of the form
    // for reads; a refused command (refusal: what was not done) says so
    // every time.
    void customerDatabaseFailed(const std::exception& e, const QString& refusal = QString());
    // 会社名 of a customer code; "" when there is none or the customer
    // database cannot be read (which has been said).
    QString customerName(int32_t code);
    // The same, nullopt when the customer has no row (or the customer
    // database cannot be used, which has been said).
    std::optional<QString> findCustomerName(int32_t code);
    // Reads a customer list (data control and its grid) from T_取引先, again
    // when it is open; an empty list when the customer database cannot be
    // used. True when the list holds the table's rows.
    bool loadCustomerList(DataControl* data, DataGrid* grid);

    // A list grid over a data control: rows are shown, never edited here.
    DataGrid* makeListGrid(const QString& name, QWidget* parent);
    // Shows the customer column's codes as names: one value item per code
    // found in the rows (nameOf gives the text; codes of 0 or less show
    // empty), translation on.
    static void translateCustomers(DataControl* data, GridColumn& column, const QString& field,
                                   const std::function<QString(qint64)>& nameOf);
    // The pick lists' moves and highlights (shared/forms/PickList.h).
    static bool findRecord(DataControl* data, DataGrid* grid, const QString& field, qint64 value,
                           bool fromFirst = false)
    {
        return shared::picklist::findRecord(data, grid, field, value, fromFirst);
    }
    static void moveRecord(DataControl* data, DataGrid* grid, int delta)
    {
        shared::picklist::moveRecord(data, grid, delta);
    }
    static void highlightCurrentRow(DataGrid* grid) { shared::picklist::highlightCurrentRow(grid); }
    static void highlightOnRowChange(DataControl* data, DataGrid* grid, TextBox* box, const QString& field,
                                     bool replaceFirst)
    {
        shared::picklist::highlightOnRowChange(data, grid, box, field, replaceFirst);
    }

    ZoririApp& m_app;

private:
    void sayCustomerDatabase(const QString& reason);
    bool m_customerDatabaseSaid = false;
};

// A screen built around one list of rows and a number box that picks a row:
// the number box takes digits only, nothing pasted, and selects its whole
// text when entered.
class PickListForm : public ProjectForm {
    Q_OBJECT
public:
    using ProjectForm::ProjectForm;

    DataGrid* grid() const { return m_grid; }
    DataControl* data() const { return m_data; }

protected:
    // The data control and its list grid (added to no layout).
    void makeList(const QString& dataName, const QString& gridName, QWidget* parent);
    // The number box: right-aligned, digits only, Japanese input off.
    TextBox* makeNumberBox(const QString& name, QWidget* parent, int maxBytes);

    // A key on the number box that is no paste key; true consumes it.
    virtual bool numberKeyDown(int vbKey, int shift);
    // Down and PageDown move the list one row down, Up and PageUp one row up.
    bool stepListOnKey(int vbKey);

    bool controlKeyDown(QWidget* control, int vbKey, int shift) override;
    void controlKeyPress(QWidget* control, int* ascii) override;
    void controlGotFocus(QWidget* control) override;

    DataControl* m_data = nullptr;
    DataGrid* m_grid = nullptr;
    TextBox* m_number = nullptr;
};

} // namespace qmv::zoriri
