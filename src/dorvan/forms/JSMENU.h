#pragma once
// The weight-tally program's start form and hub: its load is the program's
// start-up; each activation refreshes the processing list, shows the buttons
// of the mode and, in modes 2 and 3, hands over to dorvan2.

#include "dorvan/DorvanApp.h"
#include "shared/forms/MenuForm.h"

#include <QHash>

namespace qmv::dorvan {

class JSMENU : public shared::MenuForm {
    Q_OBJECT
public:
    JSMENU(Navigator& nav, DorvanApp& app, QString arguments);

    void Form_Load() override;
    void Form_Activate() override;

protected:
    bool programEnding() const override { return m_app.ending; }

private:
    void openTally(int kubun, const QString& form, bool hide);
    void startRegisteredNames();
    void sibling(const QString& commandLine, int style, bool wait, bool hide);
    void exitProgram();
    void applyVisibility();

    DorvanApp& m_app;
    QString m_arguments;
};

} // namespace qmv::dorvan
