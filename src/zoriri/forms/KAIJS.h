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
#include "zoriri/ProjectForms.h"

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

namespace qmv::zoriri {

class KAIJS : public ProjectForm {
    Q_OBJECT
public:
    KAIJS(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    // The run of 集計実行 (F1 on the floor-range panel, 実行 of the add-on).
    void cmdKaiJS_Click();
    // The filter buttons: the next class, then the tally again as last run.
    void ZairyouR_Click();
    void ZaishituR_Click();
    // Moves a filter to the next value of its cycle (names[0] is the value
    // 0's) and shows its name; a value outside the cycle stays as it is.
    void stepFilter(int16_t& filter, const std::vector<const char*>& names, const char* label);
    void cmdKaiHenkou_Click();
    void cmdMeisaiSakusei_Click();
    void cmdJShuusei_Click();
    void cmdExit_Click();
    void cmdCutPrint_Click();
    void btnBuiPrint_Click();
    void btnAllBuiPrint_Click();
    void btnPrintKaiBuiFuto_Click();
    void btnClose_Click();

    // The last tally (null before the first run) and its add-on rate.
    const shared::tally::FloorTally* tally() const { return m_tally.get(); }
    double addOnRate() const { return m_rate; }
    // What the grid shows: cell (row, column 0..12).
    QVariant cell(int row, int column) const;
    int gridRows() const { return static_cast<int>(m_cells.size()); }

    static QString noDataMessage();          // "集計データがありません"
    static QString inclusionText(const shared::tally::FloorRange& range);

protected:
    bool controlKeyDown(QWidget* control, int vbKey, int shift) override;
    void controlKeyPress(QWidget* control, int* ascii) override;
    void controlGotFocus(QWidget* control) override;

private:
    void buildTop();
    void buildRangePanel();
    void buildCommandPanel();
    void buildPrintPanel();
    void buildGrid();
    QPushButton* button(const char* name) const;
    TextBox* box(const char* name) const;
    bool shows(const char* panel) const;
    void showPanel(const char* panel, bool shown);

    // Floor range.
    bool floorBoxKey(TextBox* b, int vbKey);
    // The range the boxes hold, or nothing after refusing one (a beep and
    // the box's text selected).
    std::optional<shared::tally::FloorRange> checkedRange();
    void refuseBox(TextBox* b);
    // The tally of the last run's floors under the filters; the screen keeps
    // the tally it had when this fails.
    bool tallyAndShow(const shared::tally::FloorRange& range);

    // Grid (KAIJS_grid.cpp).
    void Set_dbgkai();
    void fillCells();
    void setRowCells(int row);
    void beginCorrection();
    void endCorrection();
    bool correcting() const;
    void gridBeforeColUpdate(int col, bool& cancel);
    void gridAfterColUpdate(int col);
    void gridKeyDown(int& key);

    // Prints (KAIJS_print.cpp).
    bool dateKey(TextBox* b, int vbKey);
    void proposeDate(TextBox* b);
    void focusDate(TextBox* b);
    void armPrints();
    void rearm();
    shared::reports::FloorPrintInput printInput() const;
    // One print run; a failure is said and the panel re-armed all the same.
    void printGuarded(const std::function<void()>& print);
    // A table or range print of the last tally, then the panel re-armed.
    void printAndRearm(void (*print)(Session&, const shared::reports::FloorPrintInput&));
    // 各階印字's question for one floor and the print; false when the user
    // asked to stop.
    bool offerFloor(int floor, const QString& question, bool askContinue);

    std::unique_ptr<shared::tally::FloorTally> m_tally;
    shared::tally::FloorRange m_range;   // the floors of the last run
    double m_rate = 0;                   // KaiSyu_UwanoseRitu
    std::pair<int, int> m_registered{0, 0};
    std::vector<std::array<QVariant, 13>> m_cells;
    std::vector<std::optional<int>> m_rowFloor;
    std::array<QString, 11> m_memberNames{};
    std::array<QString, 13> m_gradeNames{};

    DataGrid* m_grid = nullptr;
    QLabel* m_lblKai = nullptr;
    QLabel* m_wait = nullptr;
};

} // namespace qmv::zoriri
