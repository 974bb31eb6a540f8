#pragma once
// 日報修正: the weights of one day's daily entries of one project and yard,
// loaded per diameter into a weight grid, corrected in an edit mode and
// written back (only what changed, in one transaction); in shipping-date mode
// also the table grid of the project's entries. The weight grid is the
// transfer screens' (WeightGrid over a WeightTable), so a day's totals and
// loss rate follow the one rule those screens show.

#include "shared/tally/DayCorrection.h"
#include "shared/tally/WeightTable.h"
#include "zoriri/forms/ProjectForm.h"

#include <optional>

namespace qmv::shared::forms {
class WeightGrid;
}

namespace qmv::zoriri {

using shared::forms::WeightGrid;

class NIPPOSYUSEI : public ProjectForm {
    Q_OBJECT
public:
    NIPPOSYUSEI(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    bool editMode() const { return m_editMode; }
    const std::optional<shared::tally::LoadedDay>& loaded() const { return m_day; }
    const shared::tally::WeightTable& weights() const { return m_table; }

protected:
    bool controlKeyDown(QWidget* control, int vbKey, int shift) override;
    void controlKeyPress(QWidget* control, int* ascii) override;
    void controlGotFocus(QWidget* control) override;
    void controlLostFocus(QWidget* control) override;

private:
    void buildScreen();
    void setUpWeightGrid();
    void setUpTableGrid();
    void lookUpProject();
    void lookUpYard();
    void loadDay();
    void enterEditMode();
    void leaveEditMode();
    void update();
    void exitForm();
    void boxesChanged();
    Database* stockDatabase();

    TextBox* m_project = nullptr;
    TextBox* m_yard = nullptr;
    TextBox* m_year = nullptr;
    TextBox* m_month = nullptr;
    TextBox* m_dayBox = nullptr;
    QLabel* m_projectName = nullptr;
    QLabel* m_yardName = nullptr;
    DataControl* m_datKoj = nullptr;
    DataControl* m_datKoba = nullptr;
    DataControl* m_data1 = nullptr;
    DataGrid* m_dbgKoj = nullptr;
    DataGrid* m_dbgKoba = nullptr;
    DataGrid* m_js = nullptr;
    DataGrid* m_syusei = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_exit = nullptr;
    shared::tally::WeightTable m_table;
    WeightGrid* m_weights = nullptr;
    std::optional<shared::tally::LoadedDay> m_day;
    bool m_editMode = false;
    bool m_stockSaid = false;
    // The diameter row whose refusal has been said since the keyboard came
    // to it; -1 when none.
    int m_refusalSaid = -1;
};

} // namespace qmv::zoriri
