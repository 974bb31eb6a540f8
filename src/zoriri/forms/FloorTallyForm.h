#pragma once
// The pieces the floor tally (KAIJS) and the member tally (BUIJS) screens
// share: the project block and the print-date boxes of the top panel, the
// floor-range panel pnlInputKai with its Enter rules, preset buttons and the
// roof, penthouse and no-floor questions, the two class filters and the end
// back to the weight-tally menu. The screens add their grid, their command
// and print panels and their prints.

#include "shared/tally/FloorTally.h"
#include "zoriri/ProjectForms.h"

#include <optional>
#include <utility>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

namespace qmv::zoriri {

class FloorTallyForm : public ProjectForm {
    Q_OBJECT
public:
    static QString noDataMessage();   // "集計データがありません"
    // The text of lblKai for the special floors taken in ("" for none).
    static QString inclusionText(const shared::tally::FloorRange& range);
    // The number a floor box stands for: its leading number rounded, 0
    // without one.
    static int boxNumber(const QString& text);

    // Leaves the screen: both class filters back to 0 and the menu shown.
    void cmdExit_Click();

protected:
    FloorTallyForm(Navigator& nav, ZoririApp& app, const QString& formName);

    struct RangePanelLayout {
        int x = 0;                     // the panel's left edge in twips
        int noteX = 0;                 // Label6's left edge
        const char* runName = "";      // the run button
        const char* runCaption = "";
        const char* questionTitle = "";   // the title of the special-floor questions
    };
    void buildRangePanel(const RangePanelLayout& layout, std::function<void()> run);
    // The project labels and the date boxes on the top panel.
    void buildProjectBlock(QFrame* top);
    void buildDateBoxes(QFrame* top);
    // The filter switches and their labels on the top panel.
    void buildFilterSwitches(QFrame* top, int steelX, int steelLabelX, int classX, int classLabelX);

    QPushButton* button(const char* name) const;
    TextBox* box(const char* name) const;
    bool shows(const char* panel) const;
    void showPanel(const char* panel, bool shown);

    // The load's common steps: the project database opened, the registered
    // floors found (false, after the message and the way back to the menu,
    // when there is nothing to tally), the project block and the hint filled,
    // the date boxes disabled and the floor panel shown.
    bool loadList();

    // The range the boxes hold, or nothing after refusing one (a beep and
    // the box's text selected).
    std::optional<shared::tally::FloorRange> checkedRange();
    // Asks for the roof, penthouse and no-floor rows that the list has, for
    // a range ending below the roof; every flag starts cleared.
    void askSpecialFloors(shared::tally::FloorRange& range);
    // After a run: the filter switches shown, the floor panel hidden.
    void showResult(const shared::tally::FloorRange& range);

    // Moves a filter to the next value of its cycle (names[0] is the value
    // 0's), shows its name and tallies again as last run; a value outside the
    // cycle stays as it is.
    void stepFilter(int16_t& filter, const std::vector<const char*>& names, const char* label);
    void ZairyouR_Click();
    void ZaishituR_Click();
    // The tally of `range` under the filters, shown; false when it failed.
    virtual bool tallyAndShow(const shared::tally::FloorRange& range) = 0;
    // The range of the last run (the filters re-tally it).
    shared::tally::FloorRange m_range;

    // Date boxes.
    bool dateKey(TextBox* b, int vbKey);
    void proposeDate(TextBox* b);
    void focusDate(TextBox* b);
    // Enter in the day box with a day 1..31.
    virtual void armPrints() = 0;

    bool controlKeyDown(QWidget* control, int vbKey, int shift) override;
    void controlKeyPress(QWidget* control, int* ascii) override;
    void controlGotFocus(QWidget* control) override;

    // The hidden add-on input of the command panel: the % box Text1 (its
    // leading number / 100 becomes the rate), Label5 and the run Command2.
    void buildAddOnInput(QFrame* panel, std::function<void()> run);
    // 重量修正: the add-on input shown (Yes) or the grid's correction begun.
    void askCorrectionOrAddOn();
    // Weight correction: on while both of the first two commands are off.
    bool correcting() const;
    void beginCorrection();
    void endCorrection();
    // A typed weight the grid refuses: anything but half-width digits, or
    // beyond the grid's 32-bit cells.
    static bool weightRefused(const QString& text);
    // One print run; a failure is said (the run has discarded its document
    // and put the printer back).
    void printGuarded(const std::function<void()>& print);

    static QFont pGothic(double points, bool bold);
    static QFont gothic(double points, bool bold);

    std::pair<int, int> m_registered{0, 0};
    QLabel* m_lblKai = nullptr;
    DataGrid* m_grid = nullptr;
    double m_rate = 0;   // the add-on rate as a fraction

private:
    bool floorBoxKey(TextBox* b, int vbKey);
    void refuseBox(TextBox* b);
    QString m_formName;
    QString m_questionTitle;
    QString m_runName;
};

} // namespace qmv::zoriri
