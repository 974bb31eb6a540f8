#pragma once
// The project register screens of the main program: project selection,
// registration, the customer master and the two clearing forms.

#include "platform/ui/Form.h"
#include "platform/ui/ImeMode.h"
#include "zoriri/ZoririApp.h"

#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace qmv {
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
    // Makes an existing widget one whose keys and focus reach the hooks.
    void watchControl(QWidget* control);
    void focusControl(const QString& name);

    // Ctrl+V and Shift+Insert, which the numeric boxes swallow.
    static bool isPasteKey(int vbKey, int shift);

    static bool isControl(const QObject* o);

    ZoririApp& m_app;
};

} // namespace qmv::zoriri
