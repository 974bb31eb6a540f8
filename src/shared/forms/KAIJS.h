#pragma once
// The floor tally (階別集計): a floor range and the roof, penthouse and
// no-floor rows are tallied by floor and member (shared::tally's floor
// tally), shown in the grid dbgKai where the weights can be corrected or
// raised by a percentage, narrowed by processing and steel class, and
// printed as the floor total table, the member × floor × diameter table and
// the detail sheets. Three panels share the bottom of the screen: the floor
// range over the grid, the commands and the prints; the keys follow the
// panel that shows.

#include "shared/tally/FloorTally.h"
#include "shared/forms/FloorTallyForm.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

namespace qmv::shared::reports {
struct FloorPrintInput;
}

namespace qmv::shared {

class KAIJS : public FloorTallyForm {
    Q_OBJECT
public:
    KAIJS(Navigator& nav, FloorTallyContext context);

    void Form_Load() override;

    // The run of 集計実行 (F1 on the floor-range panel, 実行 of the add-on).
    void cmdKaiJS_Click();
    // The filter buttons: the next class, then the tally again as last run.
    using FloorTallyForm::ZairyouR_Click;
    using FloorTallyForm::ZaishituR_Click;
    void cmdKaiHenkou_Click();
    void cmdMeisaiSakusei_Click();
    void cmdJShuusei_Click();
    void cmdCutPrint_Click();
    void btnBuiPrint_Click();
    void btnAllBuiPrint_Click();
    void btnPrintKaiBuiFuto_Click();
    void btnClose_Click();

    // The last tally (null before the first run) and its add-on rate.
    const tally::FloorTally* tally() const { return m_tally.get(); }
    double addOnRate() const { return m_rate; }
    // What the grid shows: cell (row, column 0..12).
    QVariant cell(int row, int column) const;
    int gridRows() const { return static_cast<int>(m_cells.size()); }
    // The floors of the grid's lines, the total line left out.
    std::vector<int> gridFloors() const;
    // Shows a floor tally the program's load dialog rebuilt from a saved one
    // (its grid lines are the saved ones).
    void showLoadedTally(std::unique_ptr<tally::FloorTally> loaded);
    // The older column layout of the grid (floor, members 1 to 10, 合　計;
    // no その他, row number or row colours). Nothing lays the grid out so;
    // kept as the second configuration of the layout.
    void Set_dbgkai_old();

private:
    void buildTop();
    void buildCommandPanel();
    void buildPrintPanel();
    void buildGrid();

    // The tally of the last run's floors under the filters; the screen keeps
    // the tally it had when this fails.
    bool tallyAndShow(const tally::FloorRange& range) override;
    const tally::FloorTally* lastTally() const override { return m_tally.get(); }

    // Grid (KAIJS_grid.cpp).
    void Set_dbgkai();
    void fillCells();
    void setRowCells(int row);
    void gridBeforeColUpdate(int col, bool& cancel);
    void gridAfterColUpdate(int col);
    void gridKeyDown(int& key);

    // Prints (KAIJS_print.cpp).
    void armPrints() override;
    void rearm();
    reports::FloorPrintInput printInput() const;
    // A table or range print of the last tally, then the panel re-armed.
    void printAndRearm(void (*print)(Session&, const reports::FloorPrintInput&));
    // 各階印字's question for one floor and the print; false when the user
    // asked to stop.
    bool offerFloor(int floor, const QString& question, bool askContinue);
    // 各階印字 over the grid's floors with a notice for a floor without
    // weight (FloorPrintStyle::perFloorNotices).
    void printEachFloorWithNotices();

    std::unique_ptr<tally::FloorTally> m_tally;
    std::vector<std::array<QVariant, 13>> m_cells;
    std::vector<std::optional<int>> m_rowFloor;
    std::array<QString, 11> m_memberNames{};
    std::array<QString, 13> m_gradeNames{};

    QLabel* m_wait = nullptr;
};

} // namespace qmv::shared
