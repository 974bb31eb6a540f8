/*
 * Each step asks the Navigator for a form, by name or as the one in front, and acts on it or reads
 * from it. Both key steps go through one helper. A missing form or control gives false, nullptr,
 * an empty string or a placeholder text and is never dereferenced.
 */
#include "support/FormSteps.h"

#include "platform/grid/DataGrid.h"
#include "platform/ui/Form.h"
#include "support/WindowActivation.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

namespace qmv::test {

void settle(int turns)
{
    for (int i = 0; i < turns; ++i)
        QCoreApplication::processEvents();
}

void settle(LastShownWindow& shown)
{
    settle();
    shown.waitForIt();
}

QString frontName(const Navigator& nav)
{
    const Form* f = nav.current();
    return f ? f->formName() : QString();
}

namespace {
bool keyTo(Form* f, int vbKey, int shift, KeyWait wait)
{
    if (!f)
        return false;
    // The wait comes before the key, and only once a form is known to exist.
    if (wait == KeyWait::UntilActive)
        waitActiveOnDesktop(f);
    f->sendKey(vbKey, shift);
    return true;
}
} // namespace

bool keyToFront(Navigator& nav, int vbKey, int shift, KeyWait wait)
{
    return keyTo(nav.current(), vbKey, shift, wait);
}

bool keyToForm(Navigator& nav, const QString& form, int vbKey, int shift, KeyWait wait)
{
    return keyTo(nav.form(form), vbKey, shift, wait);
}

bool clickButton(Navigator& nav, const QString& form, const QString& button)
{
    Form* f = nav.form(form);
    auto* b = f ? f->control<QAbstractButton>(button) : nullptr;
    if (!b)
        return false;
    // click() does nothing on a disabled button, so true means the button was found, not that its
    // action ran.
    b->click();
    return true;
}

QString labelText(const Navigator& nav, const QString& form, const QString& label)
{
    Form* f = nav.form(form);
    auto* l = f ? f->control<QLabel>(label) : nullptr;
    // A label that is there but empty gives "", so the placeholder keeps the two cases apart.
    return l ? l->text() : QStringLiteral("<no label %1>").arg(label);
}

QWidget* focusedIn(const QWidget* form)
{
    // focusWidget() gives the child last focused within the form, even while its window is not
    // active.
    return form ? form->focusWidget() : nullptr;
}

QString focusedNameIn(const QWidget* form)
{
    const QWidget* w = focusedIn(form);
    return w ? w->objectName() : QString();
}

QString cellOf(DataGrid& grid, const QString& field)
{
    GridColumn* c = grid.columnByField(field);
    return c ? c->Text() : QStringLiteral("<no column %1>").arg(field);
}

} // namespace qmv::test
