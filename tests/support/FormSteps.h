#pragma once
// The steps the form fixtures take, each written once: letting a step's
// posted work run, a key to the form in front or to a named one (on the
// desktop once its window has the keyboard), a button's click, a label's
// text, which control has the keyboard, and a grid's cell by the field its
// column shows.

#include <QString>

class QWidget;

namespace qmv {
class DataGrid;
class Navigator;
} // namespace qmv

namespace qmv::test {

class LastShownWindow;

// Lets a step's posted work run: `turns` turns of the event loop.
void settle(int turns = 5);
// The same, then (on the desktop) waits till a window the step showed has
// the keyboard, while it is still the one in front.
void settle(LastShownWindow& shown);

// The name of the navigator's form in front, "" when none.
QString frontName(const Navigator& nav);

// Whether a key waits (on the desktop) for its form's window to be active
// before it goes. A wait lets the program's posted work run first, the
// checks of forms a test has already unloaded among it.
enum class KeyWait { UntilActive, None };
// A key typed into the form in front; false when no form is in front.
bool keyToFront(Navigator& nav, int vbKey, int shift = 0, KeyWait wait = KeyWait::UntilActive);
// The same into a loaded form by name; false when it is not loaded.
bool keyToForm(Navigator& nav, const QString& form, int vbKey, int shift = 0, KeyWait wait = KeyWait::UntilActive);

// Clicks a loaded form's named button; false when the form or the button is
// not there.
bool clickButton(Navigator& nav, const QString& form, const QString& button);
// The text of a loaded form's named label ("<no label NAME>" when there is
// none).
QString labelText(const Navigator& nav, const QString& form, const QString& label);

// The control that has the keyboard inside `form`; nullptr without a form.
QWidget* focusedIn(const QWidget* form);
// Its object name, "" when none.
QString focusedNameIn(const QWidget* form);

// The shown text of the current row's cell in the column bound to `field`.
QString cellOf(DataGrid& grid, const QString& field);

} // namespace qmv::test
