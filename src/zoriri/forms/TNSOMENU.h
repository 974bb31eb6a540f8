#pragma once
// The transfer menu: opens the first-transfer forms and the re-transfer menu
// of the current project, with the threaded-bar switch and the check that a
// project under stock management has its grades and maker registered. Every
// way out unloads it, so each showing loads it afresh. The re-transfer menu
// STNSOMENU is the same menu opening the four re-transfer forms.

#include "zoriri/forms/MenuForm.h"

#include <vector>

class QCheckBox;
class QLabel;

namespace qmv::zoriri {

class TNSOMENU : public MenuForm {
    Q_OBJECT
public:
    TNSOMENU(Navigator& nav, ZoririApp& app);

    void Form_Load() override;

    static QString gradesMissingMessage();
    static QString retransferWarning();

    // The four transfers, and their re-transfers on the re-transfer menu:
    // the button, its key, its place in the menu's grid, and the caption and
    // form of each menu ([0] the transfer menu, [1] the re-transfer menu).
    struct TransferEntry {
        const char* button;
        int key;
        bool byShape; // not offered under stock management
        int row, col;
        const char* caption[2];
        const char* form[2];
    };
    static const std::vector<TransferEntry>& transferEntries();

protected:
    enum class Kind { Transfer, Retransfer };
    TNSOMENU(Navigator& nav, ZoririApp& app, Kind kind);
    void showProject() override;

private:
    void retransfer();
    void threadedBarsClicked();

    QCheckBox* m_neji = nullptr;
    QLabel* m_allTransferred = nullptr;
    // The project's grades or maker are not registered: no transfer opens.
    bool m_locked = false;
};

// The re-transfer menu, reached from the transfer menu's warning.
class STNSOMENU : public TNSOMENU {
    Q_OBJECT
public:
    STNSOMENU(Navigator& nav, ZoririApp& app) : TNSOMENU(nav, app, Kind::Retransfer) {}
};

} // namespace qmv::zoriri
