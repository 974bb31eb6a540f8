#pragma once
// The project search over project selection: finds the slots whose name
// holds a text and hands the chosen number back to the selection's number box.

#include "zoriri/forms/ProjectForm.h"
#include "zoriri/engine/project/ProjectRegister.h"

#include <vector>

class QTableWidget;

namespace qmv::dador {

class KTSearch : public zoriri::ProjectForm {
    Q_OBJECT
public:
    KTSearch(Navigator& nav, zoriri::ZoririApp& app);

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    void runSearch();
    // Hands row `row` of the list back and closes.
    void pick(int row);

protected:
    bool controlKeyDown(QWidget* control, int vbKey, int shift) override;

private:
    void showSlots(const std::vector<zoriri::project::ProjectSlot>& rows);
    void close();

    QTableWidget* m_list = nullptr;
    TextBox* m_text = nullptr;
    QLabel* m_msg = nullptr;
};

} // namespace qmv::dador
