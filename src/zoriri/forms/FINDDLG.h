#pragma once
// The customer finder: a small dialog over the customer master that moves
// the master's list to the next customer whose name contains the typed text,
// and from the last one back to the first.

#include "platform/ui/Form.h"
#include "zoriri/ZoririApp.h"

class QLineEdit;
class QPushButton;

namespace qmv {
class DataControl;
class DataGrid;
}

namespace qmv::zoriri {

class FINDDLG : public Form {
    Q_OBJECT
public:
    FINDDLG(Navigator& nav, ZoririApp& app);

    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    void find();
    void end();

    // The customer master's buttons that are disabled while the finder is open.
    static const QStringList& masterButtons();

private:
    Form* master() const;

    ZoririApp& m_app;
    QLineEdit* m_text = nullptr;
    QPushButton* m_find = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_focusPlaced = false;
};

} // namespace qmv::zoriri
