#pragma once
// The project register screens of the main program: project selection,
// registration, the customer master and the two clearing forms.

#include "platform/ui/Form.h"
#include "platform/ui/ImeMode.h"
#include "zoriri/ZoririApp.h"

#include <QString>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace qmv {
class DataControl;
class DataGrid;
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

    // A key that the form's preview let through, on one of this form's own
    // controls. Return true to consume it.
    virtual bool controlKeyDown(QWidget* control, int vbKey, int shift);
    // A character typed into a control; set *ascii to 0 to drop it.
    virtual void controlKeyPress(QWidget* control, int* ascii);
    virtual void controlGotFocus(QWidget* control);
    virtual void controlLostFocus(QWidget* control);

    bool eventFilter(QObject* watched, QEvent* event) override;

    TextBox* makeTextBox(const QString& name, QWidget* parent, int maxBytes, ImeMode ime, bool digitsOnly = false);
    QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent,
                            std::function<void()> onClick);
    QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent);
    // A framed panel of the screen (header, bottom bar).
    QFrame* makePanel(const QString& name, QWidget* parent);
    // Makes an existing widget one whose keys and focus reach the hooks.
    void watchControl(QWidget* control);
    void focusControl(const QString& name);
    // A full-screen window without a title bar.
    void fillScreen();

    // A list grid over a data control: rows are shown, never edited here.
    DataGrid* makeListGrid(const QString& name, QWidget* parent);
    // Makes the row whose field equals value current: forward from the
    // current row, then (or at once, with fromFirst) from the first row.
    static bool findRecord(DataControl* data, DataGrid* grid, const QString& field, qint64 value,
                           bool fromFirst = false);
    // Moves the current row by delta rows, kept within the list.
    static void moveRecord(DataControl* data, DataGrid* grid, int delta);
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
};

} // namespace qmv::zoriri
