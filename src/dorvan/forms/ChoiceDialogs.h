#pragma once
// The small modal dialogs with which the tally screens narrow a tally: the
// steel classes of the list tallies (setZai), of the floor and member tallies
// (setZaiKaiBui), and the materials of all of them (setZairyou). Each edits
// the program-wide choices; the opener tallies again when it closes.

#include "dorvan/DorvanApp.h"
#include "platform/ui/Form.h"

#include <QList>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QRadioButton;
class QWidget;

namespace qmv::dorvan {

// The bit set of four boxes, box i worth 2 to the power i.
int16_t checkedBits(const QList<QCheckBox*>& boxes);
void checkBits(const QList<QCheckBox*>& boxes, int32_t bits);

class ChoiceDialog : public Form {
    Q_OBJECT
public:
    ChoiceDialog(Navigator& nav, DorvanApp& app, const QString& name, const QString& caption);
    bool Form_QueryUnload() override { return m_mayClose || !m_guarded; }

protected:
    // The window's own close (its title bar, Alt+F4): a guarded dialog
    // refuses it and stays with the keyboard; an unguarded one closes,
    // leaving the choices as they were.
    void closeEvent(QCloseEvent* event) override;
    // Four labelled boxes "含む" in a row, named prefix(0)..prefix(3).
    QList<QCheckBox*> addBoxRow(QWidget* parent, const QString& prefix, const QStringList& labels);
    // The OK button Command1 at the right of the dialog's last row.
    void addOkButton(QBoxLayout* layout);
    // The steel-class boxes as ZaishituSel has them; the slit column hidden
    // in the start modes that have no slit bars.
    void showSteelClasses();
    // The boxes into ZaishituSel (every material again); false, after
    // saying so, when none is ticked.
    bool takeSteelClasses();
    void closeDialog();
    void setGuarded(bool on) { m_guarded = on; }
    virtual void ok() = 0;

    DorvanApp& m_app;
    QList<QLabel*> m_labels;
    // The dialog's row of boxes, box i worth 2 to the power i.
    QList<QCheckBox*> m_boxes;

private:
    bool m_mayClose = false;
    bool m_guarded = true;
};

class setZai : public ChoiceDialog {
    Q_OBJECT
public:
    setZai(Navigator& nav, DorvanApp& app);
    void Form_Load() override;

protected:
    void ok() override;

private:
    QCheckBox* m_urubon = nullptr;
    QLabel* m_urubonLabel = nullptr;
};

class setZaiKaiBui : public ChoiceDialog {
    Q_OBJECT
public:
    setZaiKaiBui(Navigator& nav, DorvanApp& app);
    void Form_Load() override;

protected:
    void ok() override;

private:
    QRadioButton* m_other = nullptr;
    QRadioButton* m_urubon = nullptr;
    QWidget* m_frame = nullptr;
};

class setZairyou : public ChoiceDialog {
    Q_OBJECT
public:
    setZairyou(Navigator& nav, DorvanApp& app);
    void Form_Load() override;

protected:
    void ok() override;
};

void registerChoiceDialogs(Navigator& nav, DorvanApp& app);

} // namespace qmv::dorvan
