#pragma once
// The project register screens of the main program: project selection,
// registration, the customer master and the two clearing forms.

#include "platform/ui/Form.h"
#include "platform/ui/ImeMode.h"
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

void registerProjectForms(Navigator& nav, ZoririApp& app);

// Base of the project screens: the program state, the construction helpers
// and control-level key and focus events that run after the form's key
// preview, as the screens' per-control handlers expect.
class ProjectForm : public Form {
    Q_OBJECT
public:
    ProjectForm(Navigator& nav, ZoririApp& app, const QString& formName);

    // Name of the control that has the focus ("" when none of this form's).
    QString focusedName() const;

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

    // A key that the form's preview let through, on one of this form's own
    // controls. Return true to consume it.
    virtual bool controlKeyDown(QWidget* control, int vbKey, int shift);
    // A character typed into a control; set *ascii to 0 to drop it.
    virtual void controlKeyPress(QWidget* control, int* ascii);
    virtual void controlGotFocus(QWidget* control);
    virtual void controlLostFocus(QWidget* control);
    // A mouse click on a control has ended.
    virtual void controlClicked(QWidget* control);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // A command that failed on a database: logged and said in a box; the
    // engines leave what they did not finish as it was, and the screen
    // stays usable. Every button's command and every control handler runs
    // under it.
    void sayFailure(const std::exception& e);

    TextBox* makeTextBox(const QString& name, QWidget* parent, int maxBytes, ImeMode ime, bool digitsOnly = false);
    QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent,
                            std::function<void()> onClick);
    QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent);
    // A framed panel of the screen (header, bottom bar).
    QFrame* makePanel(const QString& name, QWidget* parent);
    // A framed header panel with its caption centred in a label.
    QFrame* makeHeader(const QString& panelName, const QString& labelName, const QString& caption);
    // A plain background colour for the whole screen.
    void setBackground(const QColor& colour);
    // Screen pixels for a size in twips (1/1440 inch), as the layouts give them.
    int twips(int t) const;
    // Makes a box just wide enough for its limit: `bytes` bytes of full-width
    // text (two a character), or of digits.
    static void fitWidth(QWidget* box, int bytes, bool digits = false);
    // No context menu and no drops: a box that takes nothing pasted.
    static void noPasteMenu(QWidget* box);
    // Makes an existing widget one whose keys and focus reach the hooks.
    void watchControl(QWidget* control);
    void focusControl(const QString& name);
    // A full-screen window without a title bar.
    void fillScreen();

    // Presses the button that a key of the form's key preview stands for;
    // false (the key goes on) for a key not in the list.
    bool clickForKey(int vbKey, std::initializer_list<std::pair<int, const char*>> keys);

    // A list grid over a data control: rows are shown, never edited here.
    DataGrid* makeListGrid(const QString& name, QWidget* parent);
    // The columns of a grid, replacing what it had: heading, field and width
    // in twips (0 keeps the grid's default width).
    struct ColumnSpec {
        const char* caption;
        const char* field;
        int width = 0;
    };
    static void setColumns(DataGrid* grid, std::initializer_list<ColumnSpec> columns);
    // The large type of the list screens: cells in "MS ゴシック" at the
    // given size, headings the same in bold, rows as high as the type needs.
    static void setListFont(DataGrid* grid, int points);
    // Shows the customer column's codes as names: one value item per code
    // found in the rows (nameOf gives the text; codes of 0 or less show
    // empty), translation on.
    static void translateCustomers(DataControl* data, GridColumn& column, const QString& field,
                                   const std::function<QString(qint64)>& nameOf);
    // Makes the row whose field equals value current: forward from the
    // current row, then (or at once, with fromFirst) from the first row.
    static bool findRecord(DataControl* data, DataGrid* grid, const QString& field, qint64 value,
                           bool fromFirst = false);
    // Moves the current row by delta rows, kept within the list.
    static void moveRecord(DataControl* data, DataGrid* grid, int delta);
    // After a browse key: the first highlighted row given up (unless it is
    // the current row alone) and the current row highlighted.
    static void highlightCurrentRow(DataGrid* grid);
    // The row change of the pick lists: the new row is highlighted (the
    // first highlighted row given up first when replaceFirst) and its number
    // written into the number box with the whole text selected.
    static void highlightOnRowChange(DataControl* data, DataGrid* grid, TextBox* box, const QString& field,
                                     bool replaceFirst);

    // Ctrl+V and Shift+Insert, which the numeric boxes swallow.
    static bool isPasteKey(int vbKey, int shift);
    // Drops a typed printable character other than a digit, and Ctrl+V.
    static void digitsOnly(int* ascii);

    static bool isControl(const QObject* o);

    ZoririApp& m_app;

private:
    bool controlEvent(QWidget* control, QEvent* event);
    void sayCustomerDatabase(const QString& reason);
    bool m_customerDatabaseSaid = false;
};

// The progress window (進行状況) of the long runs: a message line lblMes and
// the bar Picture1, which the run draws itself; no behaviour of its own.
class BER : public Form {
    Q_OBJECT
public:
    explicit BER(Navigator& nav);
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
